// The scene writer: exact data and include files, statistics, the header rules, colour
// declarations, leaves, smooth triangles and bounds.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>

#include "bindrel_test_util.h"

namespace {

std::string golden(const std::string &name) {
  return read_file(source_path("meshwain/tests/data/bindrel/" + name));
}

// The search goes on one character after each hit, so overlapping occurrences count too.
size_t count(const std::string &text, const std::string &what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// Three unit squares along x; the first red, the second blue, the third half red and
// half of the texture Gold.
const std::vector<std::string> squares = {
    "fname scene.dat -",
    "quiet 0",
    "color 1 0 0",
    "tri 0 0 0 1 0 0 1 1 0",
    "tri 0 0 0 1 1 0 0 1 0",
    "color 0 0 1",
    "tri 10 0 0 11 0 0 11 1 0",
    "tri 10 0 0 11 1 0 10 1 0",
    "color 1 0 0",
    "tri 20 0 0 21 0 0 21 1 0",
    "texture Gold",
    "tri 20 0 0 21 1 0 20 1 0",
    "write Squares 3",
    "finish",
};

// The bound mode changes only the include file and the messages; the data file is the same in all
// three. Twelve vertices are four a square: the corners on each diagonal are welded, also in the
// third square, whose halves have different materials.
TEST(BindrelWrite, SquaresInEachBoundMode) {
  struct Case {
    const char *bound, *inc, *stats;
  } cases[] = {
      {"bound 0", "squares_ellipsoid.inc",
       "Building indexes\n"
       "Adding bounds (1)\rAdding bounds (3)\rAdding bounds (4)\r\n"
       "Writing files scene.dat and scene.inc\n"
       "Triangles: 6, vertices: 12, Bounding index: 1.18\n\n"},
      {"bound 1", "squares_box.inc",
       "Building indexes\n"
       "Adding bounds (1)\r\n"
       "Writing files scene.dat and scene.inc\n"
       "Triangles: 6, vertices: 12, Bounding index: 1.00\n\n"},
      {"bound 2", "squares_unbounded.inc",
       "Adding bounds (1)\r\n"
       "Writing files scene.dat and scene.inc\n"
       "Triangles: 6, vertices: 12, Bounding index: 1.00\n\n"},
  };
  for (const Case &c : cases) {
    std::string dir = make_temp_dir("bindrel-squares");
    std::vector<std::string> lines = {c.bound};
    lines.insert(lines.end(), squares.begin(), squares.end());
    RunResult r = run_probe(script(lines), dir);
    ASSERT_EQ(r.status, 0) << r.err;
    // The probe answers each triangle with "tri 0" and a plain line end, six characters each.
    // Skipping these 36 leaves the optimizer's own messages, which have DOS line ends.
    std::string stats = r.out.substr(r.out.find("tri 0\ntri 0\ntri 0\ntri 0\ntri 0\ntri 0\n") + 36);
    EXPECT_EQ(stats, dos(c.stats)) << c.bound;
    EXPECT_EQ(read_file(dir + "/scene.inc"), golden(c.inc)) << c.bound;
    EXPECT_EQ(read_file(dir + "/scene.dat"), golden("squares.dat")) << c.bound;
  }
}

TEST(BindrelWrite, QuietModeWritesNoMessages) {
  std::string dir = make_temp_dir("bindrel-quiet");
  std::vector<std::string> lines = squares;
  // Entry 1 of the shared script is its "quiet 0" line, so that line has to keep its place in the
  // list.
  lines[1] = "quiet 1";
  RunResult r = run_probe(script(lines), dir);
  // Only the probe's own replies are left.
  EXPECT_EQ(r.out, "tri 0\ntri 0\ntri 0\ntri 0\ntri 0\ntri 0\n");
  EXPECT_EQ(read_file(dir + "/scene.inc"), golden("squares_ellipsoid.inc"));
}

// The first face looks straight up and the second has the normal (-2, -2, 4), so the cosine
// between them is 4 / sqrt(24) = 0.816, a fold of 35.26 degrees. A limit of 60 smooths across it
// and a limit of 35 just does not.
TEST(BindrelWrite, SmoothTrianglesOfARoof) {
  std::string dir = make_temp_dir("bindrel-roof");
  RunResult r =
      run_probe(script({"fname roof.dat -", "quiet 1", "smooth 60", "texture Slate",
                        "tri 0 0 0 2 0 0 0 2 0", "tri 0 2 0 2 0 0 2 2 1", "write roof", "finish"}),
                dir);
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(read_file(dir + "/roof.inc"), golden("roof_smooth.inc"));
  // Below the roof's fold of 35.26 degrees both faces stay flat.
  r = run_probe(script({"fname roof.dat -", "quiet 1", "smooth 35", "texture Slate",
                        "tri 0 0 0 2 0 0 0 2 0", "tri 0 2 0 2 0 0 2 2 1", "write roof"}),
                dir);
  // Both runs use the same folder. The fname line empties the files of the first run, so the
  // counts below see the second run only.
  std::string inc = read_file(dir + "/roof.inc");
  EXPECT_EQ(count(inc, "smooth_triangle"), 0u);
  EXPECT_EQ(count(inc,
                  "\t\ttriangle <0.0000 0.0000 0.0000> <2.0000 0.0000 0.0000> "
                  "<0.0000 2.0000 0.0000> end_triangle\r\n"),
            1u);
}

// Calls the writer within the test's own process, so that files and globals can be looked at
// between two calls. Tests with several cases call new_scene again to point the writer at a fresh
// pair of files.
class BindrelWriter : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_bindrel();
    scene = new_scene("write");
  }
  void TearDown() override { drop_object(); }
  Scene scene;
};

