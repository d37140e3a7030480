// hueshow in a real window on a private X server, typed at with xdotool and photographed:
// it shows what its headless run on the same keys shows and ends the same way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "colour_tables.h"
#include "testsupport.h"

namespace {

struct Step {
  std::string script;  // the headless script's line
  std::string window;  // the same step for xvfb-run-check
};

}  // namespace

TEST(HueshowWindow, ShowsWhatTheHeadlessRunShows) {
  struct Case {
    const char *what;
    std::vector<Step> steps;
    std::vector<std::string> shots;
    std::string out;
  } cases[] = {
      {"both pages",
       {{"shot pause.png", "shot=pause.png"},
        {"key Space", "key=space"},
        {"shot closing.png", "shot=closing.png"},
        {"key Enter", "key=Return"}},
       {"pause.png", "closing.png"},
       "\xC2\xB7 Press any key to return to DOS \xC2\xB7\r\n"},
      {"Esc at the pause",
       {{"shot pause.png", "shot=pause.png"}, {"key Esc", "key=Escape"}},
       {"pause.png"},
       "* Aborted by user *\r\n"},
  };
  for (const Case &c : cases) {
    std::string headless_dir = make_temp_dir("hueshow-headless"),
                window_dir = make_temp_dir("hueshow-window");
    std::string script;
    std::vector<std::string> args;
    for (const Step &s : c.steps) {
      script += s.script + "\n";
      if (s.window.substr(0, 5) == "shot=") {
        // Time to draw before a screenshot, on a busy machine and in slow builds too.
        args.push_back("sleep=1");
        args.push_back("shot=" + window_dir + "/" + s.window.substr(5));
      } else {
        args.push_back(s.window);
      }
    }
    for (const std::string &dir : {headless_dir, window_dir})
      write_file(dir + "/COLORS.INC", shades(16));
    write_file(headless_dir + "/script.txt", script);

    RunOptions headless_options;
    headless_options.cwd = headless_dir;
    headless_options.env = {"RAYSMITH_SCRIPT=script.txt"};
    RunResult headless = run_program("hueshow", {}, headless_options);
    ASSERT_EQ(headless.status, 0) << c.what << headless.err;
    EXPECT_EQ(headless.out, c.out) << c.what;

    args.insert(args.end(), {"--", bin_path("hueshow")});
    RunOptions window_options;
    window_options.cwd = window_dir;
    // The system's display libraries keep some memory to the end, which a sanitizer build
    // would report as leaks of the program.
    window_options.env = {"SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=detect_leaks=0"};
    RunResult shown =
        run_program(source_path("platform/tests/xvfb-run-check"), args, window_options);
    ASSERT_EQ(shown.status, 0) << c.what << shown.err;
    EXPECT_EQ(shown.out, headless.out) << c.what;

    for (const std::string &shot : c.shots) {
      Image screen, window;
      ASSERT_TRUE(read_png(headless_dir + "/" + shot, screen)) << shot;
      ASSERT_TRUE(read_png(window_dir + "/" + shot, window)) << shot;
      // The 640 x 480 screen fills the 640 x 480 X screen one to one.
      ASSERT_EQ(window.width, screen.width) << shot;
      ASSERT_EQ(window.height, screen.height) << shot;
      EXPECT_TRUE(window.rgb == screen.rgb) << c.what << ": " << shot;
    }
  }
}
