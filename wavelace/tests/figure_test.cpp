// Figure generation: parameter repair, the equation methods, view axes, preview radius,
// rotation, depth sort, period search and phase tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "figure.h"

namespace {

// atan(1) is a quarter of pi.
const double PI = 4 * atan(1.0);

// A parameter record holding the defaults, with some slots changed.
struct Record {
  char text[NUM_SLOTS][SLOT_SIZE];
  // Each pointer leads into text of the same object. A copied Record would still point at the rows
  // of the original, so records are passed by reference.
  char *slot[NUM_SLOTS];
  Record() {
    for (int i = 0; i < NUM_SLOTS; ++i) {
      strcpy(text[i], field_default[i]);
      slot[i] = text[i];
    }
  }
  // Returns the record itself so that calls can be chained. The value is stored without any
  // repair, which lets a test feed raw texts to one function; it must fit in SLOT_SIZE with its
  // terminating zero.
  Record &set(int i, const char *value) {
    strcpy(text[i], value);
    return *this;
  }
  char **data() { return slot; }
};

// The sphere list as generated from a record.
std::vector<sphere_rec> generated(Record &rec) {
  // The result lands in the global figure, and the copy returned keeps its values when a later
  // generation or rotation overwrites that list.
  generate_figure(rec.data());
  return std::vector<sphere_rec>(figure.spheres, figure.spheres + figure.num_spheres);
}

// One typed text for one slot, and what check_data should leave there.
struct RepairCase {
  int slot;
  const char *typed;
  const char *repaired;
};

// Numbers above a limit drop to it (9999 spheres become 2000), while zero, empty or malformed
// numbers fall back to a set value (1.2.3 becomes 0.10). Accepted texts stay as typed, so "2." is
// not rewritten. The angle is judged by its whole part: 0.5 and -0.3 turn into 45, but 1.5 stays.
TEST(CheckData, RepairsEachSlotByItsInputType) {
  const RepairCase cases[] = {
      {SLOT_COUNT, "9999", "2000"}, {SLOT_COUNT, "2001", "2000"}, {SLOT_COUNT, "2000", "2000"},
      {SLOT_COUNT, "0", "500"},     {SLOT_COUNT, "1", "1"},       {SLOT_METHOD, "7", "5"},
      {SLOT_METHOD, "0", "1"},      {SLOT_METHOD, "3", "3"},      {SLOT_R, "0", "100"},
      {SLOT_R, "000", "100"},       {SLOT_R, "7", "7"},           {SLOT_XEXP, "0", "1"},
      {SLOT_RAD, "00", "8"},        {SLOT_A, "1.2.3", "0.10"},    {SLOT_A, ".", "0.10"},
      {SLOT_A, "0.0", "0.10"},      {SLOT_A, "", "0.10"},         {SLOT_A, ".5", ".5"},
      {SLOT_B, "2.", "2."},         {SLOT_B, "0", "0.25"},        {SLOT_VIEW, "", "Z"},
      {SLOT_VIEW, "y", "Y"},        {SLOT_VIEW, "x", "X"},        {SLOT_ANGLE, "0.5", "45"},
      {SLOT_ANGLE, "-0.3", "45"},   {SLOT_ANGLE, "-", "45"},      {SLOT_ANGLE, "0", "45"},
      {SLOT_ANGLE, "-30", "-30"},   {SLOT_ANGLE, "1.5", "1.5"},   {SLOT_FNAME, "a b", "a b"},
      {SLOT_NCOLORS, "0", ""},      {SLOT_NCOLORS, "25", "25"},   {SLOT_COLOR, "", ""},
  };
  for (const RepairCase &c : cases) {
    Record rec;
    rec.set(c.slot, c.typed);
    check_data(rec.data());
    EXPECT_STREQ(rec.text[c.slot], c.repaired) << "slot " << c.slot << " typed '" << c.typed << "'";
    // The remaining slots must still hold their defaults, which shows that a repair does not reach
    // beyond its own slot.
    for (int i = 0; i < NUM_SLOTS; ++i)
      if (i != c.slot) {
        EXPECT_STREQ(rec.text[i], field_default[i]) << "slot " << i;
      }
  }
}

// In "1.5e2x" the integer reader stops at the dot and gives 1, while the real reader takes five
// characters and gives 150. An exponent mark without digits is left unread, so "1e" has length 1,
// and "0x10" is read as 0 and not as hexadecimal. A leading blank counts toward the length.
TEST(TextNumbers, TakeTheLeadingNumberAndIgnoreTheRest) {
  struct Case {
    const char *text;
    long integer;
    double real;
    size_t real_length;
  };
  const Case cases[] = {
      {" 12abc", 12, 12.0, 3}, {"-5", -5, -5.0, 2}, {"x", 0, 0.0, 0},     {"1.5e2x", 1, 150.0, 5},
      {"1e", 1, 1.0, 1},       {".", 0, 0.0, 0},    {"1.2.3", 1, 1.2, 3}, {"+.25", 0, 0.25, 4},
      {"", 0, 0.0, 0},         {"-.3", 0, -0.3, 3}, {"0x10", 0, 0.0, 1},  {"2e+3", 2, 2000.0, 4},
  };
  for (const Case &c : cases) {
    // Set by text_real to the first character it did not use; its distance from the start is the
    // length checked below.
    const char *end;
    EXPECT_EQ(text_int(c.text), c.integer) << c.text;
    EXPECT_DOUBLE_EQ(text_real(c.text, &end), c.real) << c.text;
    EXPECT_EQ(static_cast<size_t>(end - c.text), c.real_length) << c.text;
  }
}

// The only sphere has t = 0, where the sine is 0 and the cosine is 1, so the position is exactly
// (0, 0, R) and can be compared without a tolerance.
TEST(Generation, OneSphereOfMethodOneStandsOnTheZAxisAtR) {
  for (const char *r : {"1", "100", "999"}) {
    Record rec;
    rec.set(SLOT_COUNT, "1").set(SLOT_R, r);
    std::vector<sphere_rec> s = generated(rec);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].x, 0.0f);
    EXPECT_EQ(s[0].y, 0.0f);
    EXPECT_EQ(s[0].z, static_cast<float>(atoi(r)));
    EXPECT_EQ(figure.draw_order[0], 0);
  }
}

