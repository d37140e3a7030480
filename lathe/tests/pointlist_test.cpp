// The point-list reader: number notation, what ends a list, and long numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "pointlist.h"

namespace {

// Every number read_number takes from text, until it refuses one.
std::vector<double> numbers_of(const std::string &text) {
  std::vector<double> values;
  if (text.empty()) return values;
  FILE *in = fmemopen(const_cast<char *>(text.data()), text.size(), "r");
  double v;
  while (read_number(in, v)) values.push_back(v);
  fclose(in);
  return values;
}

// Same value, and the same sign for zeros.
bool same(double a, double b) { return a == b && std::signbit(a) == std::signbit(b); }

}  // namespace

TEST(PointListNumbers, UsualNotationIsRead) {
  struct Case {
    const char *text;
    double value;
  } cases[] = {
      {"7", 7},
      {"-2.5", -2.5},
      {"+3.", 3},
      {".5", 0.5},
      {"-.25", -0.25},
      {"1e3", 1000},
      {"1E-2", 0.01},
      {"2.5e+1", 25},
      {"0", 0},
      {"-0", -0.0},
      {"-0.000", -0.0},
      {"007.50", 7.5},
      {"0.1", 0.1},
      {"1e-320", 1e-320},
      {"1.7976931348623157e308", 1.7976931348623157e308},
      {" \t\r\n\v\f 42", 42},
      {"123456789012345678901234567890", 123456789012345678901234567890.0},
      {"0e999999999999999999", 0},
      {"5e-999999999999999999", 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<double> v = numbers_of(c.text);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_TRUE(same(v[0], c.value)) << v[0];
  }
}

TEST(PointListNumbers, ReadingStopsAtWhatIsNotANumber) {
  struct Case {
    const char *text;
    std::vector<double> values;
  } cases[] = {
      {"", {}},          {"   \r\n", {}},       {"abc 1", {}},    {"- 1", {}},
      {". 1", {}},       {"+.e1 1", {}},        {"1e 2", {}},     {"1e+ 2", {}},
      {"inf 1", {}},     {"nan 1", {}},         {"1e400 2", {}},  {"-1e400 2", {}},
      {"1 2,3", {1, 2}}, {"1.5abc", {1.5}},     {"0x10", {0}},    {"1..5", {1, 0.5}},
      {"2-3", {2, -3}},  {"4.5.6", {4.5, 0.6}}, {"1e2e3", {100}}, {"8\x1a 9", {8}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(numbers_of(c.text), c.values);
  }
  EXPECT_EQ(numbers_of(std::string("3\0 4", 4)), std::vector<double>{3});
}

TEST(PointListNumbers, LongNumbersRoundAsTheirFullDigitsSay) {
  // 2^53 + 1 lies halfway between two doubles: a non-zero digit far behind decides
  // that it rounds up, and without one it rounds to even.
  std::string halfway = "9007199254740993" + std::string(1000, '0');
  std::string zeros(3000, '0');
  struct Case {
    std::string text;
    double value;
  } cases[] = {
      {halfway + "0e-1001", 9007199254740992.0},
      {halfway + "1e-1001", 9007199254740994.0},
      {"9007199254740993." + zeros + "1", 9007199254740994.0},
      {"9007199254740993." + zeros, 9007199254740992.0},
      {zeros + "5", 5},
      {"-" + zeros + ".5", -0.5},
      {"0." + std::string(300, '0') + "5", 5e-301},
      {"1" + std::string(300, '0'), 1e300},
      {"1" + std::string(300, '0') + "e-300", 1},
      {"0." + std::string(2000, '0') + "1e2001", 1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    std::vector<double> v = numbers_of(c.text + " 7");
    ASSERT_EQ(v.size(), 2u);
    EXPECT_TRUE(same(v[0], c.value)) << v[0];
    EXPECT_EQ(v[1], 7);
  }
}

TEST(PointListNumbers, MillionsOfDigitsWithAnExponentThatBringsThemBack) {
  // Ten million zeros before or after the point, and an exponent of as many digits or
  // more, undo each other: the number is read as its digits and its exponent say.
  const size_t n = 10000005;
  std::string zeros(n, '0');
  std::string e = std::to_string(n + 11);
  struct Case {
    std::string text;
    double value;
  } cases[] = {
      {"0." + zeros + "1e" + e, 1e10},
      {"-." + zeros + "25E+" + e, -2.5e10},
      {"1" + zeros + "e-" + std::to_string(n - 2), 100},
      {"3" + zeros + "." + zeros + "e-" + std::to_string(n), 3},
      // An exponent far beyond any double's, taken back by as many zeros, is still 7.
      {"0." + zeros + "7e" + std::to_string(n + 1), 7},
      {"0." + std::string(3, '0') + "7e000000000000000000000000000000000004", 7},
      // Far out of range either way: too large ends the list, too small is 0.
      {"1e99999999999999999999999999", HUGE_VAL},
      {"1e-99999999999999999999999999", 0},
      {"0." + zeros + "1e" + std::to_string(n - 400), 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text.substr(0, 20) + "..." + c.text.substr(c.text.size() - 20));
    std::vector<double> v = numbers_of(c.text + " 7");
    if (std::isinf(c.value)) {
      EXPECT_TRUE(v.empty());
      continue;
    }
    ASSERT_EQ(v.size(), 2u);
    EXPECT_TRUE(same(v[0], c.value)) << v[0];
    EXPECT_EQ(v[1], 7);
  }
}

TEST(PointListNumbers, LongRandomDigitStringsMatchStrtod) {
  unsigned seed = 12345;
  auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
  for (int i = 0; i < 200; ++i) {
    std::string text;
    int length = 1 + next() % 1500;
    for (int k = 0; k < length; ++k) text.push_back(static_cast<char>('0' + next() % 10));
    text.insert(next() % (text.size() + 1), ".");
    text += "e" + std::to_string(static_cast<int>(next() % 1200) - 900);
    SCOPED_TRACE(text.substr(0, 60));
    double expected = strtod(text.c_str(), nullptr);
    std::vector<double> v = numbers_of(text);
    if (std::isinf(expected)) {
      EXPECT_TRUE(v.empty());
    } else {
      ASSERT_EQ(v.size(), 1u);
      EXPECT_TRUE(same(v[0], expected)) << v[0] << " vs " << expected;
    }
  }
}

TEST(PointListRecords, ThreeNumbersMakeARecord) {
  std::string text = "1 2 3\r\n-4 5.5\t-6 7 8";
  FILE *in = fmemopen(text.data(), text.size(), "r");
  LathePoint p;
  ASSERT_TRUE(read_point(in, p));
  EXPECT_EQ(p.x, 1);
  EXPECT_EQ(p.radius, 2);
  EXPECT_EQ(p.wall, 3);
  ASSERT_TRUE(read_point(in, p));
  EXPECT_EQ(p.x, -4);
  EXPECT_EQ(p.radius, 5.5);
  EXPECT_EQ(p.wall, -6);
  EXPECT_FALSE(read_point(in, p));
  fclose(in);
}
