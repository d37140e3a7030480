// The Vivid reader on files the suite's programs write, and on hand-made faults.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <vector>

#include "read_in_process.h"
#include "readers.h"
#include "suite_files.h"
#include "testsupport.h"

namespace {

// The checks do not stop at the first miss, so a failure shows all the bounds that are off. A
// tolerance of 0 asks for equal values.
void expect_box(const Box &b, Vec3 lo, Vec3 hi, double tolerance) {
  EXPECT_NEAR(b.lo.x, lo.x, tolerance);
  EXPECT_NEAR(b.lo.y, lo.y, tolerance);
  EXPECT_NEAR(b.lo.z, lo.z, tolerance);
  EXPECT_NEAR(b.hi.x, hi.x, tolerance);
  EXPECT_NEAR(b.hi.y, hi.y, tolerance);
  EXPECT_NEAR(b.hi.z, hi.z, tolerance);
}

// The numbers that follow each label in text, in order.
std::vector<double> numbers_after(const std::string &text, const std::vector<std::string> &labels) {
  // Each label is searched for from the start of the text, so the numbers come in the order of the
  // labels, not of the text. A missing label is reported and ends the list early; callers check
  // the size before they index it.
  std::vector<double> v;
  for (const std::string &label : labels) {
    size_t at = text.find(label);
    EXPECT_NE(at, std::string::npos) << label;
    if (at == std::string::npos) return v;
    v.push_back(std::strtod(text.c_str() + at + label.size(), nullptr));
  }
  return v;
}

TEST(VividRead, GyrotornConesFillTheExtentsItReports) {
  // Every band is in the box gyrotorn reports at the end; flat rings (equal x) are discs
  // square to the axis, and a hollow band adds its inner cone and two rings.
  struct Case {
    const char *name, *profile;
    // The goblet has one flat ring, from 0 0 to 0 2.5, and two hollow bands, those that end at x =
    // 5 and x = 6.5, with two rings each: 1 + 2 * 2 = 5. The rod has two flat ends and no hollow
    // band.
    int discs;
  } cases[] = {
      {"goblet",
       "0 0 0  0 2.5 -1  0.4 2.5 -1  0.6 0.4 -1  3.5 0.4 -1  4 1 -1  4.2 2.2 -1"
       "  5 2.6 0.15  6.5 2.4 0.15  0 -1 0",
       5},
      {"rod with flat ends", "1 0 0  1 2 -1  7 2 -1  7 0 -1  0 -1 0", 2},
      {"tube", "1 2 0  7 2 0.5  0 -1 0", 2},
      {"hollow cone from the axis", "1 0 0  3 4 1  0 -1 0", 1},  // its start ring has no area
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    std::string dir = make_temp_dir("vivid-gyrotorn");
    std::string path = gyrotorn_file(dir, "lathe.v", c.profile, true);
    std::string file = read_file(path);
    // The label is 12 characters long, so the stream starts at the first of the three numbers; the
    // "Max" label below has the same length.
    std::istringstream in(file.substr(file.find("Min X Y Z = ") + 12));
    double lx, ly, lz;
    in >> lx >> ly >> lz;
    std::istringstream in2(file.substr(file.find("Max X Y Z = ") + 12));
    double hx, hy, hz;
    in2 >> hx >> hy >> hz;
    Lifted r = read_in_process(read_vivid, path);
    ASSERT_FALSE(r.failed) << r.error.file << ":" << r.error.line << ": " << r.error.what;
    // The box is gathered while the shapes are put out, so a cone that was dropped, moved or given
    // a wrong radius shows here even if the counts agree.
    expect_box(r.l.box, {lx, ly, lz}, {hx, hy, hz}, 1e-9);
    EXPECT_EQ(count_of(r.body, "disc {"), c.discs);
    EXPECT_EQ(count_of(r.body, ", <1, 0, 0>, "), c.discs);  // every ring square to x
    // The profile holds a shape only: no studio or light may appear in what was read.
    EXPECT_FALSE(r.l.has_camera);
    EXPECT_EQ(r.l.light_count, 0);
  }
}

// Both figures go through the same checks. What the reader gathered is compared with the file's
// own footer and with counts taken from its text, so the test holds no sphere or cone counts of
// its own.
TEST(VividRead, WavelaceFiguresAreTheirSpheresWithStudioAndLight) {
  std::string dir = wavelace_files(make_temp_dir("vivid-wavelace"));
  for (const char *name : {"WAVE.V", "WAVES.V"}) {
    SCOPED_TRACE(name);
    std::string file = read_file(dir + "/" + name);
    Lifted r = read_in_process(read_vivid, dir + "/" + name);
    ASSERT_FALSE(r.failed) << r.error.file << ":" << r.error.line << ": " << r.error.what;
    // The box is the one the footer reports with the radius figured in.
    std::vector<double> e =
        numbers_after(file, {"Leftmost Point = ", "Rightmost Point = ", "Lowest Point = ",
                             "Highest Point = ", "Nearest Point = ", "Farthest Point = "});
    // Fewer than six means that a label was not found, and the indexing below would run past the
    // end.
    ASSERT_EQ(e.size(), 6u);
    // The footer gives pairs per axis, left and right, low and high, near and far, so the even
    // entries form the low corner and the odd ones the high corner.
    expect_box(r.l.box, {e[0], e[2], e[4]}, {e[1], e[3], e[5]}, 2e-6);
    EXPECT_EQ(count_of(r.body, "sphere {"), count_of(file, "sphere = {"));
    // A Vivid cone with equal radii is written as a cylinder, so only the sum of both kinds can
    // match the number of cones in the file.
    EXPECT_EQ(count_of(r.body, "cylinder {") + count_of(r.body, "cone {"),
              count_of(file, "cone = {"));
    EXPECT_TRUE(r.l.has_camera);
    EXPECT_EQ(r.l.camera_location.z, -500);
    EXPECT_EQ(r.l.light_count, 1);
    EXPECT_NE(r.l.lights.find("<100, 100, -500>"), std::string::npos) << r.l.lights;
    EXPECT_NE(r.l.lights.find("fade_power 1"), std::string::npos) << r.l.lights;
    EXPECT_EQ(count_of(r.body, "#declare VividSurface"), 1);
    EXPECT_NE(r.body.find("rgb <0.8, 0.3, 0.3>"), std::string::npos);
    // --camera auto leaves the studio out.
    Lifted a = read_in_process(read_vivid, dir + "/" + name, {true, false});
    ASSERT_FALSE(a.failed);
    // Only the camera goes: the light stands in its own block and stays.
    EXPECT_FALSE(a.l.has_camera);
    EXPECT_EQ(a.l.light_count, 1);
  }
}

// The box wanted is worked out from the camera that glyphane notes in a comment, not from the
// shapes, so reader and test do not share a source.
TEST(VividRead, GlyphaneLetteringFillsTheBoxItsCameraFrames) {
  // glyphane frames its camera on the drawn points from the text's start point (T + the
  // offsets, here -0.95, -0.45, on the baseline) to the greatest x and y: from its centre
  // and distance those come back. The letters reach T (round tops) or B beyond the
  // points, from the face at z = Z back to Z - D.
  struct Case {
    const char *style;
    // Round tubes of radius 0.05 reach that far to both sides of the face. The square and beveled
    // styles go back by the depth of 0.2 and have nothing in front; domed goes back as far and
    // also stands out by the top radius.
    double reach, below, above;  // beyond the points; the box's z range about Z
  } cases[] = {{"round", 0.05, -0.05, 0.05},
               {"square", 0.08, -0.2, 0},
               {"beveled", 0.08, -0.2, 0},
               {"domed", 0.08, -0.2, 0.05}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.style);
    std::string dir = make_temp_dir("vivid-glyphane");
    std::string path = glyphane_file(dir, "v", c.style, "Hi!", "Gold", 0.5);
    std::string file = read_file(path);
    std::istringstream from(file.substr(file.find("//   from = ") + 12));
    double cx, cy, fz;
    from >> cx >> cy >> fz;
    // The camera's distance from the face at 0.5 is (half width + 0.05) * (1 + √2), and this line
    // solves that for the half width. A distance of 2.41421 would give 1 - 0.05 = 0.95.
    double half_width = (fz - 0.5) / (1 + std::sqrt(2.0)) - 0.05;
    Lifted r = read_in_process(read_vivid, path);
    ASSERT_FALSE(r.failed) << r.error.file << ":" << r.error.line << ": " << r.error.what;
    EXPECT_NEAR(r.l.box.hi.x, cx + half_width + c.reach, 0.002);
    // The centre is midway between the start at -0.45 and the top, so the top is 2 * cy + 0.45.
    EXPECT_NEAR(r.l.box.hi.y, 2 * cy + 0.45 + c.reach, 0.002);
    EXPECT_NEAR(r.l.box.lo.y, -0.45 - c.reach, 1e-9);
    EXPECT_NEAR(r.l.box.lo.z, 0.5 + c.below, 1e-9);
    EXPECT_NEAR(r.l.box.hi.z, 0.5 + c.above, 1e-9);
    EXPECT_FALSE(r.l.has_camera);  // glyphane's studio is a comment
  }
}

