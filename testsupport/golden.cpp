// Text goldens of screen snapshots, their diffs and their renewal.
#include "golden.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

#include "cp437.h"
#include "platform.h"

namespace {

const uint32_t standard_colours[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};
const char *const standard_symbols = "0123456789ABCDEF";
const char *const other_symbols = "GHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

bool blessing() {
  const char *bless = getenv("RAYSMITH_BLESS");
  return bless && !strcmp(bless, "1");
}

void append_utf8(std::string &out, char32_t u) {
  if (u < 0x80) {
    out += static_cast<char>(u);
  } else if (u < 0x800) {
    out += static_cast<char>(0xC0 | (u >> 6));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (u >> 12));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  }
}

// The character a cell shows: the printable ASCII characters first, then the rest of the
// code page; blank for a cell without ink.
std::string cell_text(const Image &image, int row, int col) {
  unsigned char ink[16];
  bool any = false;
  for (int y = 0; y < 16; y++) {
    ink[y] = 0;
    for (int x = 0; x < 8; x++)
      if (image.pixel(col * 8 + x, row * 16 + y) != 0) ink[y] = static_cast<unsigned char>(ink[y] | (0x80 >> x));
    any = any || ink[y];
  }
  if (!any) return " ";
  std::string out;
  for (int pass = 0; pass < 2; pass++)
    for (int c = 1; c < 256; c++) {
      if ((pass == 0) != (c >= 32 && c < 127)) continue;
      if (memcmp(plat_glyph_8x16(c), ink, 16) == 0) {
        append_utf8(out, cp437_to_unicode(c));
        return out;
      }
    }
  return "\u00A4";
}

// The file name of a golden PNG's text form.
std::string text_name(const std::string &golden_png) {
  std::string name = golden_png;
  if (name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0) name.erase(name.size() - 4);
  return name + ".txt";
}

}  // namespace

uint32_t standard_rgb(int n) { return standard_colours[n & 15]; }

std::string screen_text(const Image &image) {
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
          if (standard_colours[c] == p) s = standard_symbols[c];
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
  for (int row = 0; row < image.height / 16; row++) {
    snprintf(line, sizeof line, "%4d|", row + 1);
    text += line;
    for (int col = 0; col < image.width / 8; col++) {
      std::string cell = cell_text(image, row, col);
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
      runs += " " + std::string(1, row[x]) + "*" + std::to_string(end - x);
      x = end;
    }
    if (y > 0 && runs == previous) continue;
    flush(y - 1);
    previous = runs;
    first = y;
  }
  flush(image.height - 1);
  return out;
}

Image image_rows(const Image &image, int top, int rows) {
  Image part;
  part.width = image.width;
  part.height = std::max(0, std::min(rows, image.height - top));
  if (top >= 0 && part.height > 0)
    part.rgb.assign(image.rgb.begin() + static_cast<size_t>(top) * image.width * 3,
                    image.rgb.begin() + static_cast<size_t>(top + part.height) * image.width * 3);
  else
    part.height = 0;
  return part;
}

bool write_png(const std::string &path, const Image &image) {
  png_image png;
  memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PNG_FORMAT_RGB;
  bool ok = png_image_write_to_file(&png, path.c_str(), 0, image.rgb.data(), 0, nullptr) != 0;
  png_image_free(&png);
  return ok;
}

void expect_golden(const std::string &text, const std::string &golden) {
  std::string path = golden.starts_with("/") ? golden : source_path(golden);
  if (blessing()) {
    write_file(path, text);
    return;
  }
  std::string want = read_file(path);
  if (text == want) return;
  std::string dir = make_temp_dir("golden");
  write_file(dir + "/actual", text);
  RunResult diff = run_program("/usr/bin/diff", {"-u", "--label", golden, "--label", "actual", path, dir + "/actual"});
  // The first lines of the diff are enough to see what changed.
  std::string shown;
  size_t lines = 0;
  for (size_t at = 0; at < diff.out.size() && lines < 80; lines++) {
    size_t end = diff.out.find('\n', at);
    end = end == std::string::npos ? diff.out.size() : end + 1;
    shown += diff.out.substr(at, end - at);
    at = end;
  }
  if (lines == 80) shown += "...\n";
  ADD_FAILURE() << golden << " differs (RAYSMITH_BLESS=1 renews it when the change is meant):\n" << shown;
}

void expect_golden_image(const Image &image, const std::string &golden_png) {
  if (blessing()) {
    // The PNG is rewritten only when its picture changed, so that blessing leaves
    // unchanged goldens as they are, byte for byte.
    Image old;
    std::string path = golden_png.starts_with("/") ? golden_png : source_path(golden_png);
    bool same = read_png(path, old) && old.width == image.width && old.height == image.height && old.rgb == image.rgb;
    if (!same) {
      EXPECT_TRUE(write_png(path, image)) << golden_png;
    }
  }
  expect_golden(screen_text(image), text_name(golden_png));
}

void expect_golden_snapshot(const std::string &snapshot_png, const std::string &golden_png) {
  Image image;
  ASSERT_TRUE(read_png(snapshot_png, image)) << snapshot_png;
  expect_golden_image(image, golden_png);
}