// Method 4 uses the whole-number quotient R / 4, which is 0 for R = 3, so x and y vanish for each
// of the 2000 spheres while z still moves between -3 and 3.
TEST(Generation, MethodFourWithRBelowFourKeepsEverySphereOnTheZAxis) {
  Record rec;
  rec.set(SLOT_METHOD, "4").set(SLOT_R, "3").set(SLOT_COUNT, "2000").set(SLOT_ZEXP, "3");
  std::vector<sphere_rec> s = generated(rec);
  ASSERT_EQ(s.size(), 2000u);
  bool off_centre = false;
  for (const sphere_rec &p : s) {
    EXPECT_EQ(p.x, 0.0f);
    EXPECT_EQ(p.y, 0.0f);
    EXPECT_LE(std::fabs(p.z), 3.0f);
    // Guards against a figure collapsed into the origin, which would pass the three checks above.
    off_centre |= p.z != 0.0f;
  }
  EXPECT_TRUE(off_centre);
  // With R = 4 the quotient is 1 and the figure leaves the axis.
  rec.set(SLOT_R, "4");
  s = generated(rec);
  EXPECT_TRUE(std::any_of(s.begin(), s.end(), [](const sphere_rec &p) { return p.x != 0; }));
}

// View X exchanges y and z, view Y exchanges x and z. Generating the same parameters three times
// gives lists that correspond index by index, so the swaps can be compared exactly.
TEST(Generation, ViewAxisSwapsCoordinatesForEveryMethod) {
  for (const char *method : {"1", "2", "3", "4", "5"}) {
    Record rec;
    rec.set(SLOT_METHOD, method).set(SLOT_COUNT, "50").set(SLOT_XEXP, "2");
    std::vector<sphere_rec> z_view = generated(rec);
    rec.set(SLOT_VIEW, "X");
    std::vector<sphere_rec> x_view = generated(rec);
    rec.set(SLOT_VIEW, "Y");
    std::vector<sphere_rec> y_view = generated(rec);
    for (size_t i = 0; i < z_view.size(); ++i) {
      EXPECT_EQ(x_view[i].x, z_view[i].x);
      EXPECT_EQ(x_view[i].y, z_view[i].z);
      EXPECT_EQ(x_view[i].z, z_view[i].y);
      EXPECT_EQ(y_view[i].x, z_view[i].z);
      EXPECT_EQ(y_view[i].y, z_view[i].y);
      EXPECT_EQ(y_view[i].z, z_view[i].x);
      // The preview radius must follow the depth after the swap; a radius computed before it would
      // belong to the old z.
      EXPECT_EQ(y_view[i].r, scaled_radius(8, trunc16(y_view[i].z)));
    }
  }
  // View Y with method 1 puts R * cos(A t)^Z into x.
  Record rec;
  rec.set(SLOT_VIEW, "Y").set(SLOT_COUNT, "20").set(SLOT_ZEXP, "3");
  std::vector<sphere_rec> s = generated(rec);
  // 0.1f stands for A in single precision, widened before the multiplication, so the expected
  // angle carries the same rounding of A.
  for (int t = 0; t < 20; ++t)
    EXPECT_FLOAT_EQ(s[t].x, static_cast<float>(pow(cos(0.1f * static_cast<double>(t)), 3) * 100))
        << t;
}

