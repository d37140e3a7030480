// POV-Ray 3.7 reads glyphane's POV-Ray lettering in every style, and the letters show.
#include <gtest/gtest.h>

#include "testfont.h"

namespace {

// The camera glyphane suggests, without its comment marks.
std::string suggested_camera(const std::string &scene) {
  // The closing "//}" is copied too, hence end + 3. Each "//" is dropped by stepping over both
  // slashes, so "//camera {" becomes "camera {". A scene without the block gives an empty string,
  // because npos + 3 wraps round to 2 and the loop does not start.
  size_t start = scene.find("//camera {"), end = scene.find("//}", start);
  std::string camera;
  for (size_t i = start; i < end + 3; ++i)
    if (scene.compare(i, 2, "//") == 0)
      ++i;
    else
      camera += scene[i];
  return camera;
}

TEST(Render, EveryStyleParsesAndShowsItsLetters) {
  // Flat letters of depth 0 are made of the Top_Disk shape instead of the tapered walls.
  struct {
    const char *style, *depth;
  } cases[] = {{"square", "0.2"}, {"round", "0.2"}, {"beveled", "0.2"},
               {"domed", "0.2"},  {"square", "0"},  {"beveled", "0"}};
  for (const auto &c : cases) {
    const std::string style = std::string(c.style) + " of depth " + c.depth;
    std::string dir = make_temp_dir(std::string("render_") + c.style);
    write_file(dir + "/cmd.txt", std::string("FONTFILE simplex.chr OUTPUTFILE letters.inc\n"
                                             "TRACER d STYLE ") +
                                     c.style + "\nDEPTH " + c.depth +
                                     " HEIGHT 1 WIDTH 1 TRADIUS 0.05 BRADIUS 0.08\n"
                                     "XOFFSET 0 YOFFSET 0 ZOFFSET 0\nTEXTURE Gold\nSTRING HI\n");
    RunResult g = run_glyphane(dir, {"cmd.txt"}, "", {"TMPDIR=" + dir});
    ASSERT_EQ(g.status, 0) << style << g.err;
    // The command file says letters.inc, but glyphane upper-cases names it reads there, so this
    // name and the include below are in capitals.
    std::string letters = read_file(dir + "/LETTERS.INC");
    // Gold must be declared ahead of the include, because the letters refer to it by name. The
    // version line makes POV-Ray 3.7 read the scene by the older rules.
    write_file(
        dir + "/scene.pov",
        "#version 1.0;\n"
        "#declare Gold = texture { color red 1.0 green 0.8 blue 0.2 ambient 0.4 diffuse 0.6 }\n" +
            suggested_camera(letters) +
            "\nlight_source { < -5 5 -20 > color red 1 green 1 blue 1 }\n"
            "#include \"LETTERS.INC\"\n");
    RunResult r = povray_render(dir + "/scene.pov", dir + "/scene.png", 160, 120);
    ASSERT_EQ(r.status, 0) << style << r.err;
    EXPECT_EQ(r.err.find("Parse Error"), std::string::npos) << style << r.err;
    Image image;
    ASSERT_TRUE(read_png(dir + "/scene.png", image)) << style;
    // Gold letters on the black background, spread over both halves of the picture.
    int lit = 0, left = 0, right = 0;
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x) {
        uint32_t p = image.pixel(x, y);
        // Gold has more red than blue, so a grey or white pixel does not count as lit.
        if (((p >> 16) & 0xFF) > 60 && ((p >> 16) & 0xFF) > (p & 0xFF)) {
          ++lit;
          (x < image.width / 2 ? left : right) += 1;
        }
      }
    int all = image.width * image.height;
    // At 160 by 120 there are 19200 pixels, so more than 384 and fewer than 9600 must be lit. With
    // 1000 lit, each half needs more than 200.
    EXPECT_GT(lit, all / 50) << style;
    EXPECT_LT(lit, all / 2) << style;
    EXPECT_GT(left, lit / 5) << style;
    EXPECT_GT(right, lit / 5) << style;
  }
}

}  // namespace
