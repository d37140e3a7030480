// meshwain's command line: options, file names, messages, errors and the end of the scene.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "meshwain_test_util.h"

namespace {

// Smallest mesh that gives output, used as input by the tests of names, errors and messages. Its
// object name is written with quote marks, and the runs below expect _Tri_ in their place, so a
// test that looks for the name also checks that replacement.
const std::string kTriangle =
    asc_mesh(AscMesh{"\"Tri\"", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2, "\"RED\""}}});

// Text that follows the banner once the input and output files are both accepted. The tests
// compare whole outputs, so a run refused earlier must show the banner and its error without these
// lines. The name must be given as the program prints it, with its extension.
std::string processing(const std::string &outname) {
  return dos("Output to:   " + outname + "\n\nPlease wait; Processing...\n");
}

// compare cuts its range to the length of s, so a string shorter than the prefix is simply
// unequal: "ab" against "abc" gives false and nothing throws. An empty prefix matches.
bool starts_with(const std::string &s, const std::string &prefix) {
  return s.compare(0, prefix.size(), prefix) == 0;
}

// Asking for nothing is an error, hence status 1, and the usage text is fixed to the byte.
TEST(MeshwainCommandLine, NoArgumentsShowsUsage) {
  MwRun run = run_meshwain({}, {});
  EXPECT_EQ(run.result.status, 1);
  EXPECT_EQ(run.result.out,
            banner() + dos("Usage: meshwain inputfile[.asc] [outputfile[.dat]] [[-/]options]\n\n"
                           "Options: -snnn  - Smooth triangles with angles < nnn\n"
                           "         -b     - Use box as bounding shape instead of ellipsoid.\n"
                           "         -u     - Do not add nested bounds to output (unbounded)\n"
                           "         -v     - Verbose status messages\n"
                           "         -r     - Output to RAW triangle format\n"
                           "\nex. meshwain birdshow.asc birdshow.dat -s60 -v\n\n"));
}

// A command line and the files it must read and write. The kind of output is kept apart from its
// name because the two can disagree: "a.asc b -r" writes RAW lines into b.dat.
struct NameCase {
  std::vector<std::string> args;
  std::string input;    // file written before the run
  std::string output;   // file that must receive the translation
  bool raw;             // RAW lines rather than a scene
  std::string include;  // bindrel's include file, "" in RAW mode
};

// Labels a case in failure messages. Each argument is cut to 40 characters so that the 252-letter
// name among the error cases does not flood the report.
std::string joined(const std::vector<std::string> &args) {
  std::string s;
  for (const std::string &a : args) s += (s.empty() ? "" : " ") + a.substr(0, 40);
  return s;
}

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// NameCase; without it a failing case would be shown as raw bytes.
void PrintTo(const NameCase &c, std::ostream *os) { *os << joined(c.args); }

class MeshwainFileNames : public testing::TestWithParam<NameCase> {};

TEST_P(MeshwainFileNames, InputAndOutputNames) {
  const NameCase &c = GetParam();
  MwRun run = run_meshwain({{c.input, kTriangle}}, c.args);
  ASSERT_EQ(run.result.status, 0) << run.result.out;
  EXPECT_EQ(run.result.out, banner() + processing(c.output) + dos("Working on: _Tri_\n"));
  ASSERT_TRUE(run.exists(c.output));
  std::string out = run.file(c.output);
  if (c.raw) {
    // RAW mode puts the object name on a line starting with ";" and each triangle on one line, its
    // corners three spaces apart. The material does not appear.
    EXPECT_EQ(out, dos("; _Tri_\n0.000000 0.000000 0.000000   1.000000 0.000000 0.000000   "
                       "0.000000 1.000000 0.000000\n"));
    // RAW mode must leave no include file. These two names cover the RAW cases below, whose
    // outputs are based on "scene" or "b"; a case with another base name needs its own check here.
    EXPECT_FALSE(run.exists("scene.inc"));
    EXPECT_FALSE(run.exists("b.inc"));
  } else {
    EXPECT_TRUE(starts_with(out, dos("#include \"colors.dat\"\n")));
    // The include file is checked from both sides: the scene must name it, and the object must be
    // in it.
    EXPECT_NE(out.find("#include \"" + c.include + "\""), std::string::npos);
    EXPECT_NE(run.file(c.include).find("Object '_Tri_'"), std::string::npos);
  }
}

