// Small stroked fonts made to measure for the tests, and running glyphane on them.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "testsupport.h"

struct TestWord {
  int opcode, x, y;
};

struct TestGlyph {
  int width;
  std::vector<TestWord> words;  // none: a blank with offset 0
};

// A font file: the header text, the signature, the tables and the stroke words of the
// glyphs for codes first, first + 1, ...; the first glyph's list starts at offset 0.
inline std::vector<uint8_t> make_font(int first, int cap_height,
                                      const std::vector<TestGlyph> &glyphs) {
  size_t n = glyphs.size();
  std::vector<uint8_t> f(144 + 3 * n, 0);
  const std::string header = "test font";
  for (size_t i = 0; i < header.size(); ++i) f[i] = (uint8_t)header[i];
  f[header.size()] = 0x1A;
  f[128] = '+';
  f[129] = (uint8_t)(n & 0xFF);
  f[130] = (uint8_t)(n >> 8);
  f[132] = (uint8_t)first;
  f[133] = (uint8_t)((16 + 3 * n) & 0xFF);
  f[134] = (uint8_t)((16 + 3 * n) >> 8);
  f[136] = (uint8_t)(int8_t)cap_height;
  std::vector<uint8_t> strokes;
  for (size_t i = 0; i < n; ++i) {
    size_t offset = glyphs[i].words.empty() ? 0 : strokes.size();
    f[144 + 2 * i] = (uint8_t)(offset & 0xFF);
    f[145 + 2 * i] = (uint8_t)(offset >> 8);
    f[144 + 2 * n + i] = (uint8_t)(int8_t)glyphs[i].width;
    for (const TestWord &w : glyphs[i].words) {
      strokes.push_back((uint8_t)((w.opcode & 2 ? 0x80 : 0) | (w.x & 0x7F)));
      strokes.push_back((uint8_t)((w.opcode & 1 ? 0x80 : 0) | (w.y & 0x7F)));
    }
  }
  f.insert(f.end(), strokes.begin(), strokes.end());
  return f;
}

// The geometry font: cap height 8, codes A to E. With a radius of 0.5 and a height and
// width of 8 a font unit becomes 0.875 exactly (k = 1 - 2 * 0.5 / 8).
//   A  a line to the right, then one upward             width 6
//   B  a blank                                          width 4
//   C  a line to the left, then a line of length 0      width 5
//   D  moves only                                       width 3
//   E  a diamond: up-right, up-left, down-right, down-left  width 5
inline std::vector<uint8_t> geometry_font() {
  return make_font(65, 8,
                   {{6, {{2, 0, 0}, {3, 4, 0}, {3, 4, 4}, {0, 0, 0}}},
                    {4, {}},
                    {5, {{2, 4, 4}, {3, 0, 4}, {2, 2, 2}, {3, 2, 2}, {0, 0, 0}}},
                    {3, {{2, 1, 1}, {2, 2, 2}, {0, 0, 0}}},
                    {5, {{2, 0, 0}, {3, 4, 4}, {3, 0, 8}, {3, 4, 4}, {3, 0, 0}, {0, 0, 0}}}});
}

inline void write_bytes(const std::string &path, const std::vector<uint8_t> &bytes) {
  write_file(path, std::string(bytes.begin(), bytes.end()));
}

// Runs glyphane in dir with the given arguments and standard input.
inline RunResult run_glyphane(const std::string &dir, const std::vector<std::string> &args,
                              const std::string &input = "", std::vector<std::string> env = {}) {
  RunOptions options;
  options.cwd = dir;
  options.input = input;
  options.env = env;
  options.timeout_seconds = 30;
  return run_program(bin_path("glyphane"), args, options);
}

// Unix line ends to DOS ones, for writing expected texts readably.
inline std::string dos(const std::string &s) {
  std::string out;
  for (char c : s) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}
