// The 3D Studio ASCII reader: records, numbers, names, materials, RAW lines, and the
// records that lie outside a mesh.
#include <gtest/gtest.h>

#include "meshwain_test_util.h"

namespace {

// Each test runs the meshwain program on a small ASC scene, mostly built as a string, and checks
// its exit status, messages and output files. Whole scenes are compared with stored results.
// Single records go through records_text, which cuts their translation out of the data file, while
// mesh tests look at the include file, or at the RAW file when -r is given. Tables of cases feed
// the parameterized suites, and expected text is written with Unix line ends and passed through
// dos before it is compared. The runs share no state, so the tests may go in any order.
const std::string kIncludes =
    "#include \"colors.dat\"\n#include \"shapes.dat\"\n#include \"textures.dat\"\n\n";

std::string golden(const std::string &name) {
  return read_file(source_path("meshwain/tests/data/meshwain/" + name));
}

// The search resumes after the inserted text, so a replacement that contains the searched text,
// such as a line feed turned into a carriage return and line feed, is not replaced again. The
// searched text must not be empty, because find would then match at every position and the loop
// would not end.
std::string replace_all(std::string s, const std::string &from, const std::string &to) {
  for (size_t at = 0; (at = s.find(from, at)) != std::string::npos; at += to.size())
    s.replace(at, from.size(), to);
  return s;
}

// How often what occurs in s.
int count(const std::string &s, const std::string &what) {
  int n = 0;
  for (size_t at = 0; (at = s.find(what, at)) != std::string::npos; at += what.size()) ++n;
  return n;
}

TEST(MeshwainGolden, SceneMode) {
  // The same scene with DOS, Unix and old Macintosh line ends.
  std::string asc = golden("scene.asc");
  // The two variants are made from the carriage return and line feed pairs of the stored scene, so
  // that file must keep its DOS line ends. If it were stored with Unix ends, the replacements
  // would find nothing and all three inputs would be the same.
  for (const std::string &input :
       {asc, replace_all(asc, "\r\n", "\n"), replace_all(asc, "\r\n", "\r")}) {
    MwRun run = run_meshwain({{"scene.asc", input}}, {"scene"});
    ASSERT_EQ(run.result.status, 0) << run.result.out;
    // The whole output is compared, so the order matters as well: lights and the camera are
    // announced by name just like meshes, in one sequence.
    EXPECT_EQ(run.result.out,
              banner() + dos("Output to:   scene.dat\n\nPlease wait; Processing...\n"
                             "Working on: _Lamp01_\nWorking on: _Lamp02_\n"
                             "Working on: _Camera01_\nWorking on: _Tri01_\n"
                             "Working on: _Floor_\n"));
    EXPECT_EQ(run.file("scene.dat"), golden("scene.dat"));
    EXPECT_EQ(run.file("scene.inc"), golden("scene.inc"));
  }
}

TEST(MeshwainGolden, RawMode) {
  MwRun run = run_meshwain({{"scene.asc", golden("scene.asc")}}, {"scene", "-r"});
  ASSERT_EQ(run.result.status, 0) << run.result.out;
  EXPECT_EQ(run.file("scene.raw"), golden("scene.raw"));
  // RAW mode replaces the scene output instead of adding to it, so neither scene file may appear.
  EXPECT_FALSE(run.exists("scene.dat"));
  EXPECT_FALSE(run.exists("scene.inc"));
}

// The text the records of a scene without meshes write between the include lines and the
// composite of all objects.
std::string records_text(const std::string &asc) {
  // Only EXPECT can be used here, since the ASSERT macros return without a value and this function
  // returns a string. After a failed run the function therefore goes on and works with whatever
  // file it finds.
  MwRun run = run_meshwain({{"s.asc", asc}}, {"s"});
  EXPECT_EQ(run.result.status, 0) << run.result.out;
  std::string dat = run.file("s.dat");
  std::string head = dos(kIncludes);
  size_t end = dat.find(dos("composite   /* All Objects */\n"));
  // Both markers must be present before the text between them is cut out. The substitute text
  // equals no expected translation, so a malformed data file fails the caller's comparison too.
  if (dat.compare(0, head.size(), head) != 0 || end == std::string::npos) return "<bad file>";
  return dat.substr(head.size(), end - head.size());
}

// These lines stand between the direction and the look_at of each view point and do not depend on
// the lens or the target.
const std::string kAim = "   up <0 0 1>\n   sky  <0 0 1>\n   right <1.33 0 0>\n";

struct RecordCase {
  const char *what;
  std::string asc;
  std::string text;  // Unix line ends
};

// GoogleTest finds this overload through the namespace of its argument and prints the label when a
// case fails; without it the struct would be shown as raw bytes. It must stay in the same
// namespace as RecordCase.
void PrintTo(const RecordCase &c, std::ostream *os) { *os << '"' << c.what << '"'; }

class MeshwainRecords : public testing::TestWithParam<RecordCase> {};

TEST_P(MeshwainRecords, Text) { EXPECT_EQ(records_text(GetParam().asc), dos(GetParam().text)); }

// The direction length is the lens divided by 35, with two decimals: 35 mm gives 1.00, 70 mm gives
// 2.00, and the fallback of 16 mm gives 16 / 35 = 0.457, written as 0.46. Each record writes only
// its own part of a block. A Target record without a Camera record thus starts at the direction
// line and still closes the view point, and a second Target repeats that part with the lens kept
// from before.
INSTANTIATE_TEST_SUITE_P(
    Records, MeshwainRecords,
    testing::Values(
        RecordCase{"black background", "Background solid color: Red=0 Green=0 Blue=0\n", ""},
        RecordCase{"blue background", "Background solid color: Red=0 Green=0 Blue=0.5\n",
                   "/* Background colour */\nobject\n   sphere <0.0 0.0 0.0> 1e6 end_sphere\n"
                   "   texture\n      ambient 1.0 diffuse 0.0\n"
                   "      colour red 0.00 green 0.00 blue 0.50\n   end_texture\nend_object\n\n"},
        RecordCase{"first letter is case-sensitive",
                   "background solid color: Red=1 Green=1 Blue=1\n", ""},
        RecordCase{"keyword missing", "Background colour: Red=1 Green=1 Blue=1\n", ""},
        RecordCase{"light",
                   "Direct light\nPosition:  X: 1.5 Y: -2 Z: 1000\n"
                   "Light color:  Red=0.25 Green=1 Blue=0\n",
                   "object\n   sphere <0.0 0.0 0.0> 1.0 end_sphere\n"
                   "   translate <   1.500000   -2.000000 1000.000000>\n"
                   "   colour red 0.25 green 1.00 blue 0.00\n   texture\n       ambient 1.0\n"
                   "       diffuse 0.0\n       colour red 0.25 green 1.00 blue 0.00\n"
                   "   end_texture\n   light_source\nend_object\n\n"},
        RecordCase{"camera of 35 mm",
                   "Camera (35.0mm)\nPosition:  X: 0 Y: -10 Z: 2\nTarget:  X: 1 Y: 2 Z: 3\n",
                   "view_point\n   location <0.0 0.0 0.0>\n"
                   "   translate <   0.000000  -10.000000    2.000000>\n"
                   "   direction <0   1.00 0>\n" +
                       kAim +
                       "   look_at <   1.000000    2.000000    3.000000>\nend_view_point\n\n"},
        RecordCase{"camera lens of 0 becomes 16", "Camera (0mm)\nTarget:  X: 0 Y: 0 Z: 0\n",
                   "view_point\n   location <0.0 0.0 0.0>\n   direction <0   0.46 0>\n" + kAim +
                       "   look_at <   0.000000    0.000000    0.000000>\nend_view_point\n\n"},
        RecordCase{"unreadable lens becomes 16", "Camera (wide mm)\nTarget:  X: 0 Y: 0 Z: 0\n",
                   "view_point\n   location <0.0 0.0 0.0>\n   direction <0   0.46 0>\n" + kAim +
                       "   look_at <   0.000000    0.000000    0.000000>\nend_view_point\n\n"},
        RecordCase{"aim before any camera uses 16 mm", "Target:  X: 0 Y: 0 Z: -1\n",
                   "   direction <0   0.46 0>\n" + kAim +
                       "   look_at <   0.000000    0.000000   -1.000000>\nend_view_point\n\n"},
        RecordCase{"lens kept until the next camera",
                   "Camera (70mm)\nTarget: X: 0 Y: 0 Z: 0\nTarget: X: 0 Y: 0 Z: 0\n",
                   "view_point\n   location <0.0 0.0 0.0>\n   direction <0   2.00 0>\n" + kAim +
                       "   look_at <   0.000000    0.000000    0.000000>\nend_view_point\n\n"
                       "   direction <0   2.00 0>\n" +
                       kAim +
                       "   look_at <   0.000000    0.000000    0.000000>\nend_view_point\n\n"},
        RecordCase{"target wins over mesh header on one line",
                   "Tri-mesh Target: X: 0 Y: 0 Z: 0 Vertices: 3 Faces: 1\n",
                   "   direction <0   0.46 0>\n" + kAim +
                       "   look_at <   0.000000    0.000000    0.000000>\nend_view_point\n\n"},
        RecordCase{"ignored lines",
                   "Ambient light color: Red=1 Green=1 Blue=1\n"
                   "Vertex list:\nFace list:\n\nSpotlight to: X: 1\n",
                   ""}));

// The x value a position record reads from a number text.
struct NumberCase {
  std::string text;
  std::string x;  // as %11.6f writes it
};

void PrintTo(const NumberCase &c, std::ostream *os) { *os << '"' << c.text << '"'; }

class MeshwainNumbers : public testing::TestWithParam<NumberCase> {};

TEST_P(MeshwainNumbers, ReadAsDecimal) {
  // No blank is added before "Y:", so for "12abc" the reader sees "X:12abcY: 0". It has to stop at
  // the end of the number and still find the next coordinate behind the junk.
  std::string t = records_text("Position: X:" + GetParam().text + "Y: 0 Z: 0\n");
  EXPECT_EQ(t, dos("   translate <" + GetParam().x + "    0.000000    0.000000>\n"));
}

// The longest decimal beginning counts: "12abc" is 12, and an exponent without digits is dropped,
// so "3e" is 3 and "4e+x" is 4. Text with no digits gives 0, as do the words nan and inf, and
// "0x10" stops after its first 0. Values too large for a float, such as 1e39, become 0 instead of
// infinity, and -1e400 gives 0 without a minus sign. The last case shows rounding to six decimals.
INSTANTIATE_TEST_SUITE_P(
    Numbers, MeshwainNumbers,
    testing::Values(NumberCase{" 2.5 ", "   2.500000"}, NumberCase{"\t-3", "  -3.000000"},
                    NumberCase{"+7.", "   7.000000"}, NumberCase{".5", "   0.500000"},
                    NumberCase{"-.25e1", "  -2.500000"}, NumberCase{"1.5E2", " 150.000000"},
                    NumberCase{"12abc", "  12.000000"}, NumberCase{"3e", "   3.000000"},
                    NumberCase{"4e+x", "   4.000000"}, NumberCase{"abc", "   0.000000"},
                    NumberCase{"", "   0.000000"}, NumberCase{"-", "   0.000000"},
                    NumberCase{"nan", "   0.000000"}, NumberCase{"inf", "   0.000000"},
                    NumberCase{"-infinity", "   0.000000"}, NumberCase{"0x10", "   0.000000"},
                    NumberCase{"1e39", "   0.000000"}, NumberCase{"-1e400", "   0.000000"},
                    NumberCase{"1e-50", "   0.000000"}, NumberCase{"0.1234567", "   0.123457"}));

// Quotes and inner blanks become underscores, while outer blanks are dropped. A leading digit gets
// an underscore in front, and that underscore counts towards the limit of 63 characters: "9" and
// 80 times y become "_9" and 61 times y.
TEST(MeshwainNames, ObjectNamesBecomeIdentifiers) {
  struct {
    std::string record, name;
  } cases[] = {{"\"Box 01\"", "_Box_01_"},
               {"  3D thing  ", "_3D_thing"},
               {std::string(80, 'x'), std::string(63, 'x')},
               {"9" + std::string(80, 'y'), "_9" + std::string(61, 'y')}};
  for (const auto &c : cases) {
    // The mesh itself has an empty name, so the record put in front of it is the one that names
    // the object.
    std::string asc = "Named object: " + c.record + "\n" +
                      asc_mesh(AscMesh{"", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2, "M"}}});
    MwRun run = run_meshwain({{"s.asc", asc}}, {"s"});
    ASSERT_EQ(run.result.status, 0);
    // The cleaned name must be the same in the message and in the include file.
    EXPECT_NE(run.result.out.find(dos("Working on: " + c.name + "\n")), std::string::npos)
        << run.result.out;
    EXPECT_NE(run.file("s.inc").find("/* Object '" + c.name + "' */"), std::string::npos);
  }
}

