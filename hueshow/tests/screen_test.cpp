// The screen of an abort, drawn on the headless back end: the program ends right after
// it, so no script step of a run can photograph it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "golden.h"
#include "platform.h"
#include "screen.h"
#include "testsupport.h"

TEST(HueshowAbortScreen, LightRedMessageAloneOnTheTextScreen) {
  std::string dir = make_temp_dir("hueshow-abort");
  write_file(dir + "/script.txt", "");
  setenv("RAYSMITH_SCRIPT", (dir + "/script.txt").c_str(), 1);
  ASSERT_TRUE(plat_open("hueshow"));
  unsetenv("RAYSMITH_SCRIPT");

  ColorDeclaration red;
  red.name = "Red";
  red.red = 1;
  red.r6 = 63;
  red.vga = 63;
  start_screen();
  ASSERT_TRUE(draw_row(1, red));
  show_abort_screen();
  ASSERT_TRUE(plat_snapshot((dir + "/abort.png").c_str()));
  plat_close();

  Image shot;
  ASSERT_TRUE(read_png(dir + "/abort.png", shot));
  EXPECT_EQ(shot.width, 640);
  EXPECT_EQ(shot.height, 400);  // the 80-column text screen
  expect_golden_image(shot, "hueshow/tests/golden/abort.png");

  // Nothing of the table is left: black, and the message's one colour in the first 19
  // cells of row 1.
  std::set<uint32_t> colours;
  for (int y = 0; y < shot.height; ++y)
    for (int x = 0; x < shot.width; ++x) {
      uint32_t c = shot.pixel(x, y);
      if (c == 0) continue;
      colours.insert(c);
      EXPECT_TRUE(y < 16 && x < 19 * 8) << x << ", " << y;
    }
  ASSERT_EQ(colours.size(), 1u);
  uint32_t ink = *colours.begin();
  EXPECT_GT(ink >> 16, (ink >> 8) & 0xFF);  // red above green and blue: light red
  EXPECT_GT(ink >> 16, ink & 0xFF);
}
