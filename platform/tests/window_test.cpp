// The window back end seen as a person sees it: the probe program runs in a real window
// on a private X server, is typed at with xdotool and photographed, and must show what
// its headless run on the same keys shows, scaled to the window; the window names the
// program, has the suite's icon, keeps its smallest size, goes fullscreen on Alt+Enter,
// and idles without waking a thousand times a second.
#include <sstream>

#include "platform_testing.h"

namespace {

const std::string probe = WINDOW_PROBE;
const std::string xvfb_run_check = source_path("platform/tests/xvfb-run-check");

// Where the screen lies in a window picture.
struct Place {
  int x, y, w, h;
};

// Pixels of the window picture that are wrong for the screen shown at place: outside it
// any but black; inside it, when exact, any but the colour of the screen pixel that
// whole-multiple scaling takes it from, and otherwise any colour outside (channel by
// channel) the range of the screen pixels around there, which smoothing mixes.
int placed_mismatches(const Image &screen, const Image &window, Place at, bool exact) {
  int bad = 0;
  for (int y = 0; y < window.height; y++)
    for (int x = 0; x < window.width; x++) {
      uint32_t p = window.pixel(x, y);
      if (x < at.x || y < at.y || x >= at.x + at.w || y >= at.y + at.h) {
        bad += p != 0;
        continue;
      }
      int sx = (x - at.x) * screen.width / at.w, sy = (y - at.y) * screen.height / at.h;
      if (exact) {
        bad += p != screen.pixel(sx, sy);
        continue;
      }
      int lo[3] = {255, 255, 255}, hi[3] = {0, 0, 0};
      for (int dy = -1; dy <= 1; dy++)
        for (int dx = -1; dx <= 1; dx++) {
          uint32_t q = screen.pixel(std::clamp(sx + dx, 0, screen.width - 1),
                                    std::clamp(sy + dy, 0, screen.height - 1));
          for (int c = 0; c < 3; c++) {
            lo[c] = std::min(lo[c], static_cast<int>(q >> (8 * c) & 255));
            hi[c] = std::max(hi[c], static_cast<int>(q >> (8 * c) & 255));
          }
        }
      for (int c = 0; c < 3; c++) {
        int v = p >> (8 * c) & 255;
        if (v < lo[c] || v > hi[c]) {
          bad++;
          break;
        }
      }
    }
  return bad;
}

// Pixels of a place smaller than the screen that show black where the screen pixels they
// stand for are not all black: what dropping rows and columns does to thin lines and text.
int lost_pixels(const Image &screen, const Image &window, Place at) {
  int lost = 0;
  for (int y = at.y; y < at.y + at.h; y++)
    for (int x = at.x; x < at.x + at.w; x++) {
      if (window.pixel(x, y) != 0) continue;
      bool ink = false;
      for (int sy = (y - at.y) * screen.height / at.h; sy < (y - at.y + 1) * screen.height / at.h;
           sy++)
        for (int sx = (x - at.x) * screen.width / at.w; sx < (x - at.x + 1) * screen.width / at.w;
             sx++)
          ink = ink || screen.pixel(sx, sy) != 0;
      lost += ink;
    }
  return lost;
}

// The probe's snapshot of its screen in the mode, after the headless script's keys.
Image headless_shot(const std::string &mode, const std::string &keys, const std::string &dir) {
  write_file(dir + "/keys.txt", keys + "shot headless.png\nkey Enter\nkey q\n");
  RunOptions in_dir;
  in_dir.cwd = dir;
  in_dir.env = {"RAYSMITH_SCRIPT=keys.txt"};
  RunResult headless = run_program(probe, {mode}, in_dir);
  EXPECT_EQ(headless.status, 0) << headless.err;
  Image shot;
  EXPECT_TRUE(read_png(dir + "/headless.png", shot));
  return shot;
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
  RunResult shown = run_program(xvfb_run_check,
                                {"setup=" + std::string(X_MAP_KEYS) + " eacute",
                                 "shot=" + dir + "/win-before.png", "type=abc", "key=BackSpace",
                                 "type=d\xC3\xA9", "key=Return", "shot=" + dir + "/win-after.png",
                                 "key=Up", "key=F10", "key=KP_Next", "type=btq", "--", probe, mode},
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
      EXPECT_EQ(placed_mismatches(screen, window, {0, 0, 640, 480}, false), 0) << shot;
  }
  // The typed line is on the screen after Enter and not before.
  Image before, after;
  ASSERT_TRUE(read_png(dir + "/before.png", before));
  ASSERT_TRUE(read_png(dir + "/after.png", after));
  EXPECT_NE(before.rgb, after.rgb);
}

INSTANTIATE_TEST_SUITE_P(Window, InAWindow,
                         testing::Values(WindowCase{"vga", 480}, WindowCase{"ega", 350},
                                         WindowCase{"text", 400}),
                         [](const testing::TestParamInfo<WindowCase> &info) {
                           return std::string(info.param.mode);
                         });

TEST(Window, MouseMovesArriveInScreenPixels) {
  // The 640 x 350 screen fills the 640 x 480 window: window row 240 is screen row 175.
  RunResult shown = run_program(
      xvfb_run_check, {"key=Return", "mouse=100,240", "sleep=0.3", "type=x", "mouse=639,479",
                       "sleep=0.3", "type=q", "--", probe, "ega", "poll"});
  ASSERT_EQ(shown.status, 0) << shown.err;
  EXPECT_EQ(shown.out, "line:\r\nkeys: 120\r\nmouse:639,349\r\n");
}

TEST(Window, ClosingTheWindowEndsTheProgram) {
  RunResult shown = run_program(
      xvfb_run_check, {"type=ab", "key=Return", "run=" + std::string(X_CLOSE_WINDOW) + " $WINDOW",
                       "--", probe, "vga"});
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

// What the program's window tells the display about itself (x_window_facts), read while
// it is up; then the window is closed, which ends the program.
std::string window_facts(const std::string &program, const std::vector<std::string> &args,
                         const std::string &dir) {
  std::vector<std::string> steps = {"run=" + std::string(X_WINDOW_FACTS) + " $WINDOW >facts.txt",
                                    "run=" + std::string(X_CLOSE_WINDOW) + " $WINDOW", "--",
                                    program};
  steps.insert(steps.end(), args.begin(), args.end());
  RunOptions in_dir;
  in_dir.cwd = dir;
  in_dir.env = {"SDL_AUDIODRIVER=dummy"};
  RunResult shown = run_program(xvfb_run_check, steps, in_dir);
  EXPECT_EQ(shown.status, 0) << program << ": " << shown.err;
  return read_file(dir + "/facts.txt");
}

// The icon part of the facts: its size line and its rows.
std::string icon_of(const std::string &facts) {
  size_t at = facts.find("icon: ");
  return at == std::string::npos ? "" : facts.substr(at);
}

TEST(Window, NamesTheProgramKeepsItsSmallestSizeAndShowsTheSuiteIcon) {
  std::string facts = window_facts(probe, {"vga"}, make_temp_dir("window-facts"));
  std::istringstream lines(facts);
  std::string title, minimum, size, row, rows;
  std::getline(lines, title);
  std::getline(lines, minimum);
  std::getline(lines, size);
  EXPECT_EQ(title, "title: window probe");
  EXPECT_EQ(minimum, "minimum: 640x480");
  ASSERT_EQ(size, "icon: 32x32");
  while (std::getline(lines, row)) {
    EXPECT_EQ(row.size(), 32u) << facts;
    rows += row;
  }
  ASSERT_EQ(rows.size(), 32u * 32u) << facts;
  // Shaded spheres in the standard colours on a clear ground.
  EXPECT_EQ(rows.find('?'), std::string::npos) << facts;
  EXPECT_EQ(rows.front(), '.');
  EXPECT_EQ(rows.back(), '.');
  int colours = 0;
  for (char c : std::string("0123456789ABCDEF")) colours += rows.find(c) != std::string::npos;
  EXPECT_GE(colours, 4) << facts;
  long clear = std::count(rows.begin(), rows.end(), '.');
  EXPECT_GT(clear, 200) << facts;
  EXPECT_LT(clear, 800) << facts;
}

// Each program's window is named as the user types the program's name, and has the icon
// of the suite.
TEST(Window, EveryInteractiveProgramIsNamedAsTypedAndHasTheSuiteIcon) {
  std::string suite_icon = icon_of(window_facts(probe, {"vga"}, make_temp_dir("window-icon")));
  ASSERT_NE(suite_icon, "");
  for (const char *name : {"hueshow", "wavelace", "worm"}) {
    std::string dir = make_temp_dir(std::string("window-") + name);
    write_file(dir + "/COLORS.INC", read_file(source_path("examples/hueshow/colors.inc")));
    std::string facts = window_facts(std::string(RAYSMITH_BIN) + "/" + name, {}, dir);
    EXPECT_EQ(facts.substr(0, facts.find('\n')), std::string("title: ") + name);
    EXPECT_EQ(icon_of(facts), suite_icon) << name;
  }
}

struct PlaceCase {
  const char *what, *mode;
  int window_w, window_h;  // the window made this size
  Place place;             // where the screen must lie in it
  bool exact;              // whole multiples only, no smoothing
};

void PrintTo(const PlaceCase &c, std::ostream *os) { *os << c.what; }

class Scaled : public testing::TestWithParam<PlaceCase> {};

// The screen fills the largest 4:3 place in the window, centred. Where that place is a
// whole multiple of the screen, each pixel is repeated and nothing is smoothed; between
// multiples, and in a window below 640 x 480 (possible where no window manager keeps the
// smallest size), the screen is smoothed, never dropping rows and columns.
TEST_P(Scaled, ByWholeMultiplesWhereTheWindowAllows) {
  const PlaceCase &c = GetParam();
  std::string dir = make_temp_dir(std::string("window-scaled-") + c.mode);
  Image screen = headless_shot(c.mode, "", dir);
  RunOptions logged;
  logged.env = {"XVFB_SIZE=" + std::to_string(c.window_w) + "x" +
                    std::to_string(std::max(c.window_h, 480)) + "x24",
                "SDL_AUDIODRIVER=dummy"};
  RunResult shown =
      run_program(xvfb_run_check,
                  {"run=xdotool windowmove $WINDOW 0 0 windowsize $WINDOW " +
                       std::to_string(c.window_w) + " " + std::to_string(c.window_h),
                   "shot=" + dir + "/window.png", "key=Return", "type=q", "--", probe, c.mode},
                  logged);
  ASSERT_EQ(shown.status, 0) << shown.err;
  Image window;
  ASSERT_TRUE(read_png(dir + "/window.png", window));
  ASSERT_GE(window.width, c.window_w);
  // The X screen beyond a smaller window shows the black root.
  EXPECT_EQ(placed_mismatches(screen, window, c.place, c.exact), 0) << c.what;
  if (c.place.w < screen.width) {
    EXPECT_EQ(lost_pixels(screen, window, c.place), 0) << c.what;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Window, Scaled,
    testing::Values(
        PlaceCase{"vga_twice_sharp", "vga", 1280, 1000, {0, 20, 1280, 960}, true},
        PlaceCase{"vga_between_multiples_smoothed", "vga", 1300, 1000, {0, 12, 1300, 975}, false},
        PlaceCase{"ega_twice_then_smoothed_to_4_3", "ega", 1280, 960, {0, 0, 1280, 960}, false},
        PlaceCase{"text_twice_then_smoothed_to_4_3", "text", 1280, 960, {0, 0, 1280, 960}, false},
        PlaceCase{"vga_shrunk_smoothly", "vga", 320, 240, {0, 0, 320, 240}, false}),
    [](const testing::TestParamInfo<PlaceCase> &info) { return std::string(info.param.what); });

// Under a window manager: Alt+Enter fills the display, the screen letterboxed at 4:3 (on
// this display a whole multiple, so sharp), and Alt+Enter again gives the window back;
// the program never sees the key. The window manager keeps the window at its smallest
// size.
TEST(Window, AltEnterTogglesFullscreenAndIsNotTheProgramsKey) {
  std::string dir = make_temp_dir("window-fullscreen");
  Image screen = headless_shot("vga", "type abc\n", dir);
  RunOptions logged;
  logged.cwd = dir;
  logged.env = {"XVFB_SIZE=1400x960x24", "SDL_AUDIODRIVER=dummy"};
  // The window manager takes its time on a busy machine: each step waits up to 10 s for
  // the size expected, then notes the size there is.
  auto geometry = [](const std::string &size) {
    return "run=for i in $(seq 100); do xdotool getwindowgeometry $WINDOW | grep -q 'Geometry: " +
           size +
           "$' && break; sleep 0.1; done; xdotool getwindowgeometry $WINDOW | grep Geometry "
           ">>geometry.txt";
  };
  RunResult shown =
      run_program(xvfb_run_check,
                  {"wm", "type=ab", "key=alt+Return", "type=c", geometry("1400x960"),
                   "shot=" + dir + "/full.png", "key=alt+KP_Enter", geometry("640x480"),
                   "run=xdotool windowsize $WINDOW 300 200; sleep 0.5", geometry("640x480"),
                   "key=Return", "type=q", "--", probe, "vga"},
                  logged);
  ASSERT_EQ(shown.status, 0) << shown.err;
  EXPECT_EQ(shown.out, "line:abc\r\nkeys:\r\n");
  EXPECT_EQ(read_file(dir + "/geometry.txt"),
            "  Geometry: 1400x960\n  Geometry: 640x480\n  Geometry: 640x480\n");
  Image full;
  ASSERT_TRUE(read_png(dir + "/full.png", full));
  ASSERT_EQ(full.width, 1400);
  ASSERT_EQ(full.height, 960);
  EXPECT_EQ(placed_mismatches(screen, full, {60, 0, 1280, 960}, true), 0);
}

class Idle : public testing::TestWithParam<const char *> {};

// A loop of key tests or of non-waiting reads that finds nothing backs off while nothing
// happens: over two idle seconds it makes a few hundred passes at most, where a pause of
// 1 ms a pass would make two thousand. A key still ends the loop.
TEST_P(Idle, KeyLoopsBackOffWhileNothingHappens) {
  RunOptions quiet;
  quiet.env = {"SDL_AUDIODRIVER=dummy"};
  RunResult shown = run_program(
      xvfb_run_check, {"key=Return", "sleep=2", "type=q", "--", probe, "vga", GetParam(), "passes"},
      quiet);
  ASSERT_EQ(shown.status, 0) << shown.err;
  size_t at = shown.out.find("passes:");
  ASSERT_NE(at, std::string::npos) << shown.out;
  EXPECT_EQ(shown.out.substr(0, 14), "line:\r\nkeys:\r\n");
  long passes = std::stol(shown.out.substr(at + 7));
  EXPECT_LT(passes, 400) << shown.out;
  EXPECT_GT(passes, 10) << shown.out;
}

INSTANTIATE_TEST_SUITE_P(Window, Idle, testing::Values("test", "poll"),
                         [](const testing::TestParamInfo<const char *> &info) {
                           return std::string(info.param);
                         });

}  // namespace
