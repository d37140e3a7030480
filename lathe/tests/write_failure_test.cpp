// Outputs that cannot be written: a full disk, a size limit, a failing write anywhere. The
// failure is reported with a non-zero status, and an old point list stays as it was.
#include <gtest/gtest.h>
#include <unistd.h>

#include <map>
#include <string>
#include <vector>

#include "lat_fixture.h"
#include "testsupport.h"

namespace {

using Files = std::map<std::string, std::string>;

// The 400 points run from "0 100" upward, the second number cycling through 100 to 106, so the
// converted list is much longer than OLD_DAT and differs from it in the first line already.
std::string profile() {
  std::vector<std::pair<int, int>> points;
  for (int i = 0; i < 400; ++i) points.push_back({i, 100 + i % 7});
  return lat_bytes(400, points);
}

// An earlier list in the form torncast writes. No conversion of profile() gives this text, so
// finding it unchanged shows that the old file was kept.
const std::string OLD_DAT = "0 1 0\r\n5 1 -1\r\n-1 -1 -1\r\n";

std::string folder_with(const Files &files) {
  std::string dir = make_temp_dir("lathe-full");
  for (const auto &[name, text] : files) write_file(dir + "/" + name, text);
  return dir;
}

std::string goblet() { return read_file(source_path("examples/lathe/goblet.dat")); }

// Options of a run; a size limit holds for the captured streams too, so limits leave room
// for the messages.
RunOptions options(const std::string &cwd, const std::vector<std::string> &env = {},
                   const std::string &stdout_path = "", long long limit = 0) {
  RunOptions o;
  o.cwd = cwd;
  o.env = env;
  o.stdout_path = stdout_path;
  o.file_size_limit = limit;
  return o;
}

}  // namespace

TEST(GyrotornFull, AnObjectCutShortIsReportedWithStatusOne) {
  RunOptions plain;
  plain.input = goblet();
  RunResult whole = run_program("gyrotorn", {}, plain);
  ASSERT_EQ(whole.status, 0);
  // Both limits below, 200 and 700, must fall inside the full output; otherwise nothing would be
  // cut off.
  ASSERT_GT(whole.out.size(), 1000u);
  struct {
    const char *what;
    std::vector<std::string> args;
    std::string stdout_path;
    long long limit;  // 0: none
  } cases[] = {{"/dev/full", {}, "/dev/full", 0},
               {"/dev/full, Vivid", {"-v"}, "/dev/full", 0},
               {"little fits", {}, "", 200},
               {"cut in the middle", {}, "", 700}};
  for (const auto &c : cases) {
    RunOptions o = options("", {}, c.stdout_path, c.limit);
    o.input = goblet();
    RunResult r = run_program("gyrotorn", c.args, o);
    EXPECT_EQ(r.status, 1) << c.what;
    std::string message = "Error writing standard output\r\n";
    // Without this check a shorter r.err would make the subtraction below wrap around, and substr
    // would throw instead of reporting the case. Only the tail is compared, so other messages may
    // come before it.
    ASSERT_GE(r.err.size(), message.size()) << c.what;
    EXPECT_EQ(r.err.substr(r.err.size() - message.size()), message) << c.what;
    // What did get through must be exactly the first limit bytes of the full output. With
    // /dev/full there is nothing to compare.
    if (c.limit > 0) {
      EXPECT_EQ(r.out, whole.out.substr(0, c.limit)) << c.what;
    }
  }
}

TEST(TorncastFull, AnyFailedWriteKeepsTheOldPointList) {
  const Files before = {{"vase.lat", profile()}, {"vase.dat", OLD_DAT}};
  SweepEnd end = sweep_write_failures(
      [&](const std::vector<std::string> &env) {
        // Each run gets a folder of its own, so that what one run leaves behind cannot affect the
        // next.
        std::string dir = folder_with(before);
        return std::make_pair(run_program(failwrite_path("torncast"), {"vase"}, options(dir, env)),
                              dir);
      },
      [&](int n, const RunResult &r, const std::string &dir) {
        // torncast returns 6 when safeout_finish fails, whatever status convert_profile gave.
        EXPECT_EQ(r.status, 6) << "write " << n;
        EXPECT_NE(r.out.find("Error writing 'vase.dat'\r\n"), std::string::npos) << "write " << n;
        // Comparing the whole folder checks the old list and also that no additional file, such as
        // a half-written one, stays behind.
        EXPECT_EQ(folder_files(dir), before) << "write " << n;
      });
  ASSERT_EQ(end.result.status, 0);
  // 400 points of about 10 bytes in 256-byte pieces, the close and the rename.
  EXPECT_GE(end.failed_runs, 15);
  Files after = folder_files(end.dir);
  // The size is checked before the lookup below, since operator[] would itself add a missing
  // vase.dat.
  EXPECT_EQ(after.size(), 2u);
  // The first two lines take 9 and 10 bytes, so the 20th is the "2" that begins the third.
  EXPECT_EQ(after["vase.dat"].substr(0, 20), "0 100 0\r\n1 101 -1\r\n2");
}

TEST(TorncastFull, FullDiskAndSizeLimit) {
  struct {
    const char *what;
    bool dat_is_full;  // vase.dat is a link to /dev/full
    long long limit;   // 0: none
  } cases[] = {{"/dev/full", true, 0}, {"size limit", false, 1000}, {"little room", false, 100}};
  for (const auto &c : cases) {
    std::string dir = folder_with({{"vase.lat", profile()}});
    if (c.dat_is_full) {
      ASSERT_EQ(symlink("/dev/full", (dir + "/vase.dat").c_str()), 0);
    } else {
      write_file(dir + "/vase.dat", OLD_DAT);
    }
    // Of a list of about 4000 bytes, a limit of 1000 is reached after some pieces are written, and
    // a limit of 100 within the first.
    RunResult r = run_program("torncast", {"vase"}, options(dir, {}, "", c.limit));
    EXPECT_EQ(r.status, 6) << c.what;
    EXPECT_NE(r.out.find("Error writing 'vase.dat'\r\n"), std::string::npos) << c.what;
    // The linked case starts without an old list, so there is none to compare.
    if (!c.dat_is_full) {
      EXPECT_EQ(folder_files(dir), (Files{{"vase.lat", profile()}, {"vase.dat", OLD_DAT}}))
          << c.what;
    }
  }
}

// The point list itself can be written here. torncast closes standard output after finishing the
// list, and a failure there still turns the status into 6; the message goes to standard error,
// after the version line.
TEST(TorncastFull, MessagesThatCannotBeWrittenAreNoSuccess) {
  std::string dir = folder_with({{"vase.lat", profile()}});
  RunResult r = run_program("torncast", {"vase"}, options(dir, {}, "/dev/full"));
  EXPECT_EQ(r.status, 6);
  EXPECT_NE(r.err.find("Error writing standard output\r\n"), std::string::npos);
}
