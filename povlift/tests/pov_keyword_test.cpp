// The keyword and end-keyword form of meshwain's data and include files and of wavelace's
// PoV data file, as povlift translates it for POV-Ray 3.7.
#include <gtest/gtest.h>

#include <regex>

#include "picture.h"
#include "suite_files.h"

namespace {

// Expected texts in these tests are written with a bare line feed, so carriage returns are dropped
// before searching.
std::string unix_text(const std::string &s) {
  std::string out;
  for (char c : s)
    if (c != '\r') out += c;
  return out;
}

// The search moves on by one character, and matches inside longer words count too: "composite" is
// also found in "end_composite", and "triangle <" in "smooth_triangle <".
size_t count(const std::string &s, const std::string &what) {
  size_t n = 0;
  for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1)) n++;
  return n;
}

// Runs meshwain on the still life with the given arguments in a new folder, then povlift on
// the data file; the translated scene.
std::string lifted_still(const std::string &tag, const std::vector<std::string> &meshwain_args,
                         const std::vector<std::string> &povlift_args,
                         std::string *dir_out = nullptr) {
  std::string dir = make_temp_dir(tag);
  meshwain_run(dir, "still", still_asc, meshwain_args);
  std::vector<std::string> args = {"-o", "out.pov"};
  args.insert(args.end(), povlift_args.begin(), povlift_args.end());
  // meshwain must have run first: the data file takes its name from the "still" given above, and
  // its include file has to lie in the same folder for povlift to find it.
  RunResult r = povlift(dir + "/still.dat", args);
  EXPECT_EQ(r.status, 0) << r.err;
  if (dir_out) *dir_out = dir;
  return unix_text(read_file(dir + "/out.pov"));
}

// Translates a hand-written keyword file.
RunResult lift_text(const std::string &text, std::string &scene,
                    const std::vector<std::string> &args = {}) {
  // A new folder for each call means out.pov exists only if this very run wrote it.
  std::string dir = make_temp_dir("keyword-text");
  write_file(dir + "/in.dat", text);
  std::vector<std::string> all = {"-o", "out.pov"};
  all.insert(all.end(), args.begin(), args.end());
  RunResult r = povlift(dir + "/in.dat", all);
  // Opening the file first tells a missing scene from a written one. The caller's string is
  // emptied beforehand, so "" stands for no scene and never for text left from an earlier case.
  FILE *f = fopen((dir + "/out.pov").c_str(), "rb");
  scene = "";
  if (f) {
    fclose(f);
    scene = unix_text(read_file(dir + "/out.pov"));
  }
  return r;
}

}  // namespace