TEST(MeshwainNames, MeshWithoutNameRecordIsUnnamed) {
  MwRun run = run_meshwain(
      {{"s.asc", asc_mesh(AscMesh{"", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2, "M"}}})}},
      {"s"});
  ASSERT_EQ(run.result.status, 0);
  EXPECT_NE(run.file("s.inc").find("/* Object 'unnamed' */"), std::string::npos);
}

// The third face uses RED GLASS again and must not cause a second declaration. Material names are
// cleaned like object names: 2TONE gets a leading underscore and the 70 letters are cut to 63.
TEST(MeshwainMaterials, DeclaredOnceInOrderOfFirstUse) {
  AscMesh mesh{"M",
               {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {0, 0, 1}},
               {{0, 1, 2, "\"RED GLASS\""},
                {1, 3, 2, "2TONE"},
                {0, 1, 4, "\"RED GLASS\""},
                {0, 2, 4, std::string(70, 'm')}}};
  MwRun run = run_meshwain({{"s.asc", asc_mesh(mesh)}}, {"s"});
  ASSERT_EQ(run.result.status, 0);
  std::string dat = run.file("s.dat");
  auto decl = [](const std::string &n) {
    return "#declare " + n + " = texture\n    DefTexture\n    color White\nend_texture\n\n";
  };
  std::string m63(63, 'm');
  // The three declarations and the composite line are searched for as one piece of text. This
  // proves their order, and also that no repeated or additional declaration stands between them.
  size_t at = dat.find(
      dos(decl("_RED_GLASS_") + decl("_2TONE") + decl(m63) + "composite   /* All Objects */\n"));
  EXPECT_NE(at, std::string::npos) << dat;
  std::string inc = run.file("s.inc");
  // The include file must refer to the materials by the cleaned and shortened names, or its
  // textures would not match the declarations.
  for (const std::string &name : {std::string("_RED_GLASS_"), std::string("_2TONE"), m63})
    EXPECT_NE(inc.find("texture " + name + " end_texture"), std::string::npos) << name;
}

