// The Polyray reader on glyphane's .PI files and on hand-made faults.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "read_in_process.h"
#include "readers.h"
#include "suite_files.h"
#include "testsupport.h"

namespace {

TEST(PolyrayRead, GlyphaneLetteringIsTheSameGeometryAsItsVivid) {
  // glyphane writes the same letters for both tracers (Polyray leaves out some of the
  // joints a Vivid letter has, inside the others): the boxes agree to the last digit.
  for (const char *style : {"round", "square", "beveled", "domed"}) {
    // ASSERT_FALSE leaves the whole test, not just this round, so a reader that fails on one style
    // keeps the later styles from running; the trace tells which style it was.
    SCOPED_TRACE(style);
    std::string dir = make_temp_dir("polyray-glyphane");
    std::string pi = glyphane_file(dir, "p", style, "Hi!", "Gold", 0.5);
    std::string viv = glyphane_file(dir, "v", style, "Hi!", "Gold", 0.5);
    Lifted p = read_in_process(read_polyray, pi);
    ASSERT_FALSE(p.failed) << p.error.file << ":" << p.error.line << ": " << p.error.what;
    Lifted v = read_in_process(read_vivid, viv);
    ASSERT_FALSE(v.failed) << v.error.what;
    // EXPECT_EQ on doubles allows no tolerance. Changing the order of the sums in just one of the
    // two readers can be enough to break these six checks.
    EXPECT_EQ(p.l.box.lo.x, v.l.box.lo.x);
    EXPECT_EQ(p.l.box.lo.y, v.l.box.lo.y);
    EXPECT_EQ(p.l.box.lo.z, v.l.box.lo.z);
    EXPECT_EQ(p.l.box.hi.x, v.l.box.hi.x);
    EXPECT_EQ(p.l.box.hi.y, v.l.box.hi.y);
    EXPECT_EQ(p.l.box.hi.z, v.l.box.hi.z);
    // Every object carries the user's texture, which povlift is to supply.
    std::string file = read_file(pi);
    // Three characters must give more than 20 objects, so the equal counts below cannot come from
    // a nearly empty file.
    EXPECT_GT(count_of(file, "object {"), 20);
    // This relies on the reader writing one line per object: as many uses of Gold as line ends. An
    // object spread over two lines, or a declaration put into the body, would upset the balance.
    EXPECT_EQ(count_of(p.body, "texture { Gold }"), count_of(p.body, "\n"));
    EXPECT_NE(std::find(p.l.needed.begin(), p.l.needed.end(), "Gold"), p.l.needed.end());
    EXPECT_FALSE(p.l.has_camera);  // the viewpoint is a comment
    EXPECT_EQ(p.l.light_count, 0);
  }
}

TEST(PolyrayRead, TextureNamesBecomeNamesPovRayTakes) {
  // No name: a plain white. A word POV-Ray keeps for itself: the name with a suffix.
  std::string dir = make_temp_dir("polyray-plain");
  // The two spheres name no texture and the cylinder and disc differ only in the case of one
  // letter. POV-Ray tells upper from lower case, so only the small marble clashes with its
  // keyword.
  write_file(dir + "/t.pi",
             "object { sphere < 0, 0, 0 >, 1  }\nobject { sphere < 3, 0, 0 >, 1 }\n"
             "object { cylinder < 0, 0, 0 >, < 0, 2, 0 >, 0.5 marble }\n"
             "object { disc < 0, 0, 0 >, < 0, 1, 0 >, 0.5 Marble }\n");
  Lifted r = read_in_process(read_polyray, dir + "/t.pi");
  ASSERT_FALSE(r.failed) << r.error.what;
  // Both bare spheres share a single declaration, made on first need and not once per object.
  EXPECT_EQ(count_of(r.body, "#declare PolyrayPlain"), 1);
  EXPECT_EQ(count_of(r.body, "texture { PolyrayPlain }"), 2);
  EXPECT_EQ(count_of(r.body, "cylinder {"), 1);
  EXPECT_EQ(count_of(r.body, "texture { marble_texture }"), 1);
  EXPECT_EQ(count_of(r.body, "texture { Marble }"), 1);
  // Names come in the order of their use and in their new spelling. PolyrayPlain is absent because
  // the body declares it itself.
  EXPECT_EQ(r.l.needed, (std::vector<std::string>{"marble_texture", "Marble"}));
  // The sphere at x = 3 with radius 1 reaches 3 + 1 = 4. In y the cylinder's flat end at 2 rises
  // above the spheres' 1.
  EXPECT_EQ(r.l.box.hi.x, 4);
  EXPECT_EQ(r.l.box.hi.y, 2);
}

TEST(PolyrayRead, ViewpointTakenOutOfItsCommentsIsTheCamera) {
  std::string dir = make_temp_dir("polyray-viewpoint");
  std::string pi = glyphane_file(dir, "p", "round", "Hi", "Gold", 0);
  std::string file = read_file(pi), open;
  std::istringstream in(file);
  std::string line;
  bool inside = false;
  while (std::getline(in, line)) {
    // The flag is raised before the erase and lowered after it, so the line with #viewpoint and
    // the one with the closing brace both lose their leading # too. Other comment lines keep
    // theirs.
    if (line.rfind("#viewpoint", 0) == 0) inside = true;
    if (inside) line.erase(0, 1);
    if (inside && line.find('}') != std::string::npos) inside = false;
    open += line + "\n";
  }
  write_file(dir + "/open.pi", open);
  // The 11 is the length of the text searched for, so the stream starts at the first coordinate.
  // The location is read from the file because glyphane chooses it; cy is read only to get past it
  // to cz.
  std::istringstream from(file.substr(file.find("#   from < ") + 11));
  double cx, cy, cz;
  char comma;
  from >> cx >> comma >> cy >> comma >> cz;
  Lifted r = read_in_process(read_polyray, dir + "/open.pi");
  ASSERT_FALSE(r.failed) << r.error.line << ": " << r.error.what;
  EXPECT_TRUE(r.l.has_camera);
  EXPECT_EQ(r.l.camera_location.x, cx);
  EXPECT_EQ(r.l.camera_location.z, cz);
  EXPECT_LT(cz, 0);
  // Polyray's space is left-handed like POV-Ray's: the camera is not mirrored.
  EXPECT_NE(r.l.camera.find("right <1.333, 0, 0>"), std::string::npos) << r.l.camera;
}

TEST(PolyrayRead, FaultsNameFileLineAndConstruct) {
  struct Case {
    const char *name, *text;
    long line;
    const char *what;
  } cases[] = {
      {"unknown shape", "# lettering\nobject { torus < 0, 0, 0 >, 1, 2 Gold }\n", 2, "'torus'"},
      {"short vector", "object { sphere < 0, 0 >, 1 Gold }\n", 1, "'>'"},
      {"two textures", "object { sphere < 0, 0, 0 >, 1 Gold\n Silver }\n", 2, "'Silver'"},
      {"include", "include \"colors.inc\"\n", 1, "'include'"},
      {"polygon of two", "object { polygon 2, < 0, 0, 0 >, < 1, 0, 0 > Gold }\n", 1, "polygon"},
      {"polygon short of corners",
       "object { polygon 4, < 0, 0, 0 >, < 1, 0, 0 >,\n < 1, 1, 0 > Gold }\n", 2, "'Gold'"},
      {"flat disc", "object { disc < 0, 0, 0 >, < 0, 0, 0 >, 1 Gold }\n", 1, "disc"},
      {"file ends in an object", "object { sphere < 0, 0, 0 >,\n", 2, "the end of the file"},
      {"unknown viewpoint entry", "viewpoint {\n   from < 0, 0, -5 >\n   zoom 2\n}\n", 3, "'zoom'"},
      {"viewpoint looks nowhere", "viewpoint { from < 1, 1, 1 > at < 1, 1, 1 > }\n", 1,
       "viewpoint"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    std::string dir = make_temp_dir("polyray-fault");
    write_file(dir + "/bad.pi", c.text);
    Lifted r = read_in_process(read_polyray, dir + "/bad.pi");
    ASSERT_TRUE(r.failed);
    EXPECT_EQ(r.error.file, dir + "/bad.pi");
    EXPECT_EQ(r.error.line, c.line) << r.error.what;
    EXPECT_NE(r.error.what.find(c.what), std::string::npos) << r.error.what;
  }
}

}  // namespace