// Only the exact texts "X" and "Y" swap anything. Lower case has no effect here, which is why
// check_data turns "x" into "X" beforehand.
TEST(Generation, OrientLeavesOtherViewTextsAlone) {
  for (const char *view : {"Z", "x", "XY", "", "W"}) {
    float x = 1, y = 2, z = 3;
    orient_xyz(&x, &y, &z, view);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 2);
    EXPECT_EQ(z, 3);
  }
}

// The rows agree with radius * 300 / (300 - z), the viewer standing at depth 300: 8 at z = 100
// gives 2400 / 200 = 12, and at z = 299 it gives 2400. From 300 on the radius is 0. At z = -32768
// the quotient is below 1, yet 1 is expected, so distant spheres do not vanish.
TEST(ScaledRadius, GrowsTowardTheViewerAndVanishesAtIt) {
  struct Case {
    int16_t radius, z, expected;
  };
  const Case cases[] = {
      {8, 100, 12}, {8, -100, 6},  {8, 0, 8},      {8, 299, 2400},   {8, 300, 0},
      {8, 301, 0},  {8, 32767, 0}, {8, -32768, 1}, {99, 299, 29700}, {1, 150, 2},
  };
  for (const Case &c : cases)
    EXPECT_EQ(scaled_radius(c.radius, c.z), c.expected) << c.radius << " at " << c.z;
}

// Checks the same limit through generate_figure: a single sphere sits at z = R, so R = 300 already
// reaches the viewer and R = 299 is the last whole value before it.
TEST(ScaledRadius, SpheresAtOrBeyondTheViewerGetNoRadius) {
  for (const char *r : {"300", "999"}) {
    Record rec;
    rec.set(SLOT_COUNT, "1").set(SLOT_R, r);
    EXPECT_EQ(generated(rec)[0].r, 0) << r;
  }
  Record rec;
  rec.set(SLOT_COUNT, "1").set(SLOT_R, "299");
  EXPECT_EQ(generated(rec)[0].r, 2400);
}

// Fractions are cut toward zero, so -12.9 becomes -12 and -0.5 becomes 0. Values outside the range
// stop at its ends, and a NaN gives 0. Converting such floats directly to a 16-bit integer would
// be undefined.
TEST(Truncation, HoldsHugeCoordinatesToSixteenBits) {
  struct Case {
    float v;
    int16_t expected;
  };
  const Case cases[] = {{1e38f, 32767}, {-1e38f, -32768}, {32767.9f, 32767}, {-32768.5f, -32768},
                        {12.9f, 12},    {-12.9f, -12},    {NAN, 0},          {INFINITY, 32767},
                        {-0.5f, 0}};
  for (const Case &c : cases) EXPECT_EQ(trunc16(c.v), c.expected) << c.v;
}