TEST(MeshwainMaterials, DroppedFacesStillDeclareTheirMaterial) {
  // A face before the header, one with a corner outside the table, and one after the face
  // that completed the mesh: none adds a triangle, each lists its material.
  std::string asc =
      "Face 0: A:0 B:1 C:2 Mtl:EARLY\nNamed object: Obj\n"
      "Tri-mesh, Vertices: 3 Faces: 3\nVertex 0: X: 0 Y: 0 Z: 0\n"
      "Vertex 1: X: 1 Y: 0 Z: 0\nVertex 2: X: 0 Y: 1 Z: 0\n"
      "Face 0: A:0 B:1 C:3 Mtl:FAR\nFace 2: A:0 B:1 C:2 Mtl:LAST\n"
      "Face 1: A:0 B:2 C:1 Mtl:\"AFTER\"\n";
  MwRun run = run_meshwain({{"s.asc", asc}}, {"s"});
  ASSERT_EQ(run.result.status, 0) << run.result.out;
  std::string decls;
  for (const char *name : {"EARLY", "FAR", "LAST", "_AFTER_"})
    decls += std::string("#declare ") + name +
             " = texture\n    DefTexture\n    color White\nend_texture\n\n";
  // The declarations follow the order of the face records in the input, not the face numbers: face
  // 2 with LAST comes before face 1 with AFTER.
  EXPECT_NE(run.file("s.dat").find(dos(decls + "composite   /* All Objects */\n")),
            std::string::npos)
      << run.file("s.dat");
  std::string inc = run.file("s.inc");
  // The one triangle is that of face 2. With Faces: 3 the last face number is 2, so this record
  // completes the mesh and face 1 comes too late. FAR names corner 3, but the table holds only
  // vertices 0 to 2.
  EXPECT_EQ(count(inc, "triangle <"), 1) << inc;
  EXPECT_EQ(count(inc, "texture LAST end_texture"), 1) << inc;
}

