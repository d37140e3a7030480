// glyphane on a full disk and under signals: a scene that did not reach the disk whole is
// reported, the old file (overwritten or appended to) stays as it was, and neither a
// temporary nor a group file outlives the process, even one killed with SIGKILL.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <map>
#include <string>
#include <vector>

#include "testfont.h"

namespace {

using Files = std::map<std::string, std::string>;

const std::string OLD = "// an old scene\r\n";

std::string commands(const std::string &string = "ABCE") {
  return "FONTFILE t.chr OUTPUTFILE old.inc\n"
         "TRACER pov STYLE beveled\n"
         "DEPTH 1 HEIGHT 8 WIDTH 8 TRADIUS 0.5 BRADIUS 0.75\n"
         "XOFFSET 1 YOFFSET 2 ZOFFSET 0.25\n"
         "TEXTURE Gold\n"
         "STRING " +
         string + "\n";
}

// A folder with the font, the command file and the old scene, and its scratch folder.
struct Folder {
  std::string dir, tmp;
  Files before;
  explicit Folder(const std::vector<uint8_t> &font, const std::string &cmd) {
    dir = make_temp_dir("glyphane-full");
    tmp = make_temp_dir("glyphane-full-tmp");
    write_bytes(dir + "/t.chr", font);
    write_file(dir + "/cmd.txt", cmd);
    write_file(dir + "/old.inc", OLD);
    before = folder_files(dir);
  }
  RunOptions options(const std::string &answer, const std::vector<std::string> &env = {}) const {
    RunOptions o;
    o.cwd = dir;
    o.input = answer;
    o.env = env;
    o.env.push_back("TMPDIR=" + tmp);
    return o;
  }
};

// A font whose one glyph "A" is a long zigzag of strokes, for a run that takes a while.
std::vector<uint8_t> zigzag_font() {
  std::vector<TestWord> words = {{2, 0, 0}};
  for (int i = 0; i < 6000; ++i) words.push_back({3, (i * 7) % 40, (i * 13) % 60});
  words.push_back({0, 0, 0});
  return make_font(65, 40, {{40, words}});
}

}  // namespace

TEST(GlyphaneFull, AnyFailedWriteKeepsTheOldSceneWhetherOverwrittenOrAppendedTo) {
  for (const char *answer : {"O\n", "A\n"}) {
    Folder f(geometry_font(), commands());
    RunResult whole_run = run_program("glyphane", {"cmd.txt"}, f.options(answer));
    ASSERT_EQ(whole_run.status, 0) << whole_run.err;
    Files whole = folder_files(f.dir);
    write_file(f.dir + "/old.inc", OLD);
    if (*answer == 'A') {
      EXPECT_EQ(whole["old.inc"].rfind(OLD, 0), 0u) << "appended after the old text";
    }
    SweepEnd end = sweep_write_failures(
        [&](const std::vector<std::string> &env) {
          return std::make_pair(
              run_program(failwrite_path("glyphane"), {"cmd.txt"}, f.options(answer, env)), f.dir);
        },
        [&](int n, const RunResult &r, const std::string &dir) {
          EXPECT_EQ(r.status, 1) << answer << " write " << n;
          // Appending, the copy of the old text is made as the file is opened.
          bool reported =
              r.err.find("\r\nError: Cannot write output file OLD.INC.\r\n") != std::string::npos ||
              (*answer == 'A' &&
               r.err.find("\r\nError: Cannot open output file OLD.INC.\r\n") != std::string::npos);
          EXPECT_TRUE(reported) << answer << " write " << n << ": " << r.err;
          EXPECT_EQ(r.out.find("is ready"), std::string::npos) << answer << " write " << n;
          EXPECT_EQ(folder_files(dir), f.before) << answer << " write " << n;
          EXPECT_TRUE(folder_files(f.tmp).empty()) << answer << " write " << n;
        });
    ASSERT_EQ(end.result.status, 0) << answer;
    EXPECT_EQ(folder_files(f.dir), whole) << answer;
    EXPECT_GE(end.failed_runs, 10) << answer;
  }
}

TEST(GlyphaneFull, ASizeLimitKeepsTheOldScene) {
  Folder f(zigzag_font(), commands("AAAA"));
  RunResult whole = run_program("glyphane", {"cmd.txt"}, f.options("O\n"));
  ASSERT_EQ(whole.status, 0) << whole.err;
  size_t size = read_file(f.dir + "/old.inc").size();
  write_file(f.dir + "/old.inc", OLD);
  // Each group file, a part of the scene, fits; the scene itself does not.
  RunOptions o = f.options("O\n");
  o.file_size_limit = static_cast<long long>(size) - 10;
  RunResult r = run_program("glyphane", {"cmd.txt"}, o);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("Error: Cannot write output file OLD.INC."), std::string::npos) << r.err;
  EXPECT_EQ(folder_files(f.dir), f.before);
}

TEST(GlyphaneSignals, ASignalInTheMiddleLeavesTheOldSceneAndNoScratchFile) {
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGKILL}) {
    Folder f(zigzag_font(), commands(std::string(120, 'A')));
    RunOptions o = f.options("O\n");
    o.signal = sig;
    // Once the scene is being made: its temporary is there beside the old file.
    o.signal_when = [&] { return folder_files(f.dir).size() > f.before.size(); };
    RunResult r = run_program(
        "/bin/sh", {"-c", "ulimit -c 0; exec '" + bin_path("glyphane") + "' cmd.txt"}, o);
    EXPECT_EQ(r.status, 128 + sig) << "signal " << sig;
    EXPECT_TRUE(folder_files(f.tmp).empty()) << "signal " << sig << ": group files left";
    Files now = folder_files(f.dir);
    EXPECT_EQ(now["old.inc"], OLD) << "signal " << sig;
    // Only SIGKILL can leave the scene's temporary, which holds no group file's space.
    if (sig != SIGKILL) {
      EXPECT_EQ(now, f.before) << "signal " << sig;
    }
  }
}

TEST(GlyphaneFull, ASceneOnStandardOutputThatCannotBeWritten) {
  Folder f(geometry_font(), commands() + "OUTPUTFILE\n\n");
  RunOptions o = f.options("");
  o.stdout_path = "/dev/full";
  RunResult r = run_program("glyphane", {"cmd.txt"}, o);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "\r\nError: Cannot write standard output.\r\n");
}

TEST(GlyphaneFull, AFontThatIsNoFontAfterOverwriteKeepsTheOldScene) {
  std::vector<uint8_t> bad = geometry_font();
  bad[128] = 'x';  // no signature
  for (const char *answer : {"O\n", "A\n"}) {
    Folder f(bad, commands());
    RunResult r = run_program("glyphane", {"cmd.txt"}, f.options(answer));
    EXPECT_EQ(r.status, 2) << answer;
    EXPECT_EQ(folder_files(f.dir), f.before) << answer;
    EXPECT_TRUE(folder_files(f.tmp).empty()) << answer;
  }
}
