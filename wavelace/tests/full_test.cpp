// Every writer of wavelace on a failing disk: whichever write fails, error 2 shows on the
// screen exactly as for a full disk, the old file stays as it was and nothing is left
// beside it; past the last write the file is the whole script.
#include <gtest/gtest.h>

#include <unistd.h>

#include <map>
#include <string>
#include <vector>

#include "session.h"

namespace {

const char *const QUIT = "key Esc\nkey y\n";

// A figure of 12 spheres (R 50, A .3, B .7, exponents 2 3 1, radius 5, view X, method 3),
// so that a sweep over every write of a file stays short.
const char *const SMALL_FIGURE =
    "type 50\nkey Enter\ntype .3\nkey Enter\ntype .7\nkey Enter\ntype 2\nkey Enter\n"
    "type 3\nkey Enter\nkey Enter\ntype 5\nkey Enter\ntype 12\nkey Enter\ntype x\nkey Enter\n"
    "type 3\nkey Enter\nkey x\n";

struct Writer {
  const char *form, *file, *keys;  // the menu keys before the name; PoV asks for colours
};

const Writer writers[] = {
    {"PoV", "OUT.DAT", "key P\n"},
    {"Vivid beaded", "OUT.V", "key V\nkey B\n"},
    {"Vivid smooth", "OUT.V", "key V\nkey S\n"},
    {"CTDS", "OUT.CTD", "key C\n"},
    {"RAW depth", "OUT.RAW", "key R\nkey A\n"},
    {"RAW phase", "OUT.RAW", "key R\nkey C\n"},
};

// Generates the small figure, writes it with the writer as OUT and takes a snapshot of
// the message that follows.
std::string script(const Writer &w) {
  std::string s = std::string(SMALL_FIGURE) + "key O\n" + w.keys + "type out\nkey Enter\n";
  if (std::string(w.form) == "PoV") s += "type 1\nkey Enter\nkey Enter\n";
  return s + "shot message.png\nkey x\n" + QUIT;
}

std::vector<uint8_t> pixels(const std::string &png) {
  Image image;
  return read_png(png, image) ? image.rgb : std::vector<uint8_t>{};
}

}  // namespace

TEST(WavelaceFull, EveryWriteOfEveryFormCanFailAndTheOldFileStays) {
  const std::string old = "an old file\r\n";
  for (const Writer &w : writers) {
    // The screen of a full disk, and the file of a whole run.
    Session full = new_session("full-ref");
    ASSERT_EQ(symlink("/dev/full", (full.dir + "/" + w.file).c_str()), 0);
    run_in(full, script(w));
    ASSERT_EQ(full.result.status, 0) << w.form << full.result.err;
    std::vector<uint8_t> error_screen = pixels(full.dir + "/message.png");
    ASSERT_FALSE(error_screen.empty()) << w.form;
    Session whole = run_wavelace("whole-ref", script(w));
    std::string written = whole.file(w.file);
    ASSERT_GT(written.size(), 300u) << w.form;
    ASSERT_NE(pixels(whole.dir + "/message.png"), error_screen) << w.form;

    SweepEnd end = sweep_write_failures(
        [&](const std::vector<std::string> &env) {
          Session s = new_session("full-sweep");
          write_file(s.dir + "/" + w.file, old);
          run_in(s, script(w), env, failwrite_path("wavelace"));
          return std::make_pair(s.result, s.dir);
        },
        [&](int n, const RunResult &r, const std::string &dir) {
          EXPECT_EQ(r.status, 0) << w.form << " write " << n;
          EXPECT_EQ(pixels(dir + "/message.png"), error_screen)
              << w.form << " write " << n << ": not the message of a failed write";
          std::map<std::string, std::string> files = folder_files(dir);
          EXPECT_EQ(files[w.file], old) << w.form << " write " << n;
          // The script, the file, and the snapshot with its text form.
          EXPECT_EQ(files.size(), 4u) << w.form << " write " << n << ": something left beside";
        });
    ASSERT_EQ(end.result.status, 0) << w.form;
    EXPECT_EQ(read_file(end.dir + "/" + w.file), written) << w.form;
    EXPECT_GE(end.failed_runs, 3) << w.form;
  }
}