TEST(PovKeyword, MeshwainSceneKeepsItsCameraLightsAndBackground) {
  std::string scene = lifted_still("keyword-still", {}, {});
  // The include file is inlined; the three old include files are not asked for.
  EXPECT_EQ(scene.find("#include"), std::string::npos) << scene;
  // Every block of the keyword form closes with a word starting "end_", so one left anywhere shows
  // a block that was copied and not translated.
  EXPECT_EQ(scene.find("end_"), std::string::npos) << scene;
  // The camera's translate moves its location before it is aimed, as the old tracer did.
  EXPECT_NE(
      scene.find(
          "camera {\n  location <8, -10, 6>\n  direction <0, 1.43, 0>\n  up <0, 0, 1>\n"
          "  sky <0, 0, 1>\n  right <1.33, 0, 0>\n  look_at <0.000000, 0.000000, 1.500000>\n}"),
      std::string::npos)
      << scene;
  // Both light spheres become lights that look like them.
  EXPECT_EQ(count(scene, "light_source {"), 2u) << scene;
  // The light sits at the origin inside its sphere, and both translates follow in the order of the
  // file. Ambient 1 with diffuse 0 gives the sphere its full colour however it is lit.
  EXPECT_NE(
      scene.find("light_source { <0, 0, 0> color rgb <1.00, 0.95, 0.90>\n  looks_like { sphere { "
                 "<0, 0, 0>, 1.0 "
                 "texture { pigment { color rgb <1.00, 0.95, 0.90> } finish { ambient 1.0 diffuse "
                 "0.0 } } } }\n"
                 "  translate <0.0, 0.0, 0.0> translate <10.000000, -5.000000, 15.000000>\n}"),
      std::string::npos)
      << scene;
  // The background is a huge shell around the scene, coloured the same way by ambient light alone,
  // so the lights do not shade it.
  EXPECT_NE(
      scene.find("sphere { <0.0, 0.0, 0.0>, 1e6 texture { pigment { color rgb <0.20, 0.30, 0.50> } "
                 "finish { ambient 1.0 diffuse 0.0 } } }"),
      std::string::npos)
      << scene;
  // The materials stay editable declarations on meshwain's default texture.
  EXPECT_NE(scene.find("#declare DefTexture = texture { finish { ambient 0.2 diffuse 0.6 phong 1.0 "
                       "phong_size 70.0 } }"),
            std::string::npos);
  // The material keeps its own name and builds on DefTexture, so a change to that one declaration
  // reaches all materials. White has to be declared as well, since colors.dat is no longer
  // included.
  EXPECT_NE(scene.find("#declare _BRASS_ = texture { DefTexture pigment { color White } }"),
            std::string::npos);
  EXPECT_NE(scene.find("#declare White = "), std::string::npos) << "supplied for colors.dat";
  // The ellipsoid bound is the unit sphere, scaled; the bounded groups are clipped by it.
  EXPECT_NE(scene.find("#declare Ellipsoid = sphere { <0, 0, 0>, 1 scale <1, 1, 1> }"),
            std::string::npos);
  // One bound for the pyramid and one for the slab. Clipping by bounded_by reuses the same shape,
  // so the two counts must stay equal.
  EXPECT_EQ(count(scene, "bounded_by { object { Ellipsoid scale"), 2u) << scene;
  EXPECT_EQ(count(scene, "clipped_by { bounded_by }"), 2u) << scene;
}

TEST(PovKeyword, BoundsFollowMeshwainsBoundModes) {
  // A box is an intersection of six planes, so two meshes give 12. The run with -u and -s60 is
  // expected to leave the same 12 planes, and only the default run uses ellipsoids.
  struct Case {
    const char *name;
    std::vector<std::string> args;
    size_t planes, ellipsoids;
  } cases[] = {
      {"ellipsoids", {}, 0, 2},
      {"boxes", {"-b"}, 12, 0},
      {"unbounded, smooth", {"-u", "-s60"}, 12, 0},
  };
  for (const Case &c : cases) {
    std::string scene = lifted_still("keyword-bounds", c.args, {});
    EXPECT_EQ(count(scene, "plane { <"), c.planes) << c.name << "\n" << scene;
    EXPECT_EQ(count(scene, "object { Ellipsoid scale"), c.ellipsoids) << c.name;
    // Bounds must not change the geometry: all three modes give 18 triangles. The text also
    // matches "smooth_triangle {", so the count holds for the -s60 case as well.
    EXPECT_EQ(count(scene, "triangle {"), 18u) << c.name;
    if (c.planes) {
      EXPECT_NE(scene.find("bounded_by { intersection {"), std::string::npos) << c.name << scene;
    }
  }
}

TEST(PovKeyword, TheAutoCameraFramesTheMeshesOnly) {
  // The meshes span x -3..3, y -2..2, z 0.5..3: neither the background shell of radius 1e6
  // nor the light spheres move the point the camera looks at.
  std::string scene = lifted_still("keyword-auto", {}, {"--camera", "auto"});
  // The centre of the meshes' box: (-3 + 3) / 2 = 0 in x, 0 in y, and (0.5 + 3) / 2 = 1.75 in z.
  // Taking in the shell or a light sphere would shift it.
  EXPECT_NE(scene.find("look_at <0, 0, 1.75>"), std::string::npos) << scene;
  EXPECT_EQ(scene.find("location <8, -10, 6>"), std::string::npos) << scene;
  EXPECT_EQ(count(scene, "light_source {"), 2u) << "the file's lights stay";
}

