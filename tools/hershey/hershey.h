// Hershey fonts in the .jhf text form, turned into stroked font files (.CHR layout).
#pragma once
#include <cstdint>
#include <istream>
#include <string>
#include <vector>

struct HersheyGlyph {
  int left = 0, right = 0;  // the glyph's horizontal bounds
  // Pen paths, in Hershey coordinates (y grows downward, baseline at y = 9).
  std::vector<std::vector<std::pair<int, int>>> paths;
};

// Reads every glyph record of a .jhf text; a record may run over several lines.
// False with a message for a malformed record.
bool read_jhf(std::istream &in, std::vector<HersheyGlyph> &glyphs, std::string &error);

// The bytes of a stroked font file holding the glyphs from character code first on.
// False with a message when a coordinate or a table does not fit the layout.
bool make_chr(const std::vector<HersheyGlyph> &glyphs, int first, const std::string &description,
              std::vector<uint8_t> &file, std::string &error);