// The order of arguments matters for the extension. A default output name takes it from all the
// options, so "scene -r" gives scene.raw, while a given output name takes it from the options read
// before it: "-r a.asc b" gives b.raw, but "a.asc b -r" gives b.dat.
INSTANTIATE_TEST_SUITE_P(
    Names, MeshwainFileNames,
    testing::Values(NameCase{{"scene"}, "scene.asc", "scene.dat", false, "scene.inc"},
                    NameCase{{"scene", "-r"}, "scene.asc", "scene.raw", true, ""},
                    NameCase{{"/R", "scene"}, "scene.asc", "scene.raw", true, ""},
                    // An option after the output name no longer changes its extension.
                    NameCase{{"a.asc", "b", "-r"}, "a.asc", "b.dat", true, ""},
                    NameCase{{"-r", "a.asc", "b"}, "a.asc", "b.raw", true, ""},
                    NameCase{{"a", "b.out"}, "a.asc", "b.out", false, "b.inc"},
                    NameCase{{"scene.txt"}, "scene.txt", "scene.dat", false, "scene.inc"},
                    // The input is found whatever the case of its name.
                    NameCase{{"SCENE"}, "scene.asc", "SCENE.dat", false, "SCENE.inc"}));

// A leading "/" also begins an option, so it cannot decide alone: here two arguments starting with
// it are paths and the third is an option, and "/Q" in the error cases is still refused as an
// option.
TEST(MeshwainCommandLine, AbsolutePathsAreFileNamesNotOptions) {
  std::string dir = make_temp_dir("meshwain-abs");
  write_file(dir + "/in.asc", kTriangle);
  RunResult r = run_meshwain_in(dir, {dir + "/in.asc", dir + "/out.dat", "/b"}).result;
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(read_file(dir + "/out.dat").find("composite"), std::string::npos);
  EXPECT_NE(read_file(dir + "/out.inc").find("Object '_Tri_'"), std::string::npos);
}

TEST(MeshwainCommandLine, ExtensionStartsAtTheFirstDotOfTheWholeName) {
  // "dir.x/scene" counts as having an extension: it is read as it stands, and the default
  // output replaces everything from the folder's "." on.
  std::string dir = make_temp_dir("meshwain-dots");
  ASSERT_EQ(mkdir((dir + "/dir.x").c_str(), 0755), 0);
  // Written without ".asc", so the run can find it only if no extension is added to the name.
  write_file(dir + "/dir.x/scene", kTriangle);
  RunResult r = run_meshwain_in(dir, {"dir.x/scene"}).result;
  ASSERT_EQ(r.status, 0) << r.out;
  // The first "." is at index 3, which leaves "dir"; the output is therefore dir.dat beside the
  // folder, not a file inside it.
  EXPECT_EQ(r.out, banner() + processing("dir.dat") + dos("Working on: _Tri_\n"));
  EXPECT_NE(read_file(dir + "/dir.dat").find("#include \"dir.inc\""), std::string::npos);
  EXPECT_NE(read_file(dir + "/dir.inc").find("Object '_Tri_'"), std::string::npos);
}

// The text must be everything printed after the banner, so a case also proves that the run stopped
// before "Please wait".
struct ErrorCase {
  std::vector<std::string> args;
  std::string after_banner;  // Unix line ends
};

void PrintTo(const ErrorCase &c, std::ostream *os) { *os << joined(c.args); }

class MeshwainErrors : public testing::TestWithParam<ErrorCase> {};

