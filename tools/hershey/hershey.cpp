/*
 * Turns Hershey glyph text into the bytes of a stroked font file in two passes that share only the
 * glyph vector. The reader gathers lines into records and splits each into bounds and pen paths,
 * leaving y growing downward. The builder then takes the cap height from one glyph, moves every
 * point to the glyph's left edge and the baseline with y growing upward, and packs the points as
 * two-byte words. The header and tables are written last, once every range check has passed.
 */
#include "hershey.h"

#include <cstdlib>

// Hershey coordinates are letters, 'R' standing for 0.
static int coordinate(char c) { return (int)(unsigned char)c - 'R'; }

bool read_jhf(std::istream &in, std::vector<HersheyGlyph> &glyphs, std::string &error) {
  std::string line, record;
  int number = 0;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Blank lines are skipped only between records; inside one, spaces may be data.
    if (record.empty() && line.find_first_not_of(' ') == std::string::npos) continue;
    record += line;
    ++number;
    if (record.size() < 8) {
      error = "record " + std::to_string(number) + " is too short";
      return false;
    }
    char *end = nullptr;
    std::string count_field = record.substr(5, 3);
    long pairs = strtol(count_field.c_str(), &end, 10);
    if (end == count_field.c_str() || pairs < 1) {
      error = "record " + std::to_string(number) + " has no vertex count";
      return false;
    }
    // A count of 3 needs 8 + 6 = 14 characters, so "12345  3MWRFR" with 13 waits for the next
    // line.
    if (record.size() < 8 + 2 * (size_t)pairs) continue;  // the record goes on on the next line
    HersheyGlyph g;
    g.left = coordinate(record[8]);
    g.right = coordinate(record[9]);
    bool pen_up = true;
    for (long i = 1; i < pairs; ++i) {
      char cx = record[8 + 2 * i], cy = record[9 + 2 * i];
      if (cx == ' ' && cy == 'R') {
        pen_up = true;
        continue;
      }
      // Opening the path at its first point keeps repeated or trailing pen-ups from leaving empty
      // paths.
      if (pen_up) g.paths.emplace_back();
      pen_up = false;
      g.paths.back().emplace_back(coordinate(cx), coordinate(cy));
    }
    glyphs.push_back(g);
    record.clear();
  }
  if (!record.empty()) {
    error = "the last record is cut short";
    return false;
  }
  return true;
}

// Hershey's baseline, and the glyph whose top gives the cap height.
static const int baseline = 9;
static const char cap_letter = 'H';

static void put16(std::vector<uint8_t> &file, size_t at, size_t value) {
  file[at] = (uint8_t)(value & 0xFF);
  file[at + 1] = (uint8_t)(value >> 8);
}

static bool fits7(int v) { return v >= -64 && v <= 63; }

// One stroke word: the opcode's high bit over x, its low bit over y.
static void put_word(std::vector<uint8_t> &strokes, int opcode, int x, int y) {
  // Drawing to (8, -7) is opcode 3: 0x88, then 0x79 with the high bit set, 0xF9.
  strokes.push_back((uint8_t)((opcode & 2 ? 0x80 : 0) | (x & 0x7F)));
  strokes.push_back((uint8_t)((opcode & 1 ? 0x80 : 0) | (y & 0x7F)));
}

bool make_chr(const std::vector<HersheyGlyph> &glyphs, int first, const std::string &description,
              std::vector<uint8_t> &file, std::string &error) {
  size_t n = glyphs.size();
  // The sign test must come first, as the sum is unsigned.
  if (n == 0 || first < 0 || first + n > 256) {
    error = "the glyphs do not fit character codes 0 to 255";
    return false;
  }
  if (description.size() > 126) {
    error = "the description is longer than 126 characters";
    return false;
  }
  int cap_height = 0, descender = 0;
  if (cap_letter >= first && (size_t)(cap_letter - first) < n)
    for (const auto &path : glyphs[cap_letter - first].paths)
      for (const auto &pt : path) cap_height = std::max(cap_height, baseline - pt.second);
  // Without an H among the codes the height is still 0 and is refused here.
  if (cap_height <= 0 || cap_height > 127) {
    error = "no cap height can be taken from the letter H";
    return false;
  }

  std::vector<uint8_t> strokes;
  std::vector<size_t> offsets;
  std::vector<int> widths;
  for (size_t i = 0; i < n; ++i) {
    const HersheyGlyph &g = glyphs[i];
    offsets.push_back(strokes.size());
    widths.push_back(g.right - g.left);
    if (widths.back() < -128 || widths.back() > 127) {
      error = "glyph " + std::to_string(first + i) + " is too wide";
      return false;
    }
    for (const auto &path : g.paths) {
      for (size_t p = 0; p < path.size(); ++p) {
        int x = path[p].first - g.left, y = baseline - path[p].second;
        if (!fits7(x) || !fits7(y)) {
          error = "glyph " + std::to_string(first + i) + " has a point out of range";
          return false;
        }
        descender = std::min(descender, y);
        put_word(strokes, p == 0 ? 2 : 3, x, y);
      }
    }
    // Even a blank glyph gets this end word, so the next offset is 2 further on.
    put_word(strokes, 0, 0, 0);
  }
  // Offsets only grow, so checking the last one covers them all.
  if (offsets.back() > 0xFFFF) {
    error = "the stroke data is too long for 16-bit offsets";
    return false;
  }

  file.assign(144 + 3 * n, 0);
  for (size_t i = 0; i < description.size(); ++i) file[i] = (uint8_t)description[i];
  file[description.size()] = 0x1A;
  file[128] = '+';
  put16(file, 129, n);
  file[132] = (uint8_t)first;
  // Counted from byte 128: the strokes start at 128 + 16 + 3n, right after the width table.
  put16(file, 133, 16 + 3 * n);
  file[136] = (uint8_t)cap_height;
  file[137] = 0;
  file[138] = (uint8_t)(int8_t)descender;
  for (size_t i = 0; i < n; ++i) {
    put16(file, 144 + 2 * i, offsets[i]);
    file[144 + 2 * n + i] = (uint8_t)(int8_t)widths[i];
  }
  file.insert(file.end(), strokes.begin(), strokes.end());
  return true;
}