TEST_F(BindrelWriter, OnlyTheFirstObjectCarriesTheSharedDeclarations) {
  opt_set_texture("Wood");
  add_tris(cube_tris(0, 0, 0, 1));
  opt_write_pov("first");
  // Kept to show that later objects only append to the data file: what the first write left must
  // be the exact beginning of the final text.
  std::string after_first = read_file(scene.dat);
  opt_set_color(0.25f, 0.5f, 0.75f);
  add_tris(cube_tris(4, 0, 0, 1));
  opt_write_pov("second");
  opt_finish();
  std::string dat = read_file(scene.dat);
  EXPECT_EQ(count(dat, "declare Ellipsoid = quadric"), 1u);
  EXPECT_EQ(count(dat, "declare DefTexture = texture"), 1u);
  // The first object used only texture names: it declares nothing of its own.
  EXPECT_EQ(count(after_first, "Texture declarations"), 0u);
  // Colour declarations bear the object's name and count from 1, although palette indexes start at
  // 0, so the second object's only colour is second_C1. The include line comes last, from
  // opt_finish.
  EXPECT_EQ(dat, after_first + dos("/* Texture declarations for object 'second' */\n"
                                   "declare second_C1 = texture\n"
                                   "    DefTexture\n"
                                   "    color red 0.250 green 0.500 blue 0.750\n"
                                   "end_texture\n\n"
                                   "#include \"" +
                                   scene.inc + "\"\n"));
  std::string inc = read_file(scene.inc);
  // The include file starts directly with the first object; the shared declarations belong in the
  // data file.
  EXPECT_EQ(inc.find(dos("\n/* Object 'first' */\ncomposite\n")), 0u);
  EXPECT_NE(inc.find(dos("end_composite\n\n/* Object 'second' */\ncomposite\n")),
            std::string::npos);
}

