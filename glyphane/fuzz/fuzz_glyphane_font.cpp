// Any bytes as a font file: decoding ends with a message or with glyphs drawn only from
// the file's own bytes, every list closed by an end record.
#include <cstdint>
#include <vector>

#include "fontfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::vector<uint8_t> file(data, data + size);
  Font *font = new Font;
  std::string message;
  int status = decode_font(file, *font, message);
  if (status != 0 && message.empty()) __builtin_trap();
  if (status == 0)
    for (const Glyph &g : font->glyphs)
      if (!g.strokes.empty() && g.strokes.back().opcode != 0) __builtin_trap();
  delete font;
  return 0;
}
