/*
 * Runs the povlift program as a user would and checks its exit status, its messages and the files
 * it leaves. Each test fills a temporary folder and runs there through one helper; where files
 * matter, the folder's listing is compared with what should remain, which catches stray
 * temporaries and half-made outputs. Status 1 stands for bad usage, 2 for an input or output that
 * fails, 3 for povray missing or failing. Where a test needs povray to run, a shell script of that
 * name is put first on the PATH.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "testsupport.h"

namespace fs = std::filesystem;

namespace {

const char *pyramid =
    "; _Pyramid_\r\n"
    "-1.000000 -1.000000 1.000000   1.000000 -1.000000 1.000000   0.000000 0.000000 3.000000\r\n"
    "1.000000 -1.000000 1.000000   1.000000 1.000000 1.000000   0.000000 0.000000 3.000000\r\n";

// Lists this folder only, with subfolders shown by their own name. A set is used because
// directory_iterator yields entries in no specified order.
std::set<std::string> listing(const std::string &dir) {
  std::set<std::string> names;
  for (const auto &e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
  return names;
}

// The run takes place in cwd, so relative names in args are meant from there. env takes NAME=value
// strings, which the tests use to choose the povray that is found.
RunResult povlift(const std::vector<std::string> &args, const std::string &cwd,
                  std::vector<std::string> env = {}) {
  RunOptions o;
  o.cwd = cwd;
  o.env = std::move(env);
  return run_program("povlift", args, o);
}

}  // namespace

TEST(PovliftDriver, BadUsageEndsWithStatusOneAndSaysWhy) {
  std::string dir = make_temp_dir("usage");
  write_file(dir + "/p.raw", pyramid);
  struct Case {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{}, "povlift: no input file\r\n"},
      {{"--bogus", "p.raw"}, "povlift: unknown option --bogus\r\n"},
      {{"p.raw", "q.raw"}, "povlift: one input file only: q.raw\r\n"},
      {{"p.raw", "-o"}, "povlift: -o needs a file name\r\n"},
      {{"p.raw", "--render"}, "povlift: --render needs a file name\r\n"},
      {{"--size", "640", "p.raw"},
       "povlift: not a picture size: 640 (give WxH, such as 640x480)\r\n"},
      {{"--size", "0x480", "p.raw"},
       "povlift: not a picture size: 0x480 (give WxH, such as 640x480)\r\n"},
      {{"--size", "64x48x", "p.raw"},
       "povlift: not a picture size: 64x48x (give WxH, such as 640x480)\r\n"},
      {{"--camera", "front", "p.raw"},
       "povlift: unknown camera: front (only --camera auto is known)\r\n"},
      {{"p.raw", "-o", "p.raw"},
       "povlift: the output would replace p.raw; name another with -o or --render\r\n"},
      {{"p.raw", "--render", "p.raw"},
       "povlift: the output would replace p.raw; name another with -o or --render\r\n"},
  };
  for (const Case &c : cases) {
    RunResult r = povlift(c.args, dir);
    EXPECT_EQ(r.status, 1) << c.message;
    EXPECT_EQ(r.err, c.message + "Try 'povlift --help'.\r\n");
    EXPECT_EQ(r.out, "");
  }
  // Checked once after all the cases: a run that went on to translate p.raw without -o would have
  // left p.pov here.
  EXPECT_EQ(listing(dir), std::set<std::string>{"p.raw"});
  EXPECT_EQ(read_file(dir + "/p.raw"), pyramid);
}

TEST(PovliftDriver, HelpAndVersion) {
  std::string dir = make_temp_dir("help");
  RunResult r = povlift({"--help"}, dir);
  EXPECT_EQ(r.status, 0);
  // With start position 0, rfind can match only at index 0, so this tests how the text begins.
  EXPECT_EQ(r.out.rfind("Usage: povlift [options] FILE\r\n", 0), 0u);
  for (const char *option :
       {"-o OUT.pov", "--render OUT.png", "--size WxH", "--camera auto", "--fast"})
    EXPECT_NE(r.out.find(option), std::string::npos) << option;
  // The first LF must belong to the first CR LF; a bare LF before it would be found at a smaller
  // index.
  EXPECT_EQ(r.out.find("\n", 0), r.out.find("\r\n") + 1);
  r = povlift({"--version"}, dir);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "povlift (Raysmith) 1.0\r\n");
}

// The options the help lists are the ones povlift takes: each listed one is taken, with the
// value the help shows, and no other.
TEST(PovliftDriver, HelpListsExactlyTheOptionsItTakes) {
  std::string dir = make_temp_dir("help-options");
  write_file(dir + "/p.raw", pyramid);
  std::string help = povlift({"--help"}, dir).out;
  std::set<std::string> listed;
  size_t lines = 0;
  // Starts past the Usage line and steps from one CR LF to the next. After the last one, at equals
  // help.size() and the walk ends.
  for (size_t at = help.find("\r\n") + 2; at < help.size();
       at = help.find("\r\n", at) + 2, ++lines) {
    std::string line = help.substr(at, help.find("\r\n", at) - at);
    // "  -o OUT.pov   what it does" or "  --help, -h, --version"
    for (size_t word = line.find_first_not_of(' ');
         word != std::string::npos && line[word] == '-';) {
      // In "  --help, -h, --version" the first end is the comma, so --help is taken and the search
      // goes on to -h. In "  -o OUT.pov" it is a space, so the value is not listed as an option.
      // After the last word end is npos, and substr cuts the oversized length to what is left.
      size_t end = line.find_first_of(" ,", word);
      listed.insert(line.substr(word, end - word));
      if (end == std::string::npos || line[end] != ',') break;
      word = line.find_first_not_of(' ', end + 1);
    }
  }
  EXPECT_EQ(listed, (std::set<std::string>{"-o", "--render", "--size", "--camera", "--fast",
                                           "--help", "-h", "--version"}))
      << help;
  // 8 - 2 = 6 lines, so a help line that lists no option also breaks the match.
  EXPECT_EQ(lines, listed.size() - 2) << help;  // help, -h and version share a line
  struct Case {
    std::vector<std::string> args;
  } taken[] = {{{"-o", "q.pov"}}, {{"--size", "32x24"}}, {{"--camera", "auto"}}, {{"--fast"}}};
  for (const Case &c : taken) {
    // The input goes last: an option that did not take its value would leave two input names,
    // which is a usage error with status 1.
    std::vector<std::string> args = c.args;
    args.push_back("p.raw");
    RunResult r = povlift(args, dir);
    EXPECT_EQ(r.status, 0) << c.args[0] << r.err;
  }
  // --render is taken too: without povray on the PATH it fails as rendering, not as usage.
  RunResult r = povlift({"--render", "p.png", "p.raw"}, dir, {"PATH=" + dir + "/nowhere"});
  EXPECT_EQ(r.status, 3) << r.err;
  for (const char *option : {"--help", "-h"}) EXPECT_EQ(povlift({option}, dir).out, help) << option;
}

TEST(PovliftDriver, DefaultOutputIsTheBaseNameHereWithNamesLookedUpAsTheSuiteDoes) {
  std::string dir = make_temp_dir("names");
  fs::create_directory(dir + "/sub");
  write_file(dir + "/sub/Scene.Raw", pyramid);
  // The backslash counts as a folder separator and letter case is ignored, so this finds
  // sub/Scene.Raw. The output's base comes from the name as typed, hence SCENE.pov and not
  // Scene.pov.
  RunResult r = povlift({"SUB\\SCENE.RAW"}, dir);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  std::string scene = read_file(dir + "/SCENE.pov");
  EXPECT_EQ(
      scene.rfind(
          "// SUB\\SCENE.RAW, translated by povlift 1.0 for POV-Ray 3.7\r\n#version 3.7;\r\n", 0),
      0u);
  // Every line ends in CR LF.
  for (size_t at = scene.find('\n'); at != std::string::npos; at = scene.find('\n', at + 1))
    ASSERT_EQ(scene[at - 1], '\r') << at;
  EXPECT_EQ(listing(dir), (std::set<std::string>{"sub", "SCENE.pov"}));
}

TEST(PovliftDriver, FaultsOfTheInputNameFileLineAndConstruct) {
  std::string dir = make_temp_dir("faults");
  struct Case {
    // A null text means that no file is written, which makes the case of a missing input.
    const char *name, *text, *message;
  } cases[] = {
      {"bad.raw", "; a\r\n1 2 3 4 5 6 7 8 9\r\n1 2 3 4\r\n",
       "povlift: bad.raw:3: a line of 4 numbers in a list of triangles (9 a line)\r\n"},
      {"word.raw", "1 2 3\n4 5 six\n",
       "povlift: word.raw:2: a line that is not a list of numbers\r\n"},
      {"huge.ctd", "1 2 3 1\n1e999 2 3 1\n", "povlift: huge.ctd:2: a number out of range\r\n"},
      {"neg.ctd", "; x\n1 2 3 -1\n", "povlift: neg.ctd:2: a sphere of negative radius\r\n"},
      {"five.ctd", "1 2 3 1\n1 2 3 1 5\n",
       "povlift: five.ctd:2: a line of 5 numbers where a sphere has 4 (x, y, z, radius)\r\n"},
      {"prose.txt", "Nothing to see here.\n",
       "povlift: prose.txt: not a scene file povlift knows\r\n"},
      {"none.raw", nullptr, "povlift: none.raw: cannot be read: No such file or directory\r\n"},
  };
  // Reported lines count from 1 and include comments: in bad.raw the ';' line is 1, the nine
  // numbers that settle the list as triangles are 2, and the four at fault are 3. In huge.ctd,
  // 1e999 is beyond the largest double, about 1.8e308.
  for (const Case &c : cases) {
    if (c.text) write_file(dir + "/" + c.name, c.text);
    // An old output of the same name stays as it was, and no temporary is left.
    write_file(dir + "/out.pov", "old scene");
    // Taken once the input and the old output are in place, so a later difference is the run's
    // doing.
    std::set<std::string> before = listing(dir);
    RunResult r = povlift({c.name, "-o", "out.pov"}, dir);
    EXPECT_EQ(r.status, 2) << c.name;
    EXPECT_EQ(r.err, c.message);
    EXPECT_EQ(read_file(dir + "/out.pov"), "old scene") << c.name;
    EXPECT_EQ(listing(dir), before) << c.name;
  }
}

TEST(PovliftDriver, AFailedWriteLeavesNoScene) {
  // /dev/full takes no byte: the scene cannot be finished, and nothing claims it was.
  std::string dir = make_temp_dir("full");
  write_file(dir + "/p.raw", pyramid);
  RunResult r = povlift({"p.raw", "-o", dir + "/missing/p.pov"}, dir);
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err,
            "povlift: " + dir + "/missing/p.pov: cannot be written: No such file or directory\r\n");
  // A device is written directly; one that takes no byte fails the run, and stays a device.
  r = povlift({"p.raw", "-o", "/dev/null"}, dir);
  EXPECT_EQ(r.status, 0) << r.err;
  // Not every system has /dev/full, so these checks run only where it can be written to.
  if (access("/dev/full", W_OK) == 0) {
    r = povlift({"p.raw", "-o", "/dev/full"}, dir);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "povlift: /dev/full: cannot be written: No space left on device\r\n");
    // An output put in place by renaming a finished file would swap the device for a plain file;
    // S_ISCHR shows that this did not happen.
    struct stat st;
    ASSERT_EQ(stat("/dev/full", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
  }
  EXPECT_EQ(listing(dir), std::set<std::string>{"p.raw"});
}

TEST(PovliftDriver, PovrayMissingOrFailingIsStatusThreeWithItsMessage) {
  std::string dir = make_temp_dir("povray");
  write_file(dir + "/p.raw", pyramid);
  write_file(dir + "/p.png", "old picture");

  // The only folder on this PATH does not exist, so an installed povray is not found either.
  RunResult r = povlift({"p.raw", "--render", "p.png"}, dir, {"PATH=" + dir + "/nowhere"});
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.err, "povlift: cannot run povray: No such file or directory\r\n");
  EXPECT_TRUE(fs::exists(dir + "/p.pov"));  // the scene itself was written
  EXPECT_EQ(read_file(dir + "/p.png"), "old picture");

  // A povray that fails after writing half a picture: its message is shown, the half
  // picture is not kept.
  fs::create_directory(dir + "/bin");
  // The loop finds the argument that starts with +O, strips those two characters and writes to the
  // rest. The banner goes to standard output and the parse error to standard error, so the checks
  // below can tell which of the two is passed on.
  write_file(dir + "/bin/povray",
             "#!/bin/sh\nfor a; do case $a in +O*) echo half > \"${a#+O}\";; esac; done\n"
             "echo 'Persistence of Vision banner'\necho \"File 'p.pov' line 9: Parse Error: No "
             "matching } in 'mesh'\" >&2\n"
             "echo 'Render failed'\nexit 1\n");
  chmod((dir + "/bin/povray").c_str(), 0755);
  r = povlift({"p.raw", "--render", "p.png"}, dir, {"PATH=" + dir + "/bin:/usr/bin:/bin"});
  EXPECT_EQ(r.status, 3);
  // The script ends its lines in LF, yet the message must come out with CR LF like povlift's own.
  EXPECT_NE(r.err.find("povlift: povray failed:\r\nFile 'p.pov' line 9: Parse Error: No matching } "
                       "in 'mesh'\r\n"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(r.err.find("banner"), std::string::npos) << r.err;
  EXPECT_EQ(read_file(dir + "/p.png"), "old picture");
  // The scene was finished before povray began, so p.pov stays; half a picture left under another
  // name would show up here.
  EXPECT_EQ(listing(dir), (std::set<std::string>{"bin", "p.raw", "p.pov", "p.png"}));
}

TEST(PovliftDriver, RenderPassesSizeAndThreadsToPovray) {
  std::string dir = make_temp_dir("povray-args");
  write_file(dir + "/p.raw", pyramid);
  fs::create_directory(dir + "/bin");
  // Records its arguments, joined by spaces, in the file named by ARGS_FILE, then writes a picture
  // and succeeds.
  write_file(dir + "/bin/povray",
             "#!/bin/sh\necho \"$@\" > \"$ARGS_FILE\"\n"
             "for a; do case $a in +O*) echo picture > \"${a#+O}\";; esac; done\nexit 0\n");
  chmod((dir + "/bin/povray").c_str(), 0755);
  RunResult r = povlift(
      {"p.raw", "--render", "out/p.png", "--size", "320x240"}, dir,
      {"PATH=" + dir + "/bin:/usr/bin:/bin", "ARGS_FILE=" + dir + "/args", "RAYSMITH_THREADS=3"});
  EXPECT_EQ(r.status, 2);  // the picture's folder does not exist
  EXPECT_NE(r.err.find("out/p.png: cannot be written"), std::string::npos) << r.err;
  fs::create_directory(dir + "/out");
  r = povlift(
      {"p.raw", "--render", "out/p.png", "--size", "320x240"}, dir,
      {"PATH=" + dir + "/bin:/usr/bin:/bin", "ARGS_FILE=" + dir + "/args", "RAYSMITH_THREADS=3"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::string args = read_file(dir + "/args");
  // +W320 and +H240 come from --size 320x240, and +WT3 from RAYSMITH_THREADS=3. Each is searched
  // for anywhere in the recorded line, so their order is free.
  for (const char *a : {"+I", "+W320", "+H240", "+FN", "-D", "-P", "+WT3"})
    EXPECT_NE(args.find(a), std::string::npos) << a << " in " << args;
  // The scene is passed by its absolute path with symbolic links resolved, so dir must go through
  // canonical too before the two can match.
  EXPECT_NE(args.find("+I" + fs::canonical(dir).string() + "/p.pov"), std::string::npos) << args;
  EXPECT_EQ(read_file(dir + "/out/p.png"), "picture\n");
  EXPECT_EQ(listing(dir + "/out"), std::set<std::string>{"p.png"});
}

TEST(PovliftDriver, AnInterruptedRenderLeavesNoTemporary) {
  // A povray that has povlift terminated while the picture is being made.
  std::string dir = make_temp_dir("interrupt");
  write_file(dir + "/p.raw", pyramid);
  fs::create_directory(dir + "/bin");
  // $PPID is the process that started the script, so the signal reaches povlift only while no
  // shell stands between them. The sleep keeps the script running meanwhile, so that povlift does
  // not see it end first.
  write_file(dir + "/bin/povray", "#!/bin/sh\nkill -TERM $PPID\nsleep 1\nexit 1\n");
  chmod((dir + "/bin/povray").c_str(), 0755);
  RunResult r =
      povlift({"p.raw", "--render", "p.png"}, dir, {"PATH=" + dir + "/bin:/usr/bin:/bin"});
  // SIGTERM is 15 on Linux, so this is 143, the value a shell reports for a program ended by that
  // signal.
  EXPECT_EQ(r.status, 128 + SIGTERM);
  EXPECT_EQ(listing(dir), (std::set<std::string>{"bin", "p.raw", "p.pov"}));
}
