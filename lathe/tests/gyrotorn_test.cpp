// gyrotorn as a program: arguments, messages, both output modes and the band rules.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "testsupport.h"

namespace {

const std::string banner = "gyrotorn v1.20 - Raysmith lathe tools\r\n";
const std::string pov_message = "    Generating POVRAY 1.0 object  (use -v for Vivid)\r\n";
const std::string vivid_message = "    Generating Vivid 2.0 object\r\n";

RunResult gyrotorn(const std::string &input, const std::vector<std::string> &args = {}) {
  RunOptions o;
  o.input = input;
  return run_program("gyrotorn", args, o);
}

// The object text of one band: everything written after the comment line of the given
// line number up to the next comment line or the end of the bands.
std::string band_text(const std::string &out, int line) {
  char mark[32];
  snprintf(mark, sizeof mark, "// Line %4d (", line);
  size_t start = out.find(mark);
  if (start == std::string::npos) return "<no line " + std::to_string(line) + ">";
  start = out.find('\n', start) + 1;
  size_t end = out.find("// Line", start);
  size_t footer = out.find("      bounded_by\r\n         {", start);
  if (footer < end) end = footer;
  size_t vivid_end = out.find("\r\n// Min X", start);
  if (vivid_end < end) end = vivid_end;
  return out.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

int count(const std::string &text, const std::string &what) {
  int n = 0;
  for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
  return n;
}

bool has_bare_line_feed(const std::string &text) {
  for (size_t i = 0; i < text.size(); ++i)
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) return true;
  return false;
}

}  // namespace

TEST(GyrotornGolden, ProfilesGiveTheExpectedObjectTextInBothModes) {
  struct Case {
    const char *profile, *golden;
    std::vector<std::string> args;
    const std::string &message;
  } cases[] = {
      {"mixed.dat", "mixed.pov.golden", {}, pov_message},
      {"mixed.dat", "mixed.vivid.golden", {"-v"}, vivid_message},
      {"axis.dat", "axis.pov.golden", {}, pov_message},
      {"axis.dat", "axis.vivid.golden", {"-V"}, vivid_message},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.golden);
    RunResult r =
        gyrotorn(read_file(source_path(std::string("lathe/tests/data/") + c.profile)), c.args);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, banner + c.message);
    EXPECT_EQ(r.out, read_file(source_path(std::string("lathe/tests/data/") + c.golden)));
    EXPECT_FALSE(has_bare_line_feed(r.out));
  }
}

TEST(GyrotornArguments, OnlyTheFirstArgumentChoosesTheMode) {
  struct Case {
    std::vector<std::string> args;
    bool vivid;
  } cases[] = {
      {{}, false},          {{"-v"}, true},      {{"-V"}, true},
      {{"-x"}, false},      {{"v"}, false},      {{"-vivid"}, false},
      {{"x", "-v"}, false}, {{"-v", "?"}, true}, {{""}, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    RunResult r = gyrotorn("1 1 -1\n2 1 -1\n0 -1 0\n", c.args);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, banner + (c.vivid ? vivid_message : pov_message));
    if (c.vivid) {
      EXPECT_EQ(
          r.out.rfind("// Vivid 2.0 object created by gyrotorn v1.20 - Raysmith lathe tools\r\n"
                      "// See overall dimensions of object at end of this file\r\n\r\n",
                      0),
          0u);
      EXPECT_EQ(count(r.out, "   cone { "), 2);
    } else {
      EXPECT_EQ(r.out.rfind("// POVRAY 1.0 object created by gyrotorn v1.20 - Raysmith lathe "
                            "tools\r\n// See suggested camera vectors at end of this file\r\n\r\n"
                            "#declare LatheWork =\r\n   composite\r\n      {\r\n",
                            0),
                0u);
      EXPECT_EQ(count(r.out, "         texture { LatheWorkTex }\r\n"), 2);
    }
  }
}

