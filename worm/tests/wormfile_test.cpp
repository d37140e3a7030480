// WORM files: the bytes written, reading numbers in any layout, what a load and an
// append do to the table, and the files that are no model.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model.h"
#include "testsupport.h"
#include "wormfile.h"

namespace {

// Leaves an unlinked sphere in slot 1 and one linked to it in slot 2, replacing whatever the
// global model held.
void two_sphere_model() {
  init_model();
  add_sphere(1.5f, -2, 0, 0.5f);
  // ed.next is the slot the coming add_sphere fills, so the flag has to be set before the call;
  // set afterwards it would land on the slot above.
  table.link[ed.next] = 1;
  add_sphere(2, -2, 0.25f, 0.5f);
}

// The bytes on disk for the current model. A failed write is recorded without stopping the helper,
// so the caller's comparison still runs.
std::string written(const std::string &tag) {
  std::string file = make_temp_dir(tag) + "/model.wrm";
  EXPECT_TRUE(write_worm_file(file.c_str()));
  return read_file(file);
}

TEST(WormFile, WritesTheCountLineThenOneListLinePerSphere) {
  two_sphere_model();
  // A fraction has no zero before its point, a whole number no point at all, and a blank stands on
  // both sides of the count.
  EXPECT_EQ(written("worm_two"), " 2 \r\n1.5,-2,0,.5,0\r\n2,-2,.25,.5,1\r\n");
  init_model();
  EXPECT_EQ(written("worm_empty"), " 0 \r\n");
}

TEST(WormFile, ACreateFailureIsReported) {
  init_model();
  EXPECT_FALSE(write_worm_file((make_temp_dir("worm_nodir") + "/no/such/dir.wrm").c_str()));
}

TEST(WormFile, ReadsNumbersInAnyLayout) {
  // Commas, blanks, tabs and either line-end character separate numbers, and line breaks carry no
  // meaning. The exponent may be marked E, e or D: 15E-1 is 1.5 and 2D0 is 2.
  const char *layouts[] = {
      " 2 \r\n1.5,-2,0,.5,0\r\n2,-2,.25,.5,1\r\n",      "2\n1.5\n-2\n0\n.5\n0\n2\n-2\n.25\n.5\n1",
      "  2  1.5 , -2,0 ,   .5,0 2,-2\r.25\r\n\r\n.5 1", "2,1.5,-2,0,0.5,0,2,-2,0.25,0.5,1,",
      "+2 15E-1 -2 0 5e-1 0 2D0 -2 2.5e-1 .5 1.0",
      "2\t1.5\t-2\t0\t.5\t.4\t2\t-2\t.25\t.5\t0.6\r\n",  // link flags round to 0 and 1
  };
  for (const char *text : layouts) {
    std::vector<WormSphere> spheres;
    // A null result means success; otherwise it is the message. The asserts stop the test before
    // spheres[1] could be read from a shorter vector.
    ASSERT_EQ(parse_worm_text(text, spheres), nullptr) << text;
    ASSERT_EQ(spheres.size(), 2u) << text;
    EXPECT_EQ(spheres[0].x, 1.5f);
    EXPECT_EQ(spheres[0].y, -2);
    EXPECT_EQ(spheres[0].z, 0);
    EXPECT_EQ(spheres[0].radius, 0.5f);
    EXPECT_EQ(spheres[0].link, 0);
    EXPECT_EQ(spheres[1].x, 2);
    EXPECT_EQ(spheres[1].z, 0.25f);
    EXPECT_EQ(spheres[1].link, 1) << text;
  }
}

struct BadCase {
  const char *text;
  const char *message;
};

TEST(WormFile, TextThatIsNoModelIsRefusedWithItsReason) {
  // The count is judged before any sphere is read: 4001 alone reports a full table, not an early
  // end. It must also be whole, so 2.5 is refused where a link flag of 0.6 would round. Two commas
  // in a row enclose an empty field, which is no number.
  const BadCase cases[] = {
      {"", MSG_ENDS_EARLY},
      {" \r\n \r\n", MSG_ENDS_EARLY},
      {"2\r\n1,2,3,4,0\r\n1,2,3", MSG_ENDS_EARLY},
      {"1\r\n1,2,3,4", MSG_ENDS_EARLY},
      {"two", MSG_NOT_A_NUMBER},
      {"1\r\n1,2,3,4,x", MSG_NOT_A_NUMBER},
      {"1\r\n1,,3,4,0", MSG_NOT_A_NUMBER},
      {"1\r\n1,2,3,4,0x1", MSG_NOT_A_NUMBER},
      {"1\r\n1,2,nan,4,0", MSG_NOT_A_NUMBER},
      {"1\r\n1,2,inf,4,0", MSG_NOT_A_NUMBER},
      {"1\r\n1e39,2,3,4,0", MSG_NOT_A_NUMBER},   // beyond a single
      {"1\r\n1,2,3,4,40000", MSG_NOT_A_NUMBER},  // beyond a 16-bit flag
      {"1\r\n1,2,3,4,1e", MSG_NOT_A_NUMBER},
      {"-1", MSG_NOT_A_NUMBER},
      {"2.5 1,2,3,4,0 1,2,3,4,0", MSG_NOT_A_NUMBER},
      {"1.", MSG_ENDS_EARLY},  // "1." is a count of one
      {"4001", MSG_TABLE_FULL},
      {"1e9", MSG_TABLE_FULL},
  };
  for (const BadCase &c : cases) {
    std::vector<WormSphere> spheres;
    EXPECT_STREQ(parse_worm_text(c.text, spheres), c.message) << c.text;
  }
}

TEST(WormFile, AMissingFileCannotBeOpened) {
  std::vector<WormSphere> spheres;
  EXPECT_STREQ(read_worm_file((make_temp_dir("worm_missing") + "/none.wrm").c_str(), spheres),
               MSG_CANNOT_OPEN);
}

TEST(WormFile, LoadReplacesTheTableAndCountsItsWorms) {
  init_model();
  // Six old spheres against three loaded ones leave slots 4 to 6 holding 9, so the last check can
  // tell a kept slot from a cleared one.
  for (int i = 0; i < 6; i++) add_sphere(9, 9, 9, 9);
  table.link[3] = 0;
  std::vector<WormSphere> spheres;
  ASSERT_EQ(parse_worm_text("3 1,1,1,.25,0 2,2,2,.75,1 3,3,3,1.25,0", spheres), nullptr);
  load_spheres(spheres, false);
  EXPECT_EQ(ed.next, 4);
  EXPECT_EQ(ed.worm_number, 2);  // the spheres with link flag 0
  EXPECT_EQ(ed.radius, 1.25f);   // the last sphere's radius
  EXPECT_EQ(ed.colour, 9);       // the last sphere starts a worm
  // Slot 0 is padding, as spheres count from 1. Flags 0, 1, 0 give worms 1, 1, 2: a 0 opens a worm
  // and a 1 continues it.
  const int worms[] = {0, 1, 1, 2};
  for (int i = 1; i <= 3; i++) {
    EXPECT_EQ(table.x[i], static_cast<float>(i));
    EXPECT_EQ(table.worm[i], worms[i]) << i;
  }
  // Slots above the loaded spheres keep what they held.
  EXPECT_EQ(table.x[5], 9);
}

TEST(WormFile, AppendAddsAfterTheSpheresInUseAndCountsOn) {
  init_model();
  add_sphere(0, 0, 0, 1);
  table.link[ed.next] = 1;
  add_sphere(1, 0, 0, 1);
  std::vector<WormSphere> spheres;
  ASSERT_EQ(parse_worm_text("2 5,5,5,.5,0 6,6,6,.5,1", spheres), nullptr);
  // Slots 1 and 2 are taken, so the new spheres go to 3 and 4. The first has flag 0 and opens worm
  // 2; the last has flag 1, hence colour 15.
  load_spheres(spheres, true);
  EXPECT_EQ(ed.next, 5);
  EXPECT_EQ(ed.worm_number, 2);  // one worm more
  EXPECT_EQ(table.x[3], 5);
  EXPECT_EQ(table.x[4], 6);
  EXPECT_EQ(table.worm[3], 2);
  EXPECT_EQ(table.worm[4], 2);
  EXPECT_EQ(ed.colour, 15);
}

TEST(WormFile, LoadingAnEmptyModelKeepsTheCurrentRadius) {
  init_model();
  add_sphere(1, 1, 1, 1);
  // Differs from the sphere's radius of 1, so the check shows that an empty load, having no last
  // sphere, leaves this value alone.
  ed.radius = 0.75f;
  std::vector<WormSphere> spheres;
  ASSERT_EQ(parse_worm_text(" 0 \r\n", spheres), nullptr);
  load_spheres(spheres, false);
  EXPECT_EQ(ed.next, 1);
  EXPECT_EQ(ed.radius, 0.75f);
}

TEST(WormFile, WhatIsWrittenLoadsBackUnchanged) {
  init_model();
  // Thirds, tiny and huge values strain the number format. 12345678 cut to seven digits is
  // 12345680, off by about 1.6e-7 of its size and within the 1e-6 allowed below.
  const float values[] = {1.0f / 3, -1234567,   1e-7f, 12345678,
                          -0.0625f, 3.1415927f, 1e20f, -2.5e-9f};
  for (int i = 0; i < 8; i++) {
    table.link[ed.next] = static_cast<int16_t>(i % 3 == 0 ? 0 : 1);
    // The shifted indexes send each value through all four fields, so even a negative radius must
    // survive the trip.
    add_sphere(values[i], values[(i + 1) % 8], values[(i + 2) % 8], values[(i + 3) % 8]);
  }
  std::string file = make_temp_dir("worm_round") + "/round.wrm";
  ASSERT_TRUE(write_worm_file(file.c_str()));
  // A full copy, needed because init_model and the load overwrite the global table before the
  // comparison.
  SphereTable before = table;
  int count = ed.next - 1;
  std::vector<WormSphere> spheres;
  ASSERT_EQ(read_worm_file(file.c_str(), spheres), nullptr);
  init_model();
  load_spheres(spheres, false);
  ASSERT_EQ(ed.next - 1, count);
  for (int i = 1; i <= count; i++) {
    // Seven significant digits hold a single to within one part in ten million.
    EXPECT_NEAR(table.x[i], before.x[i], std::fabs(before.x[i]) * 1e-6) << i;
    EXPECT_NEAR(table.y[i], before.y[i], std::fabs(before.y[i]) * 1e-6) << i;
    EXPECT_NEAR(table.z[i], before.z[i], std::fabs(before.z[i]) * 1e-6) << i;
    EXPECT_NEAR(table.radius[i], before.radius[i], std::fabs(before.radius[i]) * 1e-6) << i;
    EXPECT_EQ(table.link[i], before.link[i]) << i;
  }
}

TEST(WormFile, AFullTableLoadsAndItsCountLineSaysSo) {
  init_model();
  std::string text = "4000\r\n";
  for (int i = 0; i < LAST_SLOT; i++) text += "1,2,3,.5,1\r\n";
  std::vector<WormSphere> spheres;
  ASSERT_EQ(parse_worm_text(text, spheres), nullptr);
  load_spheres(spheres, false);
  // The next index stands one past the last slot, which is how a full table looks to room_for.
  EXPECT_EQ(ed.next, LAST_SLOT + 1);
  EXPECT_FALSE(room_for(1));
  // Eight characters cover the whole line: blank, four digits, blank, CR and LF.
  EXPECT_EQ(written("worm_full").substr(0, 8), " 4000 \r\n");
}

}  // namespace
