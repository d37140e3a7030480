// The window back end seen as a person sees it: the probe program runs in a real window
// on a private X server, is typed at with xdotool and photographed, and must show what
// its headless run on the same keys shows, scaled to the window.
#include "platform_testing.h"

namespace {

const std::string probe = WINDOW_PROBE;

// Pixels of the window picture that match no screen pixel near where nearest-pixel
// scaling takes them from.
int scaled_mismatches(const Image &screen, const Image &window) {
  int bad = 0;
  for (int y = 0; y < window.height; y++)
    for (int x = 0; x < window.width; x++) {
      int sx = x * screen.width / window.width, sy = y * screen.height / window.height;
      bool found = false;
      for (int dy = -1; dy <= 1 && !found; dy++)
        for (int dx = -1; dx <= 1 && !found; dx++) {
          int px = std::clamp(sx + dx, 0, screen.width - 1), py = std::clamp(sy + dy, 0, screen.height - 1);
          found = screen.pixel(px, py) == window.pixel(x, y);
        }
      bad += !found;
    }
  return bad;
}

struct WindowCase {
  const char *mode;
  int height;
};

// Shown in the test list by its mode name.
void PrintTo(const WindowCase &c, std::ostream *os) { *os << c.mode; }

class InAWindow : public testing::TestWithParam<WindowCase> {};

TEST_P(InAWindow, ShowsWhatTheHeadlessRunShows) {
  const char *mode = GetParam().mode;
  std::string dir = make_temp_dir(std::string("window-") + mode);
  write_file(dir + "/keys.txt",
             "shot before.png\ntype abc\nkey Backspace\ntype d\xC3\xA9\nkey Enter\nshot after.png\n"
             "key Up\nkey F10\nkey PgDn\nkey b\nkey t\nkey q\n");
  RunOptions in_dir;
  in_dir.cwd = dir;
  in_dir.env = {"RAYSMITH_SCRIPT=keys.txt", "RAYSMITH_SOUNDLOG=" + dir + "/sound.log"};
  RunResult headless = run_program(probe, {mode}, in_dir);
  ASSERT_EQ(headless.status, 0) << headless.err;
  EXPECT_EQ(headless.out, "line:abd\x82\r\nkeys: 0 72 0 68 0 81 98 116\r\n");
  EXPECT_EQ(read_file(dir + "/sound.log"), "beep\r\ntone 1500 27\r\n");
  // The window run has no sound device here: it runs on silently, and logs the same.
  RunOptions logged;
  logged.env = {"RAYSMITH_SOUNDLOG=" + dir + "/window-sound.log"};

  // KP_Next is the keypad's PgDn key, Num Lock being off. The e acute gets a key of its
  // own before the program starts, as on a keyboard that has it.
  RunResult shown = run_program(source_path("platform/tests/xvfb-run-check"),
                                {"setup=" + std::string(X_MAP_KEYS) + " eacute", "shot=" + dir + "/win-before.png", "type=abc", "key=BackSpace", "type=d\xC3\xA9",
                                 "key=Return", "shot=" + dir + "/win-after.png", "key=Up", "key=F10", "key=KP_Next", "type=btq",
                                 "--", probe, mode},
                                logged);
  ASSERT_EQ(shown.status, 0) << shown.err;
  EXPECT_EQ(shown.out, headless.out);
  EXPECT_EQ(read_file(dir + "/window-sound.log"), "beep\r\ntone 1500 27\r\n");
  EXPECT_EQ(shown.err, "");  // silently: no complaints of sound libraries either

  for (const char *shot : {"before.png", "after.png"}) {
    Image screen, window;
    ASSERT_TRUE(read_png(dir + "/" + shot, screen));
    ASSERT_TRUE(read_png(dir + "/win-" + shot, window));
    ASSERT_EQ(screen.height, GetParam().height);
    ASSERT_EQ(window.width, 640);  // 4:3 fills the 640 x 480 X screen
    ASSERT_EQ(window.height, 480);
    if (screen.height == 480)
      EXPECT_EQ(window.rgb, screen.rgb) << shot;
    else
      EXPECT_EQ(scaled_mismatches(screen, window), 0) << shot;
  }
  // The typed line is on the screen after Enter and not before.
  Image before, after;
  ASSERT_TRUE(read_png(dir + "/before.png", before));
  ASSERT_TRUE(read_png(dir + "/after.png", after));
  EXPECT_NE(before.rgb, after.rgb);
}

INSTANTIATE_TEST_SUITE_P(Window, InAWindow,
                         testing::Values(WindowCase{"vga", 480}, WindowCase{"ega", 350}, WindowCase{"text", 400}),
                         [](const testing::TestParamInfo<WindowCase> &info) { return std::string(info.param.mode); });

TEST(Window, MouseMovesArriveInScreenPixels) {
  // The 640 x 350 screen fills the 640 x 480 window: window row 240 is screen row 175.
  RunResult shown = run_program(source_path("platform/tests/xvfb-run-check"),
                                {"key=Return", "mouse=100,240", "sleep=0.3", "type=x", "mouse=639,479", "sleep=0.3",
                                 "type=q", "--", probe, "ega", "poll"});
  ASSERT_EQ(shown.status, 0) << shown.err;
  EXPECT_EQ(shown.out, "line:\r\nkeys: 120\r\nmouse:639,349\r\n");
}

TEST(Window, ClosingTheWindowEndsTheProgram) {
  RunResult shown = run_program(source_path("platform/tests/xvfb-run-check"),
                                {"type=ab", "key=Return", "run=" + std::string(X_CLOSE_WINDOW) + " $WINDOW", "--",
                                 probe, "vga"});
  EXPECT_EQ(shown.status, 0) << shown.err;
  EXPECT_EQ(shown.out, "");  // ended in the middle of reading keys, before its report
}

TEST(Window, WithoutDisplayTheWindowCannotOpen) {
  EXPECT_EXIT(
      {
        unsetenv("RAYSMITH_SCRIPT");
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
        bool opened = plat_open("test");
        fprintf(stderr, "[%s]", plat_error_text());
        exit(opened ? 1 : 7);
      },
      testing::ExitedWithCode(7), "\\[cannot open a window: no display");
}

}  // namespace
