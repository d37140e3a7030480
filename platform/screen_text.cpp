// The text form of a screen picture.
#include "screen_text.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

#include "cp437.h"
#include "platform.h"
#include "screen.h"

namespace {

// Turns an RGB picture into plain text: its size, a table of colours, the text it shows if that
// can be read, and its pixel rows as run lengths. One pass over the picture gives each colour a
// symbol and fills a plane of symbols. The run lengths are built from that plane, while the text
// part goes back to the raw pixels and matches 8x16 cells against the font.
const char *const standard_symbols = "0123456789ABCDEF";
const char *const other_symbols = "GHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// The pixels of the picture, read as 0xRRGGBB.
struct Picture {
  int width, height;
  // Borrowed: rows from the top, three bytes a pixel, without padding between rows.
  const uint8_t *rgb;
  uint32_t pixel(int x, int y) const {
    const uint8_t *p = rgb + (static_cast<size_t>(y) * width + x) * 3;
    return static_cast<uint32_t>(p[0]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[2];
  }
};

// The character a cell shows: the printable ASCII characters first, then the rest of the
// code page; blank for a cell without ink.
std::string cell_text(const Picture &image, int row, int col) {
  unsigned char ink[16];
  bool any = false;
  for (int y = 0; y < 16; y++) {
    ink[y] = 0;
    // Any colour but pure black is ink. Column 0 lands in bit 7, so ink at x 0 and 7 gives 0x81.
    for (int x = 0; x < 8; x++)
      if (image.pixel(col * 8 + x, row * 16 + y) != 0)
        ink[y] = static_cast<unsigned char>(ink[y] | (0x80 >> x));
    any = any || ink[y];
  }
  if (!any) return " ";
  std::string out;
  for (int pass = 0; pass < 2; pass++)
    for (int c = 1; c < 256; c++) {
      if ((pass == 0) != (c >= 32 && c < 127)) continue;
      if (memcmp(plat_glyph_8x16(c), ink, 16) == 0) {
        utf8_append(out, cp437_to_unicode(c));
        return out;
      }
    }
  // This sign is not in code page 437, so a miss cannot pass for a matched character.
  return "\u00A4";
}

}  // namespace

std::string screen_text(int width, int height, const uint8_t *rgb) {
  Picture image{width, height, rgb};
  std::map<uint32_t, char> symbol;
  std::string colours;
  size_t others = 0;
  std::vector<char> plane(static_cast<size_t>(image.width) * image.height);
  for (int y = 0; y < image.height; y++)
    for (int x = 0; x < image.width; x++) {
      uint32_t p = image.pixel(x, y);
      auto found = symbol.find(p);
      if (found == symbol.end()) {
        char s = '?';
        for (int c = 0; c < 16; c++)
          if (screen_standard_rgb(c) == p) s = standard_symbols[c];
        // The 46 letters go out in the order colours are first met; later colours share '?', and
        // their neighbouring runs merge.
        if (s == '?' && others < strlen(other_symbols)) s = other_symbols[others++];
        found = symbol.emplace(p, s).first;
      }
      plane[static_cast<size_t>(y) * image.width + x] = found->second;
    }
  char line[64];
  snprintf(line, sizeof line, "size %dx%d\ncolours\n", image.width, image.height);
  std::string out = line;
  std::vector<std::pair<char, uint32_t>> by_symbol;
  for (auto [rgb, s] : symbol) by_symbol.push_back({s, rgb});
  std::sort(by_symbol.begin(), by_symbol.end());
  for (auto [s, rgb] : by_symbol) {
    snprintf(line, sizeof line, "  %c %06X\n", s, static_cast<unsigned>(rgb));
    out += line;
  }
  // Screens whose text is not in cells (drawn at any pixel, or on a coloured ground)
  // have no text part: their cells would show nothing but blanks, blocks and misses.
  std::string text;
  bool readable = false;
  // Only whole cells are read: 350 rows give 21 text rows, and the last 14 appear only under
  // "pixels".
  for (int row = 0; row < image.height / 16; row++) {
    snprintf(line, sizeof line, "%4d|", row + 1);
    text += line;
    for (int col = 0; col < image.width / 8; col++) {
      std::string cell = cell_text(image, row, col);
      // One such character anywhere is enough; a character outside ASCII takes several bytes in
      // UTF-8 and does not count.
      readable = readable || (cell.size() == 1 && cell[0] > ' ' && cell[0] < 127);
      text += cell;
    }
    text += "|\n";
  }
  if (readable) out += "text\n" + text;
  out += "pixels\n";
  std::string previous;
  int first = 0;
  auto flush = [&](int last) {
    // Nothing is pending at row 0, where last is -1, or in a picture without rows.
    if (last < first) return;
    if (last == first)
      snprintf(line, sizeof line, "%4d:", first);
    else
      snprintf(line, sizeof line, "%4d-%d:", first, last);
    out += line + previous + "\n";
  };
  for (int y = 0; y < image.height; y++) {
    std::string runs;
    const char *row = &plane[static_cast<size_t>(y) * image.width];
    for (int x = 0; x < image.width;) {
      int end = x;
      while (end < image.width && row[end] == row[x]) end++;
      // Pixels 0001 become " 0*3 1*1".
      runs += " " + std::string(1, row[x]) + "*" + std::to_string(end - x);
      x = end;
    }
    if (y > 0 && runs == previous) continue;
    // If rows 5 to 7 are equal and row 8 differs, this writes them as "5-7:".
    flush(y - 1);
    previous = runs;
    first = y;
  }
  flush(image.height - 1);
  return out;
}

std::string screen_text_name(const std::string &png_file) {
  std::string name = png_file;
  // The match is case-sensitive, and a bare ".png" is kept, giving ".png.txt".
  if (name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0) name.erase(name.size() - 4);
  return name + ".txt";
}
