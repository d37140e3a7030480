// The POV-Ray 1.0 brace form of gyrotorn, glyphane and the scenes around their objects, as
// povlift translates it for POV-Ray 3.7.
#include <gtest/gtest.h>

#include <regex>

#include "picture.h"
#include "suite_files.h"

namespace {

std::string unix_text(std::string s) {
  std::string out;
  for (char c : s)
    if (c != '\r') out += c;
  return out;
}

// Translates a hand-written brace file, which opens with "#version 1.0;" as the scenes of
// its time did; the scene's text, or "" when povlift failed.
struct Lifted {
  RunResult run;
  std::string scene;
};
Lifted lift_text(const std::string &tag, const std::string &text,
                 const std::vector<std::string> &args = {},
                 const std::vector<std::pair<std::string, std::string>> &beside = {}) {
  std::string dir = make_temp_dir(tag);
  write_file(dir + "/in.pov", "#version 1.0;\n" + text);
  for (const auto &[name, data] : beside) write_file(dir + "/" + name, data);
  Lifted l;
  std::vector<std::string> all = {"-o", "out.pov"};
  all.insert(all.end(), args.begin(), args.end());
  l.run = povlift(dir + "/in.pov", all);
  FILE *f = fopen((dir + "/out.pov").c_str(), "rb");
  if (f) {
    fclose(f);
    l.scene = unix_text(read_file(dir + "/out.pov"));
  }
  return l;
}

// The translated body: what follows the supplied declarations, before the camera.
std::string body_of(const std::string &scene) {
  size_t end = scene.find("\ncamera {");
  if (end == std::string::npos) end = scene.find("\n// The camera povlift chose");
  return scene.substr(0, end);
}

size_t count(const std::string &s, const std::string &what) {
  size_t n = 0;
  for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1)) n++;
  return n;
}

}  // namespace

