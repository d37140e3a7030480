// The run record's helpers and the finished scene around a body.
#include <gtest/gtest.h>

#include <string>

#include "lift.h"
#include "scene.h"
#include "supplied.h"
#include "testsupport.h"

namespace {

// The scene written for a run whose body is the given text.
std::string scene_of(Lift &l, const std::string &body) {
  l.body = tmpfile();
  lift_put(l, body);
  FILE *out = tmpfile();
  EXPECT_TRUE(write_scene(l, "in.raw", out));
  fclose(l.body);
  l.body = nullptr;
  rewind(out);
  std::string text;
  for (int c; (c = getc(out)) != EOF;) text.push_back(static_cast<char>(c));
  fclose(out);
  return text;
}

}  // namespace

TEST(LiftRecord, BoxesGrowByPointsSpheresAndBoxes) {
  Box b;
  EXPECT_TRUE(box_empty(b));
  box_add(b, {1, 2, 3});
  EXPECT_FALSE(box_empty(b));
  box_add_sphere(b, {0, 0, 0}, -0.5);  // a radius counts by its size
  Box other;
  box_add_box(b, other);  // an empty box adds nothing
  box_add(other, {-4, 9, 0});
  box_add_box(b, other);
  EXPECT_EQ(b.lo.x, -4);
  EXPECT_EQ(b.lo.y, -0.5);
  EXPECT_EQ(b.lo.z, -0.5);
  EXPECT_EQ(b.hi.x, 1);
  EXPECT_EQ(b.hi.y, 9);
  EXPECT_EQ(b.hi.z, 3);
}

TEST(LiftRecord, NumbersInTheirShortestFormWithoutMinusZero) {
  EXPECT_EQ(lift_number(0.1), "0.1");
  EXPECT_EQ(lift_number(-0.0), "0");
  EXPECT_EQ(lift_number(1e6), "1e+06");
  EXPECT_EQ(lift_number(1.0 / 3), "0.3333333333333333");
  EXPECT_EQ(lift_vector({-1.5, 0, 2e-7}), "<-1.5, 0, 2e-07>");
}

TEST(LiftRecord, NamesAreSuppliedOnceInOrderOfFirstUse) {
  Lift l;
  lift_declare(l, "Atexture");
  lift_use(l, "Atexture", NameKind::texture, "f", 1);  // the file's own: nothing supplied
  lift_use(l, "Red", NameKind::colour, "f", 2);
  lift_use(l, "Cylinder_X", NameKind::object, "f", 3);
  lift_use(l, "Hammered_Tin", NameKind::texture, "f", 4);
  lift_use(l, "Red", NameKind::colour, "f", 5);
  lift_use(l, "Brass", NameKind::texture, "f", 6);
  EXPECT_EQ(l.needed, (std::vector<std::string>{"Red", "Cylinder_X", "Hammered_Tin", "Brass"}));
  for (auto [name, kind] :
       {std::pair{"Mauve_Fog", NameKind::colour}, {"Torus_X", NameKind::object}}) {
    try {
      lift_use(l, name, kind, "scene.dat", 12);
      FAIL() << name;
    } catch (const LiftError &e) {
      EXPECT_EQ(e.file, "scene.dat");
      EXPECT_EQ(e.line, 12);
      EXPECT_EQ(
          e.what,
          std::string(kind == NameKind::colour ? "unknown colour " : "unknown object ") + name);
    }
  }
  // A texture name povlift does not know gets a placeholder to edit.
  EXPECT_EQ(supplied_declaration("Hammered_Tin", NameKind::texture)
                .rfind("// A texture the scene names", 0),
            0u);
  EXPECT_NE(supplied_declaration("Hammered_Tin", NameKind::texture)
                .find("#declare Hammered_Tin = texture {"),
            std::string::npos);
  EXPECT_EQ(supplied_declaration("Red", NameKind::colour), "#declare Red = color rgb <1, 0, 0>;\n");
  // One name cannot stand for a colour and a texture in one scene.
  try {
    lift_use(l, "Red", NameKind::texture, "scene.dat", 14);
    FAIL();
  } catch (const LiftError &e) {
    EXPECT_EQ(e.line, 14);
    EXPECT_EQ(e.what, "Red named as a texture and as a colour");
  }
}

TEST(LiftScene, HeaderPreludeBodyCameraAndLights) {
  Lift l;
  lift_use(l, "DefTexture", NameKind::texture, "in.raw", 1);
  lift_use(l, "White", NameKind::colour, "in.raw", 1);
  box_add_sphere(l.box, {0, 0, 0}, 1);
  std::string s = scene_of(l, "sphere { <0, 0, 0>, 1 texture { DefTexture } }\n");
  size_t header = s.find("#version 3.7;\r\nglobal_settings { assumed_gamma 1.0 }\r\n");
  size_t def = s.find("#declare DefTexture = texture {"), white = s.find("#declare White = color");
  size_t body = s.find("sphere { <0, 0, 0>, 1 texture { DefTexture } }\r\n");
  size_t camera = s.find("camera {"), light = s.find("light_source {");
  EXPECT_EQ(s.rfind("// in.raw, translated by povlift ", 0), 0u);
  EXPECT_TRUE(header < def && def < white && white < body && body < camera && camera < light) << s;
  // No light of the file's own: one at the auto camera.
  EXPECT_NE(s.find("light_source { (<0, 0, 0> + "), std::string::npos) << s;

  // The file's own camera and lights, unless the auto camera is asked for.
  Lift own;
  own.has_camera = true;
  own.camera = "camera { location <1, 2, 3> look_at <0, 0, 0> }\n";
  own.camera_location = {1, 2, 3};
  own.lights = "light_source { <9, 9, 9>, color rgb 1 }\n";
  own.light_count = 1;
  s = scene_of(own, "");
  EXPECT_NE(s.find("camera { location <1, 2, 3> look_at <0, 0, 0> }\r\n\r\nlight_source { <9, 9, "
                   "9>, color rgb 1 }\r\n"),
            std::string::npos)
      << s;
  own.opt.auto_camera = true;
  own.light_count = 0;
  s = scene_of(own, "");
  EXPECT_EQ(s.find("location <1, 2, 3>"), std::string::npos);
  EXPECT_NE(s.find("light_source { (<0, 0, 0> + "), std::string::npos) << s;
}

TEST(LiftScene, EverySuppliedDeclarationParsesInPovray) {
  // Colours and shapes in one scene, textures in another: some names are both a colour
  // and a texture.
  for (bool textures : {false, true}) {
    Lift l;
    for (const Supplied &s : supplied_table())
      if ((s.kind == NameKind::texture) == textures) lift_use(l, s.name, s.kind, "in", 1);
    if (textures) lift_use(l, "Unknown_Texture", NameKind::texture, "in", 1);
    box_add_sphere(l.box, {0, 0, 0}, 1);
    std::string dir = make_temp_dir("supplied");
    std::string body = textures ? "sphere { <0, 0, 0>, 1 texture { Brass } }\n"
                                : "sphere { <0, 0, 0>, 1 pigment { color Brass } }\n";
    write_file(dir + "/all.pov", scene_of(l, body));
    RunResult r = povray_render(dir + "/all.pov", dir + "/all.png", 32, 24);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(povray_complaints(r), "") << (textures ? "textures" : "colours and shapes");
  }
}
