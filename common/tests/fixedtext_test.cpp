// fixed_text and fixed_text_float against snprintf: a spread of every float sign and
// exponent, the exact ties of each number of decimals, their neighbours, and doubles of
// every magnitude. The full sweep of all 2^32 floats is the fixed_sweep tool.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "fixedtext.h"

namespace {

std::string fixed(double v, int dec) {
  char text[FIXED_TEXT_MAX + 1];
  *fixed_text(text, v, dec) = '\0';
  return text;
}

std::string printed(double v, int dec) {
  char text[400];
  snprintf(text, sizeof text, "%.*f", dec, v);
  return text;
}

// Counts the values where the two differ, reporting the first few.
int differences(double v, int &reported) {
  int n = 0;
  for (int dec = 0; dec <= FIXED_DEC_MAX; ++dec) {
    std::string a = fixed(v, dec), b = printed(v, dec);
    if (a != b) {
      ++n;
      if (reported++ < 10)
        ADD_FAILURE() << "%." << dec << "f of " << v << ": " << a << " instead of " << b;
    }
  }
  return n;
}

// The same for a float, through fixed_text_float as well.
int float_differences(float v, int &reported) {
  int n = differences(v, reported);
  for (int dec = 0; dec <= FIXED_DEC_MAX; ++dec) {
    char text[FIXED_TEXT_MAX + 1];
    *fixed_text_float(text, v, dec) = '\0';
    std::string b = printed(v, dec);
    if (text != b) {
      ++n;
      if (reported++ < 10)
        ADD_FAILURE() << "float %." << dec << "f of " << v << ": " << text << " instead of " << b;
    }
  }
  return n;
}

float float_of(uint32_t bits) {
  float f;
  memcpy(&f, &bits, sizeof f);
  return f;
}

TEST(FixedText, FloatsOfEverySignAndExponentAsPrintfWritesThem) {
  int reported = 0, bad = 0;
  // A stride prime to 2^32 visits every exponent with many mantissas, and every
  // exponent's first and last mantissas are taken as well.
  for (uint64_t i = 0; i < (uint64_t(1) << 32); i += 6151)
    bad += float_differences(float_of(uint32_t(i)), reported);
  for (uint32_t e = 0; e < 512; ++e)
    for (uint32_t m : {0u, 1u, 2u, 0x400000u, 0x7ffffeu, 0x7fffffu})
      bad += float_differences(float_of(e << 23 | m), reported);
  EXPECT_EQ(bad, 0);
}

TEST(FixedText, ExactTiesGoToEvenAndTheirNeighboursAway) {
  // With dec decimals the ties are the odd multiples of 2^-(dec + 1).
  int reported = 0, bad = 0;
  for (int dec = 0; dec <= FIXED_DEC_MAX; ++dec)
    for (int i = -3000; i <= 3000; ++i) {
      double tie = std::ldexp(2.0 * i + 1, -(dec + 1));
      for (float v :
           {float(tie), std::nextafter(float(tie), 1e30f), std::nextafter(float(tie), -1e30f)})
        bad += float_differences(v, reported);
      bad += differences(tie, reported);
    }
  EXPECT_EQ(bad, 0);
  EXPECT_EQ(fixed(0.5, 0), "0");
  EXPECT_EQ(fixed(1.5, 0), "2");
  EXPECT_EQ(fixed(0.03125, 4), "0.0312");
  EXPECT_EQ(fixed(-0.0, 4), "-0.0000");
  EXPECT_EQ(fixed(-0.00001, 4), "-0.0000");
}

TEST(FixedText, DoublesOfEveryMagnitudeAsPrintfWritesThem) {
  std::mt19937_64 random(12345);
  int reported = 0, bad = 0;
  for (int i = 0; i < 200000; ++i) {
    uint64_t bits = random();
    double v;
    memcpy(&v, &bits, sizeof v);
    // Half of them spread over the range printed in full, half anywhere.
    if (i % 2 == 0) v = std::ldexp(double(bits >> 11) / 9007199254740992.0, int(bits % 140) - 70);
    bad += differences(v, reported);
  }
  for (double v :
       {double(INFINITY), -double(INFINITY), 1.7976931348623157e308, 9223372036854775808.0,
        9223372036854774784.0, 4.9e-324, -2.2250738585072014e-308, 123456789.1234567})
    bad += differences(v, reported);
  EXPECT_EQ(bad, 0);
}

}  // namespace
