// Text goldens: the text form of a small picture made here, the diff a differing golden
// shows, and renewing goldens with RAYSMITH_BLESS=1.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "golden.h"
#include "platform.h"

namespace {

void set_pixel(Image &image, int x, int y, uint32_t rgb) {
  uint8_t *p = &image.rgb[(static_cast<size_t>(y) * image.width + x) * 3];
  p[0] = static_cast<uint8_t>(rgb >> 16);
  p[1] = static_cast<uint8_t>(rgb >> 8);
  p[2] = static_cast<uint8_t>(rgb);
}

// 24 x 20 pixels: an "A" in yellow in the first cell, a cell of a colour outside the
// standard ones, a cell of a pattern that is no character; then a row of two runs and
// three black rows.
Image small_picture() {
  Image image;
  image.width = 24;
  image.height = 20;
  image.rgb.assign(static_cast<size_t>(image.width) * image.height * 3, 0);
  for (int y = 0; y < 16; y++)
    for (int x = 0; x < 8; x++) {
      if (plat_glyph_8x16('A')[y] & (0x80 >> x)) set_pixel(image, x, y, 0xFFFF55);
      set_pixel(image, 8 + x, y, 0x123456);
      if (x == y % 8 && y != 3) set_pixel(image, 16 + x, y, 0xFFFFFF);
    }
  for (int x = 0; x < 24; x++) set_pixel(image, x, 16, x < 5 ? 0x123456 : 0xFFFFFF);
  return image;
}

TEST(Golden, TextFormNamesColoursReadsCellsAndRunsRows) {
  std::string text = screen_text(small_picture());
  EXPECT_EQ(text.substr(0, text.find("text\n")),
            "size 24x20\ncolours\n  0 000000\n  E FFFF55\n  F FFFFFF\n  G 123456\n");
  EXPECT_NE(text.find("text\n   1|A\u2588\u00A4|\npixels\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\n  16: G*5 F*19\n  17-19: 0*24\n"), std::string::npos) << text;
  EXPECT_EQ(text.substr(text.size() - 14), "  17-19: 0*24\n");
}

TEST(Golden, ScreensWithoutReadableCellsHaveNoTextPart) {
  Image blank = small_picture();
  for (size_t i = 0; i < blank.rgb.size(); i++) blank.rgb[i] = 0x55;
  std::string text = screen_text(blank);
  EXPECT_EQ(text, "size 24x20\ncolours\n  8 555555\npixels\n   0-19: 8*24\n");
}

TEST(Golden, ADifferingGoldenFailsWithAUnifiedDiff) {
  std::string dir = make_temp_dir("golden-diff");
  write_file(dir + "/g.txt", "same\nold line\nsame again\n");
  expect_golden("same\nold line\nsame again\n", dir + "/g.txt");
  EXPECT_NONFATAL_FAILURE(expect_golden("same\nnew line\nsame again\n", dir + "/g.txt"),
                          "@@ -1,3 +1,3 @@\n same\n-old line\n+new line\n same again\n");
  EXPECT_NONFATAL_FAILURE(expect_golden("same\n", dir + "/missing.txt"), "missing.txt differs");
}

TEST(Golden, BlessingRenewsTheTextAndAChangedPicture) {
  std::string dir = make_temp_dir("golden-bless");
  Image old_picture = small_picture(), new_picture = small_picture();
  set_pixel(new_picture, 0, 19, 0xAA0000);
  ASSERT_TRUE(write_png(dir + "/g.png", old_picture));
  write_file(dir + "/g.txt", screen_text(old_picture));
  EXPECT_NONFATAL_FAILURE(expect_golden_image(new_picture, dir + "/g.png"), "-  17-19: 0*24");

  setenv("RAYSMITH_BLESS", "1", 1);
  expect_golden_image(new_picture, dir + "/g.png");
  unsetenv("RAYSMITH_BLESS");
  EXPECT_EQ(read_file(dir + "/g.txt"), screen_text(new_picture));
  Image renewed;
  ASSERT_TRUE(read_png(dir + "/g.png", renewed));
  EXPECT_EQ(renewed.rgb, new_picture.rgb);
  expect_golden_image(new_picture, dir + "/g.png");
}

}  // namespace