// A scene whose faces use the given number of distinct materials.
std::string many_materials(int count) {
  AscMesh mesh{"M", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {}};
  for (int i = 0; i < count; ++i) mesh.faces.push_back({0, 1, 2, "MAT" + std::to_string(i)});
  return asc_mesh(mesh);
}

TEST(MeshwainMaterials, HundredMaterialsFitTheList) {
  MwRun run = run_meshwain({{"s.asc", many_materials(100)}}, {"s"});
  EXPECT_EQ(run.result.status, 0);
  // Numbering starts at 0, so MAT99 is the hundredth material, the last one that fits.
  EXPECT_NE(run.file("s.dat").find("#declare MAT99 = texture"), std::string::npos);
}

TEST(MeshwainMaterials, HundredAndFirstEndsTheRun) {
  MwRun run = run_meshwain({{"s.asc", many_materials(101)}}, {"s"});
  EXPECT_EQ(run.result.status, 1);
  std::string tail = dos("\nToo many materials\n");
  // The size is checked first because the subtraction below is unsigned: output shorter than the
  // tail would wrap to a huge position and make substr throw. Comparing only the end requires the
  // message to be the last thing written and leaves the earlier output open.
  ASSERT_GE(run.result.out.size(), tail.size());
  EXPECT_EQ(run.result.out.substr(run.result.out.size() - tail.size()), tail);
}