TEST(GyrotornArguments, HelpWritesUsageAndNoObject) {
  for (const char *arg : {"?", "-?", "/?"}) {
    SCOPED_TRACE(arg);
    RunResult r = gyrotorn("1 1 -1\n", {arg, "-v"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, banner + "    Usage: GYROTORN [-V] <infile.dat >outfile.inc\r\n");
    EXPECT_EQ(r.out, "");
  }
}

TEST(GyrotornArguments, HelpLeavesTheInputUnread) {
  // Whatever gyrotorn takes from the pipe is lost to the cat that runs after it.
  std::string input = "1 2 -1\n3 4 0.5\n0 -1 0\n";
  for (const char *arg : {"?", "-?", "/?"}) {
    SCOPED_TRACE(arg);
    RunOptions o;
    o.input = input;
    RunResult r = run_program(
        "/bin/sh", {"-c", "\"$0\" \"$1\" 2>/dev/null; cat", bin_path("gyrotorn"), arg}, o);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, input);
  }
  RunOptions o;
  o.input = input;
  // A run that makes an object takes the input.
  RunResult r =
      run_program("/bin/sh", {"-c", "\"$0\" -v >/dev/null 2>&1; cat", bin_path("gyrotorn")}, o);
  EXPECT_NE(r.out, input);
}

TEST(GyrotornList, TerminatorIsANegativeRadiusAfterTheFirstRecord) {
  // The first record is processed even with a negative radius; the terminator neither
  // writes a line nor changes the extents; a radius of 0 does not end the list.
  RunResult r = gyrotorn("4 -2 0  5 0 0  6 3 0  -50 -0.5 0  7 9 -1\n", {"-v"});
  EXPECT_EQ(r.out.find("// Line    4"), std::string::npos);
  EXPECT_NE(r.out.find("// Line    1 (4.000000, -2.000000, 0.000000)\r\n"
                       "// Line    2 (5.000000, 0.000000, 0.000000)\r\n"
                       "// Line    3 (6.000000, 3.000000, 0.000000)\r\n\r\n"
                       "// Min X Y Z = 4.000000 -3.000000 -3.000000    "
                       "Max X Y Z = 6.000000 3.000000 3.000000\r\n"),
            std::string::npos);
  EXPECT_TRUE(r.out.ends_with("6.000000 3.000000 3.000000\r\n"));
}

TEST(GyrotornList, EndOfInputOrAnUnreadableRecordFinishesTheObject) {
  struct Case {
    const char *input;
    int records;
  } cases[] = {
      {"", 0},
      {"   \r\n\t", 0},
      {"1 2 -1\n3 4 -1\n", 2},        // no terminator
      {"1 2 -1\n3 4", 1},             // truncated record
      {"1 2 -1\n3 4 x 5 6 -1\n", 1},  // a word instead of a number
      {"1 2 -1\n3,4,-1\n", 1},
      {"1 2 -1 3 4 1e", 1},  // exponent without digits
      {"abc", 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.input);
    for (const char *mode : {"-p", "-v"}) {
      RunResult r = gyrotorn(c.input, {mode});
      EXPECT_EQ(r.status, 0);
      EXPECT_EQ(count(r.out, "// Line "), c.records);
      if (mode[1] == 'p')
        EXPECT_TRUE(r.out.ends_with("    // Good camera position\r\n"));
      else
        EXPECT_NE(r.out.find("\r\n// Min X Y Z = "), std::string::npos);
    }
  }
}

TEST(GyrotornList, EmptyInputGivesTheObjectWithTheInitialExtents) {
  RunResult r = gyrotorn("");
  EXPECT_TRUE(r.out.ends_with(
      "      {\r\n"
      "      bounded_by\r\n"
      "         {\r\n"
      "         box {<10000000.000000 -0.000000 -0.000000>  <-10000000.000000 0.000000 0.000000> "
      "}\r\n"
      "         }\r\n"
      "      }\r\n"
      "\r\n"
      "#declare Look_At = <0.000000 0 0>   // Center of object\r\n"
      "#declare Location = <0.000000 0 -20000000.000000>    // Good camera position\r\n"));
}

