// Every file worm writes on a failing disk: whichever write fails, the panel shows what a
// full disk shows, the old file stays as it was and nothing is left beside it; past the
// last write the file is whole.
#include <gtest/gtest.h>

#include <unistd.h>

#include <map>
#include <string>
#include <vector>

#include "testsupport.h"

namespace {

std::string answer(const std::string &text) {
  return (text.empty() ? "" : "type " + text + "\n") + "key Enter\n";
}

// Twelve spheres in two worms, then the dialog that writes the file, a snapshot of the
// panel after it and a key for a message that may wait for one.
const std::string SPHERES =
    "mouse 240 240\nkey Space\nkey Space\nkey Space\n"
    "key Space\nkey Space\nkey Space\nmouse 300 200\nkey Enter\n"
    "key Space\nkey Space\nkey Space\nkey Space\nkey Space\n";

struct Writer {
  const char *what, *file;
  std::string dialog;
};

const Writer writers[] = {
    {"WORM file", "OUT.WRM", "key F\n" + answer("S") + answer("OUT.WRM") + answer("")},
    {"CTDS file", "OUT.CTD", "key F\n" + answer("S") + answer("") + answer("OUT.CTD")},
    {"Vivid scene", "OUT.V", "key F\n" + answer("V") + answer("OUT.V") + answer("") + answer("")},
    // The undo snapshot, written on entering the edit mode, which Esc leaves.
    {"undo snapshot", "wormtemp.$$$", "key E\n"},
};

std::string script(const Writer &w) {
  std::string leave = std::string(w.file) == "wormtemp.$$$" ? "key Esc\n" : "";
  return SPHERES + w.dialog + "shot panel.png\nkey x\n" + leave + "key Q\n" + answer("y") +
         answer("n");
}

std::vector<uint8_t> pixels(const std::string &png) {
  Image image;
  return read_png(png, image) ? image.rgb : std::vector<uint8_t>{};
}

}  // namespace

TEST(WormFull, EveryWriteOfEveryFileCanFailAndTheOldFileStays) {
  const std::string old = " 1 \r\n1,2,3,.5,0\r\n";
  for (const Writer &w : writers) {
    // The panel of a full disk, and the file of a whole run.
    std::string full_dir = make_temp_dir("worm-full-ref");
    ASSERT_EQ(symlink("/dev/full", (full_dir + "/" + w.file).c_str()), 0);
    write_file(full_dir + "/script.txt", script(w));
    RunOptions o;
    o.cwd = full_dir;
    o.env = {"RAYSMITH_SCRIPT=" + full_dir + "/script.txt"};
    RunResult full = run_program("worm", {}, o);
    ASSERT_EQ(full.status, 0) << w.what << full.err;
    std::vector<uint8_t> error_panel = pixels(full_dir + "/panel.png");
    ASSERT_FALSE(error_panel.empty()) << w.what;
    ScriptedRun whole = run_scripted("worm", {}, "worm-whole", script(w));
    std::string written = read_file(whole.dir + "/" + w.file);
    ASSERT_GT(written.size(), 150u) << w.what;
    ASSERT_NE(pixels(whole.dir + "/panel.png"), error_panel) << w.what;

    SweepEnd end = sweep_write_failures(
        [&](const std::vector<std::string> &env) {
          ScriptedRun run = run_scripted(failwrite_path("worm"), {}, "worm-sweep", script(w),
                                         {{w.file, old}}, env);
          return std::make_pair(run.result, run.dir);
        },
        [&](int n, const RunResult &r, const std::string &dir) {
          EXPECT_EQ(r.status, 0) << w.what << " write " << n;
          EXPECT_EQ(pixels(dir + "/panel.png"), error_panel)
              << w.what << " write " << n << ": not the panel of a failed write";
          std::map<std::string, std::string> files = folder_files(dir);
          EXPECT_EQ(files[w.file], old) << w.what << " write " << n;
          // The script, the file, and the snapshot with its text form.
          EXPECT_EQ(files.size(), 4u) << w.what << " write " << n << ": something left beside";
        });
    ASSERT_EQ(end.result.status, 0) << w.what;
    EXPECT_EQ(read_file(end.dir + "/" + w.file), written) << w.what;
    EXPECT_GE(end.failed_runs, 3) << w.what;
  }
}