TEST(PovBrace, GyrotornObjectBecomesAPlacedUnionOfIntersections) {
  std::string dir = make_temp_dir("brace-gyro");
  // A solid cone from the axis, a hollow cylinder and a solid cylinder.
  std::string inc = gyrotorn_file(dir, "vase.inc", "0 0 0  2 1.5 -1  4 1.5 0.3  5 0.5 -1  0 -1 0");
  RunResult r = povlift(inc, {"-o", "vase.pov"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::string scene = unix_text(read_file(dir + "/vase.pov"));
  std::string body = body_of(scene);
  EXPECT_EQ(body.find("composite"), std::string::npos) << body;
  EXPECT_NE(body.find("#declare LatheWork = union {"), std::string::npos) << body;
  EXPECT_EQ(count(body, "intersection {"), 3u) << body;
  // The declared object is placed, since the file places nothing itself.
  EXPECT_NE(body.find("\nobject { LatheWork }"), std::string::npos) << body;
  // The shapes the object takes from the scene around it are supplied.
  for (const char *name :
       {"#declare QCone_X = ", "#declare Cylinder_X = ", "#declare LatheWorkTex = "})
    EXPECT_NE(scene.find(name), std::string::npos) << name;
  // Vectors get their commas; the hollow band's inner cylinder stays inverted.
  EXPECT_NE(body.find("object { Cylinder_X scale <1, 1.500000, 1.500000> }"), std::string::npos)
      << body;
  EXPECT_NE(body.find("object { Cylinder_X scale <1, 1.200000, 1.200000> inverse }"),
            std::string::npos)
      << body;
  // The suggested camera vectors stay declarations; the scene gets povlift's own camera.
  EXPECT_NE(body.find("#declare Look_At = <2.500000, 0, 0>;"), std::string::npos) << body;
  EXPECT_NE(scene.find("// The camera povlift chose"), std::string::npos);
}

TEST(PovBrace, TexturesOfFlatItemsBecomePigmentAndFinish) {
  struct Case {
    const char *texture, *expected;
  } cases[] = {
      {"texture { color red .9 green .6 blue .25 ambient .25 diffuse .75 }",
       "texture { pigment { color rgb <.9, .6, .25> } finish { ambient .25 diffuse .75 } }"},
      {"texture { color green 1 alpha 0.5 phong 1 phongsize 40 }",
       "texture { pigment { color rgbf <0, 1, 0, 0.5> } finish { phong 1 phong_size 40 } }"},
      {"texture { Shiny color Gold scale 2 }",
       "texture { Shiny pigment { color Gold } scale <2, 2, 2> }"},
  };
  for (const Case &c : cases) {
    Lifted l = lift_text(
        "brace-tex",
        std::string("#declare Shiny = texture { phong 1 }\n#declare Gold = color red 1 green .8\n"
                    "sphere { <0 0 0> 1 ") +
            c.texture + " }\n");
    ASSERT_EQ(l.run.status, 0) << c.texture << l.run.err;
    EXPECT_NE(l.scene.find(c.expected), std::string::npos) << c.texture << "\n" << l.scene;
  }
}

TEST(PovBrace, GroupsOfFewerThanTwoMembersAreSettled) {
  // POV-Ray 3.7 warns about a union or intersection of one object and fails on one of none.
  struct Case {
    const char *name, *text, *expected;
    size_t objects;  // placed objects left in the body
  } cases[] = {
      {"empty composite dropped",
       "composite { bounded_by { box { <0 0 0> <1 1 1> } } }\nsphere { <0 0 0> 1 }\n",
       "\nsphere { <0, 0, 0>, 1 }", 1},
      {"one member", "composite { object { sphere { <0 0 0> 1 } } }\n",
       "object{\nobject { sphere { <0, 0, 0>, 1 } } }", 1},
      {"intersection of one", "object { intersection { box { <0 0 0> <1 1 1> } } }\n",
       "object { object       {\nbox { <0, 0, 0>, <1, 1, 1> } } }", 1},
      {"nested empties",
       "composite { composite { bounded_by { box { <0 0 0> <1 1 1> } } } composite { } }\n", "", 0},
      {"empty declared object", "#declare E = composite { }\nobject { E }\nsphere { <0 0 0> 1 }\n",
       "\nsphere { <0, 0, 0>, 1 }", 1},
  };
  for (const Case &c : cases) {
    Lifted l = lift_text("brace-groups", c.text);
    ASSERT_EQ(l.run.status, 0) << c.name << l.run.err;
    std::string body = body_of(l.scene);
    EXPECT_NE(body.find(c.expected), std::string::npos) << c.name << "\n" << body;
    EXPECT_EQ(body.find("union"), std::string::npos) << c.name << "\n" << body;
    EXPECT_EQ(body.find("#declare E"), std::string::npos) << c.name;
    EXPECT_EQ(count(body, "sphere {") + count(body, "box {"), c.objects) << c.name << "\n" << body;
  }
}

TEST(PovBrace, ABoundedUnionIsClippedByItsBound) {
  Lifted l =
      lift_text("brace-bound",
                "composite { object { sphere { <0 0 0> 1 } } object { sphere { <2 0 0> 1 } }\n"
                "  bounded_by { box { <-1 -1 -1> <3 1 1> } } }\n"
                "object { sphere { <5 0 0> 1 } bounded_by { box { <4 -1 -1> <6 1 1> } } }\n");
  ASSERT_EQ(l.run.status, 0) << l.run.err;
  EXPECT_NE(
      l.scene.find("bounded_by { box { <-1, -1, -1>, <3, 1, 1> } } clipped_by { bounded_by } }"),
      std::string::npos)
      << l.scene;
  // A bound on anything but a union is kept as it is.
  EXPECT_NE(l.scene.find("bounded_by { box { <4, -1, -1>, <6, 1, 1> } } }"), std::string::npos)
      << l.scene;
}

TEST(PovBrace, ZeroScalesAreWidenedByTheirWrittenDecimals) {
  struct Case {
    const char *scale, *expected;
  } cases[] = {
      {"<0.000000 2 2>", "scale <0.00001, 2, 2>"},
      {"<1 0.00 1>", "scale <1, 0.1, 1>"},
      {"<1 1 0>", "scale <1, 1, 1>"},
      {"0.0", "scale <1, 1, 1>"},
      {"<1 -0.0000 1>", "scale <1, 0.001, 1>"},
  };
  for (const Case &c : cases) {
    Lifted l =
        lift_text("brace-scale", std::string("sphere { <0 0 0> 1 scale ") + c.scale + " }\n");
    ASSERT_EQ(l.run.status, 0) << c.scale << l.run.err;
    EXPECT_NE(l.scene.find(c.expected), std::string::npos) << c.scale << "\n" << l.scene;
  }
}

TEST(PovBrace, IncludesBesideTheFileAreInlined) {
  std::string dir = make_temp_dir("brace-include");
  gyrotorn_file(dir, "lathework.inc", "1 0 0  3 1 -1  0 -1 0");
  write_file(dir + "/lathe-shapes.inc", read_file(source_path("examples/lathe/lathe-shapes.inc")));
  write_file(dir + "/scene.pov", read_file(source_path("examples/lathe/lathe-scene.pov")));
  RunResult r = povlift(dir + "/scene.pov", {"-o", "out.pov"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::string scene = unix_text(read_file(dir + "/out.pov"));
  EXPECT_EQ(scene.find("#include"), std::string::npos) << scene;
  // The shapes come from the scene's own include, not from povlift.
  EXPECT_EQ(scene.find("supplied by povlift"), std::string::npos) << scene;
  EXPECT_NE(scene.find("#declare LatheWorkTex = texture { pigment { color rgb <0.9, 0.6, 0.25> }"),
            std::string::npos)
      << scene;
  // The scene places the object itself, so it is placed once, and its camera and light are
  // the scene's.
  EXPECT_EQ(count(scene, "object { LatheWork }"), 1u) << scene;
  EXPECT_NE(scene.find("camera {\n  location Location\n  look_at Look_At\n}"), std::string::npos)
      << scene;
  EXPECT_NE(scene.find("light_source { <0, 0, 0> color rgb <1, 1, 1> translate Location }"),
            std::string::npos)
      << scene;
}

TEST(PovBrace, UnknownConstructsAndMissingFilesFailWithFileAndLine) {
  struct Case {
    const char *name, *text, *message;
  };
  std::vector<Case> cases = {
      {"unknown object", "sphere { <0 0 0> 1 }\n\nblob { 1 }\n",
       "in.pov:4: unknown construct 'blob' in the scene"},
      {"unknown modifier", "sphere { <0 0 0> 1\n  wobble 3 }\n",
       "in.pov:3: unknown construct 'wobble' in an object"},
      {"unknown texture item", "sphere { <0 0 0> 1 texture { ior 1.5 } }\n",
       "in.pov:2: unknown construct 'ior' in a texture"},
      {"missing include", "\n#include \"nowhere.inc\"\n",
       "in.pov:3: include file not found \"nowhere.inc\""},
      {"unknown object name", "object { Nobody }\n", "Nobody"},
      {"cut short", "composite { object { sphere { <0 0 0> 1 }", "the file ends inside"},
      {"itself included", "#include \"in.pov\"\n", "includes nested too deeply"},
  };
  std::string deep;
  for (int i = 0; i < 5000; i++) deep += "composite { ";
  cases.push_back({"nested too deeply", deep.c_str(), "in.pov:2: blocks nested too deeply"});
  for (const Case &c : cases) {
    Lifted l = lift_text("brace-fail", c.text);
    EXPECT_EQ(l.run.status, 2) << c.name;
    EXPECT_NE(l.run.err.find(c.message), std::string::npos) << c.name << ": " << l.run.err;
    EXPECT_EQ(l.scene, "") << c.name << ": no scene is written";
  }
}

TEST(PovBrace, ObjectsExtentsFrameTheAutoCamera) {
  // The auto camera looks at the centre of the scene's box: spheres, a rotated box, the
  // intersection of a cylinder with planes, and a bound that narrows an open quadric.
  struct Case {
    const char *name, *text, *centre;
  } cases[] = {
      {"spheres", "sphere { <0 0 0> 1 }\nsphere { <10 2 0> 1 }\n", "<5, 1, 0>"},
      {"rotated box", "box { <0 0 0> <4 2 2> rotate <0 0 90> }\n", "<-1, 2, 1>"},
      {"cylinder between planes",
       "#declare C = object { intersection { quadric { <0 1 1> <0 0 0> <0 0 0> -1 }\n"
       "  plane { <1 0 0> 3 } plane { <1 0 0> 1 inverse } } }\nobject { C translate <0 5 0> }\n",
       "<2, 5, 0>"},
      {"bounded cone",
       "object { quadric { <1 1 -1> <0 0 0> <0 0 0> 0 } bounded_by { box { <-1 -1 0> <1 1 6> } } "
       "}\n",
       "<0, 0, 3>"},
      {"light not framed",
       "sphere { <0 0 0> 1 }\nlight_source { <100 100 100> color red 1 green 1 blue 1 }\n",
       "<0, 0, 0>"},
  };
  for (const Case &c : cases) {
    Lifted l = lift_text("brace-extent", c.text);
    ASSERT_EQ(l.run.status, 0) << c.name << l.run.err;
    EXPECT_NE(l.scene.find(std::string("look_at ") + c.centre), std::string::npos) << c.name << "\n"
                                                                                   << l.scene;
  }
}