// scene.asc is there for every case, so the cases that name it fail for the reason under test. The
// files "a", "b" and "c" do not exist, yet the complaint is about their number: arguments are
// checked before any file is opened.
TEST_P(MeshwainErrors, MessageAndStatus) {
  MwRun run = run_meshwain({{"scene.asc", kTriangle}}, GetParam().args);
  EXPECT_EQ(run.result.status, 1);
  EXPECT_EQ(run.result.out, banner() + dos(GetParam().after_banner));
}

// An option is echoed with "-" even when it was given with "/", and a lone "-" counts as an option
// without a letter. Smoothing angles are refused on both sides of the range: -1 below, 180.5 and
// 200 above. The long name has 252 characters, 256 with ".asc" added.
INSTANTIATE_TEST_SUITE_P(
    Errors, MeshwainErrors,
    testing::Values(
        ErrorCase{{"a", "b", "c"}, "\nToo many file names specified.\n\n"},
        ErrorCase{{"-x"}, "\nInvalid option -x\n"},
        ErrorCase{{"scene", "/Q"}, "\nInvalid option -Q\n"},
        ErrorCase{{"scene", "-"}, "\nInvalid option -\n"},
        // Options and names are read in order: the third name ends the run first.
        ErrorCase{{"a", "b", "c", "-x"}, "\nToo many file names specified.\n\n"},
        ErrorCase{{"missing"}, "Cannot open input file missing.asc!\n"},
        ErrorCase{{"scene", "nodir/out"}, "Cannot open output file nodir/out.dat!\n"},
        ErrorCase{{"scene", "-s200"}, "\nERROR: Invalid parameter passed to opt_set_smooth.\n"},
        ErrorCase{{"scene", "-s180.5"}, "\nERROR: Invalid parameter passed to opt_set_smooth.\n"},
        ErrorCase{{"scene", "-s-1"}, "\nERROR: Invalid parameter passed to opt_set_smooth.\n"},
        ErrorCase{{"scene", "-s1e50"}, "\nERROR: Invalid parameter passed to opt_set_smooth.\n"},
        ErrorCase{{std::string(252, 'n')}, "\nFile name too long.\n"}));

TEST(MeshwainCommandLine, UnwritableIncludeFileEndsTheRun) {
  // A folder in the include file's place: the optimizer cannot append the first object.
  std::string dir = make_temp_dir("meshwain-inc");
  ASSERT_EQ(mkdir((dir + "/scene.inc").c_str(), 0755), 0);
  write_file(dir + "/scene.asc", kTriangle);
  RunResult r = run_meshwain_in(dir, {"scene"}).result;
  EXPECT_EQ(r.status, 1);
  // The data file opens and the object is announced before the failure, so the error comes after
  // "Working on" and not in place of the processing text.
  EXPECT_EQ(r.out, banner() + processing("scene.dat") +
                       dos("Working on: _Tri_\n\nError opening output file.\n"));
}

// The clash may be with any file the run would write. "scene.dat" alone gets scene.dat as its
// default output; "x.inc x" writes x.dat but also needs x.inc, which is harmless with -r because
// RAW mode has no include file. For "a A.asc" the input is found as A.asc whatever its case, so
// comparing the two arguments as typed would miss the clash.
TEST(MeshwainCommandLine, OutputThatIsTheInputIsRefused) {
  // The input is left as it was, never emptied by opening the output.
  struct {
    std::vector<std::string> args;
    std::string input;
    std::string refused;  // "" when the run may go ahead
  } cases[] = {{{"scene.dat"}, "scene.dat", "scene.dat"},
               {{"a.asc", "a.asc"}, "a.asc", "a.asc"},
               {{"a", "A.asc"}, "A.asc", "A.asc"},
               {{"x.inc", "x"}, "x.inc", "x.inc"},
               {{"-r", "scene.raw"}, "scene.raw", "scene.raw"},
               {{"x.inc", "x", "-r"}, "x.inc", ""}};
  for (const auto &c : cases) {
    MwRun run = run_meshwain({{c.input, kTriangle}}, c.args);
    // Checked for refused and accepted runs alike, before the branch on the expected status.
    EXPECT_EQ(run.file(c.input), kTriangle) << joined(c.args);
    if (c.refused.empty()) {
      EXPECT_EQ(run.result.status, 0) << joined(c.args);
      continue;
    }
    EXPECT_EQ(run.result.status, 1) << joined(c.args);
    EXPECT_EQ(run.result.out, banner() + dos("Cannot open output file " + c.refused + "!\n"))
        << joined(c.args);
  }
}

