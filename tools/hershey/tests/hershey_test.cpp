// The Hershey converter: reading .jhf records and laying out stroked font files.
#include <gtest/gtest.h>

#include <sstream>

#include "hershey.h"

namespace {

// Blank glyphs for codes 32 on, with the given records placed at their codes.
std::string jhf_with(const std::vector<std::pair<int, std::string>> &records, int last = 72) {
  std::string text;
  for (int code = 32; code <= last; ++code) {
    std::string record = "12345  1JZ\n";
    for (const auto &r : records)
      if (r.first == code) record = r.second + "\n";
    text += record;
  }
  return text;
}

// The capital H of the simplex font: two uprights and a bar.
const std::string letter_h = "12345  9H\\LFL[ RXFX[ RLPXP";

std::vector<uint8_t> convert(const std::string &jhf, std::string &error) {
  std::istringstream in(jhf);
  std::vector<HersheyGlyph> glyphs;
  std::vector<uint8_t> file;
  if (!read_jhf(in, glyphs, error) || !make_chr(glyphs, 32, "test font", file, error)) return {};
  return file;
}

TEST(HersheyRead, PenUpsAndRecordsOverTwoLines) {
  std::istringstream in("12345  3MWRFR\n[\r\n12345  6JZRRSS RTTUU\n");
  std::vector<HersheyGlyph> glyphs;
  std::string error;
  ASSERT_TRUE(read_jhf(in, glyphs, error)) << error;
  ASSERT_EQ(glyphs.size(), 2u);
  EXPECT_EQ(glyphs[0].left, -5);
  EXPECT_EQ(glyphs[0].right, 5);
  ASSERT_EQ(glyphs[0].paths.size(), 1u);
  EXPECT_EQ(glyphs[0].paths[0], (std::vector<std::pair<int, int>>{{0, -12}, {0, 9}}));
  ASSERT_EQ(glyphs[1].paths.size(), 2u);
  EXPECT_EQ(glyphs[1].paths[1], (std::vector<std::pair<int, int>>{{2, 2}, {3, 3}}));
}

TEST(HersheyRead, MalformedRecordsAreRefused) {
  for (const char *text : {"12345", "12345abc", "12345  4JZRR\n"}) {
    std::istringstream in(text);
    std::vector<HersheyGlyph> glyphs;
    std::string error;
    EXPECT_FALSE(read_jhf(in, glyphs, error)) << text;
    EXPECT_FALSE(error.empty());
  }
}

TEST(HersheyChr, HeaderTablesAndStrokeWords) {
  std::string error;
  std::vector<uint8_t> f = convert(jhf_with({{72, letter_h}, {34, "12345  3JZRRRb"}}), error);
  ASSERT_FALSE(f.empty()) << error;
  const size_t n = 41;
  EXPECT_EQ(std::string(f.begin(), f.begin() + 9), "test font");
  EXPECT_EQ(f[9], 0x1A);
  EXPECT_EQ(f[128], '+');
  EXPECT_EQ(f[129] | f[130] << 8, (int)n);
  EXPECT_EQ(f[132], 32);
  EXPECT_EQ(f[133] | f[134] << 8, (int)(16 + 3 * n));
  EXPECT_EQ(f[136], 21);    // baseline 9 up to the top of H at -12
  EXPECT_EQ(f[138], 0xF9);  // the descender of code 34 reaches 7 below the baseline
  // Every blank glyph is one end word; code 34 a move and a draw and the end.
  size_t strokes = 144 + 3 * n;
  EXPECT_EQ(f[144 + 2 * 1], 2);
  EXPECT_EQ(f[144 + 2 * 2], 4);
  EXPECT_EQ(f[144 + 2 * 3], 10);
  EXPECT_EQ(f[144 + 2 * n + 0], 16);  // J to Z
  EXPECT_EQ(f[144 + 2 * n + 40], 20);
  std::vector<uint8_t> code34(f.begin() + strokes + 4, f.begin() + strokes + 10);
  EXPECT_EQ(code34, (std::vector<uint8_t>{0x88, 0x09, 0x88, 0xF9, 0x00, 0x00}));
  size_t h = strokes + (f[144 + 2 * 40] | f[145 + 2 * 40] << 8);
  std::vector<uint8_t> words(f.begin() + h, f.end());
  EXPECT_EQ(words, (std::vector<uint8_t>{0x84, 0x15, 0x84, 0x80, 0x90, 0x15, 0x90, 0x80, 0x84, 0x0B,
                                         0x90, 0x8B, 0x00, 0x00}));
}

TEST(HersheyChr, WhatDoesNotFitTheLayoutIsRefused) {
  struct Case {
    const char *what;
    std::string jhf;
  } cases[] = {
      {"point beyond 63", jhf_with({{72, letter_h}, {40, "12345  2!Z~R"}})},
      {"no letter H", jhf_with({}, 60)},
  };
  for (const Case &c : cases) {
    std::string error;
    EXPECT_TRUE(convert(c.jhf, error).empty()) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

}  // namespace