// The session's other output, demo.ctd, lists the same model, so it serves as the independent
// source for the number of spheres and their extent.
TEST(VividRead, WormSceneIsItsMergeTextAndEverySphere) {
  std::string dir = worm_files(make_temp_dir("vivid-worm"));
  Lifted r = read_in_process(read_vivid, dir + "/demo.v");
  ASSERT_FALSE(r.failed) << r.error.file << ":" << r.error.line << ": " << r.error.what;
  // The merge file's studio and light come first; its up is z, its space right-handed.
  EXPECT_TRUE(r.l.has_camera);
  EXPECT_EQ(r.l.camera_location.y, -60);
  EXPECT_NE(r.l.camera.find("sky <0, 0, 1>"), std::string::npos) << r.l.camera;
  EXPECT_EQ(r.l.light_count, 1);
  EXPECT_NE(r.body.find("background { rgb <0.1, 0.1, 0.2> }"), std::string::npos);
  // Later worms' surfaces stand in comments: one surface is declared.
  EXPECT_EQ(count_of(r.body, "#declare VividSurface"), 1);
  // The CTDS points of the same model (x, y, z, r) are the spheres, written as x, z, y.
  std::istringstream ctd(read_file(dir + "/demo.ctd"));
  std::string line;
  Box want;
  int spheres = 0;
  while (std::getline(ctd, line)) {
    // Empty lines, lines with only a carriage return and comments starting with ";" hold no point.
    if (line.empty() || line[0] == ';' || line[0] == '\r') continue;
    std::istringstream in(line);
    double x, y, z, radius;
    ASSERT_TRUE(in >> x >> y >> z >> radius) << line;
    // The last two coordinates change places: a row "1 2 3 0.5" is a sphere around <1, 3, 2> with
    // radius 0.5.
    box_add_sphere(want, {x, z, y}, radius);
    ++spheres;
  }
  // An empty or cut point list would otherwise agree with an empty scene.
  ASSERT_GT(spheres, 40);
  EXPECT_EQ(count_of(r.body, "sphere {"), spheres);
  expect_box(r.l.box, want.lo, want.hi, 1e-9);
}

