/*
 * Checks the test helpers themselves: running programs, turning pictures into masks and filtering
 * the renderer's messages. The process tests start real system programs, while the mask tests work
 * on tiny pictures built in memory, small enough to count the expected pixels by hand. The message
 * test fills in a RunResult directly, so it needs no renderer.
 */
#include <gtest/gtest.h>

#include "testsupport.h"

// The shell copies its input to standard output, prints the added variable to standard error and
// exits with 3, so one run covers both streams, the environment and the status.
TEST(RunProgram, FeedsInputAndCapturesStreamsAndStatus) {
  RunOptions o;
  o.input = "hello";
  o.env = {"RS_PROBE=42"};
  RunResult r = run_program("/bin/sh", {"-c", "cat; echo \"$RS_PROBE\" >&2; exit 3"}, o);
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.out, "hello");
  EXPECT_EQ(r.err, "42\n");
}

TEST(RunProgram, KillsAProgramThatHangs) {
  RunOptions o;
  o.timeout_seconds = 1;
  RunResult r = run_program("/bin/sleep", {"30"}, o);
  // The 1 second limit ends the 30 second sleep with SIGKILL, signal 9, reported as 137.
  EXPECT_EQ(r.status, 128 + 9);
}

// A picture of w x h on the background colour with the given pixels painted.
static Image picture(int w, int h, uint32_t background,
                     const std::vector<std::pair<int, int>> &painted, uint32_t colour) {
  Image im;
  im.width = w;
  im.height = h;
  im.rgb.resize(static_cast<size_t>(w * h * 3));
  for (int i = 0; i < w * h; ++i) {
    uint32_t c = background;
    for (auto [x, y] : painted)
      if (y * w + x == i) c = colour;
    im.rgb[3 * i] = c >> 16 & 0xff;
    im.rgb[3 * i + 1] = c >> 8 & 0xff;
    im.rgb[3 * i + 2] = c & 0xff;
  }
  return im;
}

// The two colours differ in green alone, 0x20 against 0x70, so one channel is enough to mark a
// pixel. Pixels (1, 0) and (3, 1) are indices 1 and 7 of 8, which makes the share 2 / 8.
TEST(ImageMask, BackgroundIsTheCornerColourAndSmallDifferencesAreNoise) {
  Image im = picture(4, 2, 0x102030, {{1, 0}, {3, 1}}, 0x107030);
  im.rgb[3 * 2] += 5;  // pixel (2, 0): within the tolerance
  Mask m = object_mask(im);
  EXPECT_EQ(m.set, (std::vector<uint8_t>{0, 1, 0, 0, 0, 0, 0, 1}));
  EXPECT_DOUBLE_EQ(m.share(), 0.25);
  // The difference of 5 is over a tolerance of 4, so the same pixel now counts.
  EXPECT_EQ(object_mask(im, 4).set[2], 1);
}

TEST(ImageMask, IntersectionOverUnion) {
  Mask a = object_mask(picture(3, 3, 0, {{1, 0}, {2, 0}, {1, 1}}, 0xffffff));
  Mask b = object_mask(picture(3, 3, 0, {{1, 0}, {2, 0}, {2, 2}}, 0xffffff));
  // The masks share two pixels and each has one of its own: 2 common, 4 in the union.
  EXPECT_DOUBLE_EQ(mask_iou(a, b), 2.0 / 4.0);
  EXPECT_DOUBLE_EQ(mask_iou(a, a), 1.0);
  Mask empty = object_mask(picture(3, 3, 0, {}, 0));
  EXPECT_DOUBLE_EQ(mask_iou(empty, empty), 1.0);
  EXPECT_DOUBLE_EQ(mask_iou(a, empty), 0.0);
  EXPECT_DOUBLE_EQ(mask_iou(a, object_mask(picture(2, 2, 0, {}, 0))), 0.0);  // sizes differ
}

// The "Warning Stream" line has no colon after "Warning" and must not match. The line starting
// with a blank belongs to the error before it, while "Render failed" starts a new line and is
// dropped.
TEST(Povray, ComplaintsAreItsWarningsAndErrorsOnly) {
  RunResult r;
  r.out = "Warning Stream to console.......On \nParse Time: 0 hours\n";
  r.err =
      "File 'a.pov' line 2: Parse Warning: Pigment type unspecified\n"
      "File 'a.pov' line 2: Parse Error: No matching } in 'pigment', undeclared\n"
      " identifier 'Foo' found instead\nFatal error in parser: Cannot parse input.\nRender "
      "failed\n";
  EXPECT_EQ(povray_complaints(r),
            "File 'a.pov' line 2: Parse Warning: Pigment type unspecified\n"
            "File 'a.pov' line 2: Parse Error: No matching } in 'pigment', undeclared\n"
            " identifier 'Foo' found instead\nFatal error in parser: Cannot parse input.\n");
  r.err = "";
  EXPECT_EQ(povray_complaints(r), "");
}