// On Linux a folder can often be opened for reading, with only the reads failing, so a successful
// open is not enough to accept the input.
TEST(MeshwainCommandLine, FolderAsInputCannotBeOpened) {
  std::string dir = make_temp_dir("meshwain-dirin");
  ASSERT_EQ(mkdir((dir + "/scene.asc").c_str(), 0755), 0);
  RunResult r = run_meshwain_in(dir, {"scene"}).result;
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, banner() + dos("Cannot open input file scene.asc!\n"));
}

// The include file of a torus translated with the given options.
std::string torus_inc(const std::vector<std::string> &options) {
  std::vector<std::string> args{"torus"};
  args.insert(args.end(), options.begin(), options.end());
  // 12 steps round the ring turn by 360 / 12 = 30 degrees each, and 8 round the tube by 360 / 8 =
  // 45. The smoothing angles tested below are chosen around these two values, so changing the
  // steps changes what they prove.
  MwRun run =
      run_meshwain({{"torus.asc", asc_mesh(torus_mesh("Torus", 4, 1, 12, 8, "A", "B"))}}, args);
  // EXPECT and not ASSERT, since ASSERT returns without a value and cannot be used in a function
  // that returns a string.
  EXPECT_EQ(run.result.status, 0) << run.result.out;
  return run.file("torus.inc");
}

TEST(MeshwainCommandLine, SmoothingOptions) {
  std::string flat = torus_inc({});
  std::string s60 = torus_inc({"-s60"});
  EXPECT_EQ(flat.find("smooth_triangle"), std::string::npos);
  EXPECT_NE(s60.find("smooth_triangle"), std::string::npos);
  EXPECT_EQ(torus_inc({"-s"}), s60);  // a lone -s smooths at 60 degrees
  EXPECT_EQ(torus_inc({"/s"}), s60);
  EXPECT_EQ(torus_inc({"-s0"}), flat);
  // 40 lies between the two angles of the torus: edges at 30 degrees are smoothed and those at 45
  // stay sharp. The result must therefore differ both from 60, which smooths the two kinds, and
  // from no smoothing.
  std::string s40 = torus_inc({"-s40"});
  EXPECT_NE(s40, s60);  // the tube's faces meet at 45 degrees, the ring's at 30
  EXPECT_NE(s40, flat);
  EXPECT_EQ(torus_inc({"-S40"}), s40);
  EXPECT_EQ(torus_inc({"-s40", "-sfoo"}), s40);  // no number: the angle stays
  EXPECT_EQ(torus_inc({"-s40", "-s"}), s60);
}

// The three bounding modes are told apart by their text: an ellipsoid is a quadric, a box an
// intersection of planes. Unbounded output still has one box, so its mark is the number of bounds
// and not their absence.
TEST(MeshwainCommandLine, BoundOptions) {
  std::string ellipsoid = torus_inc({});
  std::string box = torus_inc({"-b"});
  std::string none = torus_inc({"-u"});
  EXPECT_NE(ellipsoid.find("bounded_by quadric"), std::string::npos);
  EXPECT_EQ(ellipsoid.find("bounded_by intersection"), std::string::npos);
  EXPECT_EQ(box.find("bounded_by quadric"), std::string::npos);
  EXPECT_NE(box.find("bounded_by intersection"), std::string::npos);
  EXPECT_EQ(torus_inc({"/B"}), box);
  EXPECT_EQ(torus_inc({"-B"}), box);
  // Unbounded: one group, so one bound for the whole object.
  size_t first = none.find("bounded_by intersection");
  ASSERT_NE(first, std::string::npos);
  // Searching on from just past the first match and finding nothing proves there is exactly one
  // bound.
  EXPECT_EQ(none.find("bounded_by", first + 1), std::string::npos);
  EXPECT_EQ(torus_inc({"-b", "-u"}), none);
  EXPECT_EQ(torus_inc({"-u", "-b"}), box);  // the last option counts
}