TEST(GyrotornList, LineEndsAndSpacingDoNotMatter) {
  std::string expected = gyrotorn("1 2 -1\n3 4 0.5\n0 -1 0\n").out;
  for (const char *input :
       {"1 2 -1\r\n3 4 0.5\r\n0 -1 0\r\n", "1 2 -1\r3 4 0.5\r0 -1 0\r",
        "1\t2\n-1 3\r\n\r\n4 +0.5 0 -1 0", "  1.0 2e0 -1. 3 .4e1 5e-1 0 -1 0"}) {
    SCOPED_TRACE(input);
    EXPECT_EQ(gyrotorn(input).out, expected);
  }
}

TEST(GyrotornList, WallZeroMovesTheStartOfTheNextBand) {
  RunResult r = gyrotorn("1 1 -1\n2 5 0\n3 5 -1\n0 -1 0\n", {"-v"});
  EXPECT_EQ(band_text(r.out, 2), "");
  EXPECT_EQ(band_text(r.out, 3),
            "   cone { base 2.000000 0.0 0.0  base_radius 5.000000   "
            "apex 3.000000 0.0 0.0  apex_radius 5.000000 }\r\n");
  EXPECT_EQ(band_text(r.out, 1),
            "   cone { base 0.010000 0.0 0.0  base_radius 0.010000   "
            "apex 1.000000 0.0 0.0  apex_radius 1.000000 }\r\n");
}

// One band from (x0, r0) to (x1, r1) with wall t, written in POV-Ray mode: the lines
// of its intersection between the opening brace and the clipping box.
std::string pov_surfaces(const std::string &x0r0, const std::string &x1r1t) {
  RunResult r = gyrotorn(x0r0 + " 0\n" + x1r1t + "\n0 -1 0\n");
  std::string band = band_text(r.out, 2);
  size_t start = band.find("            {\r\n");
  size_t end = band.find("            box {");
  if (start == std::string::npos || end == std::string::npos) return "<no band>";
  start += 15;
  return band.substr(start, end - start);
}

TEST(GyrotornPovBand, SurfacesFollowTheRadiiAndTheWall) {
  struct Case {
    const char *start, *end, *surfaces;
  } cases[] = {
      // equal radii: a cylinder, hollow with the wall
      {"0 2", "4 2 -1", "            quadric {Cylinder_X  scale <1 2.000000 2.000000> }\r\n"},
      {"0 2", "4 2 0.5",
       "            quadric {Cylinder_X  scale <1 2.000000 2.000000> }\r\n"
       "            quadric {Cylinder_X  scale <1 1.500000 1.500000> inverse }\r\n"},
      // equal radii of 0 or less: only the clipping box
      {"1 0", "4 0 -1", ""},
      {"1 0", "4 0 0.5", ""},
      // a wall at least as large as both radii, or negative, has no inner surface
      {"1 2", "4 2 2", "            quadric {Cylinder_X  scale <1 2.000000 2.000000> }\r\n"},
      {"1 2", "3 1 5",
       "            quadric {QCone_X  scale <4.000000 2.000000 2.000000>  translate <5.000000 0 0> "
       "}\r\n"},
      {"1 2", "3 1 -0.5",
       "            quadric {QCone_X  scale <4.000000 2.000000 2.000000>  translate <5.000000 0 0> "
       "}\r\n"},
      // a cone narrowing to the axis, and one widening from it
      {"1 2", "3 0 -1",
       "            quadric {QCone_X  scale <2.000000 2.000000 2.000000>  translate <3.000000 0 0> "
       "}\r\n"},
      {"1 0", "3 2 -1",
       "            quadric {QCone_X  scale <2.000000 2.000000 2.000000>  translate <1.000000 0 0> "
       "}\r\n"},
      // a hollow cone: the inner cone is parallel, the wall thickness inside
      {"1 2", "3 1 0.5",
       "            quadric {QCone_X  scale <4.000000 2.000000 2.000000>  translate <5.000000 0 0> "
       "}\r\n"
       "            quadric {QCone_X  scale <3.000000 1.500000 1.500000>  translate <4.000000 0 0> "
       "inverse }\r\n"},
      // the inner start radius is 0: the inner cone is scaled at the end
      {"1 2", "3 4 2",
       "            quadric {QCone_X  scale <2.000000 2.000000 2.000000>  translate <-1.000000 0 "
       "0> }\r\n"
       "            quadric {QCone_X  scale <2.000000 2.000000 2.000000>  translate <1.000000 0 0> "
       "inverse }\r\n"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.start) + " -> " + c.end);
    EXPECT_EQ(pov_surfaces(c.start, c.end), c.surfaces);
  }
}

