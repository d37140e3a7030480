// The mouse driver's functions on the headless back end.
#include "mouse.h"
#include "platform_testing.h"

namespace {

struct Position {
  int x, y, buttons;
};

Position where() {
  Position p;
  mouse_read(&p.x, &p.y, &p.buttons);
  return p;
}

// The cursor is first moved to 5, 5, so that the centre found afterwards can come from the reset
// alone: 640 x 350 gives 320, 175.
TEST(Mouse, ResetCentresInTheModeAndHidesTheCursor) {
  ASSERT_TRUE(open_script("key a\n"));
  for (auto [mode, cx, cy] : {std::tuple{PLAT_VGA640x480, 320, 240}, {PLAT_EGA640x350, 320, 175}}) {
    plat_set_mode(mode);
    mouse_set_position(5, 5);
    EXPECT_TRUE(mouse_reset());
    Position p = where();
    EXPECT_EQ(p.x, cx);
    EXPECT_EQ(p.y, cy);
    EXPECT_EQ(p.buttons, 0);
    EXPECT_FALSE(mouse_cursor_shown());
    mouse_set_position(10000, 10000);  // the ranges are the whole screen
    p = where();
    EXPECT_EQ(p.x, 639);
    EXPECT_EQ(p.y, plat_height() - 1);
  }
}

// A position outside a range is set to the nearest end, on each axis by itself: 600, 100 becomes
// 479, 100.
TEST(Mouse, PositionsStayWithinTheRanges) {
  ASSERT_TRUE(open_script("key a\n"));
  plat_set_mode(PLAT_VGA640x480);
  mouse_reset();
  mouse_x_range(0, 479);
  mouse_y_range(479, 0);  // either order
  struct {
    int x, y, want_x, want_y;
  } cases[] = {{400, 239, 400, 239}, {600, 100, 479, 100}, {-3, 500, 0, 479}, {479, 0, 479, 0}};
  for (auto c : cases) {
    mouse_set_position(c.x, c.y);
    Position p = where();
    EXPECT_EQ(p.x, c.want_x) << c.x;
    EXPECT_EQ(p.y, c.want_y) << c.y;
  }
  mouse_set_position(300, 300);
  mouse_x_range(10, 100);  // a new range moves the cursor into it
  mouse_y_range(350, 400);
  // From 300, 300 the cursor goes down to 100, the upper end of x, and up to 350, the lower end of
  // y.
  Position p = where();
  EXPECT_EQ(p.x, 100);
  EXPECT_EQ(p.y, 350);
}

TEST(Mouse, ShowAndHideCountAsTheDriverDoes) {
  ASSERT_TRUE(open_script("key a\n"));
  mouse_reset();
  // Hides add up: after "shh" one show leaves the cursor hidden and the second brings it back.
  // After the reset a single show is enough.
  const char *steps = "shhssss";  // s show, h hide
  bool expected[] = {true, false, false, false, true, true, true};
  for (int i = 0; steps[i]; i++) {
    if (steps[i] == 's')
      mouse_show();
    else
      mouse_hide();
    EXPECT_EQ(mouse_cursor_shown(), expected[i]) << "after step " << i + 1;
  }
}

}  // namespace
