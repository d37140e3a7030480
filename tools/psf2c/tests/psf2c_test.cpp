// psf2c on small fonts made here: both PSF versions, the Unicode tables, the order of
// the fonts, the shapes taken for missing characters, and the fonts it refuses.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cp437.h"
#include "testsupport.h"

namespace {

// Glyph g of a test font has row r = (g * 7 + r) & 255, so every glyph differs.
uint8_t glyph_row(int g, int r) { return static_cast<uint8_t>((g * 7 + r) & 255); }

struct FontSpec {
  int version = 1;  // 1 or 2
  int height = 16;
  bool unicode_table = true;
  std::set<int> left_out;                       // codes whose character the table does not list
  // Each pair is a glyph number, not a code, and a character, which follows the glyph's own
  // character in its table entry.
  std::vector<std::pair<int, char32_t>> extra;  // more characters shown by a glyph
  size_t cut = 0;                               // bytes cut off the end
};

void put16(std::string &s, unsigned v) {
  s += static_cast<char>(v & 255);
  s += static_cast<char>(v >> 8);
}
// The low half goes first, to match the byte order of put16: 0x864AB572 is written as 72 B5 4A 86.
void put32(std::string &s, unsigned v) {
  put16(s, v & 0xFFFF);
  put16(s, v >> 16);
}
// Writes one to three bytes, so u must be at most U+FFFF. U+2588 takes the last branch and becomes
// E2 96 88.
void put_utf8(std::string &s, char32_t u) {
  if (u < 0x80) {
    s += static_cast<char>(u);
  } else if (u < 0x800) {
    s += static_cast<char>(0xC0 | u >> 6);
    s += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    s += static_cast<char>(0xE0 | u >> 12);
    s += static_cast<char>(0x80 | (u >> 6 & 0x3F));
    s += static_cast<char>(0x80 | (u & 0x3F));
  }
}

// 256 glyphs in reverse order: glyph 255 - c shows code page character c.
std::string make_font(const FontSpec &f) {
  std::string s;
  if (f.version == 1) {
    // The version 1 header is four bytes: two of magic, the mode, where 2 announces a Unicode
    // table, and the glyph height, which must fit one byte.
    s += '\x36';
    s += '\x04';
    s += static_cast<char>(f.unicode_table ? 2 : 0);
    s += static_cast<char>(f.height);
  } else {
    put32(s, 0x864AB572);
    put32(s, 0);
    // Header size: the eight 32-bit words written here make 32 bytes, after which the glyphs
    // start.
    put32(s, 32);
    put32(s, f.unicode_table ? 1 : 0);
    put32(s, 256);
    put32(s, f.height);
    put32(s, f.height);
    put32(s, 8);
  }
  for (int g = 0; g < 256; g++)
    for (int r = 0; r < f.height; r++) s += static_cast<char>(glyph_row(g, r));
  if (f.unicode_table)
    for (int g = 0; g < 256; g++) {
      // The reversal makes code and glyph number differ everywhere, so a conversion that ignored
      // the table would show. Code 219 sits on glyph 36.
      int c = 255 - g;
      std::vector<char32_t> shows;
      if (c > 0 && !f.left_out.count(c)) shows.push_back(cp437_to_unicode(c));
      for (auto [glyph, u] : f.extra)
        if (glyph == g) shows.push_back(u);
      for (char32_t u : shows) f.version == 1 ? put16(s, u) : put_utf8(s, u);
      // A combining sequence, which names no character of its own.
      if (f.version == 1) {
        // 0xFFFE opens the sequence and 0xFFFF ends the glyph's entry. Glyph 0 carries this A too,
        // so a reader that took it for a plain character would give code 65 glyph 0 instead of
        // 190.
        put16(s, 0xFFFE);
        put16(s, 0x0041);
        put16(s, 0x0301);
        put16(s, 0xFFFF);
      } else {
        s += '\xFE';
        s += "A\xCC\x81";
        s += '\xFF';
      }
    }
  return s.substr(0, s.size() - f.cut);
}

struct Converted {
  RunResult run;
  std::vector<std::vector<int>> rows;  // rows[code][row]
};

Converted convert(const std::vector<FontSpec> &fonts, int height) {
  std::string dir = make_temp_dir("psf2c");
  std::vector<std::string> args{"test_font", std::to_string(height), dir + "/out.cpp"};
  for (size_t i = 0; i < fonts.size(); i++) {
    std::string name = dir + "/font" + std::to_string(i) + ".psf";
    write_file(name, make_font(fonts[i]));
    args.push_back(name);
  }
  Converted c;
  c.run = run_program(PSF2C, args);
  std::istringstream out(read_file(dir + "/out.cpp"));
  for (std::string line; std::getline(out, line);) {
    // A glyph is expected on a line of its own that starts with two blanks and a brace; other
    // lines of the output are skipped.
    if (line.rfind("  {", 0) != 0) continue;
    std::vector<int> row;
    std::istringstream cells(line.substr(3));
    // Reading in hexadecimal also accepts a 0x prefix. A comma after the number leads on to the
    // next, and anything else, such as the closing brace, ends the row.
    for (unsigned v; cells >> std::hex >> v;) {
      row.push_back(static_cast<int>(v));
      if (cells.peek() != ',') break;
      cells.get();
    }
    c.rows.push_back(row);
  }
  return c;
}

TEST(Psf2c, BothVersionsMapEveryCodeThroughTheUnicodeTable) {
  for (int version : {1, 2})
    for (int height : {8, 16}) {
      FontSpec f;
      f.version = version;
      f.height = height;
      Converted c = convert({f}, height);
      ASSERT_EQ(c.run.status, 0) << c.run.err;
      ASSERT_EQ(c.rows.size(), 256u);
      EXPECT_EQ(c.rows[0], std::vector<int>(height, 0)) << "code 0 is blank";
      for (int code : {1, 65, 179, 219, 250, 255})
        for (int r = 0; r < height; r++)
          EXPECT_EQ(c.rows[code][r], glyph_row(255 - code, r))
              << "version " << version << " code " << code;
    }
}

// Row 3 is enough to tell the glyphs apart: A is 53 from the first font's glyph 190 and would be
// 52 from the second font's glyph 7.
TEST(Psf2c, LaterFontsFillWhatEarlierOnesLackAndTheFirstFontWins) {
  FontSpec first, second;
  first.left_out = {219};
  second.version = 2;
  second.left_out = {219, 65};
  second.extra = {{5, 0x2588}, {7, U'A'}};  // its own glyphs for the full block and A
  Converted c = convert({first, second}, 16);
  ASSERT_EQ(c.run.status, 0) << c.run.err;
  EXPECT_EQ(c.rows[219][3], glyph_row(5, 3)) << "219 from the second font";
  EXPECT_EQ(c.rows[65][3], glyph_row(255 - 65, 3)) << "A from the first font";
}

TEST(Psf2c, WithinAFontTheFirstGlyphShowingACharacterIsTaken) {
  FontSpec f;
  f.extra = {{0, 0x2588}};  // glyph 0 shows the full block too, before glyph 36
  Converted c = convert({f}, 16);
  ASSERT_EQ(c.run.status, 0) << c.run.err;
  EXPECT_EQ(c.rows[219][3], glyph_row(0, 3));
}

// The font lists U+25B6 and U+25C0 but not the characters of codes 16 and 17, so success alone
// shows that the triangles were accepted in their place.
TEST(Psf2c, PointersTakeTheTriangleShapes) {
  FontSpec f;
  f.left_out = {16, 17};
  f.extra = {{10, 0x25B6}, {11, 0x25C0}};
  Converted c = convert({f}, 16);
  ASSERT_EQ(c.run.status, 0) << c.run.err;
  EXPECT_EQ(c.rows[16][0], glyph_row(10, 0));
  EXPECT_EQ(c.rows[17][0], glyph_row(11, 0));
}

// Only code 240 is compared row by row; the other four need just not be blank. The same gaps at
// height 16 must make the run fail.
TEST(Psf2c, EightPixelFontsGetTheDrawnGlyphsTheyLack) {
  FontSpec f;
  f.height = 8;
  f.left_out = {158, 169, 236, 239, 240};
  Converted c = convert({f}, 8);
  ASSERT_EQ(c.run.status, 0) << c.run.err;
  EXPECT_EQ(c.rows[240],
            (std::vector<int>{0x00, 0xFE, 0x00, 0xFE, 0x00, 0xFE, 0x00, 0x00}));  // three bars
  for (int code : {158, 169, 236, 239}) EXPECT_NE(c.rows[code], std::vector<int>(8, 0)) << code;
  // Sixteen-pixel fonts get no drawn glyphs: the character is missing.
  f.height = 16;
  EXPECT_EQ(convert({f}, 16).run.status, 1);
}

// The text in what becomes part of the test's name, so it may hold only letters, digits and
// underscores and must be unique in the suite.
struct Refusal {
  const char *what;
  FontSpec font;
  int height;
  const char *message;
};

void PrintTo(const Refusal &r, std::ostream *os) { *os << r.what; }

class Refused : public testing::TestWithParam<Refusal> {};

TEST_P(Refused, WithAMessage) {
  Converted c = convert({GetParam().font}, GetParam().height);
  EXPECT_EQ(c.run.status, 1);
  EXPECT_NE(c.run.err.find(GetParam().message), std::string::npos) << c.run.err;
}

FontSpec with(std::function<void(FontSpec &)> change) {
  FontSpec f;
  change(f);
  return f;
}

// The case cut_glyphs has to remove more than the table to reach the glyphs: 256 sequences of 8
// bytes and 255 characters of 2 make 2558 bytes, while the cut is 6096.
INSTANTIATE_TEST_SUITE_P(
    Psf2c, Refused,
    testing::Values(Refusal{"missing", with([](FontSpec &f) { f.left_out = {219}; }), 16,
                            "no font has a glyph for code 219 (U+2588)"},
                    Refusal{"height", FontSpec{}, 8, "is 8x16, not 8x8"},
                    Refusal{"no_table", with([](FontSpec &f) { f.unicode_table = false; }), 16,
                            "no Unicode table"},
                    Refusal{"no_table_2", with([](FontSpec &f) {
                              f.unicode_table = false;
                              f.version = 2;
                            }),
                            16, "no Unicode table"},
                    Refusal{"cut_table", with([](FontSpec &f) { f.cut = 5; }), 16, "cut short"},
                    Refusal{"cut_glyphs", with([](FontSpec &f) { f.cut = 256 * 16 + 2000; }), 16,
                            "cut short"},
                    Refusal{"cut_table_2", with([](FontSpec &f) {
                              f.version = 2;
                              // Glyph 255 has no character of its own, so its whole entry is the
                              // five bytes FE 41 CC 81 FF. The table then stops exactly after 255
                              // entries and must still be refused.
                              f.cut = 5;
                            }),
                            16, "cut short"}),
    [](const testing::TestParamInfo<Refusal> &info) { return std::string(info.param.what); });

// Exit status 1 stands for a font that cannot be used or read, 2 for a command line without output
// and font names.
TEST(Psf2c, NotAFontAndMissingFiles) {
  std::string dir = make_temp_dir("psf2c-bad");
  write_file(dir + "/text.psf", "this is not a font at all, just some text\n");
  RunResult r = run_program(PSF2C, {"f", "16", dir + "/out.cpp", dir + "/text.psf"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("not a PSF font"), std::string::npos) << r.err;
  r = run_program(PSF2C, {"f", "16", dir + "/out.cpp", dir + "/absent.psf"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("cannot read"), std::string::npos) << r.err;
  r = run_program(PSF2C, {"f", "16"});
  EXPECT_EQ(r.status, 2);
}

}  // namespace