TEST(Generation, HugeCoordinatesStayTrueInTheListAndClampedForThePreview) {
  Record rec;
  rec.set(SLOT_METHOD, "4").set(SLOT_A, "9999").set(SLOT_B, "9999").set(SLOT_R, "999");
  rec.set(SLOT_XEXP, "9").set(SLOT_YEXP, "9").set(SLOT_COUNT, "2000");
  std::vector<sphere_rec> s = generated(rec);
  float biggest = 0;
  for (const sphere_rec &p : s) {
    ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    biggest = std::max(biggest, std::fabs(p.y));
  }
  // Proves that the parameters really reach the huge range, near the float limit of about 3.4e38;
  // otherwise the finite checks would show little.
  EXPECT_GT(biggest, 1e37f);
  // Turned by 90 degrees the huge y values become depths.
  ASSERT_TRUE(rotate_fig(figure.spheres, figure.num_spheres, "90", 8));
  // The radius is expected from the depth clamped by trunc16, while z itself keeps its full value
  // in the list.
  for (int i = 0; i < figure.num_spheres; ++i)
    EXPECT_EQ(figure.spheres[i].r, scaled_radius(8, trunc16(figure.spheres[i].z))) << i;
}

// A text without a number reads as 0 and is treated like a zero angle. The function reports false
// and the list must stay identical byte for byte, so not even the radius may change.
TEST(Rotation, ZeroOrNoNumberLeavesTheFigureUntouched) {
  for (const char *angle : {"0", "0.0", "-", ".", "abc", "-0"}) {
    Record rec;
    std::vector<sphere_rec> before = generated(rec);
    EXPECT_FALSE(rotate_fig(figure.spheres, figure.num_spheres, angle, 8)) << angle;
    EXPECT_EQ(memcmp(before.data(), figure.spheres, before.size() * sizeof(sphere_rec)), 0)
        << angle;
  }
}

// The turn is about the x axis: at 90 degrees a point with y = 10 moves to z = 10 and x stays
// exact. The other coordinates need a tolerance, since the cosine of 90 degrees is not exactly 0
// in floating point.
TEST(Rotation, TurnsYTowardZAndAccumulates) {
  sphere_rec one[1] = {{5.0f, 10.0f, 0.0f, 8}};
  ASSERT_TRUE(rotate_fig(one, 1, "90", 8));
  EXPECT_EQ(one[0].x, 5.0f);
  EXPECT_NEAR(one[0].y, 0.0f, 1e-5);
  EXPECT_NEAR(one[0].z, 10.0f, 1e-5);
  EXPECT_EQ(one[0].r, scaled_radius(8, 9));  // z just under 10 truncates to 9

  Record rec;
  std::vector<sphere_rec> twice = generated(rec);
  rotate_fig(figure.spheres, figure.num_spheres, "45", 8);
  rotate_fig(figure.spheres, figure.num_spheres, "45", 8);
  // rotate_fig works in place on the global list, so the twice-turned spheres are saved before the
  // next line generates the figure anew.
  std::copy(figure.spheres, figure.spheres + figure.num_spheres, twice.begin());
  generated(rec);
  rotate_fig(figure.spheres, figure.num_spheres, "90", 8);
  for (int i = 0; i < figure.num_spheres; ++i) {
    EXPECT_EQ(twice[i].x, figure.spheres[i].x);
    EXPECT_NEAR(twice[i].y, figure.spheres[i].y, 1e-3) << i;
    EXPECT_NEAR(twice[i].z, figure.spheres[i].z, 1e-3) << i;
  }
  // A negative angle undoes a positive one.
  std::vector<sphere_rec> start = generated(rec);
  rotate_fig(figure.spheres, figure.num_spheres, "-30", 8);
  // Sphere 7 has to move visibly first; without this check a rotation that does nothing would pass
  // the comparison after the return turn.
  EXPECT_GT(std::fabs(figure.spheres[7].y - start[7].y), 1.0f);
  rotate_fig(figure.spheres, figure.num_spheres, "30", 8);
  for (int i = 0; i < figure.num_spheres; ++i) EXPECT_NEAR(figure.spheres[i].y, start[i].y, 1e-3);
}

