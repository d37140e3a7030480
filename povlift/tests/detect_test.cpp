/*
 * Checks that a scene file's format is judged from its opening text. A table of openings and
 * look-alikes is written out file by file, each under its row's name, and the judgement is
 * compared with the row's format. Further tests set the name against the content, make a file
 * longer than the part that is judged, and ask for a file that does not exist.
 */
#include <gtest/gtest.h>

#include <string>

#include "detect.h"
#include "lift.h"
#include "testsupport.h"

namespace {

// Plain lists are told apart by the numbers on a data line: 9 give raw_triangles, 3 raw_points, 4
// ctds, while 5 fit no list and give unknown. Lines starting with ';' are passed over. With no
// data line at all the extension decides, so empty.ctd is ctds and empty.raw is raw_triangles, yet
// empty.txt stays unknown.
struct Case {
  const char *name;  // the file name: some formats are told by it when the content is empty
  const char *text;
  Format format;
};

// Beginnings of what each program writes, and look-alikes.
const Case cases[] = {
    {"scene.raw",
     "; _Pyramid_\r\n-1.000000 -1.000000 1.000000   1.000000 -1.000000 1.000000   0 0 3\r\n",
     Format::raw_triangles},
    {"noext", "1 2 3 4 5 6 7 8 9\n", Format::raw_triangles},
    {"WAVE.RAW", "  15.383882    30.668982   -93.929489\r\n  -1.0 2.0 3.0\r\n", Format::raw_points},
    {"vase.dat", "0 0 0\n0 30 -1\n4 30 -1\n", Format::raw_points},
    {"WAVE.CTD",
     ";  Wavelace figure CTDS datafile WAVE.CTD\r\n;\r\n;    X           Y           Z       R\r\n"
     "  0.000000  -50.000000   86.602539   8\r\n",
     Format::ctds},
    {"demo.ctd",
     "\r\n\r\n; Worm 1 \r\n;\r\n    -15.00000     15.00000      0.00000      0.50000\r\n"
     "%12345678.00000      1.00000      0.00000      0.50000\r\n",
     Format::ctds},
    {"empty.ctd", "", Format::ctds},
    {"EMPTY.CTD", "\r\n;\r\n", Format::ctds},
    {"empty.raw", "", Format::raw_triangles},
    {"empty.txt", "", Format::unknown},
    {"mixed", "1 2 3\n1 2 3 4\n", Format::raw_points},  // the reader reports line 2
    {"five", "1 2 3 4 5\n", Format::unknown},
    {"vase.inc",
     "// POVRAY 1.0 object created by gyrotorn v1.20\n#declare LatheWork =\n   composite\n      "
     "{\n",
     Format::pov_brace},
    {"x.pov", "#version 1.0;\ncamera {\n   location < 0 0 -5 >\n}\n#include \"X.INC\"\n",
     Format::pov_brace},
    {"X.INC",
     "// Font file       : SCRIPT.CHR\n//camera {\n#declare Top_Cylinder = object { intersection "
     "{\n",
     Format::pov_brace},
    {"still_life.dat",
     "#include \"colors.dat\"\n\n/* Background colour */\nobject\n   sphere <0.0 0.0 0.0> 1e6 "
     "end_sphere\n",
     Format::pov_keyword},
    {"still_life.inc",
     "/* Object '_Pyramid_' */\ncomposite\n\tobject\n\t\tunion\n\t\ttriangle <-1 1 1> <-1 -1 1> <0 "
     "0 3> end_triangle\n",
     Format::pov_keyword},
    {"WAVE.DAT",
     "{\n  Wavelace figure PoV datafile WAVE.DAT\n}\ninclude \"shapes.dat\"\ndeclare Atexture = "
     "texture\n",
     Format::pov_keyword},
    {"view.dat", "view_point\n   location <0 0 0>\nend_view_point\n", Format::pov_keyword},
    {"WAVE.V",
     "/*\n  Wavelace figure Vivid datafile WAVE.V\n*/\nstudio = {\n    from = 0.0 0.0 -500.0;\n",
     Format::vivid},
    {"X.VIV",
     "// Font file       : SCRIPT.CHR\n//studio = {\nsphere = { center = -3.2 0.4 0.0; radius = "
     "0.04; }\n",
     Format::vivid},
    {"vase.v",
     "// Vivid 2.0 object created by gyrotorn v1.20\n   cone { base 0.0 0.0 0.0  base_radius 0.0   "
     "apex 4.0 0.0 0.0  apex_radius 30.0 }\n",
     Format::vivid},
    {"demo.v", "#include \"merge.v\"\n\n//   Worm 1\n\nsurface = {\n        diffuse = 1 1 1;\n",
     Format::vivid},
    {"X.PI",
     "# Font file       : SCRIPT.CHR\n#viewpoint {\n#   from < -0.739, -0.247, -7.873 >\n"
     "object { sphere < -3.248435, 0.488753, 0.000000 >, 0.040000 Chrome }\n",
     Format::polyray},
    {"disc.pi", "include \"colors.inc\"\nobject { disc <0, 0, 0>, <0, 0, 1>, 1 }\n",
     Format::polyray},
    {"prose.txt", "Dear reader, this is a letter.\n", Format::unknown},
};

}  // namespace

TEST(Detect, EveryFormatByItsContent) {
  std::string dir = make_temp_dir("detect");
  for (const Case &c : cases) {
    std::string path = dir + "/" + c.name;
    write_file(path, c.text);
    // The part after << is evaluated only when the comparison fails, so the second detect_format
    // call just serves to name the wrong answer.
    EXPECT_EQ(detect_format(path), c.format)
        << c.name << " taken for " << format_name(detect_format(path));
    // Removed before the next row, so names that differ only in case, such as empty.ctd and
    // EMPTY.CTD, do not lie side by side.
    remove(path.c_str());
  }
}

TEST(Detect, ContentRatherThanExtension) {
  std::string dir = make_temp_dir("detect-ext");
  // A CTDS list named .raw and a RAW triangle list named .ctd are what they hold.
  write_file(dir + "/a.raw", "; Worm 1\n1 2 3 0.5\n");
  EXPECT_EQ(detect_format(dir + "/a.raw"), Format::ctds);
  write_file(dir + "/b.ctd", "1 2 3 4 5 6 7 8 9\n");
  EXPECT_EQ(detect_format(dir + "/b.ctd"), Format::raw_triangles);
}

TEST(Detect, OnlyWholeLinesOfALongFileAreJudged) {
  // The first 64 KiB end inside a line: the cut line is not taken for a short one.
  std::string dir = make_temp_dir("detect-long");
  std::string text;
  // Each line is 82 bytes: nine numbers of 8, eight spaces and CR LF. 65536 = 799 * 82 + 18, so
  // the first 64 KiB end just after "1.000000 2.000000 ", a piece with two numbers where the other
  // lines have nine.
  while (text.size() < 70000)
    text += "1.000000 2.000000 3.000000 4.000000 5.000000 6.000000 7.000000 8.000000 9.000000\r\n";
  write_file(dir + "/long.raw", text);
  EXPECT_EQ(detect_format(dir + "/long.raw"), Format::raw_triangles);
}

TEST(Detect, AnUnreadableFileFailsWithItsName) {
  try {
    detect_format("/nonexistent/none.raw");
    // Reached only if nothing was thrown; without it a silent return would pass.
    FAIL();
  } catch (const LiftError &e) {
    EXPECT_EQ(e.file, "/nonexistent/none.raw");
    // The message holds only the reason, as the name is carried apart in e.file.
    EXPECT_EQ(e.what, "cannot be read: No such file or directory");
  }
}
