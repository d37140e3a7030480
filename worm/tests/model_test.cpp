// The sphere table's start values and the operations on the table as a whole.
#include <gtest/gtest.h>

#include "model.h"

namespace {

// Adds spheres whose link flags are given, as the commands do: a flag 0 is a new worm
// mark on the next index before the sphere is added.
void add_chain(const std::vector<int> &links) {
  for (int link : links) {
    // The flag has to be in the slot first: add_sphere takes none and leaves the one it finds
    // there.
    table.link[ed.next] = static_cast<int16_t>(link);
    // x is the index the sphere gets, so a test can tell after a shift which sphere a slot holds.
    add_sphere(static_cast<float>(ed.next), 0, 0, 0.5f);
  }
}

TEST(Model, StartsEmptyWithTheFirstSphereStartingWormOne) {
  init_model();
  EXPECT_EQ(ed.next, 1);
  EXPECT_EQ(ed.worm_number, 1);
  EXPECT_EQ(ed.colour, 9);
  EXPECT_EQ(ed.view, 1);
  EXPECT_STREQ(ed.view_title, "Front View (X,Y)");
  EXPECT_EQ(ed.half, 25);
  EXPECT_EQ(ed.grid_step, 1);
  EXPECT_EQ(ed.radius, 0.5f);
  EXPECT_EQ(ed.decimals, 100);
  EXPECT_EQ(ed.mouse_snap, 0.25f);
  EXPECT_EQ(ed.edit_snap, 0.5f);
  EXPECT_EQ(ed.last_count, 0);
  EXPECT_STREQ(ed.undo_name, "wormtemp.$$$");
  EXPECT_EQ(table.link[0], -99);
  EXPECT_EQ(table.link[1], 0);
  // Slot 1 starts a worm; the later slots hold 1, so a sphere added without a mark continues the
  // one before it.
  EXPECT_EQ(table.link[2], 1);
  EXPECT_EQ(table.link[LAST_SLOT], 1);
  EXPECT_EQ(table.x[0], 0);
  EXPECT_EQ(table.radius[0], 0);
}

TEST(Model, AddSphereKeepsTheLinkFlagAndTakesTheCurrentWormNumber) {
  init_model();
  // A number set by hand is stored as it is: add_sphere does not count the link flags, renumber
  // does.
  ed.worm_number = 3;
  add_sphere(1.5f, -2, 0.25f, 0.75f);
  EXPECT_EQ(ed.next, 2);
  EXPECT_EQ(table.x[1], 1.5f);
  EXPECT_EQ(table.y[1], -2);
  EXPECT_EQ(table.z[1], 0.25f);
  EXPECT_EQ(table.radius[1], 0.75f);
  EXPECT_EQ(table.link[1], 0);
  EXPECT_EQ(table.worm[1], 3);
}

TEST(Model, RenumberCountsWormStartsUpToAndIncludingTheNextIndex) {
  init_model();
  add_chain({0, 1, 1, 0, 1, 0});
  renumber();
  // The flags 0 stand in slots 1, 4 and 6, giving worms 1 1 1, 2 2 and 3. Entry 0 is a filler, as
  // spheres count from 1.
  const int expected[] = {0, 1, 1, 1, 2, 2, 3};
  for (int i = 1; i <= 6; i++) EXPECT_EQ(table.worm[i], expected[i]) << i;
  EXPECT_EQ(ed.worm_number, 3);
  // A pending new-worm mark on the next index is counted already.
  table.link[ed.next] = 0;
  renumber();
  EXPECT_EQ(ed.worm_number, 4);
  EXPECT_EQ(table.worm[ed.next], 4);
}

TEST(Model, ClearLeavesSlotOneStartingAWorm) {
  init_model();
  add_chain({0, 1, 0, 1});
  clear_model();
  EXPECT_EQ(ed.next, 1);
  EXPECT_EQ(ed.worm_number, 1);
  EXPECT_EQ(table.link[1], 0);
  // Slot 3 held a flag 0 that must return to 1; slot 5 was the next free one.
  for (int i = 2; i <= 5; i++) {
    EXPECT_EQ(table.link[i], 1) << i;
    EXPECT_EQ(table.x[i], 0) << i;
    EXPECT_EQ(table.radius[i], 0) << i;
    EXPECT_EQ(table.worm[i], 0) << i;
  }
}

TEST(Model, RemoveSphereMovesTheLaterSlotsDown) {
  init_model();
  add_chain({0, 1, 1, 1});
  remove_sphere(2);
  EXPECT_EQ(ed.next, 4);
  const float expected[] = {0, 1, 3, 4};
  for (int i = 1; i <= 3; i++) EXPECT_EQ(table.x[i], expected[i]) << i;
  // The last sphere of all can go too; N does not fall below 1.
  init_model();
  // No sphere has been added since init_model, so the next index is already 1 and has to stay
  // there.
  remove_sphere(1);
  EXPECT_EQ(ed.next, 1);
}

TEST(Model, RoomForCountsTheFreeSlotsUpToTheLast) {
  init_model();
  // With the next index at 1, slots 1 to LAST_SLOT are free; with it at LAST_SLOT, just that one
  // is.
  EXPECT_TRUE(room_for(LAST_SLOT));
  EXPECT_FALSE(room_for(LAST_SLOT + 1));
  EXPECT_FALSE(room_for(-1));
  ed.next = LAST_SLOT;
  EXPECT_TRUE(room_for(1));
  EXPECT_FALSE(room_for(2));
}

struct RoundCase {
  float decimals, value, rounded;
};

// decimals is a factor, 100 for two places: -0.125 becomes -12.5, whose half goes up to -12,
// giving -0.12 and not -0.13.
TEST(Model, DecimalRoundingTakesHalvesUpAlsoBelowZero) {
  init_model();
  const RoundCase cases[] = {
      {100, -0.125f, -0.12f},  {100, 0.125f, 0.13f},  {100, 16.7536f, 16.75f}, {10, 0.05f, 0.1f},
      {1000, -2.5005f, -2.5f}, {100, 0.0522f, 0.05f}, {1000, 0.0625f, 0.063f},
  };
  for (const RoundCase &c : cases) {
    ed.decimals = c.decimals;
    EXPECT_FLOAT_EQ(round_decimals(c.value), c.rounded) << c.value << " at " << c.decimals;
  }
}

struct SnapCase {
  float value, step, snapped;
};

// -0.125 / 0.25 is -0.5, which goes up to 0, while -0.13 / 0.25 is -0.52 and goes to -1, giving
// -0.25.
TEST(Model, GridSnappingTakesTheNearestGridPointHalvesUp) {
  const SnapCase cases[] = {
      {16.75f, 0.25f, 16.75f}, {0.05f, 0.25f, 0}, {0.125f, 0.25f, 0.25f}, {-0.125f, 0.25f, 0},
      {-0.13f, 0.25f, -0.25f}, {2.4f, 1, 2},      {2.5f, 1, 3},           {-7.6f, 5, -10},
  };
  for (const SnapCase &c : cases) EXPECT_FLOAT_EQ(snap_grid(c.value, c.step), c.snapped) << c.value;
}

}  // namespace