TEST(GyrotornPovBand, EqualXGivesTheBandAShortLengthExceptAtZero) {
  RunResult r = gyrotorn("4 1 0\n4 2 -1\n0 1 0\n0 2 -1\n0 -1 0\n");
  std::string shifted = band_text(r.out, 2);
  EXPECT_NE(shifted.find("scale <0.004000 1.000000 1.000000>  translate <4.008000 0 0> }"),
            std::string::npos)
      << shifted;
  EXPECT_NE(shifted.find("box {<4.000000 -2.000000 -2.000000>  <4.004000 2.000000 2.000000> }"),
            std::string::npos);
  std::string flat = band_text(r.out, 4);
  EXPECT_NE(flat.find("box {<0.000000 -2.000000 -2.000000>  <0.000000 2.000000 2.000000> }"),
            std::string::npos)
      << flat;
}

TEST(GyrotornPovBand, ClippingAndBoundingBoxes) {
  RunResult r = gyrotorn("-2 1 0\n3 0.5 -1\n0 -1 0\n");
  std::string band = band_text(r.out, 2);
  EXPECT_NE(
      band.find(
          "            box {<-2.000000 -1.000000 -1.000000>  <3.000000 1.000000 1.000000> }\r\n"
          "            }\r\n"
          "         bounded_by\r\n"
          "            { box {<-2.002000 -1.001000 -1.001000>  <3.003000 1.001000 1.001000> } }\r\n"
          "         texture { LatheWorkTex }\r\n"
          "         }\r\n"),
      std::string::npos)
      << band;
}

// A start on the axis whose computed apex misses the start by a rounding step must
// still be scaled at the other end, or the band would vanish.
// The object's box, as written, holds every band's clipping box as written; the camera
// keeps to the records' extents.
TEST(GyrotornPovBand, TheObjectsBoxHoldsEveryBand) {
  struct Case {
    const char *input, *box;
  } cases[] = {
      // the first band starts at the initial point (0.01, 0.01)
      {"5 0.005 -1 6 0.004 -1", "<0.010000 -0.010000 -0.010000>  <6.000000 0.010000 0.010000>"},
      {"-3 2 0.5", "<-3.000000 -2.000000 -2.000000>  <0.010000 2.000000 2.000000>"},
      // equal x lengthen a band beyond the records, to the right or to the left
      {"4 1 0 4 2 -1", "<4.000000 -2.000000 -2.000000>  <4.004000 2.000000 2.000000>"},
      {"-2.5 1 0 -2.5 3 0.5 1 1 -1",
       "<-2.502500 -3.000000 -3.000000>  <1.000000 3.000000 3.000000>"},
      // bands within the records leave the box as it was
      {"1 1 0 2 3 -1 3 0 0", "<1.000000 -3.000000 -3.000000>  <3.000000 3.000000 3.000000>"},
  };
  std::regex box("box \\{<(\\S+) (\\S+) (\\S+)>  <(\\S+) (\\S+) (\\S+)> \\}");
  for (const Case &c : cases) {
    SCOPED_TRACE(c.input);
    RunResult r = gyrotorn(std::string(c.input) + " 0 -1 0\n");
    size_t footer = r.out.find("      bounded_by\r\n         {\r\n         box {");
    ASSERT_NE(footer, std::string::npos) << r.out;
    std::smatch whole;
    std::string tail = r.out.substr(footer);
    ASSERT_TRUE(std::regex_search(tail, whole, box));
    EXPECT_EQ(whole.str().substr(5, whole.str().size() - 7), c.box);
    std::string bands = r.out.substr(0, footer);
    int clips = 0;
    for (std::sregex_iterator it(bands.begin(), bands.end(), box), end; it != end; ++it) {
      if (bands.compare(it->position() - 12, 12, "            ") != 0) continue;  // a band's bound
      ++clips;
      for (int j = 1; j <= 3; ++j) EXPECT_LE(std::stod(whole[j]), std::stod((*it)[j])) << it->str();
      for (int j = 4; j <= 6; ++j) EXPECT_GE(std::stod(whole[j]), std::stod((*it)[j])) << it->str();
    }
    EXPECT_GT(clips, 0);
  }
  // The camera of the lengthened band still looks at the records.
  EXPECT_NE(gyrotorn("4 1 0 4 2 -1 0 -1 0\n").out.find("#declare Look_At = <4.000000 0 0>"),
            std::string::npos);
}

