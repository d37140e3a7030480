// meshwain on a full disk and under signals: any failed write of the data file, the
// include file, a RAW file or the messages is reported with status 1, and the old files
// stay as they were, with nothing beside them.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <map>
#include <string>
#include <vector>

#include "meshwain_test_util.h"

namespace {

using Files = std::map<std::string, std::string>;

std::string still_life() { return read_file(source_path("examples/meshwain/still_life.asc")); }

std::string folder_with(const Files &files) {
  std::string dir = make_temp_dir("meshwain-full");
  for (const auto &[name, text] : files) write_file(dir + "/" + name, text);
  return dir;
}

// Sweeps a failing write over every write of one run and checks each failure.
void sweep(const Files &before, const std::vector<std::string> &args, int at_least) {
  // What a whole run leaves.
  std::string ref_dir = folder_with(before);
  RunOptions plain;
  plain.cwd = ref_dir;
  ASSERT_EQ(run_program("meshwain", args, plain).status, 0);
  Files whole = folder_files(ref_dir);
  SweepEnd end = sweep_write_failures(
      [&](const std::vector<std::string> &env) {
        std::string dir = folder_with(before);
        RunOptions o;
        o.cwd = dir;
        o.env = env;
        return std::make_pair(run_program(failwrite_path("meshwain"), args, o), dir);
      },
      [&](int n, const RunResult &r, const std::string &dir) {
        if (r.status == 0) {
          // A failure that costs nothing: closing a file emptied and not yet written.
          EXPECT_EQ(folder_files(dir), whole) << "write " << n;
          return;
        }
        EXPECT_EQ(r.status, 1) << "write " << n;
        EXPECT_NE(r.out.find("\r\nError writing output file "), std::string::npos)
            << "write " << n << ": " << r.out;
        EXPECT_EQ(folder_files(dir), before) << "write " << n;
      });
  ASSERT_EQ(end.result.status, 0);
  EXPECT_EQ(folder_files(end.dir), whole);
  EXPECT_GE(end.failed_runs, at_least);
}

}  // namespace

TEST(MeshwainFull, EveryFailedWriteOfASceneKeepsTheOldFiles) {
  sweep({{"still_life.asc", still_life()},
         {"still_life.dat", "old dat\r\n"},
         {"still_life.inc", "old inc\r\n"}},
        {"still_life", "-s60"}, 20);
}

TEST(MeshwainFull, EveryFailedWriteOfRawTrianglesKeepsTheOldFile) {
  sweep({{"still_life.asc", still_life()}, {"still_life.raw", "old raw\r\n"}}, {"still_life", "-r"},
        5);
}

TEST(MeshwainFull, FullDiskForEachFileAndForTheMessages) {
  struct {
    const char *what;
    std::vector<std::string> args;
    const char *full;  // the name made a link to /dev/full; "" for standard output
    std::string message;
  } cases[] = {
      {"data file",
       {"still_life", "full.dat"},
       "full.dat",
       "\r\nError writing output file full.dat"},
      {"include file",
       {"still_life", "full.dat"},
       "full.inc",
       "\r\nError writing output file full.inc."},
      {"RAW file",
       {"still_life", "-r", "full.raw"},
       "full.raw",
       "\r\nError writing output file full.raw"},
      {"messages", {"still_life"}, "", ""},
  };
  for (const auto &c : cases) {
    std::string dir = folder_with({{"still_life.asc", still_life()}});
    RunOptions o;
    o.cwd = dir;
    if (*c.full) {
      ASSERT_EQ(symlink("/dev/full", (dir + "/" + c.full).c_str()), 0);
    } else {
      o.stdout_path = "/dev/full";
    }
    RunResult r = run_program("meshwain", c.args, o);
    EXPECT_EQ(r.status, 1) << c.what;
    if (*c.full) {
      EXPECT_NE(r.out.find(c.message + "\r\n"), std::string::npos) << c.what << ": " << r.out;
      // Nothing but the input and the link: no temporary, no half a file.
      EXPECT_EQ(folder_files(dir).size(), 2u) << c.what;
    } else {
      EXPECT_EQ(r.err, "Error writing standard output\r\n") << c.what;
    }
  }
}

TEST(MeshwainFull, ASizeLimitCutsNoFileInHalf) {
  AscMesh torus = torus_mesh("Ring", 4, 1, 40, 20, "RED", "BLUE");
  Files before = {{"ring.asc", asc_mesh(torus)}, {"ring.dat", "old dat"}, {"ring.inc", "old inc"}};
  std::string dir = folder_with(before);
  RunOptions o;
  o.cwd = dir;
  o.file_size_limit = 50000;  // the include file needs some 200 KB
  RunResult r = run_program("meshwain", {"ring"}, o);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("\r\nError writing output file ring.inc.\r\n"), std::string::npos) << r.out;
  EXPECT_EQ(folder_files(dir), before);
}

TEST(MeshwainSignals, ASignalInTheMiddleLeavesTheOldFilesAndNoTemporary) {
  std::string scene;
  for (int i = 0; i < 12; ++i)
    scene += asc_mesh(torus_mesh("Ring" + std::to_string(i), 4, 1, 100, 50, "RED", "BLUE"));
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    Files before = {{"rings.asc", scene}, {"rings.dat", "old dat"}, {"rings.inc", "old inc"}};
    std::string dir = folder_with(before);
    RunOptions o;
    o.cwd = dir;
    o.env = {"RAYSMITH_UNUSED=1"};
    o.signal = sig;
    // Once both temporaries are there and the first object is being written.
    o.signal_when = [&] {
      Files now = folder_files(dir);
      if (now.size() < 5) return false;
      for (const auto &[name, text] : now)
        if (!before.count(name) && text.find("composite") != std::string::npos) return true;
      return false;
    };
    RunResult r =
        run_program("/bin/sh", {"-c", "ulimit -c 0; exec '" + bin_path("meshwain") + "' rings"}, o);
    EXPECT_EQ(r.status, 128 + sig) << "signal " << sig;
    EXPECT_EQ(folder_files(dir), before) << "signal " << sig;
  }
}
