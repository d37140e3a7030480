// The scene glyphane writes: every tracer and style on the geometry font, against golden
// files, and the edge cases of the letter walk and the declarations.
#include <gtest/gtest.h>

#include <cmath>

#include "testfont.h"

namespace {

// Writes the scene for the given command-file lines into a fresh folder and returns it.
std::string scene(const std::string &lines, const std::string &tag = "scene") {
  // The lines passed in must give at least TRACER, STYLE and STRING, as the base text has none of
  // them and no input is supplied for a prompt. They come last, so they can also replace base
  // values such as DEPTH.
  std::string dir = make_temp_dir(tag);
  write_bytes(dir + "/t.chr", geometry_font());
  write_file(dir + "/cmd.txt",
             "FONTFILE t.chr OUTPUTFILE out.inc\n"
             "DEPTH 1 HEIGHT 8 WIDTH 8 TRADIUS 0.5 BRADIUS 0.75\n"
             "XOFFSET 1 YOFFSET 2 ZOFFSET 0.25\n"
             "TEXTURE Gold\n" +
                 lines);
  RunResult r = run_glyphane(dir, {"cmd.txt"}, "", {"TMPDIR=" + dir});
  // EXPECT is used because gtest's ASSERT macros return without a value, which a function
  // returning a string does not allow.
  EXPECT_EQ(r.status, 0) << lines << r.out << r.err;
  return read_file(dir + "/OUT.INC");
}

TEST(Scene, EveryTracerAndStyleMatchesItsGoldenFile) {
  for (const char *tracer : {"vivid", "polyray", "d"}) {
    for (const char *style : {"square", "round", "beveled", "domed"}) {
      std::string name = std::string(tracer) + "_" + style;
      std::string dir = make_temp_dir("golden");
      write_bytes(dir + "/t.chr", geometry_font());
      // The output is named after the case because the scene's header carries the output name, so
      // it is part of what the golden file must match. The string uses all five glyphs and a
      // space, a code that the font, with 65 to 69, does not have.
      write_file(dir + "/c.txt",
                 "FONTFILE t.chr OUTPUTFILE " + name + ".inc\nTRACER " + tracer + " STYLE " +
                     style +
                     "\nDEPTH 1 HEIGHT 8 WIDTH 8 TRADIUS 0.5 BRADIUS 0.75\n"
                     "XOFFSET 1 YOFFSET 2 ZOFFSET 0.25\nTEXTURE Gold\nSTRING AB CDE\n");
      RunResult r = run_glyphane(dir, {"c.txt"}, "", {"TMPDIR=" + dir});
      ASSERT_EQ(r.status, 0) << name << r.err;
      std::string got = read_file(dir + "/" + [&] {
        std::string upper = name + ".INC";
        for (char &c : upper) c = (char)toupper((unsigned char)c);
        return upper;
      }());
      std::string want = read_file(source_path("glyphane/tests/data/" + name + ".inc"));
      // If both texts were empty the comparison below would pass, so an empty golden file is ruled
      // out first.
      ASSERT_FALSE(want.empty()) << name;
      EXPECT_EQ(got, want) << name;
    }
  }
}

// The text of an output from its first letter on.
std::string letters_of(const std::string &out) { return out.substr(out.find(">>> ")); }

TEST(Scene, PenShiftCodes) {
  // 174 then 175 leave the pen where it was; 174 alone moves it left by WIDTH / 25.
  for (const char *tracer : {"vivid", "d"}) {
    std::string t = std::string("TRACER ") + tracer + " STYLE square\n";
    // The literal is split before C because a hex escape takes in every hex digit that follows,
    // and "\xAFC" would be read as one code. Only the text from ">>> " on is compared.
    std::string plain = scene(t + "STRING AC\n"), shifted = scene(t +
                                                                  "STRING A\xAE\xAF"
                                                                  "C\n");
    EXPECT_EQ(letters_of(shifted), letters_of(plain)) << tracer;
  }
  std::string left = scene(
      "TRACER vivid STYLE round\nSTRING \xAE"
      "A\n");
  // The first point of A normally lies at T + X = 0.5 + 1 = 1.5. The shift is 8 / 25 = 0.32, which
  // leaves 1.18.
  EXPECT_NE(left.find("sphere = { center = 1.180000 2.500000 0.250000;"), std::string::npos);
}

TEST(Scene, NothingDrawnStillFramesTheCamera) {
  // B is a blank and D only moves: the extent is the one point (T + X, T + Y), and the
  // distance is T * sin(3pi/8) / sin(pi/8) = 1.2071.
  std::string out = scene("TRACER vivid STYLE round\nSTRING BD\n");
  // The camera stands over the point at z = 0.25 + 1.207 = 1.457.
  EXPECT_NE(out.find("\r\n//   from = 1.500 2.500 1.457;\r\n//   at = 1.500 2.500 0.250;\r\n"),
            std::string::npos);
  EXPECT_EQ(out.find("sphere"), std::string::npos);
}

TEST(Scene, DeclarationsAndGroupsFollowTheStyle) {
  struct {
    const char *lines;
    // In the square case with TRADIUS 0.75 both radii are equal, so Taper_Cone must be a plain
    // cylinder, cut at z 0 and 1 and scaled by 0.75. In the beveled case the cone's radius equals
    // its z, so cutting it at 0.5 and 0.75 gives the two radii, and moving it down by 0.5 leaves a
    // height of 0.25.
    std::vector<const char *> present, absent;
  } cases[] = {
      {"STYLE round\n",
       {"#declare Top_Cylinder", "\r\n\r\ncomposite {\r\n"},
       {"Top_Disk", "Taper_Cone", "Bevel_Cone", "// Tops", "// Sides"}},
      {"STYLE square DEPTH 0\n",
       {"#declare Top_Disk",
        "\r\n   quadric { < 1.0 1.0 0.0 > < 0.0 0.0 0.0 > < 0.0 0.0 0.0 > -1.0 } } "
        "\r\n   scale < 0.500000 0.500000 1.0 > }\r\n\r\n",
        "// Tops",
        "object { Top_Disk translate < 1.500000 2.500000 0.250000 > texture { Gold } }object"},
       {"Taper_Cone", "Top_Cylinder", "// Sides", "// Backs", "Bottom radius"}},
      {"STYLE square TRADIUS 0.75\n",
       {"\r\n#declare Taper_Cone = object { intersection {\r\n"
        "   quadric { < 1.0 1.0 0.0 > < 0.0 0.0 0.0 > < 0.0 0.0 0.0 > -1.0 }\r\n"
        "   plane { < 0.0 0.0 1.0 > 1.000000 }\r\n   plane { < 0.0 0.0 1.0 > 0.0 inverse }\r\n"
        "   scale < 0.750000 0.750000 1.0 > } }\r\n\r\n",
        "// Sides", "// Backs"},
       {"Top_Disk", "// Bevels"}},
      {"STYLE domed TRADIUS 0.75\n",
       {"#declare Top_Cylinder", "   scale < 0.750000 0.750000 1.0 > } }\r\n\r\n",
        "// Bottom radius   : 0.750000"},
       {"Letter depth", "<0 0 0>"}},
      {"STYLE beveled DEPTH 0\n",
       {"#declare Top_Disk",
        "1.0 > }\r\n\r\n#declare Bevel_Cone = object { intersection { quadric { <1.0 1.0 "
        "-1.0> <0.0 0.0 0.0> <0.0 0.0 0.0> 0.0 }\r\n   plane { < 0.0 0.0 1.0 > 0.750 }\r\n"
        "   plane { < 0.0 0.0 1.0 > 0.500 inverse } }\r\n   translate < 0.0 0.0 -0.500 > }\r\n",
        "\r\n   plane { < 0.0 0.0 1.0 > 0.000000 }\r\n   plane { < 0.0 0.0 1.0 > 0.250000 inverse "
        "}"},
       {"// Bevels", "// Sides", "Bottom radius"}},
  };
  for (const auto &c : cases) {
    // The case's lines follow the base lines of scene(), so a TRADIUS or DEPTH given here is the
    // one that counts.
    std::string out = scene(std::string("TRACER d STRING AB\n") + c.lines);
    for (const char *text : c.present)
      EXPECT_NE(out.find(text), std::string::npos) << c.lines << text;
    for (const char *text : c.absent)
      EXPECT_EQ(out.find(text), std::string::npos) << c.lines << text;
  }
}

TEST(Scene, PovRayTrianglesCarrySinglePrecision) {
  // The first top corner lies at x = 123.4 + 0.5: a float prints it as 123.900002.
  std::string pov = scene("TRACER d STYLE square DEPTH 0 XOFFSET 123.4\nSTRING A\n");
  // The same corner in Vivid keeps double precision and prints as 123.900000, so the rounding
  // belongs to the POV-Ray output alone.
  std::string vivid = scene("TRACER vivid STYLE square DEPTH 0 XOFFSET 123.4\nSTRING A\n");
  EXPECT_NE(pov.find("object { triangle { < 123.900002 2.000000 0.250000 >"), std::string::npos);
  EXPECT_NE(vivid.find("polygon = { points = 4; vertex = 123.900000 2.000000 0.250000;"),
            std::string::npos);
}

TEST(Scene, AppendedRunFollowsTheEarlierText) {
  std::string dir = make_temp_dir("append");
  write_bytes(dir + "/t.chr", geometry_font());
  // Round and vivid need no depth, bottom radius or texture, so leaving them out raises no prompt.
  // The first run has no input and would fail on one.
  write_file(dir + "/cmd.txt",
             "FONTFILE t.chr OUTPUTFILE out.inc TRACER v STYLE r HEIGHT 8 WIDTH 8\n"
             "TRADIUS 0.5 XOFFSET 0 YOFFSET 0 ZOFFSET 0 STRING A\n");
  ASSERT_EQ(run_glyphane(dir, {"cmd.txt"}, "", {"TMPDIR=" + dir}).status, 0);
  std::string first = read_file(dir + "/OUT.INC");
  // The file now exists, so this run asks what to do, and the single letter a chooses to append.
  ASSERT_EQ(run_glyphane(dir, {"cmd.txt"}, "a", {"TMPDIR=" + dir}).status, 0);
  // Exact doubling also means that two runs with the same settings write the same bytes, with
  // nothing added between them.
  EXPECT_EQ(read_file(dir + "/OUT.INC"), first + first);
}

}  // namespace