TEST(GyrotornPovBand, ConeFromTheAxisIsScaledAtItsOtherEnd) {
  struct Case {
    const char *start, *end, *outer;
  } cases[] = {
      {"0.1 0", "0.2 0.1 -1", "scale <0.100000 0.100000 0.100000>  translate <0.100000 0 0> }"},
      {"0.1 0", "0.2 0.7 -1", "scale <0.100000 0.700000 0.700000>  translate <0.100000 0 0> }"},
      {"0.1 0", "0.3 1.3 -1", "scale <0.200000 1.300000 1.300000>  translate <0.100000 0 0> }"},
      {"0.1 0", "0.7 0.3 -1", "scale <0.600000 0.300000 0.300000>  translate <0.100000 0 0> }"},
      {"0.1 0", "0.3 2.7 0.5", "scale <0.200000 2.700000 2.700000>  translate <0.100000 0 0> }"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.start) + " -> " + c.end);
    std::string s = pov_surfaces(c.start, c.end);
    EXPECT_EQ(s.rfind(std::string("            quadric {QCone_X  ") + c.outer + "\r\n", 0), 0u)
        << s;
  }
}

TEST(GyrotornPovBand, HollowConeFromTheAxisSharesItsApex) {
  // The outer cone comes to its point at the start: the inner cone has the same apex
  // and is scaled at the end, where its radius is r1 - t.
  struct Case {
    const char *start, *end, *surfaces;
  } cases[] = {
      {"1 0", "3 2 0.5",
       "            quadric {QCone_X  scale <2.000000 2.000000 2.000000>  translate <1.000000 0 0> "
       "}\r\n"
       "            quadric {QCone_X  scale <2.000000 1.500000 1.500000>  translate <1.000000 0 0> "
       "inverse }\r\n"},
      // the computed apex misses the start by a rounding step
      {"0.1 0", "0.3 2.7 0.5",
       "            quadric {QCone_X  scale <0.200000 2.700000 2.700000>  translate <0.100000 0 0> "
       "}\r\n"
       "            quadric {QCone_X  scale <0.200000 2.200000 2.200000>  translate <0.100000 0 0> "
       "inverse }\r\n"},
      // narrowing towards the start, from a negative x
      {"-1 0", "-4 3 1",
       "            quadric {QCone_X  scale <3.000000 3.000000 3.000000>  translate <-1.000000 0 "
       "0> }\r\n"
       "            quadric {QCone_X  scale <3.000000 2.000000 2.000000>  translate <-1.000000 0 "
       "0> inverse }\r\n"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.start) + " -> " + c.end);
    EXPECT_EQ(pov_surfaces(c.start, c.end), c.surfaces);
  }
}

