// psf2c: turns a Linux console font (PSF 1 or 2, gzipped or not) into a C++ array of
// the 256 glyphs of code page 437, found through the font's Unicode table, so that the
// programs carry their fonts inside the binary.
//
//   psf2c ARRAY_NAME HEIGHT OUTPUT.cpp FONT.psf[.gz]...
//
// The fonts must be 8 pixels wide and HEIGHT pixels high. A character is taken from the
// first font that has it (or an equivalent shape); the 8-pixel console fonts lack a few
// characters of the code page, which are drawn here. The output defines
//   const unsigned char ARRAY_NAME[256][HEIGHT]   (bit 7 is the leftmost pixel).
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "cp437.h"

static std::vector<uint8_t> read_all(const char *name) {
  std::vector<uint8_t> data;
  gzFile f = gzopen(name, "rb");
  if (!f) return data;
  uint8_t buf[8192];
  for (int n; (n = gzread(f, buf, sizeof buf)) > 0;) data.insert(data.end(), buf, buf + n);
  gzclose(f);
  return data;
}

struct Font {
  int glyphs = 0, height = 0, width = 0, bytes_per_glyph = 0;
  size_t glyph_offset = 0;
  std::map<char32_t, int> glyph_of;  // Unicode character -> glyph index
};

static uint32_t le32(const std::vector<uint8_t> &d, size_t at) {
  return d[at] | d[at + 1] << 8 | d[at + 2] << 16 | static_cast<uint32_t>(d[at + 3]) << 24;
}

// Reads one UTF-8 character at d[at]; advances at. 0xFFFFFFFF when malformed.
static char32_t utf8_at(const std::vector<uint8_t> &d, size_t &at) {
  uint8_t b = d[at++];
  int more = b < 0x80 ? 0 : b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
  if (more < 0) return 0xFFFFFFFF;
  char32_t u = more == 0 ? b : b & (0x3F >> more);
  for (; more > 0; more--) {
    if (at >= d.size() || (d[at] & 0xC0) != 0x80) return 0xFFFFFFFF;
    u = u << 6 | (d[at++] & 0x3F);
  }
  return u;
}

static bool parse(const std::vector<uint8_t> &d, Font &font, std::string &error) {
  size_t table = 0;
  bool psf2 = false;
  if (d.size() >= 4 && d[0] == 0x36 && d[1] == 0x04) {
    font.glyphs = d[2] & 1 ? 512 : 256;
    font.height = d[3];
    font.width = 8;
    font.bytes_per_glyph = d[3];
    font.glyph_offset = 4;
    if (!(d[2] & 6)) {
      error = "the font has no Unicode table";
      return false;
    }
  } else if (d.size() >= 32 && le32(d, 0) == 0x864AB572) {
    psf2 = true;
    font.glyph_offset = le32(d, 8);
    if (!(le32(d, 12) & 1)) {
      error = "the font has no Unicode table";
      return false;
    }
    font.glyphs = static_cast<int>(le32(d, 16));
    font.bytes_per_glyph = static_cast<int>(le32(d, 20));
    font.height = static_cast<int>(le32(d, 24));
    font.width = static_cast<int>(le32(d, 28));
  } else {
    error = "not a PSF font";
    return false;
  }
  table = font.glyph_offset + static_cast<size_t>(font.glyphs) * font.bytes_per_glyph;
  if (font.glyphs <= 0 || table > d.size()) {
    error = "the font is cut short";
    return false;
  }
  // The table lists, glyph by glyph, the characters it shows, then sequences of
  // combining characters (ignored here), then an end mark.
  size_t at = table;
  for (int g = 0; g < font.glyphs; g++) {
    bool in_sequence = false;
    for (;;) {
      if (at >= d.size()) {
        error = "the Unicode table is cut short";
        return false;
      }
      char32_t u;
      if (psf2) {
        if (d[at] == 0xFF) {
          at++;
          break;
        }
        if (d[at] == 0xFE) {
          at++;
          in_sequence = true;
          continue;
        }
        u = utf8_at(d, at);
        if (u == 0xFFFFFFFF) {
          error = "bad UTF-8 in the Unicode table";
          return false;
        }
      } else {
        if (at + 1 >= d.size()) {
          error = "the Unicode table is cut short";
          return false;
        }
        u = d[at] | d[at + 1] << 8;
        at += 2;
        if (u == 0xFFFF) break;
        if (u == 0xFFFE) {
          in_sequence = true;
          continue;
        }
      }
      if (!in_sequence) font.glyph_of.emplace(u, g);
    }
  }
  return true;
}

// Characters the console fonts may show under another code point with the same shape.
static char32_t equivalent(char32_t u) {
  switch (u) {
    case 0x25BA: return 0x25B6;  // pointer right: triangle right
    case 0x25C4: return 0x25C0;  // pointer left: triangle left
    default: return 0;
  }
}

