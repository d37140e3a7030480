// Stroked vector fonts: finding the file, checking it and decoding every character into
// pen moves and lines.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

struct Stroke {
  uint8_t opcode;  // 0 end, 1 scan step, 2 move, 3 draw
  int16_t x, y;
};

struct Glyph {
  std::vector<Stroke> strokes;  // empty: the character draws nothing
  uint16_t offset = 0;
  int width = 0;  // advance width in font units, signed
};

struct Font {
  Glyph glyphs[256];
  int cap_height = 0;
};

// Opens a font for binary reading. A name without a folder is looked for in the current
// folder first, then in the fonts folder beside the installed program, then in the fonts
// folder of the build; names are matched without regard to case. A name whose file part
// has no extension and that is found nowhere is looked for again with ".CHR".
FILE *open_font_file(const std::string &name);

// The longest font file read. No stroke list can reach past about 400 KB of a font
// (its offsets are 16-bit), so a longer file is no font.
constexpr size_t FONT_FILE_LIMIT = 1 << 20;

// Reads the open font file whole and decodes it into font. Returns 0, or the exit status
// with the message and whether it belongs on the error stream.
int load_font(FILE *f, Font &font, std::string &message, bool &to_error_stream);

// Decodes the bytes of a font file. Returns 0, or the exit status with the message.
int decode_font(const std::vector<uint8_t> &file, Font &font, std::string &message);