// 150 materials would end a scene run, which stops at the 101st, but must not matter here.
TEST(MeshwainMaterials, RawModeKeepsNoList) {
  MwRun run = run_meshwain({{"s.asc", many_materials(150)}}, {"s", "-r"});
  EXPECT_EQ(run.result.status, 0);
}

// The RAW line of a face with corners 0, 1 and 2 of kVerts3: six decimals, one blank between
// coordinates and three between corners.
const std::string kRawTri =
    "0.000000 0.000000 0.000000   1.000000 0.000000 0.000000   "
    "0.000000 1.000000 0.000000\n";

// RAW translations of meshes whose records lie partly outside their table.
struct RawCase {
  const char *what;
  std::string asc;
  std::string raw;  // Unix line ends
};

void PrintTo(const RawCase &c, std::ostream *os) { *os << '"' << c.what << '"'; }

class MeshwainRaw : public testing::TestWithParam<RawCase> {};

TEST_P(MeshwainRaw, Lines) {
  MwRun run = run_meshwain({{"s.asc", GetParam().asc}}, {"s", "-r"});
  ASSERT_EQ(run.result.status, 0) << run.result.out;
  // The whole file is compared, so a face that should have been dropped or a name line that should
  // not be there fails the case.
  EXPECT_EQ(run.file("s.raw"), dos(GetParam().raw));
}

// One face means that face number 0 is the last one, and three vertices mean that corners 0 to 2
// are valid. The cases below depend on both counts.
const std::string kHeader3 = "Tri-mesh, Vertices: 3 Faces: 1\n";
const std::string kVerts3 =
    "Vertex 0: X: 0 Y: 0 Z: 0\nVertex 1: X: 1 Y: 0 Z: 0\nVertex 2: X: 0 Y: 1 Z: 0\n";