TEST_F(BindrelWriter, ManyColoursAreWrittenInLine) {
  // The two sides of the limit: up to 109 colours are declared by name in the data file, and from
  // 110 on each is written out where it is used.
  for (unsigned colours : {109u, 110u}) {
    SCOPED_TRACE(colours);
    scene = new_scene("colours");
    for (unsigned i = 0; i < colours; ++i) {
      // Steps of a thousandth stay distinct in the three decimals written. The last red is 0.108
      // with 109 colours, declared as many_C109, and 0.109 with 110.
      opt_set_color(float(i) / 1000, 0.5f, 1);
      // One triangle for each colour, so the number of texture references in the include file
      // equals the number of colours.
      add_tri({{float(i), 0, 0, float(i) + 1, 0, 0, float(i), 1, 0}});
    }
    opt_write_pov("many");
    std::string dat = read_file(scene.dat), inc = read_file(scene.inc);
    if (colours == 110) {
      EXPECT_EQ(count(dat, "/* Too many textures, textures generated in-line */\r\n\r\n"), 1u);
      EXPECT_EQ(count(dat, "declare many_C"), 0u);
      EXPECT_EQ(count(inc, "texture DefTexture color red "), 110u);
      EXPECT_EQ(count(inc,
                      "texture DefTexture color red 0.109 green 0.500 blue 1.000 "
                      "end_texture"),
                1u);
    } else {
      EXPECT_EQ(count(dat, "Too many textures"), 0u);
      EXPECT_EQ(count(dat, "declare many_C"), 109u);
      EXPECT_EQ(count(dat,
                      "declare many_C109 = texture\r\n    DefTexture\r\n"
                      "    color red 0.108 green 0.500 blue 1.000\r\nend_texture\r\n"),
                1u);
      EXPECT_EQ(count(inc, "texture many_C"), 109u);
    }
  }
}

// One triangle leaves nothing to divide. The count of 1 is the root itself, for which no bounding
// shape is written, and the index stays at exactly 1.
TEST_F(BindrelWriter, ATriangleAloneIsNeverSplitNorBounded) {
  opt_set_texture("Wood");
  add_tri({{0, 0, 0, 1, 0, 0, 0, 1, 0}});
  opt_write_pov("one");
  EXPECT_EQ(opt_get_index(), 1.0f);
  EXPECT_EQ(opt_get_bounds(), 1u);
  EXPECT_EQ(read_file(scene.inc),
            dos("\n/* Object 'one' */\ncomposite\n\tobject\n\t\tunion\n"
                "\t\ttriangle <0.0000 0.0000 0.0000> <1.0000 0.0000 0.0000> "
                "<0.0000 1.0000 0.0000> end_triangle\n"
                "\t\tend_union\n\n\t\ttexture Wood end_texture\n\tend_object\nend_composite\n"));
}

TEST_F(BindrelWriter, DecimalsOfVerticesAndEllipsoids) {
  struct Case {
    int dec;
    const char *vertex, *scale;
  } cases[] = {
      // The corners lie sqrt(2) from the centre: each scale is the least of its decimals
      // that holds them as written, and never 0.
      {0, "<1 -1 0> ", "scale <1.5 1.5 0.1> "},
      {4, "<1.0000 -1.0000 0.0000> ", "scale <1.41422 1.41422 0.00708> "},
      // 9 decimals at most, also for the ellipsoid's one more; the scale is a float
      {8, "<1.00000000 -1.00000000 0.00000000> ", "scale <1.414213777 1.414213777 0.007071069> "},
      {9, "<1.000000000 -1.000000000 0.000000000> ",
       "scale <1.414213777 1.414213777 0.007071069> "},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.dec);
    scene = new_scene("decimals");
    // The decimals are set before the triangles are added, because the degenerate test already
    // rounds with them.
    opt_set_dec(c.dec);
    opt_set_texture("Wood");
    add_tris(square_tris(-1, -1, 0, 2));
    opt_write_pov("square");
    std::string inc = read_file(scene.inc);
    EXPECT_NE(inc.find(c.vertex), std::string::npos) << inc;
    EXPECT_NE(inc.find(c.scale), std::string::npos) << inc;
  }
}

