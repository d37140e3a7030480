// Number texts at their rounding edges, turns that leave an axis alone, the boxes of
// far-off selections, DOS text files that end in a Ctrl-Z, and the exact files of a
// session that runs each generator in another view.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "export.h"
#include "generators.h"
#include "model.h"
#include "numforms.h"
#include "testsupport.h"
#include "wormfile.h"

namespace {

struct TextCase {
  float value;
  const char *free, *list;
};

// Singles whose eighth significant digit is an exact 5 lie half way between two
// seven-digit texts: they round away from zero, like every other value.
TEST(FreeFormEdges, HalvesAtTheSeventhDigitRoundAwayFromZero) {
  const TextCase cases[] = {
      {1234566.5f, " 1234567", "1234567"},
      {-1234566.5f, "-1234567", "-1234567"},
      {429088.25f, " 429088.3", "429088.3"},
      {-2540350.5f, "-2540351", "-2540351"},
      {10000005, " 1.000001E+07", "1.000001E+07"},
      {-13103085, "-1.310309E+07", "-1.310309E+07"},
      {0.00048828125f, " 4.882813E-04", "4.882813E-04"},  // 2 to the power -11
      {1234567.25f, " 1234567", "1234567"},               // below the half: down
      {0.01f, " .01", ".01"},  // .009999999776...: the carry moves the point
      {-0.01f, "-.01", "-.01"},
      {1.99999988f, " 2", "2"},  // the carry runs through all seven digits
      {9999999, " 9999999", "9999999"},
  };
  for (const TextCase &c : cases) {
    EXPECT_EQ(free_form(c.value), c.free) << c.value;
    EXPECT_EQ(list_form(c.value), c.list) << c.value;
  }
}

TEST(WormFileEdges, ASphereLineRoundsItsHalvesAwayFromZero) {
  init_model();
  add_sphere(1234566.5f, -2540350.5f, 10000005, 0.5f);
  std::string file = make_temp_dir("worm_edges_halves") + "/halves.wrm";
  ASSERT_TRUE(write_worm_file(file.c_str()));
  EXPECT_EQ(read_file(file), " 1 \r\n1234567,-2540351,1.000001E+07,.5,0\r\n");
}

struct TurnCase {
  float ax, ay, az;
  bool keeps_x, keeps_y, keeps_z;
};

// A turn about one axis leaves that axis' coordinate exactly as it was, also when the
// selection's centre lies far from it; the other two follow the rotation about the centre.
TEST(TurnEdges, ACoordinateNoRotationTouchesKeepsItsValue) {
  const TurnCase cases[] = {
      {-20, 0, 0, true, false, false},
      {0, 35, 0, false, true, false},
      {0, 0, 90, false, false, true},
  };
  for (const TurnCase &c : cases) {
    init_model();
    add_sphere(0.1f, 0.1f, 0.1f, 0.5f);
    add_sphere(1000.3f, 1000.3f, 1000.3f, 0.5f);
    table.selection_count = 2;
    table.selection[1] = 1;
    table.selection[2] = 2;
    Point3 centre = selection_centre();
    turn_selection(c.ax, c.ay, c.az);
    SCOPED_TRACE(testing::Message() << c.ax << " " << c.ay << " " << c.az);
    EXPECT_EQ(table.x[1] == 0.1f, c.keeps_x);
    EXPECT_EQ(table.y[1] == 0.1f, c.keeps_y);
    EXPECT_EQ(table.z[1] == 0.1f, c.keeps_z);
    // One rotation alone: the two other coordinates of sphere 1, whose offsets from the
    // centre are all d, turn by the angle in their plane.
    double d = 0.1f - centre.x, a = (c.ax + c.ay + c.az) * 3.1415927f / 180;
    double first = d * std::cos(a) - d * std::sin(a), second = d * std::sin(a) + d * std::cos(a);
    if (c.keeps_x) {
      EXPECT_NEAR(table.y[1], first + centre.y, 1e-3);
      EXPECT_NEAR(table.z[1], second + centre.z, 1e-3);
    }
    if (c.keeps_y) {
      EXPECT_NEAR(table.x[1], first + centre.x, 1e-3);
      EXPECT_NEAR(table.z[1], second + centre.z, 1e-3);
    }
    if (c.keeps_z) {
      EXPECT_NEAR(table.x[1], first + centre.x, 1e-3);
      EXPECT_NEAR(table.y[1], second + centre.y, 1e-3);
    }
  }
}

struct BoundsCase {
  std::vector<Point3> spheres;
  Point3 lo, hi, centre;
};

// The box of a selection is the selected spheres' own, wherever they lie.
TEST(SelectionEdges, BoundsAndCentreBelongToTheSelectedSpheres) {
  const BoundsCase cases[] = {
      {{{20000, -20000, 12000}, {20010, -20004, 12002}},
       {20000, -20004, 12000},
       {20010, -20000, 12002},
       {20005, -20002, 12001}},
      {{{-15000, 10000.5f, 1}, {-15000, 10000.5f, 1}},
       {-15000, 10000.5f, 1},
       {-15000, 10000.5f, 1},
       {-15000, 10000.5f, 1}},
      {{{1, 2, 3}, {-5, 8, 3}, {2, 0, 7}}, {-5, 0, 3}, {2, 8, 7}, {-1.5f, 4, 5}},
  };
  for (const BoundsCase &c : cases) {
    init_model();
    for (const Point3 &p : c.spheres) add_sphere(p.x, p.y, p.z, 0.5f);
    table.selection_count = 0;
    for (int i = 1; i < ed.next; i++)
      table.selection[++table.selection_count] = static_cast<int16_t>(i);
    Point3 lo, hi;
    selection_bounds(lo, hi);
    Point3 centre = selection_centre();
    SCOPED_TRACE(testing::Message() << c.spheres[0].x);
    EXPECT_EQ(lo.x, c.lo.x);
    EXPECT_EQ(lo.y, c.lo.y);
    EXPECT_EQ(lo.z, c.lo.z);
    EXPECT_EQ(hi.x, c.hi.x);
    EXPECT_EQ(hi.y, c.hi.y);
    EXPECT_EQ(hi.z, c.hi.z);
    EXPECT_EQ(centre.x, c.centre.x);
    EXPECT_EQ(centre.y, c.centre.y);
    EXPECT_EQ(centre.z, c.centre.z);
  }
  // Scaling a far-off selection keeps it about its own centre.
  init_model();
  add_sphere(20000, 0, 0, 0.5f);
  add_sphere(20010, 0, 0, 0.5f);
  table.selection_count = 2;
  table.selection[1] = 1;
  table.selection[2] = 2;
  scale_selection(2, 1, 1, 1);
  EXPECT_EQ(table.x[1], 19995);
  EXPECT_EQ(table.x[2], 20015);
}

struct EndCase {
  const char *text;
  size_t spheres;
  const char *message;
};

TEST(WormFileEdges, ACtrlZEndsTheFile) {
  const EndCase cases[] = {
      {"1\r\n1,2,3,.5,0\x1a", 1, nullptr},
      {"1\r\n1,2,3,.5,0\r\n\x1a", 1, nullptr},
      {"1 1,2,3,.5,0\x1a\x1a what follows is not read", 1, nullptr},
      {"2\r\n1,2,3,.5,0\r\n\x1a"
       "1,2,3,.5,1\r\n",
       0, MSG_ENDS_EARLY},
      {"\x1a"
       "1\r\n1,2,3,.5,0\r\n",
       0, MSG_ENDS_EARLY},
  };
  for (const EndCase &c : cases) {
    std::vector<WormSphere> spheres;
    const char *message = parse_worm_text(c.text, spheres);
    EXPECT_STREQ(message, c.message) << c.text;
    if (!c.message) {
      ASSERT_EQ(spheres.size(), c.spheres) << c.text;
      EXPECT_EQ(spheres[0].radius, 0.5f);
      EXPECT_EQ(spheres[0].link, 0);
    }
  }
}

struct MergeCase {
  const char *merge, *copied;
};

TEST(VividMergeEdges, AMergeFileEndsAtItsCtrlZAndAFolderIsNone) {
  const MergeCase cases[] = {
      {"// studio\r\nlight = { }\x1a", "// studio\r\nlight = { }\r\n"},
      {"// studio\r\n\x1a\r\nlight = { }\r\n", "// studio\r\n"},
      {"// studio\nlight = { }\x1a\r\nmore\r\n", "// studio\r\nlight = { }\r\n"},
      {"\x1a", ""},
  };
  init_model();
  add_sphere(1, 2, 3, 0.5f);
  const std::string model =
      "\r\n//   Worm 1\r\n\r\n\r\n"
      "surface = {\r\n        diffuse = 1 1 1;\r\n        ambient = 0 0 0;\r\n        specular = "
      ".2 .2 .2;\r\n"
      "        shine = 20 .5 .5 .5;\r\n        transparent = 0 0 0;\r\n        ior = 1.0;\r\n"
      "        fuzz = 0.0;\r\n        }\r\n\r\n"
      "sphere = { center =       1.00000      3.00000      2.00000; radius =    0.50000; }\r\n";
  std::string dir = make_temp_dir("worm_edges_merge");
  for (const MergeCase &c : cases) {
    write_file(dir + "/studio.v", c.merge);
    std::string scene = dir + "/scene.v";
    FILE *f = fopen(scene.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(write_vivid(f, (dir + "/studio.v").c_str(), true), nullptr);
    fclose(f);
    EXPECT_EQ(read_file(scene), c.copied + model) << c.merge;
  }
  // A folder opens but cannot be read: no merge file, and no spheres written.
  std::string scene = dir + "/scene.v";
  FILE *f = fopen(scene.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  EXPECT_STREQ(write_vivid(f, dir.c_str(), true), MSG_CANNOT_OPEN);
  fclose(f);
  EXPECT_EQ(read_file(scene), "");
}

// A radius of .3 and a sphere in the front view; in the side view an arc that goes on
// from it, counter-clockwise in 7 steps to the radius .8; in the top view a spiral from a
// new start, clockwise, 1.5 turns, the default count, climbing -3; in the front view a new
// worm of a line in 3 steps down to the radius .1; then shift all by (.1, -.2, .35) and
// the Vivid scene with cones, the WORM file and the CTDS file.
const char *const GENERATORS_SCRIPT = R"(key R
type .3
key Enter
mouse 151 283
key Space
key 2
mouse 300 100
key A
type y
key Enter
mouse 250 240
key x
mouse 330 180
key x
type 1
key Enter
type 7
key Enter
type .8
key Enter
key 3
mouse 200 260
key S
type n
key Enter
mouse 240 300
key x
mouse 240 240
key x
mouse 240 150
key x
type 0
key Enter
type 1.5
key Enter
key Enter
key Enter
type -3
key Enter
key 1
key N
mouse 100 100
key L
mouse 120 130
key x
mouse 400 50
key x
type 3
key Enter
type .1
key Enter
key M
type .1
key Enter
type -.2
key Enter
type .35
key Enter
key F
type V
key Enter
type s.v
key Enter
key Enter
key Enter
key Q
type y
key Enter
type y
key Enter
type s.wrm
key Enter
type s.ctd
key Enter
)";

TEST(SessionFiles, GeneratorsInEachViewWriteTheirFilesExactly) {
  ScriptedRun run = run_scripted("worm", {}, "worm_edges_generators", GENERATORS_SCRIPT);
  const std::string &dir = run.dir;
  const RunResult &result = run.result;
  ASSERT_EQ(result.status, 0) << result.err;
  const char *const files[][2] = {
      {"s.wrm", "session_generators.wrm"},
      {"s.ctd", "session_generators.ctd"},
      {"s.v", "session_generators.v"},
      {"wormtemp.$$$", "session_generators_undo.wrm"},  // the model before the shift
  };
  for (const auto &f : files)
    EXPECT_EQ(read_file(dir + "/" + f[0]),
              read_file(source_path(std::string("worm/tests/data/") + f[1])))
        << f[0];
}

// Four of five spheres, lying about y = 1000, boxed after a pan there; then scale
// (150 %, empty, 80 %, radius 120 %), a turn by 30, 45 and 60 degrees, a turn about x
// alone by -20, a horizontal flip in the front view, vertical flips in the top and the
// side view, a move by (.5, -1, 2) and a copy by (1, 1, 1).
const char *const BOX_MODEL =
    "5\r\n0.1,1000.3,-2.7,0.5,0\r\n3.3,998.1,4.45,0.6,1\r\n-7.77,1001.9,0.05,0.7,1\r\n"
    "20,20,20,1,0\r\n1.25,1010.5,3,0.4,1\r\n";
const char *const BOX_SCRIPT = R"(key F
type L
key Enter
type m.wrm
key Enter
key P
key Enter
type 1000
key Enter
key Enter
key E
key B
mouse 0 0
key x
mouse 479 479
key x
type S
key Enter
type 150
key Enter
key Enter
type 80x
key Enter
type 120
key Enter
type T
key Enter
type 30
key Enter
type 45
key Enter
type 60
key Enter
type T
key Enter
type -20
key Enter
key Enter
key Enter
type H
key Enter
type 3
key Enter
type V
key Enter
type 2
key Enter
type V
key Enter
type M
key Enter
type .5
key Enter
type -1
key Enter
type 2
key Enter
type C
key Enter
type 1
key Enter
type 1
key Enter
type 1
key Enter
type Q
key Enter
key Esc
key Q
type y
key Enter
type y
key Enter
type s.wrm
key Enter
key Enter
)";

TEST(SessionFiles, BoxWormChoicesChangeTheSelectionExactly) {
  std::string dir = make_temp_dir("worm_edges_boxworm");
  write_file(dir + "/m.wrm", BOX_MODEL);
  write_file(dir + "/script.txt", BOX_SCRIPT);
  RunOptions options;
  options.cwd = dir;
  options.env = {"RAYSMITH_SCRIPT=" + dir + "/script.txt"};
  options.timeout_seconds = 60;
  RunResult result = run_program("worm", {}, options);
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(read_file(dir + "/s.wrm"),
            read_file(source_path("worm/tests/data/session_boxworm.wrm")));
}

}  // namespace