// A corner must lie in the table of the latest header, so after a header with 2 vertices corner 2
// is dropped. The corner 99999999999 does not fit in 32 bits and must not wrap round to a valid
// index. Unlike scene mode, RAW mode still writes a face that comes after the last one, and it
// keeps a triangle with two equal corners, as the case with missing vertices shows. A name line
// appears only where a name record was given.
INSTANTIATE_TEST_SUITE_P(
    Raw, MeshwainRaw,
    testing::Values(
        RawCase{"names before faces, nothing else",
                "Background solid color: Red=1 Green=1 Blue=1\nCamera (35mm)\n"
                "Position: X: 1 Y: 2 Z: 3\nTarget: X: 0 Y: 0 Z: 0\nDirect light\n"
                "Light color: Red=1 Green=1 Blue=1\nNamed object: A\n" +
                    kHeader3 + kVerts3 + "Face 0: A:0 B:1 C:2 Mtl:M\n",
                "; A\n" + kRawTri},
        RawCase{"edge flags between the last corner and the material",
                kHeader3 + kVerts3 + "Face 0:    A:0 B:1 C:2 AB:1 BC:0 CA:1 Mtl:\"M\"\n", kRawTri},
        RawCase{"vertex records outside the table are ignored",
                kHeader3 + kVerts3 + "Vertex 3: X: 9 Y: 9 Z: 9\nVertex -1: X: 9 Y: 9 Z: 9\n" +
                    "Face 0: A:0 B:1 C:2 Mtl:M\n",
                kRawTri},
        RawCase{"faces with corners outside the table are dropped",
                kHeader3 + kVerts3 +
                    "Face 0: A:0 B:1 C:3 Mtl:M\nFace 0: A:-1 B:1 C:2 Mtl:M\n"
                    "Face 0: A:0 B:99999999999 C:2 Mtl:M\nFace 0: A:0 B:1 C:2 Mtl:M\n",
                kRawTri},
        RawCase{"records before any mesh header are ignored",
                "Vertex 0: X: 5 Y: 5 Z: 5\nFace 0: A:0 B:0 C:0 Mtl:M\n" + kHeader3 + kVerts3 +
                    "Face 0: A:0 B:1 C:2 Mtl:M\n",
                kRawTri},
        RawCase{"vertices no record gave are the origin",
                kHeader3 + "Vertex 1: X: 1 Y: 0 Z: 0\nFace 0: A:0 B:1 C:2 Mtl:M\n",
                "0.000000 0.000000 0.000000   1.000000 0.000000 0.000000   "
                "0.000000 0.000000 0.000000\n"},
        RawCase{"a later record replaces a vertex",
                kHeader3 + "Vertex 0: X: 7 Y: 7 Z: 7\n" + kVerts3 + "Face 0: A:0 B:1 C:2 Mtl:M\n",
                kRawTri},
        RawCase{"the table stays after the last face",
                kHeader3 + kVerts3 + "Face 0: A:0 B:1 C:2 Mtl:M\nFace 1: A:0 B:1 C:2 Mtl:M\n",
                kRawTri + kRawTri},
        RawCase{"a new header replaces the table",
                kHeader3 + kVerts3 + "Tri-mesh, Vertices: 2 Faces: 1\nFace 0: A:0 B:1 C:2 Mtl:M\n",
                ""},
        RawCase{"a mesh of no vertices takes no face",
                "Tri-mesh, Vertices: -5 Faces: 1\nVertex 0: X: 1 Y: 1 Z: 1\n"
                "Face 0: A:0 B:0 C:0 Mtl:M\n",
                ""}));

// Scene mode: which faces reach the object that a mesh writes.
struct MeshCase {
  const char *what;
  std::string asc;
  int triangles;  // triangle lines in the include file; -1 when no object is written
};

void PrintTo(const MeshCase &c, std::ostream *os) { *os << '"' << c.what << '"'; }

class MeshwainMeshes : public testing::TestWithParam<MeshCase> {};

TEST_P(MeshwainMeshes, Triangles) {
  // The name record is put in front of each case so that the object can be recognised in the
  // include file.
  MwRun run = run_meshwain({{"s.asc", "Named object: Obj\n" + GetParam().asc}}, {"s"});
  ASSERT_EQ(run.result.status, 0) << run.result.out;
  std::string inc = run.file("s.inc");
  if (GetParam().triangles < 0) {
    // A mesh that never completes leaves the include file empty, which is different from an object
    // with no triangles; hence -1 and not 0 in the table.
    EXPECT_EQ(inc, "");
  } else {
    EXPECT_EQ(count(inc, "/* Object 'Obj' */"), 1);
    EXPECT_EQ(count(inc, "triangle <"), GetParam().triangles) << inc;
  }
}

