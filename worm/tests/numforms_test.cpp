// The free form, the list form and the picture forms against the examples worm's files
// and screen are made of.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "numforms.h"
#include "picture.h"

namespace {

struct FreeCase {
  float value;
  const char *text;
};

TEST(FreeForm, WritesSevenSignificantDigitsInFixedOrScientificNotation) {
  const FreeCase cases[] = {
      {0, " 0"},
      {0.5f, " .5"},
      {-0.5f, "-.5"},
      {2, " 2"},
      {-2, "-2"},
      {1.5f, " 1.5"},
      {0.25f, " .25"},
      {90, " 90"},
      {-270, "-270"},
      {360, " 360"},
      {1e-7f, " .0000001"},   // six zeros and a 1 still fit
      {1.5e-7f, " 1.5E-07"},  // seven zeros and two digits do not
      {1e-8f, " 1E-08"},
      {1234567, " 1234567"},        // a whole number of seven digits fits
      {12345678, " 1.234568E+07"},  // eight digits: first digit, six more rounded
      {10000000, " 1E+07"},
      {-10000000, "-1E+07"},
      {9999999.0f, " 9999999"},
      {123456.7f, " 123456.7"},
      {0.1f, " .1"},  // the single's binary value rounds back to .1
      {1.0f / 3, " .3333333"},
      {2.0f / 3, " .6666667"},
      {53.130102f, " 53.1301"},
      {16.75f, " 16.75"},
      {-6.809225e-2f, "-6.809225E-02"},
      {0.001234f, " .001234"},
      {0.0012345678f, " 1.234568E-03"},
      {1e20f, " 1E+20"},
      {1e-20f, " 1E-20"},
      {9999.9996f, " 10000"},
      {3.4028235e38f, " 3.402823E+38"},
      {-INFINITY, "-3.402823E+38"},  // an overflowed sum stays a number a file can hold         //
                                     // rounding carries into a new digit
  };
  for (const FreeCase &c : cases) EXPECT_EQ(free_form(c.value), c.text) << c.value;
}

TEST(ListForm, DropsTheBlankOfPositiveValues) {
  const FreeCase cases[] = {
      {1.5f, "1.5"},  {-2, "-2"}, {0, "0"},           {0.5f, ".5"},
      {0.25f, ".25"}, {1, "1"},   {-0.125f, "-.125"}, {10000000, "1E+07"},
  };
  for (const FreeCase &c : cases) EXPECT_EQ(list_form(c.value), c.text) << c.value;
}

struct PictureCase {
  double value;
  int before, after;
  const char *text;
};

// The suite's picture form in the pictures worm uses: "#######.#####" for coordinates,
// "#####.#####" for radii, "#####.###" and "####" for the status lines.
TEST(PictureForm, RightAlignsRoundedValuesInTheWidthOfThePicture) {
  const PictureCase cases[] = {
      {1, 7, 5, "      1.00000"},
      {3, 7, 5, "      3.00000"},
      {-1.5, 7, 5, "     -1.50000"},
      {0.5, 5, 5, "    0.50000"},
      {0.25, 5, 5, "    0.25000"},
      {0.5, 7, 5, "      0.50000"},
      {-0.5, 7, 5, "     -0.50000"},
      {10000000, 7, 5, "%10000000.00000"},
      {9999999, 7, 5, "9999999.00000"},
      {-999999, 7, 5, "-999999.00000"},
      {-1000000, 7, 5, "%-1000000.00000"},
      {16.75, 5, 3, "   16.750"},
      {0, 5, 3, "    0.000"},
      {-25, 5, 3, "  -25.000"},
      {4, 4, 0, "   4"},
      {35, 4, 0, "  35"},
      {12345, 4, 0, "%12345"},
      {static_cast<double>(0.1f), 5, 5, "    0.10000"},
  };
  for (const PictureCase &c : cases)
    EXPECT_EQ(picture_form(c.value, c.before, c.after), c.text)
        << c.value << " " << c.before << "." << c.after;
}

}  // namespace