TEST(MeshwainCommandLine, EveryOptionInFourSpellings) {
  std::map<std::string, std::string> files{
      {"t.asc", asc_mesh(torus_mesh("Torus", 4, 1, 8, 6, "A", "B"))}};
  for (const char *option : {"b", "u", "v", "r", "s30"}) {
    std::string lower = option, upper = option;
    // Only the option letter changes case; "s30" becomes "S30" with its number intact.
    upper[0] = static_cast<char>(toupper(upper[0]));
    MwRun first = run_meshwain(files, {"t", "-" + lower});
    ASSERT_EQ(first.result.status, 0) << option;
    for (const std::string &spelling : {"/" + lower, "-" + upper, "/" + upper}) {
      MwRun run = run_meshwain(files, {"t", spelling});
      EXPECT_EQ(run.result.out, first.result.out) << spelling;
      // Which of these files a run writes depends on the option, so all three names are compared
      // each time.
      for (const char *name : {"t.dat", "t.inc", "t.raw"})
        EXPECT_EQ(run.file(name), first.file(name)) << spelling << " " << name;
    }
  }
}

// Verbose mode may add to the messages but must not change the scene that is written.
TEST(MeshwainCommandLine, VerboseShowsProgress) {
  std::map<std::string, std::string> files{{"scene.asc", kTriangle}};
  MwRun quiet = run_meshwain(files, {"scene"});
  MwRun verbose = run_meshwain(files, {"scene", "/V"});
  ASSERT_EQ(verbose.result.status, 0);
  EXPECT_EQ(quiet.result.out.find("Triangles: 1, vertices: 3"), std::string::npos);
  EXPECT_NE(verbose.result.out.find("Triangles: 1, vertices: 3"), std::string::npos);
  EXPECT_NE(verbose.result.out.find("Writing files scene.dat and scene.inc"), std::string::npos);
  EXPECT_EQ(verbose.file("scene.dat"), quiet.file("scene.dat"));
}

// The end of the data file: the composite of all objects.
std::string scene_end(const std::string &dat) {
  // A missing composite gives "", so the caller's comparison fails with a readable difference;
  // substr at npos would throw instead.
  size_t at = dat.find(dos("composite   /* All Objects */\n"));
  return at == std::string::npos ? "" : dat.substr(at);
}

// Each argument holds both ends of an axis with the "Max:" label and the padding of the numbers,
// as in " -1.0000  Max:   0.0000". The text also closes the composite and has Unix line ends, so
// it must pass through dos before it is compared.
std::string extents(const std::string &x, const std::string &y, const std::string &z) {
  return "\n    /*\n        Scene extents\n        X - Min: " + x + "\n        Y - Min: " + y +
         "\n        Z - Min: " + z + "\n    */\nend_composite\n\n";
}

TEST(MeshwainSceneEnd, NoObjectKeepsTheInitialExtents) {
  // A mesh whose last face never comes: its material is still declared.
  std::string incomplete =
      "Named object: Part\nTri-mesh, Vertices: 3 Faces: 2\n"
      "Vertex 0: X: 0 Y: 0 Z: 0\nVertex 1: X: 1 Y: 0 Z: 0\n"
      "Vertex 2: X: 0 Y: 1 Z: 0\nFace 0: A:0 B:1 C:2 Mtl:STEEL\n";
  MwRun run = run_meshwain({{"empty.asc", incomplete}}, {"empty"});
  ASSERT_EQ(run.result.status, 0);
  // 1e30 as the nearest float, printed in full. The minimum starts at plus this value and the
  // maximum at minus it, so that the first real point would replace both; seeing them unchanged
  // shows that no point was counted.
  const std::string big = "1000000015047466219876688855040.0000";
  EXPECT_EQ(run.file("empty.dat"),
            dos("#include \"colors.dat\"\n#include \"shapes.dat\"\n#include \"textures.dat\"\n\n"
                "#declare STEEL = texture\n    DefTexture\n    color White\nend_texture\n\n"
                "composite   /* All Objects */\n    #include \"empty.inc\"\n" +
                extents(big + "  Max: -" + big, big + "  Max: -" + big, big + "  Max: -" + big)));
  // The header promises two faces and one comes, so the mesh is never complete and even the face
  // that did arrive is not written.
  EXPECT_EQ(run.file("empty.inc"), "");
}

