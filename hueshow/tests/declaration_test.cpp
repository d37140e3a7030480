/*
 * Checks the line reader from its parts up to the whole: text extraction, number reading and
 * channel rounding first, then complete declarations. Each table lists inputs with the expected
 * results, and a loop prints the input of a failing row. The tests of read_declaration separate
 * three outcomes: a line shown, a line skipped with error 0, and a line that raises an error.
 * Beeps are checked in all three, because they are counted even when nothing is shown.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "declaration.h"

TEST(ExtractText, FindsTheTextBetweenKeywordAndStop) {
  struct Case {
    std::string line, start, stop;
    bool ok;
    std::string result;
    int beeps;
  } cases[] = {
      {"#declare Red = color ", "#declare ", "=", true, "Red ", 0},
      {"a red 1.0 green ", "red ", " ", true, "1.0", 0},
      {"red  green ", "red ", " ", true, "", 0},      // the stop follows at once
      {"x red 1 red 2 ", "red ", " ", true, "1", 0},  // the first occurrence
      {"green 1 ", "red ", " ", true, "", 1},         // keyword missing: a beep
      {"Red 1 ", "red ", " ", true, "", 1},           // searches are case-sensitive
      {"", "red ", " ", true, "", 0},                 // an empty part: empty result
      {"red 1 ", "", " ", true, "", 0},
      {"red 1 ", "red ", "", true, "", 0},
      {"#declare Foo color ", "#declare ", "=", false, "", 0},  // no "=" after the keyword
      {"x = #declare Foo ", "#declare ", "=", false, "", 0},    // "=" only before it
      {"red 1 alpha ", "alpha ", " ", false, "", 0},            // the keyword ends the line
  };
  for (const Case &c : cases) {
    // The result starts as "junk" so that the rows expecting an empty text prove that extract_text
    // clears it, also where it fails or returns early.
    std::string result = "junk";
    int beeps = 0;
    EXPECT_EQ(extract_text(c.line, c.start, c.stop, result, beeps), c.ok) << c.line;
    EXPECT_EQ(result, c.result) << c.line;
    EXPECT_EQ(beeps, c.beeps) << c.line;
  }
}

TEST(LeadingNumber, ReadsTheLeadingDecimalNumberOnly) {
  struct Case {
    std::string text;
    // An exponent without digits is left out, so "1e+" is 1, and "0x10" stops at the x and gives
    // 0. Words such as "inf" have no leading digits and also give 0, not an overflow.
    float value;
  } cases[] = {
      {"1.0", 1.0f},   {"0.5,", 0.5f},   {"-0.25}", -0.25f}, {"+2", 2.0f},  {".75", 0.75f},
      {"3.", 3.0f},    {"1e2", 100.0f},  {"2E-1", 0.2f},     {"1e", 1.0f},  {"1e+", 1.0f},
      {"1.5.6", 1.5f}, {"12abc", 12.0f}, {"", 0.0f},         {"abc", 0.0f}, {"-", 0.0f},
      {".", 0.0f},     {"=", 0.0f},      {"0x10", 0.0f},     {"inf", 0.0f}, {"nan", 0.0f},
      {"1e-60", 0.0f}, {"3e38", 3e38f},  {"0.1", 0.1f},      {"--1", 0.0f}, {"\t1", 0.0f},
  };
  for (const Case &c : cases) {
    // No row expects -99, so a value that was never assigned shows up as a mismatch.
    float value = -99;
    EXPECT_TRUE(leading_number(c.text, value)) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
  }
  // The largest float is about 3.4e38, so 3e38 above still fits and 4e38 does not. Only the return
  // value is checked here.
  for (const char *huge : {"4e38", "-1e39", "1e999999999999"}) {
    float value = -99;
    EXPECT_FALSE(leading_number(huge, value)) << huge;
  }
}

TEST(ChannelValue, RoundsTheSingleProductHalvesToEven) {
  struct Case {
    float component;
    // The channel is the rounded size of component * 63: 0.5 gives 31.5 and goes to the even 32,
    // 0.25 gives 15.75 and so 16, 0.1 gives 6.3 and so 6. The sign is dropped, so -1 gives 63.
    int channel;
  } cases[] = {
      {0.0f, 0},
      {1.0f, 63},
      {0.5f, 32},
      {-0.5f, 32},
      {0.25f, 16},
      {0.1f, 6},
      {-1.0f, 63},
      // These give the single-precision products 1.5, 2.5 and 3.5 exactly.
      {0.0238095243f, 2},
      {0.039682541f, 2},
      {0.055555556f, 4},
      // Above 63 the palette cannot take the channel.
      {1.2f, 64},
      {1.01f, 64},
      {3e38f, 64},
      {-5.0f, 64},
  };
  for (const Case &c : cases) EXPECT_EQ(channel_value(c.component), c.channel) << c.component;
}

// The rows cover free order, missing keywords and odd spacing. In "Odd" the channels are 12.6,
// 18.9 and 6.3 rounded to 13, 19 and 6. The "Gap" line ends in "alpha " and the appended blank is
// its stop at once, so alpha is 0 without a beep.
TEST(ReadDeclaration, ShowsColourDeclarations) {
  struct Case {
    std::string line, name;
    float red, green, blue, alpha;
    int r6, g6, b6, beeps;
    // Set when red * green * blue is above 1. The three components are then expected as 1 and the
    // channels as 63, while alpha keeps the value read, as 0.5 in "Hot".
    bool invalid;
  } cases[] = {
      {"#declare Red = colour red 1.0 green 0.0 blue 0.0 alpha 0.0", "Red", 1, 0, 0, 0, 63, 0, 0, 0,
       false},
      {"#declare White = color red 1.0 green 1.0 blue 1.0", "White", 1, 1, 1, 0, 63, 63, 63, 1,
       false},
      {"  #declare   Grey   =  color red 0.5 green 0.5 blue 0.5 alpha 0.25", "Grey", 0.5f, 0.5f,
       0.5f, 0.25f, 32, 32, 32, 0, false},
      {"#declare Odd = color blue 0.1 red 0.2 alpha 1 green 0.3;", "Odd", 0.2f, 0.3f, 0.1f, 1, 13,
       19, 6, 0, false},
      {"#declare Hot = color red 1.2 green 1.0 blue 1.0 alpha 0.5", "Invalid RGB value: Hot", 1, 1,
       1, 0.5f, 63, 63, 63, 0, true},
      {"#declare Far = color red 1.2 green 0.5 blue 0.5", "Far", 1.2f, 0.5f, 0.5f, 0, 64, 32, 32, 1,
       false},
      // "red " first occurs in the name, so red reads the text "=".
      {"#declare Dark_red = color red 0.5 green 0.2 blue 0.1", "Dark_red", 0, 0.2f, 0.1f, 0, 0, 13,
       6, 1, false},
      // No component at all: four beeps, black.
      {"#declare Nothing = color", "Nothing", 0, 0, 0, 0, 0, 0, 0, 4, false},
      // A keyword followed by two blanks reads as 0.
      {"#declare Gap = color red  1 green 1 blue 1 alpha ", "Gap", 0, 1, 1, 0, 0, 63, 63, 0, false},
      {"#declare Minus = color red -0.5 green 1 blue -1", "Minus", -0.5f, 1, -1, 0, 32, 63, 63, 1,
       false},
      // Two negatives multiply to more than 1.
      {"#declare Neg = color red -2 green -1 blue 1", "Invalid RGB value: Neg", 1, 1, 1, 0, 63, 63,
       63, 1, true},
      // An empty name that is flagged is shown under the flag alone.
      {"#declare = color red 2 green 1 blue 1", "Invalid RGB value: ", 1, 1, 1, 0, 63, 63, 63, 1,
       true},
  };
  for (const Case &c : cases) {
    ColorDeclaration d;
    ASSERT_TRUE(read_declaration(c.line, d)) << c.line;
    EXPECT_EQ(d.name, c.name) << c.line;
    EXPECT_EQ(d.red, c.red) << c.line;
    EXPECT_EQ(d.green, c.green) << c.line;
    EXPECT_EQ(d.blue, c.blue) << c.line;
    EXPECT_EQ(d.alpha, c.alpha) << c.line;
    EXPECT_EQ(d.r6, c.r6) << c.line;
    EXPECT_EQ(d.g6, c.g6) << c.line;
    EXPECT_EQ(d.b6, c.b6) << c.line;
    // The expected value is built from the expected channels, with blue in the highest byte and
    // red in the lowest, so mixed-up channels would show here.
    EXPECT_EQ(d.vga, 65536 * c.b6 + 256 * c.g6 + c.r6) << c.line;
    EXPECT_EQ(d.beeps, c.beeps) << c.line;
    EXPECT_EQ(d.invalid, c.invalid) << c.line;
    EXPECT_EQ(d.error, 0) << c.line;
  }
}

TEST(ReadDeclaration, VgaValuesOfWhiteAndGrey) {
  ColorDeclaration d;
  ASSERT_TRUE(read_declaration("#declare W = color red 1 green 1 blue 1 alpha 0", d));
  // Written out as a number, this pins the formula itself, which the table test above only
  // repeats.
  EXPECT_EQ(d.vga, 4144959);  // 63 * 65536 + 63 * 256 + 63
  ASSERT_TRUE(read_declaration("#declare G = color red .5 green .5 blue .5 alpha 0", d));
  EXPECT_EQ(d.vga, 2105376);  // 32 * 65536 + 32 * 256 + 32
}

// The keywords are matched in lower case only, and "#declare" must be followed by a blank, so a
// tab or a letter there makes the line a skipped one.
TEST(ReadDeclaration, SkipsLinesThatAreNotColourDeclarations) {
  struct Case {
    std::string line;
    int beeps;
  } cases[] = {
      {"#declare Red = Color red 1 green 0 blue 0", 0},
      {"#declare Red = COLOUR red 1 green 0 blue 0", 0},
      {"#declare\tRed = color red 1 green 0 blue 0", 0},
      {"#declareRed = color red 1 green 0 blue 0", 0},
      {"#DECLARE Red = color red 1 green 0 blue 0", 0},
      {"// a comment about color", 0},
      {"#declare Ball = sphere { <0, 0, 0>, 1 }", 0},
      {"", 0},
      // An empty name is skipped after its components were read (with their beeps).
      {"#declare = color red 1 green 0", 2},
      {"#declare    = colour red 1 green 0 blue 0 alpha 0", 0},
  };
  for (const Case &c : cases) {
    ColorDeclaration d;
    EXPECT_FALSE(read_declaration(c.line, d)) << c.line;
    // Error 0 is what tells a skipped line from a failed one, since read_declaration returns false
    // for both.
    EXPECT_EQ(d.error, 0) << c.line;
    EXPECT_EQ(d.beeps, c.beeps) << c.line;
    EXPECT_FALSE(d.invalid) << c.line;
  }
}

TEST(ReadDeclaration, ImpossibleLinesRaiseErrors) {
  struct Case {
    std::string line;
    // Error 5 is ERR_ILLEGAL_CALL and 6 is ERR_OVERFLOW. The beeps show how far the reading came:
    // 1e39 fails at red, so the missing alpha of that line is never counted.
    int error, beeps;
  } cases[] = {
      {"#declare Foo color red 1 green 0 blue 0", 5, 0},          // no "=" after the keyword
      {"color = x #declare Foo", 5, 0},                           // "=" only before it
      {"#declare Foo = color red 1 green 0 blue 0 alpha", 5, 0},  // keyword ends the line
      {"#declare Foo = color green 0 blue 0 alpha", 5, 1},        // red beeped before the error
      {"#declare Foo = color red 1e39 green 0 blue 0", 6, 0},     // too large for a float
      {"colour #declare", 5, 0},  // the appended blank completes "#declare ", no "=" follows
  };
  for (const Case &c : cases) {
    ColorDeclaration d;
    EXPECT_FALSE(read_declaration(c.line, d)) << c.line;
    EXPECT_EQ(d.error, c.error) << c.line;
    EXPECT_EQ(d.beeps, c.beeps) << c.line;
  }
}

TEST(ReadDeclaration, BinaryBytesStayInsideTheName) {
  // The length 12 covers the ten characters of "#declare A" and the two bytes after them; without
  // it the string would end at the zero byte. The B stands in a literal of its own because it is a
  // hex digit and would otherwise be taken into the \xFF escape.
  std::string line = std::string("#declare A\0\xFF", 12) + "B = color red 1 green 0 blue 0";
  ColorDeclaration d;
  ASSERT_TRUE(read_declaration(line, d));
  EXPECT_EQ(d.name, std::string("A\0\xFF", 3) + "B");
  EXPECT_EQ(d.r6, 63);
}