// A plane facing a positive axis stands at the greatest coordinate, one facing a negative axis at
// minus the least, both rounded up to two decimals. In the first case x runs from 0.004 to 0.494,
// which gives 0.50 and, from -0.004, -0.00. With no decimals the fifth case writes its least x of
// 0.125 as 0, so that plane moves out from -0.12 to -0.00.
TEST_F(BindrelWriter, BoxPlanesHoldTheVerticesAsWritten) {
  // Each plane at the least distance of two decimals that holds the vertices, both as
  // stored and as written with the object's decimals.
  struct Case {
    int dec;
    float x, y, z, size;
    const char *planes;  // +x, -x, +y, -y, +z, -z
  } cases[] = {
      {4, 0.004f, -0.006f, 1.2345f, 0.49f, "0.50 -0.00 0.49 0.01 1.24 -1.23"},
      {4, -2.125f, 3.375f, -0.0049f, 1, "-1.12 2.13 4.38 -3.37 -0.00 0.01"},
      {4, 12345.678f, -1e-7f, 0, 0.5f, "12346.18 -12345.67 0.50 0.01 0.00 -0.00"},
      {4, 8589934592.0f, 0, 0, 4096, "8589938688.00 -8589934592.00 4096.00 -0.00 0.00 -0.00"},
      // Written with fewer decimals than the planes, a vertex may lie beyond its stored
      // value: with none, 0.625 is written 1 and -0.125 as -0.
      {0, 0.125f, -0.375f, 0.625f, 1, "1.13 -0.00 1.00 0.38 1.00 -0.62"},
      {1, 0.96875f, -0.03125f, 0, 0.5f, "1.50 -0.96 0.50 0.04 0.00 -0.00"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.planes);
    scene = new_scene("planes");
    opt_set_dec(c.dec);
    opt_set_bound(1);
    opt_set_texture("Wood");
    add_tris(square_tris(c.x, c.y, c.z, c.size));
    opt_write_pov("square");
    std::string inc = read_file(scene.inc), planes;
    // Skips the normal in angle brackets and captures the distance after it; the matches come in
    // file order, which is the order of the expected text.
    std::regex plane("plane <[-+01 ]*> (\\S+) end_plane");
    for (std::sregex_iterator it(inc.begin(), inc.end(), plane), end; it != end; ++it)
      planes += (planes.empty() ? "" : " ") + (*it)[1].str();
    EXPECT_EQ(planes, c.planes) << inc;
  }
}

TEST_F(BindrelWriter, FinishIncludesTheIncludeFileUnlessTheyAreOne) {
  opt_finish();
  // With no object written there are no shared declarations, and the data file holds the include
  // line alone.
  EXPECT_EQ(read_file(scene.dat), dos("#include \"" + scene.inc + "\"\n"));
  std::string one = scene.dir + "/one.pov";
  opt_set_fname(one.c_str(), one.c_str());
  opt_set_texture("Wood");
  add_tri({{0, 0, 0, 1, 0, 0, 0, 1, 0}});
  opt_write_pov("both");
  std::string text = read_file(one);
  opt_finish();
  // When both names are the same file, an include line would make the file include itself, so
  // opt_finish adds nothing.
  EXPECT_EQ(read_file(one), text);
  size_t header = text.find("declare DefTexture"), object = text.find("/* Object 'both' */");
  ASSERT_NE(header, std::string::npos);
  ASSERT_NE(object, std::string::npos);
  EXPECT_LT(header, object) << "the header comes before the object";
}