// Single-triangle meshes; together they span x -1..3, y -2..1, z 0.5..4.
std::string three_meshes(int count) {
  // The order matters, as count takes meshes from the front. One alone spans x -1..0, y 0..1, z
  // 0.5..1; Two moves x to 3, y to -2 and z to 2; Three only raises z to 4.
  const AscMesh meshes[3] = {{"One", {{-1, 0, 0.5}, {0, 1, 0.5}, {0, 0, 1}}, {{0, 1, 2, "M"}}},
                             {"Two", {{3, 0, 1}, {2, -2, 1}, {2, 0, 2}}, {{0, 1, 2, "M"}}},
                             {"Three", {{0, 0, 4}, {1, 0, 3}, {0, 1, 3}}, {{0, 1, 2, "M"}}}};
  std::string s;
  for (int i = 0; i < count; ++i) s += asc_mesh(meshes[i]);
  return s;
}

TEST(MeshwainSceneEnd, BoundingPlanesOnlyForMoreThanTwoObjects) {
  // Each distance is measured along the plane's normal, so a minimum changes sign: x from -1 gives
  // 1.0000 on <-1 0 0>, and z from 0.5 gives -0.5000 on <0 0 -1>.
  const std::string planes =
      "\n    bounded_by\n\tintersection\n"
      "\t   plane <+1 0 0> 3.0000 end_plane\n\t   plane <-1 0 0> 1.0000 end_plane\n"
      "\t   plane <0 +1 0> 1.0000 end_plane\n\t   plane <0 -1 0> 2.0000 end_plane\n"
      "\t   plane <0 0 +1> 4.0000 end_plane\n\t   plane <0 0 -1> -0.5000 end_plane\n"
      "\tend_intersection\n    end_bound\n";
  const std::string head = "composite   /* All Objects */\n    #include \"s.inc\"\n";
  struct {
    int meshes;
    std::string end;
  } cases[] = {{1, head + extents(" -1.0000  Max:   0.0000", "  0.0000  Max:   1.0000",
                                  "  0.5000  Max:   1.0000")},
               {2, head + extents(" -1.0000  Max:   3.0000", " -2.0000  Max:   1.0000",
                                  "  0.5000  Max:   2.0000")},
               {3, head + planes +
                       extents(" -1.0000  Max:   3.0000", " -2.0000  Max:   1.0000",
                               "  0.5000  Max:   4.0000")}};
  for (const auto &c : cases) {
    MwRun run = run_meshwain({{"s.asc", three_meshes(c.meshes)}}, {"s"});
    ASSERT_EQ(run.result.status, 0);
    EXPECT_EQ(scene_end(run.file("s.dat")), dos(c.end)) << c.meshes << " meshes";
  }
}

// The corners of Flat lie on one line, so its triangle has no area and no object is written. The
// bound in the scene then shows that the limit of two is held against completed meshes, not
// against objects in the include file.
TEST(MeshwainSceneEnd, MeshOfDegenerateFacesStillCounts) {
  // Two meshes written and one whose only face is degenerate: three completed meshes.
  std::string asc = three_meshes(2) +
                    asc_mesh(AscMesh{"Flat", {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}}, {{0, 1, 2, "M"}}});
  MwRun run = run_meshwain({{"s.asc", asc}}, {"s"});
  ASSERT_EQ(run.result.status, 0);
  EXPECT_EQ(run.file("s.inc").find("Object 'Flat'"), std::string::npos);
  EXPECT_NE(scene_end(run.file("s.dat")).find("bounded_by"), std::string::npos);
}

}  // namespace