// Sorted ascending by depth, and a permutation of all positions.
void expect_depth_order(const std::vector<sphere_rec> &list, const std::vector<int16_t> &order) {
  std::vector<int16_t> seen(order);
  std::sort(seen.begin(), seen.end());
  // Once sorted, the positions must read 0, 1, 2 and so on, so a lost or doubled sphere shows at
  // once. A failed ASSERT leaves only this helper, and the calling test goes on.
  for (size_t i = 0; i < seen.size(); ++i) ASSERT_EQ(seen[i], static_cast<int16_t>(i));
  for (size_t i = 1; i < order.size(); ++i) ASSERT_LE(list[order[i - 1]].z, list[order[i]].z);
}

// The shapes are chosen to strain a partition sort: no distinct depths, few, already sorted,
// reversed, and lists of one or two. In the last row 7919 shares no factor with 1000, so spheres i
// and i + 1000 have the same depth and each of the 1000 depths occurs twice.
TEST(DepthSort, KeepsEverySphereAndOrdersByDepth) {
  struct Case {
    const char *name;
    int n;
    float (*depth)(int);
  };
  const Case cases[] = {
      {"all equal", 50, [](int) { return 7.0f; }},
      {"three depths", 100, [](int i) { return static_cast<float>(i % 3); }},
      {"ascending", 64, [](int i) { return static_cast<float>(i); }},
      {"descending", 64, [](int i) { return static_cast<float>(-i); }},
      {"two", 2, [](int i) { return static_cast<float>(1 - i); }},
      {"one", 1, [](int) { return 3.0f; }},
      {"pairs equal", 2000, [](int i) { return static_cast<float>((i * 7919) % 1000); }},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<sphere_rec> list(c.n);
    std::vector<int16_t> order(c.n);
    for (int i = 0; i < c.n; ++i) {
      list[i] = {0, 0, c.depth(i), 0};
      order[i] = static_cast<int16_t>(i);
    }
    // The upper bound is inclusive, hence n - 1; order starts as 0 to n - 1 and holds positions in
    // list.
    quicksort(list.data(), order.data(), 0, c.n - 1);
    expect_depth_order(list, order);
  }
  Record rec;
  generated(rec);
  quicksort(figure.spheres, figure.draw_order, 0, figure.num_spheres - 1);
  expect_depth_order(
      std::vector<sphere_rec>(figure.spheres, figure.spheres + figure.num_spheres),
      std::vector<int16_t>(figure.draw_order, figure.draw_order + figure.num_spheres));
}

TEST(DepthSort, EqualDepthsKeepScanOrderOnlyWithinTheirGroup) {
  // Spheres of the pivot's depth stay in the order they were scanned.
  std::vector<sphere_rec> list = {
      {0, 0, 5, 0}, {0, 0, 1, 0}, {0, 0, 5, 0}, {0, 0, 9, 0}, {0, 0, 5, 0}};
  std::vector<int16_t> order = {0, 1, 2, 3, 4};
  quicksort(list.data(), order.data(), 0, 4);
  // Depth 1 at position 1 comes first, the three of depth 5 keep the order 0, 2, 4, and depth 9 at
  // position 3 ends the list.
  EXPECT_EQ(order, (std::vector<int16_t>{1, 0, 2, 4, 3}));
}

// In the second row the order fits a pivot depth of 8: position 0 lies above it, 2 and 4 equal it,
// and the deeper 1 and 3 come back as 3, 1. The third row sorts positions 1 to 4 only, so the
// outer depths 9 and 0 stay put although they are out of order.
TEST(DepthSort, DeeperSpheresOfEqualDepthReturnInReverseScanOrder) {
  // The upper list fills from the top down and is written back as it lies, so spheres
  // deeper than the pivot come back in reverse scan order; equal depths then stay so.
  struct Case {
    const char *name;
    std::vector<float> depth;
    int lo, hi;
    std::vector<int16_t> expected;
  };
  const Case cases[] = {
      {"pairs above and below the pivot", {5, 9, 5, 9, 1, 1}, 0, 5, {4, 5, 0, 2, 3, 1}},
      {"two deeper ones after a pivot group", {1, 9, 8, 9, 8}, 0, 4, {0, 2, 4, 3, 1}},
      {"a part of the list", {9, 5, 7, 5, 7, 0}, 1, 4, {0, 1, 3, 2, 4, 5}},
  };
  for (const Case &c : cases) {
    std::vector<sphere_rec> list;
    std::vector<int16_t> order;
    for (size_t i = 0; i < c.depth.size(); ++i) {
      list.push_back({0, 0, c.depth[i], 0});
      order.push_back(static_cast<int16_t>(i));
    }
    quicksort(list.data(), order.data(), c.lo, c.hi);
    EXPECT_EQ(order, c.expected) << c.name;
  }
}

