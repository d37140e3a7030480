// Feeds any bytes to the viewer as a colour include file: every line is read as a
// declaration and, when shown, formatted for the screen and for COLORS.NEW.
#include <cstdint>
#include <cstdio>
#include <string>

#include "declaration.h"
#include "dostext.h"
#include "texts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  FILE *in = fmemopen(const_cast<uint8_t *>(data), size, "rb");
  if (!in) return 0;
  DosReader reader{in};
  std::string line;
  while (dos_getline(reader, line) == DOS_LINE) {
    ColorDeclaration decl;
    if (!read_declaration(line, decl)) continue;
    screen_bar_text(decl);
    screen_values_text(decl);
    colors_new_line(decl);
  }
  fclose(in);
  return 0;
}
