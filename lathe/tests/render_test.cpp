// gyrotorn's POV-Ray objects rendered by POV-Ray 3.7 in the bundled wrapper scene.
#include <gtest/gtest.h>

#include <string>

#include "testsupport.h"

namespace {

struct Render {
  RunResult povray;
  Image image;
  bool read = false;
};

// Renders the POV-Ray object of a profile, 160 by 120 pixels; camera is the scene's
// camera statement, or "" for the wrapper scene's own, the suggested camera.
Render render_profile(const std::string &profile, const std::string &camera = "") {
  std::string dir = make_temp_dir("lathe-render");
  RunOptions o;
  o.input = profile;
  RunResult g = run_program("gyrotorn", {}, o);
  EXPECT_EQ(g.status, 0);
  write_file(dir + "/lathework.inc", g.out);
  write_file(dir + "/lathe-shapes.inc", read_file(source_path("examples/lathe/lathe-shapes.inc")));
  std::string scene = read_file(source_path("examples/lathe/lathe-scene.pov"));
  if (!camera.empty()) {
    size_t at = scene.find("camera {");
    scene.replace(at, scene.find('\n', at) - at, camera);
  }
  // POV-Ray looks for include files in its working folder, which is not this one.
  for (size_t at = scene.find("#include \""); at != std::string::npos;
       at = scene.find("#include \"", at + 1))
    scene.insert(at + 10, dir + "/");
  write_file(dir + "/scene.pov", scene);
  Render r;
  r.povray = povray_render(dir + "/scene.pov", dir + "/out.png", 160, 120);
  r.read = read_png(dir + "/out.png", r.image);
  return r;
}

bool lit(const Image &image, int x, int y) {
  uint32_t p = image.pixel(x, y);
  return ((p >> 16) & 0xff) + ((p >> 8) & 0xff) + (p & 0xff) > 60;
}

bool dark(const Image &image, int x, int y) {
  uint32_t p = image.pixel(x, y);
  return ((p >> 16) & 0xff) + ((p >> 8) & 0xff) + (p & 0xff) < 10;
}

struct Spot {
  int x, y;
  bool object;
};

}  // namespace

TEST(LatheRender, ObjectsShowWhereTheyStand) {
  // With the suggested camera the object's centre is the image's centre; the other
  // spots are worked out from the camera distance (horizontal field 1.33, vertical 1).
  struct Case {
    const char *name, *profile;
    std::vector<Spot> spots;
  } cases[] = {
      // x 1..7, radius 2: seen from 6 away, it fills rows 18..102 and nearly the width
      {"solid",
       "1 0 0  1 2 -1  7 2 -1  7 0 -1  0 -1 0",
       {{80, 60, true}, {80, 25, true}, {20, 95, true}, {80, 8, false}, {80, 112, false}}},
      {"hollow",
       "1 2 0  7 2 0.5  0 -1 0",
       {{80, 60, true}, {80, 25, true}, {20, 95, true}, {80, 8, false}, {80, 112, false}}},
      // from the axis at x 1 (column 30) to radius 3 at x 7, seen from 7.2 away
      {"conical",
       "1 0 0  7 3 -1  7 0 -1  0 -1 0",
       {{80, 60, true}, {122, 27, true}, {38, 43, false}, {38, 77, false}, {20, 60, false}}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    Render r = render_profile(c.profile);
    EXPECT_EQ(r.povray.status, 0) << r.povray.err;
    EXPECT_EQ(r.povray.err.find("Parse Error"), std::string::npos) << r.povray.err;
    ASSERT_TRUE(r.read);
    for (const Spot &s : c.spots) {
      SCOPED_TRACE(testing::Message() << "pixel " << s.x << "," << s.y);
      if (s.object)
        EXPECT_TRUE(lit(r.image, s.x, s.y));
      else
        EXPECT_TRUE(dark(r.image, s.x, s.y));
    }
  }
}

TEST(LatheRender, HollowBandIsOpenAlongTheAxis) {
  // Looking down the axis from x 20: through a tube the centre shows the background,
  // the wall is the ring around it (at x 7, radii 1.5..2 lie 14..18 rows off centre).
  const char *camera = "camera { location <20 0 0> look_at <4 0 0> }";
  Render tube = render_profile("1 2 0  7 2 0.5  0 -1 0", camera);
  ASSERT_TRUE(tube.read) << tube.povray.err;
  EXPECT_TRUE(dark(tube.image, 80, 60));
  EXPECT_TRUE(lit(tube.image, 80, 44));
  EXPECT_TRUE(lit(tube.image, 80, 76));
  Render rod = render_profile("1 2 0  7 2 -1  0 -1 0", camera);
  ASSERT_TRUE(rod.read) << rod.povray.err;
  EXPECT_TRUE(lit(rod.image, 80, 60));
}

TEST(LatheRender, HollowConeFromTheAxisKeepsItsPoint) {
  // From the axis at x 1 to radius 4 at x 3, wall 1, seen from 3 away with the camera
  // at x 1.5 (40 pixels a unit): the point runs from column 60 (x 1) rightwards, and
  // where the outer radius is below the wall the band is whole.
  const char *camera = "camera { location <1.5 0 -3> look_at <1.5 0 0> }";
  Render r = render_profile("1 0 0  3 4 1  0 -1 0", camera);
  ASSERT_TRUE(r.read) << r.povray.err;
  EXPECT_TRUE(lit(r.image, 64, 60));  // x 1.1, radius 0.2
  EXPECT_TRUE(lit(r.image, 68, 60));  // x 1.2, radius 0.4
  EXPECT_TRUE(dark(r.image, 55, 60));
}
