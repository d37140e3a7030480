// The font reader: the header, the tables, stroke decoding and hostile files.
#include <gtest/gtest.h>

#include <fstream>

#include "fontfile.h"
#include "testfont.h"

bool operator==(const Stroke &a, const Stroke &b) {
  return a.opcode == b.opcode && a.x == b.x && a.y == b.y;
}
void PrintTo(const Stroke &s, std::ostream *os) {
  *os << "{" << (int)s.opcode << "," << s.x << "," << s.y << "}";
}

namespace {

int decode(const std::vector<uint8_t> &file, Font &font, std::string &message) {
  return decode_font(file, font, message);
}

std::vector<Stroke> strokes_of(const Font &font, int code) { return font.glyphs[code].strokes; }

TEST(FontDecode, PrintableRangeOnly) {
  std::vector<TestGlyph> glyphs(95, TestGlyph{7, {{2, 1, 1}, {3, 2, 2}, {0, 0, 0}}});
  Font font;
  std::string message;
  ASSERT_EQ(decode(make_font(32, 9, glyphs), font, message), 0) << message;
  EXPECT_EQ(font.cap_height, 9);
  for (int code = 0; code < 256; ++code) {
    bool covered = code >= 32 && code < 127;
    EXPECT_EQ(font.glyphs[code].width, covered ? 7 : 0) << code;
    EXPECT_EQ(font.glyphs[code].strokes.size(), covered ? 3u : 0u) << code;
  }
}

TEST(FontDecode, EndWordsBlanksAndTheFirstCode) {
  // The first glyph is a lone end word at offset 0; B is a blank; C has a move.
  Font font;
  std::string message;
  ASSERT_EQ(decode(make_font(65, 8, {{3, {{0, 0, 0}}}, {4, {}}, {5, {{2, 3, -2}, {0, 0, 0}}}}),
                   font, message),
            0);
  EXPECT_EQ(strokes_of(font, 'A'), (std::vector<Stroke>{{0, 0, 0}}));
  EXPECT_TRUE(strokes_of(font, 'B').empty());
  EXPECT_EQ(font.glyphs['B'].width, 4);
  EXPECT_EQ(strokes_of(font, 'C'), (std::vector<Stroke>{{2, 3, -2}, {0, 0, 0}}));
}

TEST(FontDecode, SevenBitCoordinatesOpcodeBitsAndSignedWidths) {
  std::vector<uint8_t> f = make_font(65, 8, {{0, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}}});
  size_t data = f.size() - 6;
  const uint8_t words[] = {0x41, 0xFF, 0xFF, 0x41, 0x00, 0x00};
  std::copy(std::begin(words), std::end(words), f.begin() + data);
  f[144 + 2] = 200;
  Font font;
  std::string message;
  ASSERT_EQ(decode(f, font, message), 0);
  EXPECT_EQ(strokes_of(font, 'A'), (std::vector<Stroke>{{1, -63, -1}, {2, -1, -63}, {0, 0, 0}}));
  EXPECT_EQ(font.glyphs['A'].width, -56);
}

TEST(FontDecode, RefusedFiles) {
  std::vector<uint8_t> good = make_font(65, 8, {{3, {{0, 0, 0}}}});
  std::vector<uint8_t> bad_sign = good, flat = good, below = good;
  bad_sign[128] = '*';
  flat[136] = 0;
  below[136] = 0xFB;
  struct {
    const char *what;
    std::vector<uint8_t> file;
    std::string message;
  } cases[] = {
      {"empty", {}, "\nInvalid file signature."},
      {"too short for a signature", std::vector<uint8_t>(good.begin(), good.begin() + 128),
       "\nInvalid file signature."},
      {"wrong signature", bad_sign, "\nInvalid file signature."},
      {"cap height 0", flat, "\nError: The font's cap height is 0; it must be greater than 0."},
      {"cap height -5", below, "\nError: The font's cap height is -5; it must be greater than 0."},
  };
  for (const auto &c : cases) {
    Font font;
    std::string message;
    EXPECT_EQ(decode(c.file, font, message), 2) << c.what;
    EXPECT_EQ(message, c.message) << c.what;
  }
}

