// Vivid and Polyray files of the suite, lifted by povlift and rendered by POV-Ray 3.7:
// they parse without error or warning, the objects are in the picture, and the picture
// shows the scene with the handedness of its own tracer.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "picture.h"
#include "suite_files.h"
#include "testsupport.h"

namespace {

// povlift's scene of file (with the given options) beside it, rendered.
Picture lift_and_render(const std::string &file, const std::vector<std::string> &options = {}) {
  // The leading :: reaches the three-argument function outside this namespace; the bare name would
  // find only this wrapper. The scene is named after the file's last path part, so "dir/d.v" gives
  // "d.v.pov"; a path without a slash keeps its whole name, as npos + 1 is 0.
  return ::lift_and_render(file, options, file.substr(file.rfind('/') + 1) + ".pov");
}

// Ten files times three option sets make thirty renders. The programs run once while the table is
// built, so the three renders of a file start from the same input.
TEST(VividPolyrayRender, EveryFileOfTheSuiteParsesCleanlyAndShows) {
  std::string dir = make_temp_dir("vivid-render");
  std::string wave = wavelace_files(make_temp_dir("vivid-render-wave"));
  std::string worm = worm_files(make_temp_dir("vivid-render-worm"));
  struct Case {
    std::string name, file;
  } cases[] = {
      {"gyrotorn -v", gyrotorn_file(make_temp_dir("render-lathe"), "lathe.v",
                                    "0 0 0  0 2.5 -1  0.4 2.5 -1  0.6 0.4 -1  3.5 0.4 -1  4 1 -1"
                                    "  4.2 2.2 -1  5 2.6 0.15  6.5 2.4 0.15  0 -1 0",
                                    true)},
      {"wavelace beaded", wave + "/WAVE.V"},
      {"wavelace smooth", wave + "/WAVES.V"},
      {"glyphane Vivid round", glyphane_file(make_temp_dir("render-gv"), "v", "round", "Vivid")},
      {"glyphane Vivid square", glyphane_file(make_temp_dir("render-gv"), "v", "square", "Vivid")},
      {"glyphane Vivid domed", glyphane_file(make_temp_dir("render-gv"), "v", "domed", "Vivid")},
      {"worm with its merge file", worm + "/demo.v"},
      {"glyphane Polyray round", glyphane_file(make_temp_dir("render-gp"), "p", "round", "Poly")},
      {"glyphane Polyray beveled",
       glyphane_file(make_temp_dir("render-gp"), "p", "beveled", "Poly")},
      {"glyphane Polyray, texture named as a POV-Ray word",
       glyphane_file(make_temp_dir("render-gp"), "p", "square", "Poly", "wood")},
  };
  for (const Case &c : cases)
    for (const std::vector<std::string> &options :
         {std::vector<std::string>{}, std::vector<std::string>{"--fast"},
          std::vector<std::string>{"--camera", "auto"}}) {
      // Only the first option goes into the trace: a failure with --camera auto is shown as "worm
      // with its merge file --camera".
      SCOPED_TRACE(c.name + (options.empty() ? "" : " " + options[0]));
      Picture r = lift_and_render(c.file, options);
      // A failed lift ends the whole test, as there is no scene to judge; the checks on POV-Ray's
      // status and messages let the run go on.
      ASSERT_EQ(r.lift.status, 0) << r.lift.out << r.lift.err;
      EXPECT_EQ(r.povray.status, 0) << r.povray.err;
      // POV-Ray can warn and still exit with 0, so its messages are checked apart from its status.
      EXPECT_EQ(povray_complaints(r.povray), "");
      ASSERT_TRUE(r.read);
      // Below 3 percent the objects are missing or tiny, above 90 percent the camera stands too
      // near or inside them. The bounds are wide because the three option sets may frame the same
      // file differently.
      double share = object_mask(r.image).share();
      EXPECT_GT(share, 0.03);
      EXPECT_LT(share, 0.9);
    }
}

// The column of the middle of what is not background, in a picture of one object.
double centre_column(const Mask &m) {
  // The mean of x over the set pixels: one row set at columns 40, 41 and 42 gives 123 / 3 = 41.
  // The set is stored row by row, so pixel (x, y) is at y * width + x.
  double sum = 0;
  long n = 0;
  for (int y = 0; y < m.height; ++y)
    for (int x = 0; x < m.width; ++x)
      if (m.set[static_cast<size_t>(y) * m.width + x]) sum += x, ++n;
  // An empty mask gives -1, which no real column can be, and spares a division by zero.
  return n ? sum / n : -1;
}

TEST(VividPolyrayRender, EachTracersOwnCameraShowsItsOwnHandedness) {
  // Seen from -z with y up, a sphere at +x stands left in Vivid's right-handed space and
  // right in Polyray's left-handed one, as in POV-Ray's.
  struct Case {
    const char *name, *file, *text;
    // Right is forward x up in a right-handed space. Looking along +z with y up that is (0,0,1) x
    // (0,1,0) = (-1,0,0), so +x is on the left; looking along +y with z up it is (0,1,0) x (0,0,1)
    // = (1,0,0), so +x is on the right. A left-handed space turns the first answer round.
    bool left;
  } cases[] = {
      {"Vivid", "s.v",
       "studio = { from = 0 0 -10; at = 0 0 0; up = 0 1 0; angle = 40; }\n"
       "light = { type = point; position = 0 0 -10; color = 1 1 1; }\n"
       "sphere = { center = 2 0 0; radius = 1; }\n",
       true},
      {"Vivid, z up", "z.v",
       "studio = { from = 0 -10 0; at = 0 0 0; up = 0 0 1; angle = 40; }\n"
       "sphere = { center = 2 0 0; radius = 1; }\n",
       false},
      {"Polyray", "s.pi",
       "viewpoint { from < 0, 0, -10 > at < 0, 0, 0 > up < 0, 1, 0 > angle 40 }\n"
       "object { sphere < 2, 0, 0 >, 1 }\n",
       false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    std::string dir = make_temp_dir("handedness");
    write_file(dir + "/" + c.file, c.text);
    Picture r = lift_and_render(dir + "/" + c.file);
    ASSERT_EQ(r.lift.status, 0) << r.lift.out << r.lift.err;
    ASSERT_TRUE(r.read) << r.povray.err;
    double column = centre_column(object_mask(r.image));
    // Without this an empty picture's -1 would pass as "left".
    ASSERT_GE(column, 0);
    // The middle column is 80, so the limits leave 20 columns on either side: a sphere drawn in
    // the centre passes neither as left nor as right.
    if (c.left)
      EXPECT_LT(column, 60);
    else
      EXPECT_GT(column, 100);
  }
}

}  // namespace

TEST(VividPolyrayRender, DegenerateShapesBecomeWhatPovRayTakes) {
  // Shapes POV-Ray would refuse or warn of, with what each must become.
  struct Case {
    // The expected text stops before the texture. For the cone through the axis, the radius goes
    // from 1 to -2 over a height of 3, one unit of radius per unit of height, so it is 0 at y = 1;
    // the piece looked for runs from there to radius 2 at y = 3.
    const char *name, *shape, *becomes;
  } cases[] = {
      {"flat ring", "cone = { base = 1 0 0; base_radius = 2; apex = 1 0 0; apex_radius = 1; }",
       "disc { <1, 0, 0>, <1, 0, 0>, 2, 1 "},
      {"ends closer than POV-Ray takes",
       "cone = { base = 1 0 0; base_radius = 1; apex = 1 1e-12 0; apex_radius = 0.5; }",
       "disc { <1, 0, 0>, <1, 0, 0>, 1, 0.5 "},
      {"through the axis",
       "cone = { base = 0 0 0; base_radius = 1; apex = 0 3 0; apex_radius = -2; }",
       "cone { <0, 1, 0>, 0, <0, 3, 0>, 2 open "},
      {"equal radii", "cone = { base = 0 0 0; base_radius = 1; apex = 0 3 0; apex_radius = 1; }",
       "cylinder { <0, 0, 0>, <0, 3, 0>, 1 open "},
      {"repeated corners",
       "polygon = { points = 4; vertex = 0 0 0; vertex = 0 0 0; vertex = 1 0 0; vertex = 1 1 0; }",
       "triangle { <0, 0, 0>, <1, 0, 0>, <1, 1, 0> "},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // The file also gets two shapes that have no extent to draw: a cone with both radii 0, and a
    // polygon whose third corner, 14 16 18, is twice its second, 7 8 9, so that all three corners
    // lie on one line through the origin.
    std::string dir = make_temp_dir("degenerate");
    // Beside each shape, a sphere that gives the picture something to show.
    write_file(
        dir + "/d.v",
        std::string(c.shape) +
            "\nsphere = { center = 0 0 0; radius = 0.5; }\n"
            "cone = { base = 0 0 0; base_radius = 0; apex = 7 8 9; apex_radius = 0; }\n"
            "polygon = { points = 3; vertex = 0 0 0; vertex = 7 8 9; vertex = 14 16 18; }\n");
    Picture r = lift_and_render(dir + "/d.v");
    ASSERT_EQ(r.lift.status, 0) << r.lift.err;
    std::string scene = read_file(dir + "/d.v.pov");
    // The match is on exact text, so it also holds the number format and, for the ends 1e-12
    // apart, that both centres are written as the same point.
    EXPECT_NE(scene.find(c.becomes), std::string::npos) << scene;
    // Neither the cone of radius 0 nor the polygon on a line shows.
    EXPECT_EQ(scene.find("<7, 8, 9>"), std::string::npos) << scene;
    EXPECT_EQ(r.povray.status, 0) << r.povray.err;
    EXPECT_EQ(povray_complaints(r.povray), "");
    ASSERT_TRUE(r.read);
  }
}

TEST(VividPolyrayRender, LightsOfEveryKindKeepTheirAimAndFalloff) {
  std::string dir = make_temp_dir("vivid-lights");
  write_file(dir + "/l.v",
             "studio = { from = 0 0 -10; at = 0 0 0; up = 0 1 0; angle = 40; }\n"
             "light = { type = point; position = 0 5 -10; color = 20 20 20; falloff = 2; }\n"
             "light = { type = directional; direction = 0 1 -1; color = .5 .5 .5; }\n"
             "light = { type = spot; position = 0 0 -8; at = 0 0 0; min_angle = 10; max_angle = 20;"
             " color = white; }\n"
             "sphere = { center = 0 0 0; radius = 2; }\n");
  Picture r = lift_and_render(dir + "/l.v");
  ASSERT_EQ(r.lift.status, 0) << r.lift.err;
  std::string scene = read_file(dir + "/l.v.pov");
  // Falloff 2 halves the colour 20 to 10 and sets fade_power 2. The direction 0 1 -1 has length
  // 1.41421, and 100000 / 1.41421 = 70710.678 in y and -z. The spot has no falloff, so its white
  // stays whole and no fade is written.
  for (const char *light :
       {"light_source { <0, 5, -10> color rgb <10, 10, 10> fade_distance 1 fade_power 2 }",
        "light_source { <0, 70710.67811865475, -70710.67811865475> color rgb <0.5, 0.5, 0.5> "
        "parallel "
        "point_at <0, 0, 0> }",
        "light_source { <0, 0, -8> color rgb <1, 1, 1> spotlight point_at <0, 0, 0> radius 10 "
        "falloff 20 }"})
    EXPECT_NE(scene.find(light), std::string::npos) << light << "\n" << scene;
  EXPECT_EQ(povray_complaints(r.povray), "");
  ASSERT_TRUE(r.read);
  // The sphere faces all three lights: its middle is lit.
  uint32_t middle = r.image.pixel(80, 60);
  // Sphere and lights are all grey or white, so one byte of the pixel is enough to tell its
  // brightness.
  EXPECT_GT((middle >> 16) & 0xff, 100u);
}

TEST(VividPolyrayRender, AnUnknownConstructEndsTheRunAndLeavesNoScene) {
  struct Case {
    const char *file, *text, *where, *what;
  } cases[] = {
      {"bad.v", "sphere = { center = 0 0 0; radius = 1; }\ntorus = { radius = 1; }\n",
       "bad.v:2:", "'torus'"},
      {"bad.pi",
       "# lettering\nobject { sphere < 0, 0, 0 >, 1 Gold }\nobject { torus < 0, 0, 0 >, 1, 2 }\n",
       "bad.pi:3:", "'torus'"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.file);
    std::string dir = make_temp_dir("vivid-bad");
    write_file(dir + "/" + c.file, c.text);
    RunResult r = run_program("povlift", {"-o", dir + "/out.pov", dir + "/" + c.file});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(c.where), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(c.what), std::string::npos) << r.err;
    // access gives 0 only if the path exists, so any other result shows that not even a part of
    // the scene was left behind.
    EXPECT_NE(access((dir + "/out.pov").c_str(), F_OK), 0);  // no scene at all
  }
}