// Naming a file in a missing folder passes without a message, so the failure shows only when a
// write or a finish has to open it. Either of the two files is enough to end the program.
TEST(BindrelWrite, AFileThatCannotBeOpenedEndsTheProgram) {
  std::string dir = make_temp_dir("bindrel-noopen");
  for (const char *names : {"fname missing/scene.dat scene.inc", "fname scene.dat missing/x.inc"}) {
    RunResult r = run_probe(script({names, "quiet 1", "tri 0 0 0 1 0 0 0 1 0", "write x"}), dir);
    EXPECT_EQ(r.status, 1) << names;
    // The triangle is accepted before the error, and the message appears even though quiet mode is
    // on.
    EXPECT_EQ(r.out, "tri 0\n" + dos("\nError opening output file.\n")) << names;
  }
  RunResult r = run_probe(script({"fname missing/scene.dat scene.inc", "finish"}), dir);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, dos("\nError opening output file.\n"));
}

// Blanks are removed before the cut: in the other order the first name would keep only 61 letters.
// The underscore before a leading digit counts towards the 63.
TEST_F(BindrelWriter, ObjectNamesAreCleanedAndCutTo63Characters) {
  struct Case {
    std::string given, written;
  } cases[] = {
      {"  " + std::string(70, 'o') + "  ", std::string(63, 'o')},
      {"7" + std::string(70, 'o'), "_7" + std::string(61, 'o')},
      {" my box.3ds ", "my_box_3ds"},
  };
  for (const Case &c : cases) {
    scene = new_scene("names");
    // A colour rather than a texture name, so that the data file gets a declaration that carries
    // the object's name.
    opt_set_color(1, 1, 1);
    add_tri({{0, 0, 0, 1, 0, 0, 0, 1, 0}});
    opt_write_pov(c.given.c_str());
    EXPECT_NE(read_file(scene.inc).find("/* Object '" + c.written + "' */"), std::string::npos);
    EXPECT_NE(read_file(scene.dat).find("declare " + c.written + "_C1 = texture"),
              std::string::npos);
  }
}

// On several threads the include file is written in pieces formatted apart; a piece
// whose text outgrows its buffer goes on straight into the file once the pieces before it
// are written. Lines of huge numbers and in-line colours make every piece of this
// unsplittable object outgrow its buffer; the file must still be the one written on one
// thread.
TEST_F(BindrelWriter, PiecesLargerThanTheirBuffersKeepTheFileInOrder) {
  // Run 0 writes on one thread and gives the reference; run 1 writes the same mesh on three.
  std::string written[2];
  for (int run = 0; run < 2; ++run) {
    scene = new_scene("pieces");
    setenv("RAYSMITH_THREADS", run == 0 ? "1" : "3", 1);
    opt_set_dec(9);
    opt_set_quiet(1);
    for (int i = 0; i < 100000; ++i) {
      // Only the first 120 triangles bring a new colour, and the rest keep the last one. That is
      // past the 109 that can be declared, so each texture is written in line.
      if (i < 120) opt_set_color(3e37f - float(i) * 1e35f, 1e30f, float(i));
      // Lays the triangles out in 100 rows of 1000. The steps of 1e33 and 1e34 exceed the
      // triangles' size of 1e32, so neighbours share no corner, and all values stay within the
      // range of a float.
      float x = -3e37f + float(i % 1000) * 1e33f, y = 2e37f - float(i / 1000) * 1e34f;
      ASSERT_EQ(add_tri({{x, y, 1e37f, x + 1e32f, y, -1e37f, x, y + 1e32f, 1e36f}}), 0);
    }
    opt_write_pov("Huge");
    written[run] = read_file(scene.inc);
  }
  // The variable belongs to the whole process and would otherwise set the thread count for later
  // tests.
  unsetenv("RAYSMITH_THREADS");
  // The size and the object count give the comparison its worth, since two files cut short in the
  // same way would also be equal.
  EXPECT_GT(written[0].size(), size_t(50) << 20);
  EXPECT_EQ(count(written[0], "end_object\r\n"), 100000u);
  // Compared inside EXPECT_TRUE so that a failure does not print two texts of more than 50 MB.
  EXPECT_TRUE(written[0] == written[1]) << "the file on three threads differs";
}

}  // namespace