TEST(GyrotornPovBand, EndsAtXZeroGiveTheConeThroughBothPoints) {
  struct Case {
    const char *start, *end, *surfaces;
  } cases[] = {
      // an end at x 0 off the axis: the apex lies where the line reaches the axis
      {"0 2", "2 1 -1",
       "            quadric {QCone_X  scale <4.000000 2.000000 2.000000>  translate <4.000000 0 0> "
       "}\r\n"},
      {"2 1", "0 2 0.5",
       "            quadric {QCone_X  scale <2.000000 1.000000 1.000000>  translate <4.000000 0 0> "
       "}\r\n"
       "            quadric {QCone_X  scale <1.000000 0.500000 0.500000>  translate <3.000000 0 0> "
       "inverse }\r\n"},
      // an end at the origin: the apex is the origin
      {"0 0", "3 1 -1",
       "            quadric {QCone_X  scale <3.000000 1.000000 1.000000>  translate <0.000000 0 0> "
       "}\r\n"},
      {"3 1", "0 0 -1",
       "            quadric {QCone_X  scale <3.000000 1.000000 1.000000>  translate <0.000000 0 0> "
       "}\r\n"},
      // the inner cone reaches the axis at x 0
      {"0 0.5", "2 1.5 0.5",
       "            quadric {QCone_X  scale <1.000000 0.500000 0.500000>  translate <-1.000000 0 "
       "0> }\r\n"
       "            quadric {QCone_X  scale <2.000000 1.000000 1.000000>  translate <0.000000 0 0> "
       "inverse }\r\n"},
      // hollow from or to the origin: both cones have their apex there
      {"0 0", "2 1 0.25",
       "            quadric {QCone_X  scale <2.000000 1.000000 1.000000>  translate <0.000000 0 0> "
       "}\r\n"
       "            quadric {QCone_X  scale <2.000000 0.750000 0.750000>  translate <0.000000 0 0> "
       "inverse }\r\n"},
      {"3 1", "0 0 0.25",
       "            quadric {QCone_X  scale <3.000000 1.000000 1.000000>  translate <0.000000 0 0> "
       "}\r\n"
       "            quadric {QCone_X  scale <3.000000 0.750000 0.750000>  translate <0.000000 0 0> "
       "inverse }\r\n"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.start) + " -> " + c.end);
    EXPECT_EQ(pov_surfaces(c.start, c.end), c.surfaces);
  }
}

TEST(GyrotornPovBand, AwkwardProfilesNeverWriteNanOrInfinity) {
  const char *profiles[] = {
      "0 0 0 0 1 0.5 0 2 0.5 0 0 0.5 0 -1 0",
      "0 0 0 2 3 0.5 4 0 0.5 4 0 0.5 0 -1 0",
      "0 0 0.5 0 0 0.5 0 -1 0",
      "1 0 0 1 2 1 1 0 1 0 -1 0",
      "0 1 0 0 0 3 2 0 3 0 -1 0",
      "-1 0 0 0 0.5 0.5 1 0 0.25 0 -1 0",
      "1e-300 0 0 2e-300 1e-300 5e-301 0 -1 0",
  };
  for (const char *p : profiles) {
    SCOPED_TRACE(p);
    for (const char *mode : {"-p", "-v"}) {
      RunResult r = gyrotorn(p, {mode});
      EXPECT_EQ(r.status, 0);
      EXPECT_EQ(r.out.find("nan"), std::string::npos);
      EXPECT_EQ(r.out.find("inf"), std::string::npos);
    }
  }
}