// The subtraction as written, without any bound.
double plain_gcd(double a, double b) {
  // Both inputs must be positive, as subtracting 0 would never bring them together. For 0.10 and
  // 0.25 the pair goes to 0.10 and 0.15, then 0.10 and 0.05, then 0.05 and 0.05.
  while (fabs(a - b) > 1e-7) {
    if (a < b)
      b = b - a;
    else
      a = a - b;
  }
  return a;
}

// The defaults A = 0.10 and B = 0.25 have the common measure 0.05, so pi / 0.05 = 20 pi, and the
// period is twice that.
TEST(Period, DefaultParametersGiveFortyPiForEveryMethod) {
  for (const char *method : {"1", "2", "3", "4", "5"}) {
    Record rec;
    rec.set(SLOT_METHOD, method);
    EXPECT_NEAR(algo_period(rec.data()), 40 * PI, 1e-9) << method;
  }
}

// The expected value is twice the least common multiple of the part periods noted beside the rows.
// For pi/2, pi and 10 pi the multiple is 10 pi, which gives 20 pi; for 20 pi, 8 pi and pi it is 40
// pi, which gives 80 pi.
TEST(Period, DependsOnExponentParity) {
  struct Case {
    const char *method, *x, *y, *z;
    double expected;
  };
  // A = 0.10, B = 0.25: g = 0.05, so pi/g = 20 pi.
  const Case cases[] = {
      {"1", "1", "1", "2", 40 * PI},  // p3 = pi / A = 10 pi divides 20 pi
      {"4", "2", "2", "2", 20 * PI},  // pi/2, pi, 10 pi
      {"5", "2", "1", "1", 40 * PI},  // 20 pi, 4 pi, 2 pi
      {"5", "2", "2", "2", 80 * PI},  // 20 pi, 8 pi, pi: lcm 40 pi
  };
  for (const Case &c : cases) {
    Record rec;
    rec.set(SLOT_METHOD, c.method).set(SLOT_XEXP, c.x).set(SLOT_YEXP, c.y).set(SLOT_ZEXP, c.z);
    EXPECT_NEAR(algo_period(rec.data()), c.expected, 1e-6) << c.method << c.x << c.y << c.z;
  }
}

TEST(Period, GcdEqualsThePlainSubtractionForOrdinaryInputs) {
  const double pairs[][2] = {{0.10, 0.25}, {0.25, 0.10}, {0.5, 0.3},   {1.5, 2.25},
                             {3, 7},       {.013, .007}, {0.1, 0.003}, {12, 0.5},
                             {2.5, 2.5},   {99, 0.35},   {1, .001},    {.001, .003}};
  for (const auto &p : pairs) {
    double expected = plain_gcd(p[0], p[1]);
    // Exact equality is intended: for ordinary inputs gcd has to reproduce the rounding of the
    // plain loop, not merely come close to it.
    EXPECT_EQ(gcd(p[0], p[1]), expected) << p[0] << ", " << p[1];
  }
  EXPECT_NEAR(lcm(2 * PI, 3 * PI, 4 * PI), 12 * PI, 1e-6);
}

