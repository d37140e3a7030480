/*
 * Pins the exact strings built for names, colour components, both halves of a screen row, the
 * output line and the messages. The tests call the functions directly and compare byte for byte,
 * so one shifted blank fails them. Characters outside ASCII are expected as single code page 437
 * bytes, written as hex escapes.
 */
#include <gtest/gtest.h>

#include <string>

#include "texts.h"

// Rounding comes before the width check: 9.9994 becomes 9.999 and fits, while 9.9996 becomes
// 10.000, needs six characters and gets the "%". A negative value fits only by dropping its
// leading zero, so -0.25 takes five characters, but -0.9996 rounds to -1.000 and does not fit.
TEST(ComponentField, FiveCharactersWithThreeDecimals) {
  struct Case {
    float value;
    std::string text;
  } cases[] = {
      {1.0f, "1.000"},    {0.0f, "0.000"},      {0.5f, "0.500"},     {0.1f, "0.100"},
      {9.9994f, "9.999"}, {9.9996f, "%10.000"}, {12.25f, "%12.250"}, {-0.25f, "-.250"},
      {-0.0f, "0.000"},   {-0.0001f, "-.000"},  {-1.0f, "%-1.000"},  {-0.9996f, "%-1.000"},
      {0.0005f, "0.001"},  // the float just above 0.0005
  };
  for (const Case &c : cases) EXPECT_EQ(component_field(c.value), c.text) << c.value;
}

TEST(TextField, CutsOrPadsWithBlanks) {
  EXPECT_EQ(text_field("Red", 6), "Red   ");
  EXPECT_EQ(text_field("Aquamarine", 4), "Aqua");
  EXPECT_EQ(text_field("", 3), "   ");
  EXPECT_EQ(text_field("Exact", 5), "Exact");
}

// The float components and r6, g6, b6 are taken as given and not checked against each other. Only
// vga is derived, with blue weighing most: 63, 63, 63 gives 65536 * 63 + 256 * 63 + 63 = 4144959.
static ColorDeclaration declaration(const std::string &name, float r, float g, float b, float a,
                                    int r6, int g6, int b6) {
  ColorDeclaration d;
  d.name = name;
  d.red = r, d.green = g, d.blue = b, d.alpha = a;
  d.r6 = r6, d.g6 = g6, d.b6 = b6;
  d.vga = 65536 * b6 + 256 * g6 + r6;
  return d;
}

TEST(ScreenRow, NameBarAndValuesInTheirColumns) {
  ColorDeclaration red = declaration("Red", 1, 0, 0, 0, 63, 0, 0);
  EXPECT_EQ(screen_bar_text(red),
            "Red                       \xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB  ");
  EXPECT_EQ(screen_values_text(red), "1.000 \xB3 0.000 \xB3 0.000 \xB3 0.000 \xB3      63");
  // Both parts fill columns 2 to 79: 39 characters each.
  EXPECT_EQ(screen_bar_text(red).size(), 39u);
  EXPECT_EQ(screen_values_text(red).size(), 39u);

  ColorDeclaration long_name =
      declaration("Invalid RGB value: MediumAquamarine", 1, 1, 1, 0.5f, 63, 63, 63);
  // The 25-character name field ends after "Medium"; the 26th character is the blank before the
  // bar.
  EXPECT_EQ(screen_bar_text(long_name).substr(0, 26), "Invalid RGB value: Medium ");
  EXPECT_EQ(screen_values_text(long_name), "1.000 \xB3 1.000 \xB3 1.000 \xB3 0.500 \xB3 4144959");
  // A value too wide for its field is written in full after a "%".
  ColorDeclaration wide = declaration("Wide", 0.01f, 0.01f, 0.01f, 25, 1, 1, 1);
  EXPECT_EQ(screen_values_text(wide), "0.010 \xB3 0.010 \xB3 0.010 \xB3 %25.000 \xB3   65793");
}

// The value's seven places follow the backslashes directly, so 63 has five blanks before it and
// 4144959 has none.
TEST(ColorsNewLine, FixedColumnsAndTwoBackslashes) {
  struct Case {
    ColorDeclaration decl;
    std::string line;
  } cases[] = {
      {declaration("Red", 1, 0, 0, 0, 63, 0, 0),
       "#declare Red              = color red 1.000 green 0.000 blue 0.000 alpha 0.000 \\\\     "
       "63"},
      {declaration("Grey", 0.5f, 0.5f, 0.5f, 0.25f, 32, 32, 32),
       "#declare Grey             = color red 0.500 green 0.500 blue 0.500 alpha 0.250 "
       "\\\\2105376"},
      // Names are cut to 16 characters, a flagged one too.
      {declaration("VeryLongColourName", 0, 0, 1, 1, 0, 0, 63),
       "#declare VeryLongColourNa = color red 0.000 green 0.000 blue 1.000 alpha 1.000 "
       "\\\\4128768"},
      {declaration("Invalid RGB value: Hot", 1, 1, 1, 0, 63, 63, 63),
       "#declare Invalid RGB valu = color red 1.000 green 1.000 blue 1.000 alpha 0.000 "
       "\\\\4144959"},
  };
  for (const Case &c : cases) EXPECT_EQ(colors_new_line(c.decl), c.line);
}

// Only 53 mentions the input file; for other numbers the name passed is ignored.
TEST(ErrorText, NamesTheErrorByNumber) {
  EXPECT_EQ(error_text(53, "COLORS.INC"), "COLORS.INC not found in current directory, egghead!");
  EXPECT_EQ(error_text(5, "X.INC"), "Error   5 occured! Bummer.");
  EXPECT_EQ(error_text(61, "X.INC"), "Error  61 occured! Bummer.");
}

TEST(Messages, DotsAreCodePage437MiddleDots) {
  EXPECT_EQ(std::string(PAUSE_TEXT), "\xFA ESC to abort, any other key to continue \xFA");
  EXPECT_EQ(std::string(CLOSING_TEXT), "\xFA Press any key to return to DOS \xFA");
}
