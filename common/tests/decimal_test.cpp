#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "decimal.h"

static const double inf = std::numeric_limits<double>::infinity();

TEST(Decimal, WhereEachFormOfTheNumberEndsAndWhatItIsWorth) {
  struct Case {
    const char *text;
    DecimalForm form;
    size_t end;
    double value;
  };
  const DecimalForm plain{false, false}, spaced{true, false}, single{false, true};
  const Case cases[] = {
      {"12.5xyz", plain, 4, 12.5},
      {"+.5", plain, 3, 0.5},
      {"-3.", plain, 3, -3.0},
      {"007", plain, 3, 7.0},
      {".", plain, 0, 0.0},
      {"-", plain, 0, 0.0},
      {"+e5", plain, 0, 0.0},
      {"-.e1", plain, 0, 0.0},
      {"1e", plain, 1, 1.0},
      {"1e+", plain, 1, 1.0},
      {"1E-x", plain, 1, 1.0},
      {"2E-3x", plain, 4, 0.002},
      {"5e+2,", plain, 4, 500.0},
      {"1.5.2", plain, 3, 1.5},
      {"1 2", plain, 1, 1.0},
      {"0x1A", plain, 1, 0.0},
      {"inf", plain, 0, 0.0},
      {"nan", plain, 0, 0.0},
      {"", plain, 0, 0.0},
      // White space before the number: passed over in one form, no number in the other.
      {" \t7", plain, 0, 0.0},
      {" \t7", spaced, 3, 7.0},
      {"  -2.25e1;", spaced, 9, -22.5},
      {"   ", spaced, 0, 0.0},
      {"- 1", spaced, 0, 0.0},
      // Beyond the range: infinity with its sign; below it, zero.
      {"1e999", plain, 5, inf},
      {"-1e999", plain, 6, -inf},
      {"1e-400", plain, 6, 0.0},
      {"1e39", plain, 4, 1e39},
      {"1e39", single, 4, inf},
      {"-1e39", single, 5, -inf},
      {"3e38", single, 4, static_cast<double>(3e38f)},
      // Single precision rounds the text once: this one lies just above the halfway point
      // between 1 and the next float, where rounding through a double would tie down to 1.
      {"1.0000000596046448", single, 18, static_cast<double>(1.00000012f)},
      {"1.0000000596046448", plain, 18, 1.0000000596046448},
      {"0.1", single, 3, static_cast<double>(0.1f)},
      {"0.1", plain, 3, 0.1},
  };
  for (const Case &c : cases) {
    double v = -99;
    EXPECT_EQ(read_decimal(c.text, strlen(c.text), c.form, &v), c.end) << c.text;
    EXPECT_EQ(v, c.value) << c.text << " skip " << c.form.skip_space << " single " << c.form.single;
    // A NUL ends the number as the end of the text does.
    double z = -99;
    EXPECT_EQ(read_decimal(c.text, SIZE_MAX, c.form, &z), c.end) << c.text;
    EXPECT_EQ(z, c.value) << c.text;
  }
}

TEST(Decimal, TheLengthGivenBoundsTheNumberAndASignStaysOnZero) {
  double v = 0;
  EXPECT_EQ(read_decimal("12345", 2, DecimalForm{false, false}, &v), 2u);
  EXPECT_EQ(v, 12.0);
  EXPECT_EQ(read_decimal("1e5", 2, DecimalForm{false, false}, &v), 1u);
  EXPECT_EQ(v, 1.0);
  EXPECT_EQ(read_decimal("  3", 2, DecimalForm{true, false}, &v), 0u);
  EXPECT_EQ(read_decimal("-0", 2, DecimalForm{false, true}, &v), 2u);
  EXPECT_TRUE(std::signbit(v));
  // A long run of digits is read whole and rounded correctly.
  std::string many = "0." + std::string(400, '3');
  EXPECT_EQ(read_decimal(many.c_str(), many.size(), DecimalForm{false, false}, &v), many.size());
  EXPECT_EQ(v, 1.0 / 3.0);
}
