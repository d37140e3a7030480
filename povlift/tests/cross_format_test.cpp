// One object written by a program of the suite in two dialects, lifted by povlift with
// --camera auto and rendered: the silhouettes agree. A mirrored, shifted, scaled or lost
// part shows as a lower intersection over union; so that the comparison can fail, each
// case also checks that the mirror image of one silhouette does not pass.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "suite_files.h"
#include "testsupport.h"

namespace {

Mask auto_mask(const std::string &file) {
  std::string png = file + ".auto.png";
  RunResult r = run_program("povlift", {"--camera", "auto", "-o", file + ".auto.pov", "--render",
                                        png, "--size", "160x120", file});
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  Image image;
  EXPECT_TRUE(read_png(png, image)) << png;
  return object_mask(image);
}

Mask mirrored(const Mask &m) {
  Mask r = m;
  for (int y = 0; y < m.height; ++y)
    for (int x = 0; x < m.width; ++x)
      r.set[static_cast<size_t>(y) * m.width + x] =
          m.set[static_cast<size_t>(y) * m.width + (m.width - 1 - x)];
  return r;
}

TEST(CrossFormat, OneObjectInTwoDialectsHasOneSilhouette) {
  const char *goblet =
      "0 0 0  0 2.5 -1  0.4 2.5 -1  0.6 0.4 -1  3.5 0.4 -1  4 1 -1  4.2 2.2 -1"
      "  5 2.6 0.15  6.5 2.4 0.15  0 -1 0";
  std::string lathe = make_temp_dir("cross-lathe");
  std::string wave = wavelace_files(make_temp_dir("cross-wave"));
  struct Case {
    std::string name, a, b;
  } cases[] = {
      {"gyrotorn POV-Ray and Vivid", gyrotorn_file(lathe, "lathe.inc", goblet),
       gyrotorn_file(lathe, "lathe.v", goblet, true)},
      {"glyphane POV-Ray and Vivid", glyphane_file(make_temp_dir("cross-gd"), "d", "round", "Fz7"),
       glyphane_file(make_temp_dir("cross-gv"), "v", "round", "Fz7")},
      {"glyphane POV-Ray and Polyray",
       glyphane_file(make_temp_dir("cross-gd"), "d", "round", "Fz7"),
       glyphane_file(make_temp_dir("cross-gp"), "p", "round", "Fz7")},
      {"glyphane POV-Ray and Vivid, flat square",
       glyphane_file(make_temp_dir("cross-gd"), "d", "square", "Fz7", "Gold", 0, 0),
       glyphane_file(make_temp_dir("cross-gv"), "v", "square", "Fz7", "Gold", 0, 0)},
      {"glyphane Vivid and Polyray, square",
       glyphane_file(make_temp_dir("cross-gv"), "v", "square", "Fz7"),
       glyphane_file(make_temp_dir("cross-gp"), "p", "square", "Fz7")},
      {"wavelace PoV and Vivid beaded", wave + "/WAVE.DAT", wave + "/WAVE.V"},
  };
  // The formats' pictures agree but for the antialiasing of a few edge pixels.
  const double least = 0.98;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    Mask a = auto_mask(c.a), b = auto_mask(c.b);
    ASSERT_EQ(a.width, 160);
    ASSERT_EQ(b.width, 160);
    EXPECT_GT(a.share(), 0.02);  // thin strokes of flat letters cover little
    EXPECT_GE(mask_iou(a, b), least);
    EXPECT_LT(mask_iou(a, mirrored(b)), least);
  }
}

}  // namespace