TEST(PovKeyword, FastGathersEachObjectIntoOneMesh) {
  std::string dir = make_temp_dir("keyword-fast");
  // Two tori of 12 x 6 quads are 144 quads, or 288 triangles when each quad is halved.
  meshwain_run(dir, "tori", tori_asc(12, 6, 2), {"-s60"});
  std::string faithful = unix_text(read_file(dir + "/tori.inc"));
  // The number to match is taken from meshwain's own include file, before povlift has touched it,
  // and covers flat and smooth triangles alike.
  size_t triangles = count(faithful, "triangle <");
  // These two guards give the later checks their meaning: without many triangles and nested groups
  // in the input, a --fast that dropped or kept something wrongly could go unseen.
  ASSERT_GT(triangles, 200u);
  ASSERT_GT(count(faithful, "composite"), 4u) << "nested groups to drop";
  RunResult r = povlift(dir + "/tori.dat", {"-o", "fast.pov", "--fast"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::string scene = unix_text(read_file(dir + "/fast.pov"));
  EXPECT_EQ(count(scene, "mesh2 {"), 2u) << "one for each torus";
  EXPECT_EQ(scene.find("bounded_by"), std::string::npos);
  EXPECT_EQ(scene.find("triangle"), std::string::npos);
  // Every triangle is one face; two materials through the texture list; smooth normals.
  size_t faces = 0;
  // Each face_indices block starts with its number of faces. The pattern captures that number and
  // the loop adds it up over the meshes, so the sum shows that no triangle was lost or doubled.
  std::regex face_count("face_indices \\{ (\\d+),");
  for (std::sregex_iterator it(scene.begin(), scene.end(), face_count), end; it != end; ++it)
    faces += std::stoul((*it)[1]);
  EXPECT_EQ(faces, triangles);
  EXPECT_EQ(count(scene, "texture_list { 2,"), 2u);
  EXPECT_EQ(count(scene, "normal_indices {"), 2u);
  // Lights, camera and background are those of the faithful translation.
  RunResult p = povlift(dir + "/tori.dat", {"-o", "plain.pov"});
  ASSERT_EQ(p.status, 0) << p.err;
  std::string plain = unix_text(read_file(dir + "/plain.pov"));
  // Everything from the camera to the end of the file must be equal, which relies on both
  // translations writing the camera after the meshes. A new item placed behind the camera in one
  // mode only would fail here.
  EXPECT_EQ(scene.substr(scene.find("\ncamera {")), plain.substr(plain.find("\ncamera {")));
  EXPECT_NE(scene.find("1e6"), std::string::npos);
}

TEST(PovKeyword, FastKeepsFlatTrianglesBesideSmoothOnes) {
  // A mesh2 with normals needs them for every face: a flat triangle gets its face normal.
  std::string scene;
  // Three triangles: a smooth one with corners and normals in turn, a flat one sharing the corner
  // <0 0 0>, and a flat one in a union, lying apart but with the first one's texture.
  RunResult r = lift_text(
      "composite\n"
      " object smooth_triangle <0 0 0> <0 0 1> <1 0 0> <0 0 1> <0 1 0> <0.1 0 1> end_triangle"
      " texture A end_texture end_object\n"
      " object triangle <0 0 0> <2 0 0> <0 0 2> end_triangle texture B end_texture end_object\n"
      " object union triangle <5 5 5> <6 5 5> <5 6 5> end_triangle end_union texture A end_texture "
      "end_object\n"
      "end_composite\n",
      scene, {"--fast"});
  ASSERT_EQ(r.status, 0) << r.err;
  // Equal corners are stored once: 3 from the first triangle, 2 new ones from the second, which
  // reuses corner 0, and 3 from the third make 8.
  EXPECT_NE(scene.find("vertex_vectors { 8,"), std::string::npos) << scene;
  // The flat faces' normals: one new, one the same as a smooth corner's.
  EXPECT_NE(scene.find("normal_vectors { 3,\n  <0, 0, 1>,\n  <0.1, 0, 1>,\n  <0, -1, 0>\n }"),
            std::string::npos)
      << scene;
  // The number after each face is its place in the texture list. A came first and is 0, B is 1,
  // and the third face goes back to 0 without adding A again.
  EXPECT_NE(scene.find("face_indices { 3,\n  <0, 1, 2>, 0,\n  <0, 3, 4>, 1,\n  <5, 6, 7>, 0\n }"),
            std::string::npos)
      << scene;
  // The second face's edges <2, 0, 0> and <0, 0, 2> have the cross product <0, -4, 0>, which
  // becomes <0, -1, 0>, normal 2, at all its corners. The third face's normal is <0, 0, 1>,
  // already stored as 0.
  EXPECT_NE(scene.find("normal_indices { 3,\n  <0, 0, 1>,\n  <2, 2, 2>,\n  <0, 0, 0>\n }"),
            std::string::npos)
      << scene;
  EXPECT_NE(scene.find("texture_list { 2,\n  texture { A },\n  texture { B }\n }"),
            std::string::npos)
      << scene;
}

TEST(PovKeyword, WavelaceDataFile) {
  std::string dir = make_temp_dir("keyword-wave");
  std::string dat = wavelace_files(dir, {"Red", "Green", "Blue"}) + "/WAVE.DAT";
  RunResult r = povlift(dat, {"-o", "wave.pov"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::string scene = unix_text(read_file(dir + "/wave.pov"));
  EXPECT_EQ(scene.find("Wavelace figure"), std::string::npos) << "brace comments dropped";
  EXPECT_NE(scene.find("#declare Color0 = color Red;"), std::string::npos);
  EXPECT_NE(scene.find("#declare Red = "), std::string::npos) << "supplied for colors.dat";
  EXPECT_NE(scene.find("#declare Sph_Radius = 8;"), std::string::npos);
  // The search text starts at the end of the centre vector, so the declaration of Sph_Radius is
  // not counted. The figure has 500 spheres, each coloured through a ColorN name, which keeps the
  // colours editable in one place.
  EXPECT_EQ(count(scene, ">, Sph_Radius texture { Atexture pigment { color Color"), 500u);
  EXPECT_NE(
      scene.find("camera {\n  location <0.0, 0.0, -350.0>\n  direction <0.0, 0.0, 1.0>\n"
                 "  up <0.0, 1.0, 0.0>\n  right <1.33333, 0.0, 0.0>\n  look_at <0.0, 0.0, 0.0>\n}"),
      std::string::npos)
      << scene;
  EXPECT_EQ(count(scene, "light_source {"), 1u);
  // The translate inside the light's sphere comes before the one that places it; both are kept
  // even though the first moves nothing.
  EXPECT_NE(scene.find("translate <0.0, 0.0, 0.0> translate <100.0, 100.0, -500.0>"),
            std::string::npos);
}

TEST(PovKeyword, GroupsAndFailures) {
  struct Case {
    const char *name, *text;
    int status;
    const char *expected;  // in the scene, or in the message when the status is 2
  };
  // The declared quadric is 4x² + y² + z² = 4, with half-axes 1, 2 and 2, hence the scale <1, 2,
  // 2>. The open quadric has no z² term, so it runs on without end and no scaled sphere can
  // replace it. Groups of none vanish and groups of one become a plain object.
  std::vector<Case> cases = {
      {"empty composite",
       "composite end_composite\nobject sphere <0 0 0> 1 end_sphere end_object\n", 0,
       "\nsphere { <0, 0, 0>, 1 }\n"},
      {"union of one triangle",
       "object union triangle <0 0 0> <1 0 0> <0 1 0> end_triangle end_union end_object\n", 0,
       "object{\ntriangle { <0, 0, 0>, <1, 0, 0>, <0, 1, 0> } }"},
      {"declared ellipsoid",
       "declare E = quadric <4 1 1> <0 0 0> <0 0 0> -4 end_quadric\n"
       "object quadric E translate <1 0 0> end_quadric end_object\n",
       0, "#declare E = sphere { <0, 0, 0>, 1 scale <1, 2, 2> }"},
      {"open quadric kept", "object quadric <1 1 0> <0 0 0> <0 0 0> -1 end_quadric end_object\n", 0,
       "quadric { <1, 1, 0>, <0, 0, 0>, <0, 0, 0>, -1 }"},
      {"unknown construct", "object sphere <0 0 0> 1 end_sphere\n  sparkle end_object\n", 2,
       "in.dat:2: unknown construct 'sparkle' in an object"},
      {"unknown statement", "declare N = 1 { comment }\nblob 3\n", 2,
       "in.dat:2: unknown construct 'blob' in the scene"},
      {"missing include", "composite\n  #include \"gone.inc\"\nend_composite\n", 2,
       "in.dat:2: include file not found \"gone.inc\""},
      {"light on a triangle",
       "object triangle <0 0 0> <1 0 0> <0 1 0> end_triangle light_source end_object\n", 2,
       "light_source on a shape other than a sphere"},
      {"brace comment open", "object sphere <0 0 0> 1 end_sphere end_object\n{ never closed\n", 2,
       "comment"},
  };
  // The case added below holds only a pointer into this string, so the string must outlive the
  // loop over the cases and must not change once its pointer is taken.
  std::string deep = "declare N = 1\n";
  for (int i = 0; i < 5000; i++) deep += "composite\n";
  cases.push_back({"nested too deeply", deep.c_str(), 2, "blocks nested too deeply"});
  for (const Case &c : cases) {
    std::string scene;
    RunResult r = lift_text(c.text, scene);
    EXPECT_EQ(r.status, c.status) << c.name << r.err;
    if (c.status == 0) {
      EXPECT_NE(scene.find(c.expected), std::string::npos) << c.name << "\n" << scene;
    } else {
      EXPECT_NE(r.err.find(c.expected), std::string::npos) << c.name << ": " << r.err;
      // A failed run must leave no scene behind, not even a part of one.
      EXPECT_EQ(scene, "") << c.name;
    }
  }
}

TEST(PovKeyword, EveryKindOfLineEndReadsAlike) {
  // The suite's files end their lines with CR LF; edited elsewhere they may end with LF or
  // CR alone. A fault shows the same line for each kind.
  std::string made = make_temp_dir("keyword-ends");
  meshwain_run(made, "still", still_asc, {});
  std::string wave = read_file(wavelace_files(made, {"Red", "Green", "Blue"}) + "/WAVE.DAT");
  std::string dat = read_file(made + "/still.dat"), inc = read_file(made + "/still.inc");
  // Drops the CR of each CR LF pair and then writes the wanted end for each LF, so "a\r\nb" with
  // CR alone becomes "a\rb". A CR without an LF after it is copied as ordinary text.
  auto with_ends = [](const std::string &text, const std::string &end) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
      if (text[i] == '\n')
        out += end;
      else
        out += text[i];
    }
    return out;
  };
  std::string first_scene, first_wave, first_error;
  // CR LF comes first because it is the suite's own form; its results are what the other two kinds
  // are held against.
  for (const std::string end : {"\r\n", "\n", "\r"}) {
    SCOPED_TRACE(end == "\r" ? "CR" : end == "\n" ? "LF" : "CR LF");
    std::string dir = make_temp_dir("keyword-ends");
    write_file(dir + "/still.dat", with_ends(dat, end));
    write_file(dir + "/still.inc", with_ends(inc, end));
    write_file(dir + "/WAVE.DAT", with_ends(wave, end));
    write_file(dir + "/bad.dat",
               with_ends("declare N = 1\n{ a comment\n  of two lines }\nobject sphere <0 0 0> N\n"
                         "end_sphere wobble end_object\n",
                         end));
    ASSERT_EQ(povlift(dir + "/still.dat", {"-o", "still.pov"}).status, 0);
    ASSERT_EQ(povlift(dir + "/WAVE.DAT", {"-o", "wave.pov"}).status, 0);
    RunResult bad = povlift(dir + "/bad.dat", {"-o", "bad.pov"});
    // The scenes are read without unix_text, so the line ends povlift writes must also be
    // independent of those it read.
    std::string scene = read_file(dir + "/still.pov"), figure = read_file(dir + "/wave.pov");
    // An empty first_scene marks the first round. It only stores its results and checks the
    // message in full; the later rounds compare.
    if (first_scene.empty()) {
      first_scene = scene;
      first_wave = figure;
      first_error = bad.err;
      EXPECT_NE(bad.err.find("bad.dat:5: unknown construct 'wobble'"), std::string::npos)
          << bad.err;
      continue;
    }
    EXPECT_EQ(scene, first_scene);
    EXPECT_EQ(figure, first_wave);
    // The rounds use different folders, so this holds only while the message gives the file
    // without its temporary path.
    EXPECT_EQ(bad.err, first_error);
  }
}