TEST(GyrotornVivid, HollowBandsAddAnInnerConeAndTwoRings) {
  struct Case {
    const char *input, *cones;
  } cases[] = {
      {"1 2 0 3 1 0.5 0 -1 0",
       "   cone { base 1.000000 0.0 0.0  base_radius 2.000000   apex 3.000000 0.0 0.0  apex_radius "
       "1.000000 }\r\n"
       "   cone { base 1.000000 0.0 0.0  base_radius 1.500000   apex 3.000000 0.0 0.0  apex_radius "
       "0.500000 }\r\n"
       "   cone { base 1.000000 0.0 0.0  base_radius 2.000000   apex 1.000000 0.0 0.0  apex_radius "
       "1.500000 }\r\n"
       "   cone { base 3.000000 0.0 0.0  base_radius 1.000000   apex 3.000000 0.0 0.0  apex_radius "
       "0.500000 }\r\n"},
      // a wall wider than both radii: the inner radii and the ring holes are 0
      {"1 2 0 3 1 3 0 -1 0",
       "   cone { base 1.000000 0.0 0.0  base_radius 2.000000   apex 3.000000 0.0 0.0  apex_radius "
       "1.000000 }\r\n"
       "   cone { base 1.000000 0.0 0.0  base_radius 0.000000   apex 3.000000 0.0 0.0  apex_radius "
       "0.000000 }\r\n"
       "   cone { base 1.000000 0.0 0.0  base_radius 2.000000   apex 1.000000 0.0 0.0  apex_radius "
       "0.000000 }\r\n"
       "   cone { base 3.000000 0.0 0.0  base_radius 1.000000   apex 3.000000 0.0 0.0  apex_radius "
       "0.000000 }\r\n"},
      // negative radii come out as they are on the outer cone, as 0 elsewhere
      {"1 -2 0 3 1 0.5 0 -1 0",
       "   cone { base 1.000000 0.0 0.0  base_radius -2.000000   apex 3.000000 0.0 0.0  "
       "apex_radius 1.000000 }\r\n"
       "   cone { base 1.000000 0.0 0.0  base_radius 0.000000   apex 3.000000 0.0 0.0  apex_radius "
       "0.500000 }\r\n"
       "   cone { base 1.000000 0.0 0.0  base_radius 0.000000   apex 1.000000 0.0 0.0  apex_radius "
       "0.000000 }\r\n"
       "   cone { base 3.000000 0.0 0.0  base_radius 1.000000   apex 3.000000 0.0 0.0  apex_radius "
       "0.500000 }\r\n"},
      // a negative wall: the outer cone only; equal x: a flat ring at that x
      {"1 2 0 3 1 -0.5 0 -1 0",
       "   cone { base 1.000000 0.0 0.0  base_radius 2.000000   apex 3.000000 0.0 0.0  apex_radius "
       "1.000000 }\r\n"},
      {"3 2 0 3 1 -1 0 -1 0",
       "   cone { base 3.000000 0.0 0.0  base_radius 2.000000   apex 3.000000 0.0 0.0  apex_radius "
       "1.000000 }\r\n"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(band_text(gyrotorn(c.input, {"-v"}).out, 2), c.cones);
  }
}

TEST(GyrotornFooter, CameraFollowsTheExtentsAndVividHasNone) {
  struct Case {
    const char *input, *camera;
  } cases[] = {
      // long object: the distance is its length
      {"-2 1 0 8 1 -1 0 -1 0",
       "#declare Look_At = <3.000000 0 0>   // Center of object\r\n"
       "#declare Location = <3.000000 0 -10.000000>    // Good camera position\r\n"},
      // wide object: 2.4 times its largest radius
      {"1 5 0 3 2 -1 0 -1 0",
       "#declare Look_At = <2.000000 0 0>   // Center of object\r\n"
       "#declare Location = <2.000000 0 -12.000000>    // Good camera position\r\n"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.input);
    RunResult pov = gyrotorn(c.input);
    EXPECT_TRUE(pov.out.ends_with(std::string("      }\r\n\r\n") + c.camera));
    EXPECT_EQ(pov.out.find("// Min X"), std::string::npos);
    RunResult vivid = gyrotorn(c.input, {"-v"});
    EXPECT_EQ(vivid.out.find("#declare"), std::string::npos);
    EXPECT_EQ(vivid.out.find("bounded_by"), std::string::npos);
  }
}