// With three faces, the record numbered 2 completes the mesh, whatever has or has not come before
// it.
const std::string kHeader4 = "Tri-mesh, Vertices: 4 Faces: 3\n";
// Must stay below kVerts3: these strings are built at start-up in the order of their definitions,
// and this one copies the other.
const std::string kVerts4 = kVerts3 + "Vertex 3: X: 1 Y: 1 Z: 0\n";

// Completion depends on the number of the face record, not on how many faces were kept. In "last
// face early" the records come as 0, 2, 1, so two triangles are written and face 1 is left out. A
// face 2 with corner 4, outside 0 to 3, adds nothing but still completes the mesh. Face -1 is the
// number a face count of 0 would make the last, so a face before any header must not count as
// completing one.
INSTANTIATE_TEST_SUITE_P(
    Meshes, MeshwainMeshes,
    testing::Values(MeshCase{"all faces",
                             kHeader4 + kVerts4 +
                                 "Face 0: A:0 B:1 C:2 Mtl:M\n"
                                 "Face 1: A:1 B:3 C:2 Mtl:M\nFace 2: A:0 B:1 C:3 Mtl:M\n",
                             3},
                    MeshCase{"last face never comes",
                             kHeader4 + kVerts4 +
                                 "Face 0: A:0 B:1 C:2 Mtl:M\n"
                                 "Face 1: A:1 B:3 C:2 Mtl:M\n",
                             -1},
                    MeshCase{"last face early: written without the faces after it",
                             kHeader4 + kVerts4 +
                                 "Face 0: A:0 B:1 C:2 Mtl:M\nFace 2: A:1 B:3 C:2 Mtl:M\n"
                                 "Face 1: A:0 B:1 C:3 Mtl:M\n",
                             2},
                    MeshCase{"dropped last face still completes the mesh",
                             kHeader4 + kVerts4 +
                                 "Face 0: A:0 B:1 C:2 Mtl:M\nFace 1: A:1 B:3 C:2 Mtl:M\n"
                                 "Face 2: A:0 B:1 C:4 Mtl:M\n",
                             2},
                    MeshCase{"degenerate faces are dropped",
                             kHeader4 + kVerts4 +
                                 "Face 0: A:0 B:1 C:2 Mtl:M\nFace 1: A:1 B:1 C:2 Mtl:M\n"
                                 "Face 2: A:0 B:3 C:0 Mtl:M\n",
                             1},
                    MeshCase{"face before the header does not complete",
                             "Face -1: A:0 B:0 C:0 Mtl:M\n" + kHeader4 + kVerts4 +
                                 "Face 0: A:0 B:1 C:2 Mtl:M\n",
                             -1}));

TEST(MeshwainMeshes, IncompleteMeshJoinsTheNextObject) {
  // The optimizer keeps collecting until an object is written, so the faces of a mesh
  // that never completes are written with the next mesh that does.
  std::string asc = "Named object: First\n" + kHeader4 + kVerts4 +
                    "Face 0: A:0 B:1 C:2 Mtl:M\nFace 1: A:1 B:3 C:2 Mtl:M\n"
                    "Named object: Second\nTri-mesh, Vertices: 3 Faces: 1\n"
                    "Vertex 0: X: 5 Y: 5 Z: 5\nVertex 1: X: 6 Y: 5 Z: 5\nVertex 2: X: 5 Y: 6 Z: 5\n"
                    "Face 0: A:0 B:1 C:2 Mtl:N\n";
  MwRun run = run_meshwain({{"s.asc", asc}}, {"s"});
  ASSERT_EQ(run.result.status, 0);
  std::string inc = run.file("s.inc");
  // Only the mesh that completes writes an object, so the name First does not appear in any object
  // line.
  EXPECT_EQ(count(inc, "/* Object '"), 1);
  EXPECT_EQ(count(inc, "/* Object 'Second' */"), 1);
  // Two faces are left over from the first mesh, whose face 2 never came, and one belongs to the
  // second: 2 + 1 = 3.
  EXPECT_EQ(count(inc, "triangle <"), 3);
  // The leftover faces must keep the coordinates of their own table. Face 0 of the first mesh also
  // uses corner 0, so if it were looked up in the second table this point would appear more than
  // once.
  EXPECT_EQ(count(inc, "<5.0000 5.0000 5.0000>"), 1);
}

}  // namespace