// The included file is named in capitals but stored in small letters, and only the included file
// has CR LF line ends, so both are tried in one read.
TEST(VividRead, IncludesAreFollowedBesideTheFileAndCaseIsIgnored) {
  std::string dir = make_temp_dir("vivid-include");
  write_file(dir + "/studio.v",
             "studio = { from = 0 0 -10; at = 0 0 0; up = 0 1 0; angle = 30; }\r\n"
             "light = { type = point; position = 0 5 -10; color = 1 1 1; }\r\n");
  write_file(dir + "/main.v",
             "#include \"STUDIO.V\"\nsphere = { center = 1 2 3; radius = 0.5; }\n");
  Lifted r = read_in_process(read_vivid, dir + "/main.v");
  ASSERT_FALSE(r.failed) << r.error.file << ":" << r.error.line << ": " << r.error.what;
  EXPECT_TRUE(r.l.has_camera);
  EXPECT_EQ(r.l.light_count, 1);
  // 0.5 and the centres are exact in binary, so the bounds can be compared without a tolerance.
  expect_box(r.l.box, {0.5, 1.5, 2.5}, {1.5, 2.5, 3.5}, 0);
}

// The first sphere comes before any surface and gets the white default, which takes number 1; the
// two surfaces of the file therefore become 2 and 3.
TEST(VividRead, EachSurfaceTexturesWhatFollowsIt) {
  std::string dir = make_temp_dir("vivid-surface");
  write_file(dir + "/s.v",
             "sphere = { center = 0 0 0; radius = 1; }\n"
             "surface = { diffuse = red; shine = 30 1 1 1; specular = .5 .5 .5; }\n"
             "sphere = { center = 3 0 0; radius = 1; }\n"
             "surface = { diffuse = 0 0 1; transparent = .5 .5 .5; ior = 1.5; }\n"
             "sphere = { center = 6 0 0; radius = 1; }\n");
  Lifted r = read_in_process(read_vivid, dir + "/s.v");
  ASSERT_FALSE(r.failed) << r.error.what;
  size_t s1 = r.body.find("sphere { <0, 0, 0>"), s2 = r.body.find("sphere { <3, 0, 0>"),
         s3 = r.body.find("sphere { <6, 0, 0>");
  ASSERT_NE(s3, std::string::npos) << r.body;
  // The text is cut from the shape to the end of its line, so a surface name found there belongs
  // to this sphere and not to a neighbour.
  EXPECT_NE(r.body.substr(s1, r.body.find('\n', s1) - s1).find("VividSurface1"), std::string::npos);
  EXPECT_NE(r.body.substr(s2, r.body.find('\n', s2) - s2).find("VividSurface2"), std::string::npos);
  EXPECT_NE(r.body.substr(s3, r.body.find('\n', s3) - s3).find("VividSurface3"), std::string::npos);
  EXPECT_NE(r.body.find("interior { ior 1.5 }"), std::string::npos);
  EXPECT_NE(r.body.find("phong 1 phong_size 30"), std::string::npos);
  EXPECT_NE(r.body.find("reflection rgb <0.5, 0.5, 0.5>"), std::string::npos);
  EXPECT_NE(r.body.find("rgbt <0, 0, 1, 0.5>"), std::string::npos);
}