TEST(FontDecode, FontsOver32767BytesAreReadWhole) {
  std::vector<uint8_t> f = make_font(65, 8, {{3, {{0, 0, 0}}}, {4, {{0, 0, 0}}}});
  size_t data = 144 + 3 * 2;
  const size_t far = 40000;
  f.resize(data + far + 4, 0x80);  // filler of scan words
  f[data + far] = 0x85;
  f[data + far + 1] = 0x86;  // a move to (5, 6)
  f[data + far + 2] = 0;
  f[data + far + 3] = 0;
  f[144 + 2] = far & 0xFF;
  f[144 + 3] = far >> 8;
  Font font;
  std::string message;
  ASSERT_EQ(decode(f, font, message), 0);
  EXPECT_EQ(strokes_of(font, 'B'), (std::vector<Stroke>{{3, 5, 6}, {0, 0, 0}}));

  // The same through the file reader, which reads the whole file.
  std::string path = make_temp_dir("bigfont") + "/BIG.CHR";
  write_bytes(path, f);
  FILE *file = fopen(path.c_str(), "rb");
  ASSERT_NE(file, nullptr);
  Font read;
  bool to_error = false;
  EXPECT_EQ(load_font(file, read, message, to_error), 0);
  fclose(file);
  EXPECT_EQ(strokes_of(read, 'B'), (std::vector<Stroke>{{3, 5, 6}, {0, 0, 0}}));
}

TEST(FontDecode, HostileTablesDecodeWhatIsThere) {
  // Offsets past the end of the data, a list without an end word, a half word at the end.
  std::vector<uint8_t> f = make_font(65, 8, {{3, {{2, 1, 1}}}, {4, {{0, 0, 0}}}, {5, {{3, 2, 2}}}});
  f[144 + 2] = 0xFF;
  f[144 + 3] = 0x7F;  // B at offset 32767, far past the end
  f.push_back(0x81);  // half a word after C's draw
  Font font;
  std::string message;
  ASSERT_EQ(decode(f, font, message), 0);
  EXPECT_EQ(strokes_of(font, 'A'), (std::vector<Stroke>{{2, 1, 1}, {0, 0, 0}}));  // B's end word
  EXPECT_EQ(strokes_of(font, 'B'), (std::vector<Stroke>{{0, 0, 0}}));
  EXPECT_EQ(strokes_of(font, 'C'), (std::vector<Stroke>{{3, 2, 2}, {0, 0, 0}}));

  // A count far beyond the file: the range stops at code 255, the tables read into the
  // bytes that follow and stop at the end of the file; the stroke data lies past it.
  std::vector<uint8_t> big = make_font(250, 8, {{3, {{0, 0, 0}}}});
  big[129] = 0xFF;
  big[130] = 0xFF;
  Font cut;
  ASSERT_EQ(decode(big, cut, message), 0);
  EXPECT_EQ(strokes_of(cut, 250), (std::vector<Stroke>{{0, 0, 0}}));
  EXPECT_EQ(strokes_of(cut, 251), (std::vector<Stroke>{{0, 0, 0}}));  // offset 3
  for (int code = 252; code < 256; ++code) EXPECT_TRUE(cut.glyphs[code].strokes.empty()) << code;
}

TEST(BuiltFonts, EveryFontDecodesWithTheCapHeightOfH) {
  for (const char *name : {"SIMPLEX", "DUPLEX", "ROMAN", "ITALIC", "SCRIPT", "GOTHIC"}) {
    std::ifstream in(std::string(RAYSMITH_FONT_DIR) + "/" + name + ".CHR", std::ios::binary);
    ASSERT_TRUE(in) << name;
    std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
    Font font;
    std::string message;
    ASSERT_EQ(decode(file, font, message), 0) << name;
    EXPECT_EQ(font.cap_height, 21) << name;
    int draws = 0, top = -100;
    for (const Stroke &s : font.glyphs['H'].strokes) {
      draws += s.opcode == 3;
      top = std::max(top, (int)s.y);
    }
    EXPECT_GE(draws, 3) << name;
    EXPECT_EQ(top, 21) << name;
    for (int code = 32; code < 128; ++code)
      EXPECT_FALSE(font.glyphs[code].strokes.empty()) << name << code;
    EXPECT_GT(font.glyphs['W'].width, font.glyphs['i'].width) << name;
  }
}

}  // namespace
