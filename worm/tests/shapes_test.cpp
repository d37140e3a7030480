// The geometry of the generators and of the Box/Worm menu, on the model alone: no screen,
// no dialog.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "model.h"
#include "shapes.h"

namespace {

struct AngleCase {
  float dx, dy, degrees;
};

TEST(Geometry, DirectionAngleRunsFromZeroUpTo360) {
  const AngleCase cases[] = {
      {1, 0, 0},     {1, 1, 45},   {0, 1, 90},   {-1, 1, 135},       {-1, 0, 180},
      {-1, -1, 225}, {0, -1, 270}, {1, -1, 315}, {3, 4, 53.130102f}, {0, 0, 0},
  };
  for (const AngleCase &c : cases)
    EXPECT_NEAR(direction_angle(c.dx, c.dy), c.degrees, 1e-4) << c.dx << "," << c.dy;
}

struct SweepCase {
  float a1, a2;
  bool ccw;
  float sweep;
  int count;
};

TEST(Geometry, ArcSweepAndItsDefaultCount) {
  const SweepCase cases[] = {
      {0, 90, true, 90, 9},      // one sphere per 10 degrees
      {0, 90, false, -270, 27},  // clockwise the long way round
      {90, 0, false, -90, 9},
      {90, 0, true, 270, 27},
      {45, 45, true, 360, 36},  // the end at the start angle: a full circle
      {45, 45, false, 360, 36},
      {0, 3, true, 3, 1},  // under 5 degrees: one sphere, not none
      {0, 4.5f, true, 4.5f, 1},
      {0, 15, true, 15, 1},  // 15 rounds to 15, a tenth cut to 1
      {0, 25, true, 25, 2},  // 25 is not rounded up to 30
      {0, 255, true, 255, 25},
      {0, 3e9f, true, 3e9f, 2 * SLOTS},  // far more turns than a run can hold
  };
  for (const SweepCase &c : cases) {
    float sweep = arc_sweep(c.a1, c.a2, c.ccw);
    EXPECT_FLOAT_EQ(sweep, c.sweep) << c.a1 << " to " << c.a2;
    EXPECT_EQ(default_count(sweep), c.count) << sweep;
  }
}

// Spheres 1 to n at the given centres, all selected.
void select_all(const std::vector<Point3> &centres) {
  init_model();
  for (const Point3 &p : centres) add_sphere(p.x, p.y, p.z, 0.5f);
  table.selection_count = 0;
  for (int i = 1; i < ed.next; i++)
    table.selection[++table.selection_count] = static_cast<int16_t>(i);
}

void expect_at(int i, Point3 p) {
  EXPECT_NEAR(table.x[i], p.x, 1e-5) << "x of " << i;
  EXPECT_NEAR(table.y[i], p.y, 1e-5) << "y of " << i;
  EXPECT_NEAR(table.z[i], p.z, 1e-5) << "z of " << i;
}

TEST(Geometry, SelectionCentreIsTheMiddleOfItsBounds) {
  select_all({{1, 2, 3}, {5, -2, 3}, {2, 0, 7}});
  Point3 lo, hi;
  selection_bounds(lo, hi);
  EXPECT_EQ(lo.x, 1);
  EXPECT_EQ(hi.y, 2);
  EXPECT_EQ(hi.z, 7);
  Point3 c = selection_centre();
  EXPECT_EQ(c.x, 3);
  EXPECT_EQ(c.y, 0);
  EXPECT_EQ(c.z, 5);
}

TEST(Geometry, TurnAboutZAloneIsAQuarterTurnCounterClockwise) {
  select_all({{2, 0, 0}, {4, 0, 0}});  // centre (3, 0, 0)
  turn_selection(0, 0, 90);
  expect_at(1, {3, -1, 0});
  expect_at(2, {3, 1, 0});
}

TEST(Geometry, TurnComposesXThenYThenZ) {
  // The offset (1, 0, 0) from the centre: X 90 leaves it, Z 90 then takes it to (0, 1, 0).
  // The offset (0, 1, 0): X 90 takes it to (0, 0, 1), which Z 90 leaves.
  select_all({{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}});
  turn_selection(90, 0, 90);
  expect_at(1, {0, 1, 0});
  expect_at(2, {0, -1, 0});
  expect_at(3, {0, 0, 1});
  expect_at(4, {0, 0, -1});
  // X 90 takes (0, -1, 0) to (0, 0, -1), and Y 90 takes that on to (1, 0, 0); Y alone
  // would have left it where it was.
  select_all({{0, -1, 0}, {0, 1, 0}});
  turn_selection(90, 90, 0);
  expect_at(1, {1, 0, 0});
  expect_at(2, {-1, 0, 0});
}

TEST(Geometry, TurnWithAllAnglesZeroKeepsEverySphere) {
  select_all({{1.1f, 2.2f, 3.3f}, {-4.4f, 5.5f, 0.7f}});
  turn_selection(0, 0, 0);
  EXPECT_EQ(table.x[1], 1.1f);
  EXPECT_EQ(table.y[2], 5.5f);
  EXPECT_EQ(table.z[2], 0.7f);
}

TEST(Geometry, ScaleAboutTheCentreLeavesFactorOneAxesAlone) {
  select_all({{0, 0, 1.1f}, {4, 2, 2.2f}});  // centre (2, 1, 1.65)
  scale_selection(2, 1, 1, 0.5f);
  EXPECT_EQ(table.x[1], -2);
  EXPECT_EQ(table.x[2], 6);
  EXPECT_EQ(table.y[1], 0);
  EXPECT_EQ(table.z[1], 1.1f);  // untouched, not recomputed
  EXPECT_EQ(table.radius[2], 0.25f);
}

}  // namespace