TEST(VividRead, FaultsNameFileLineAndConstruct) {
  struct Case {
    const char *name, *text;
    long line;
    const char *what;
  } cases[] = {
      {"unknown construct", "sphere = { center = 0 0 0; radius = 1; }\nbox = { }\n", 2, "'box'"},
      {"short vector", "sphere = { center = 1 2; radius = 1; }\n", 1, "sphere center"},
      {"unknown entry", "sphere = {\n center = 1 2 3;\n radus = 1; }\n", 3, "'radus'"},
      {"unknown entry, CR line ends", "sphere = {\r center = 1 2 3;\r radus = 1; }\r", 3,
       "'radus'"},
      {"unknown entry, CR LF line ends", "sphere = {\r\n center = 1 2 3;\r\n radus = 1; }\r\n", 3,
       "'radus'"},
      {"file ends in a block", "cone = { base = 0 0 0; apex = 1 0 0;\n\n", 3,
       "the end of the file"},
      {"too few vertices",
       "polygon = { points = 4; vertex = 0 0 0; vertex = 1 0 0;\n vertex = 1 1 0; }\n", 1,
       "polygon"},
      {"too many vertices",
       "polygon = { points = 3; vertex = 0 0 0; vertex = 1 0 0;\n vertex = 1 1 0;\n"
       " vertex = 0 1 0; }\n",
       3, "vertex"},
      {"camera looks nowhere", "studio = { from = 1 1 1; at = 1 1 1; }\n", 1, "studio"},
      {"up along the sight", "studio = { from = 0 0 -5; at = 0 0 0; up = 0 0 1; }\n", 1, "studio"},
      {"worm number too wide", "sphere = { center = %12345678.00000 0 0; radius = 1; }\n", 1,
       "'%'"},
      {"unknown light type", "light = { type = area; }\n", 1, "'area'"},
      {"unknown colour", "surface = { diffuse = purple; }\n", 1, "'purple'"},
      {"flat ring", "ring = { center = 0 0 0; normal = 0 0 0; radius = 1; }\n", 1, "ring"},
      {"missing brace", "sphere center = 0 0 0;\n", 1, "'{'"},
      {"bad falloff", "light = { falloff = 3; }\n", 1, "falloff"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    std::string dir = make_temp_dir("vivid-fault");
    write_file(dir + "/bad.v", c.text);
    Lifted r = read_in_process(read_vivid, dir + "/bad.v");
    // The error is only worth reading after a failure, so a file that reads well ends the test
    // here.
    ASSERT_TRUE(r.failed);
    EXPECT_EQ(r.error.file, dir + "/bad.v");
    EXPECT_EQ(r.error.line, c.line) << r.error.what;
    EXPECT_NE(r.error.what.find(c.what), std::string::npos) << r.error.what;
  }
}

// Two limits are tried, nesting and the total number of files, and then two names that cannot be
// opened. The faults differ in the file they name: a missing file is named itself, an empty name
// is put down to the file that includes it.
TEST(VividRead, IncludesThatNeverEndOrAreMissingFail) {
  std::string dir = make_temp_dir("vivid-include-fault");
  write_file(dir + "/self.v", "sphere = { center = 0 0 0; radius = 1; }\n#include \"self.v\"\n");
  Lifted loop = read_in_process(read_vivid, dir + "/self.v");
  ASSERT_TRUE(loop.failed);
  // The file goes on including itself until the nesting limit refuses, and the line given is that
  // of the #include, not of the sphere above it.
  EXPECT_EQ(loop.error.line, 2);
  EXPECT_NE(loop.error.what.find("#include"), std::string::npos) << loop.error.what;
  // Ten files each including the next twice would read the last 512 times.
  for (int i = 0; i < 10; ++i) {
    std::string next = "\"f" + std::to_string(i + 1) + ".v\"\n";
    // f9 holds the sphere, f0 to f8 two includes each, so the number of reads doubles per step:
    // 2^9 = 512 for f9. The nesting never goes beyond 9, so only the limit on the total can stop
    // this.
    write_file(dir + "/f" + std::to_string(i) + ".v",
               i < 9 ? "#include " + next + "#include " + next : "sphere = { radius = 1; }\n");
  }
  Lifted wide = read_in_process(read_vivid, dir + "/f0.v");
  ASSERT_TRUE(wide.failed);
  EXPECT_NE(wide.error.what.find("too many files"), std::string::npos) << wide.error.what;
  write_file(dir + "/main.v", "#include \"nothere.v\"\n");
  Lifted missing = read_in_process(read_vivid, dir + "/main.v");
  ASSERT_TRUE(missing.failed);
  EXPECT_NE(missing.error.file.find("nothere.v"), std::string::npos) << missing.error.file;
  // An empty name is the including file's fault, at its line.
  write_file(dir + "/empty.v", "sphere = { radius = 1; }\n#include \"\";\n");
  Lifted empty = read_in_process(read_vivid, dir + "/empty.v");
  ASSERT_TRUE(empty.failed);
  EXPECT_NE(empty.error.file.find("empty.v"), std::string::npos) << empty.error.file;
  EXPECT_EQ(empty.error.line, 2);
}

}  // namespace