// 2000 against .001 would take about two million subtractions. In the row 9999 and .007 the larger
// value is 9999000 thousandths, which leaves 4 when divided by 7, so the common measure is one
// thousandth. Several pairs appear in both orders, since either argument may be the larger.
TEST(Period, LongRunsOfSubtractionsFindTheCommonMeasure) {
  // Runs of more than a million subtractions are taken in one step with the exact
  // remainder (the plain subtraction would gather rounding noise on the way).
  struct Case {
    double a, b, expected;
  };
  const Case cases[] = {{2000, .001, .001}, {.0007, 3000, .0001}, {1500, .0013, .0001},
                        {4096, .002, .002}, {9999, .001, .001},   {.001, 9999, .001},
                        {9999, .003, .003}, {9999, .007, .001},   {.007, 9999, .001}};
  for (const Case &c : cases) EXPECT_NEAR(gcd(c.a, c.b), c.expected, 2e-7) << c.a << ", " << c.b;
}

// Pairs the largest and smallest parameter texts with each other and with uneven ones. The period
// divides phases later, so it has to be positive as well as finite.
TEST(Period, EveryAcceptedExtremeGivesAFinitePeriod) {
  for (const char *a : {"9999", ".001", "9.99", ".003"}) {
    for (const char *b : {"9999", ".001", ".003", "7777"}) {
      for (const char *method : {"1", "4", "5"}) {
        Record rec;
        rec.set(SLOT_A, a).set(SLOT_B, b).set(SLOT_METHOD, method).set(SLOT_ZEXP, "2");
        double period = algo_period(rec.data());
        EXPECT_TRUE(std::isfinite(period) && period > 0) << a << " " << b << " " << method;
      }
    }
  }
}

// Counts nodes by itself, so the checks on tree do not depend on sort_index.
int tree_size(const tree_node *root) {
  return root ? 1 + tree_size(root->left) + tree_size(root->right) : 0;
}

// Keys are stored in single precision, but a new phase is compared in double. 0.5 is exact in
// both, so its repeat is left out. 0.1 is stored slightly too large, so a second 0.1 counts as
// smaller and gets a node, whereas 0.1f widened to double matches the key.
TEST(PhaseTree, LeavesOutPhasesEqualToAStoredKey) {
  struct Case {
    const char *name;
    double first, second;
    int nodes;
  };
  const Case cases[] = {
      {"same exact phase", 0.5, 0.5, 1},
      {"phase equal to the single-precision key", 0.1, static_cast<double>(0.1f), 1},
      {"same double, key rounded up", 0.1, 0.1, 2},
      {"different phases", 0.25, 0.75, 2},
  };
  for (const Case &c : cases) {
    // A null root starts a new tree; the returned root must be kept and passed to the next call.
    tree_node *root = tree(nullptr, 0, c.first);
    root = tree(root, 1, c.second);
    EXPECT_EQ(tree_size(root), c.nodes) << c.name;
    free_tree(root);
  }
}

// The phase of sphere i is the fraction of i / period. Period 4 yields just 0, 0.25, 0.5 and 0.75,
// so 12 spheres leave 4 nodes; with 40 pi all 500 phases differ and every sphere stays.
TEST(PhaseTree, WalksSpheresByAscendingPhase) {
  struct Case {
    int n;
    double period;
    int expected_count;
  };
  // Whole-number periods make phases repeat: those spheres are left out.
  const Case cases[] = {{10, 1.0, 1}, {10, 2.0, 2}, {12, 4.0, 4}, {500, 40 * PI, 500}};
  for (const Case &c : cases) {
    // The counter is never reset here, so only its growth during ctds_sort is compared: one for
    // each sphere that is stored.
    uint32_t calls = figure.tree_calls;
    tree_node *root = ctds_sort(nullptr, c.n, c.period);
    EXPECT_EQ(figure.tree_calls - calls, static_cast<uint32_t>(c.expected_count));
    std::vector<int16_t> walk(c.n);
    int count = 0;
    sort_index(root, walk.data(), &count);
    ASSERT_EQ(count, c.expected_count) << c.period;
    for (int j = 1; j < count; ++j) {
      // Recomputes the phase from the position, independently of the stored keys. The comparison
      // is strict because equal phases should have been left out.
      double before = walk[j - 1] / c.period - floor(walk[j - 1] / c.period);
      double after = walk[j] / c.period - floor(walk[j] / c.period);
      EXPECT_LT(before, after);
    }
    // Sphere 0 has phase 0, the smallest possible, so the walk has to begin with it.
    EXPECT_EQ(walk[0], 0);
    free_tree(root);
  }
}

}  // namespace