// 8 x 8 glyphs drawn for the characters that no 8-pixel console font has.
struct DrawnGlyph {
  char32_t u;
  uint8_t rows[8];
};
static const DrawnGlyph drawn_8x8[] = {
    {0x20A7, {0xE0, 0x90, 0x94, 0xEE, 0x84, 0x85, 0x82, 0x00}},  // peseta
    {0x2310, {0x00, 0x00, 0x00, 0xFE, 0xC0, 0xC0, 0x00, 0x00}},  // reversed not
    {0x221E, {0x00, 0x00, 0x6C, 0x92, 0x92, 0x6C, 0x00, 0x00}},  // infinity
    {0x2229, {0x00, 0x3C, 0x66, 0x66, 0x66, 0x66, 0x00, 0x00}},  // intersection
    {0x2261, {0x00, 0xFE, 0x00, 0xFE, 0x00, 0xFE, 0x00, 0x00}},  // identical to
};

// The rows of the glyph for Unicode character u from the first font that has it.
static bool find_glyph(const std::vector<std::vector<uint8_t>> &data,
                       const std::vector<Font> &fonts, char32_t u, int height, uint8_t *rows) {
  for (char32_t want : {u, equivalent(u)}) {
    if (!want) continue;
    for (size_t i = 0; i < fonts.size(); i++) {
      auto found = fonts[i].glyph_of.find(want);
      if (found == fonts[i].glyph_of.end()) continue;
      size_t at =
          fonts[i].glyph_offset + static_cast<size_t>(found->second) * fonts[i].bytes_per_glyph;
      for (int r = 0; r < height; r++) rows[r] = data[i][at + r];
      return true;
    }
  }
  if (height == 8)
    for (const DrawnGlyph &g : drawn_8x8)
      if (g.u == u) {
        for (int r = 0; r < 8; r++) rows[r] = g.rows[r];
        return true;
      }
  return false;
}

int main(int argc, char **argv) {
  if (argc < 5) {
    fprintf(stderr, "usage: psf2c ARRAY_NAME HEIGHT OUTPUT.cpp FONT.psf[.gz]...\n");
    return 2;
  }
  const char *name = argv[1];
  int height = atoi(argv[2]);
  if (height < 1 || height > 32) {
    fprintf(stderr, "psf2c: bad height %s\n", argv[2]);
    return 2;
  }
  std::vector<std::vector<uint8_t>> data;
  std::vector<Font> fonts;
  for (int a = 4; a < argc; a++) {
    data.push_back(read_all(argv[a]));
    if (data.back().empty()) {
      fprintf(stderr, "psf2c: cannot read %s\n", argv[a]);
      return 1;
    }
    Font font;
    std::string error;
    if (!parse(data.back(), font, error)) {
      fprintf(stderr, "psf2c: %s: %s\n", argv[a], error.c_str());
      return 1;
    }
    if (font.width != 8 || font.height != height || font.bytes_per_glyph != height) {
      fprintf(stderr, "psf2c: %s is %dx%d, not 8x%d\n", argv[a], font.width, font.height, height);
      return 1;
    }
    fonts.push_back(std::move(font));
  }
  std::vector<std::vector<uint8_t>> glyph(256, std::vector<uint8_t>(height, 0));  // code 0 blank
  int missing = 0;
  for (int c = 1; c < 256; c++) {
    if (!find_glyph(data, fonts, cp437_to_unicode(c), height, glyph[c].data())) {
      fprintf(stderr, "psf2c: no font has a glyph for code %d (U+%04X)\n", c,
              static_cast<unsigned>(cp437_to_unicode(c)));
      missing++;
    }
  }
  if (missing) return 1;

  FILE *out = fopen(argv[3], "w");
  if (!out) {
    fprintf(stderr, "psf2c: cannot write %s\n", argv[3]);
    return 1;
  }
  fprintf(
      out,
      "// Made by psf2c from the console fonts: code page 437, 8 x %d pixels, bit 7 leftmost.\n",
      height);
  fprintf(out, "extern const unsigned char %s[256][%d];\n", name, height);
  fprintf(out, "const unsigned char %s[256][%d] = {\n", name, height);
  for (int c = 0; c < 256; c++) {
    fprintf(out, "  {");
    for (int r = 0; r < height; r++) fprintf(out, "%s0x%02X", r ? "," : "", glyph[c][r]);
    fprintf(out, "},  // %d\n", c);
  }
  fprintf(out, "};\n");
  if (fclose(out) != 0) {
    fprintf(stderr, "psf2c: cannot write %s\n", argv[3]);
    return 1;
  }
  return 0;
}
