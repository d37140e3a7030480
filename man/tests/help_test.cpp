// Every program answers --help, -h and --version on the console before anything else it
// does: no window, no script, no standard input, no file touched.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testsupport.h"

namespace {

const std::vector<std::string> programs = {"gyrotorn", "torncast", "meshwain", "wavelace",
                                           "glyphane", "worm",     "hueshow",  "povlift"};

// No display to open a window on, and a script that cannot be read: a program that got
// as far as its screen would fail instead of answering.
RunOptions console_only(const std::string &dir) {
  RunOptions o;
  o.cwd = dir;
  o.env = {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=",
           "RAYSMITH_SCRIPT=" + dir + "/no-such-script"};
  o.timeout_seconds = 20;
  return o;
}

bool all_breaks_are_crlf(const std::string &text) {
  for (size_t i = 0; i < text.size(); ++i)
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) return false;
  return true;
}

TEST(HelpAndVersion, HelpGoesToStandardOutputWithStatusZero) {
  for (const std::string &program : programs) {
    std::string dir = make_temp_dir("help-" + program);
    RunResult help = run_program(program, {"--help"}, console_only(dir));
    EXPECT_EQ(help.status, 0) << program << "\n" << help.err;
    EXPECT_EQ(help.err, "") << program;
    EXPECT_EQ(help.out.rfind("Usage: " + program, 0), 0u) << program << "\n" << help.out;
    EXPECT_NE(help.out.find("--version"), std::string::npos) << program;
    EXPECT_TRUE(all_breaks_are_crlf(help.out)) << program;
    RunResult h = run_program(program, {"-h"}, console_only(dir));
    EXPECT_EQ(h.status, 0) << program;
    EXPECT_EQ(h.out, help.out) << program;
    EXPECT_TRUE(folder_contents(dir, {}).empty()) << program << " left files behind";
  }
}

TEST(HelpAndVersion, VersionNamesTheProgramAndTheSuite) {
  for (const std::string &program : programs) {
    std::string dir = make_temp_dir("version-" + program);
    RunResult r = run_program(program, {"--version"}, console_only(dir));
    EXPECT_EQ(r.status, 0) << program << "\n" << r.err;
    EXPECT_EQ(r.out, program + " (Raysmith) " RAYSMITH_VERSION "\r\n");
    EXPECT_EQ(r.err, "") << program;
  }
}

// The question is answered wherever it stands among the arguments, before the others are
// looked at.
TEST(HelpAndVersion, AnsweredAfterOtherArguments) {
  struct Case {
    std::string program;
    std::vector<std::string> args;
  };
  const Case cases[] = {
      {"meshwain", {"scene.asc", "-s60", "--help"}}, {"gyrotorn", {"-v", "--help"}},
      {"torncast", {"vase", "--version"}},           {"hueshow", {"!", "--help"}},
      {"glyphane", {"letters.cmd", "--version"}},
  };
  for (const Case &c : cases) {
    std::string dir = make_temp_dir("after-" + c.program);
    RunResult r = run_program(c.program, c.args, console_only(dir));
    EXPECT_EQ(r.status, 0) << c.program << "\n" << r.out << r.err;
    EXPECT_TRUE(r.out.rfind("Usage: " + c.program, 0) == 0 ||
                r.out.rfind(c.program + " (Raysmith) ", 0) == 0)
        << c.program << "\n"
        << r.out;
    EXPECT_TRUE(folder_contents(dir, {}).empty()) << c.program << " left files behind";
  }
}

// An answer that did not reach standard output is no success.
TEST(HelpAndVersion, AFullStandardOutputIsAFailure) {
  for (const std::string &program : programs) {
    for (const char *question : {"--help", "--version"}) {
      std::string dir = make_temp_dir("full-" + program);
      RunResult r = run_program(
          "/bin/sh", {"-c", "exec \"$0\" \"$1\" >/dev/full", bin_path(program), question},
          console_only(dir));
      EXPECT_EQ(r.status, 1) << program << " " << question;
      EXPECT_EQ(r.err, "Cannot write to standard output.\r\n") << program << " " << question;
    }
  }
}

}  // namespace
