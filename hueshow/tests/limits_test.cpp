// hueshow with input it cannot read: files that may not be read or are no files, and
// lines and files past the reader's limits.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "dostext.h"
#include "testsupport.h"

namespace fs = std::filesystem;

namespace {

const std::string CLOSING = "\xC2\xB7 Press any key to return to DOS \xC2\xB7\r\n";
const std::string RED = "#declare Red = color red 1.0 green 0.0 blue 0.0 alpha 0.0";

// A folder anyone may enter, with the script that answers the closing prompt.
std::string open_folder(const std::string &tag) {
  std::string dir = make_temp_dir(tag);
  chmod(dir.c_str(), 0755);
  write_file(dir + "/script.txt", "key q\n");
  return dir;
}

RunResult run_in(const std::string &dir, const std::vector<std::string> &args,
                 RunOptions options = {}) {
  options.cwd = dir;
  options.env.push_back("RAYSMITH_SCRIPT=" + dir + "/script.txt");
  return run_program("hueshow", args, options);
}

// A file of size bytes that holds text at its start and a line end every step bytes
// after it; the rest reads as zero bytes but takes no room on the disk.
void sparse_file(const std::string &path, const std::string &text, off_t size, off_t step) {
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(write(fd, text.data(), text.size()), (ssize_t)text.size());
  for (off_t at = (off_t)text.size() + step - 1; at < size; at += step)
    ASSERT_EQ(pwrite(fd, "\n", 1, at), 1);
  ASSERT_EQ(ftruncate(fd, size), 0);
  close(fd);
}

std::string error_message(int number) {
  std::string n = std::to_string(number);
  return "Error " + std::string(3 - n.size(), ' ') + n + " occured! Bummer.\r\n" + CLOSING;
}

}  // namespace

TEST(HueshowUnreadable, EachReasonHasItsOwnErrorNumber) {
  std::string dir = open_folder("hueshow_unreadable");
  fs::create_symlink("LOOP.INC", dir + "/LOOP.INC");
  fs::create_directory(dir + "/FOLDER.INC");
  write_file(dir + "/LOCKED.INC", RED + "\n");
  chmod((dir + "/LOCKED.INC").c_str(), 0);
  struct Case {
    std::string file;
    int number;
  } cases[] = {{"LOOP.INC", 75}, {"FOLDER.INC", 75}, {"LOCKED.INC", 70}};
  for (const Case &c : cases) {
    RunResult r;
    if (geteuid() == 0) {
      // Root reads any file: the locked one is tried as nobody.
      RunOptions options;
      options.cwd = dir;
      options.env.push_back("RAYSMITH_SCRIPT=" + dir + "/script.txt");
      r = run_program(
          "/usr/bin/setpriv",
          {"--reuid=nobody", "--regid=nogroup", "--clear-groups", bin_path("hueshow"), c.file},
          options);
    } else {
      r = run_in(dir, {c.file});
    }
    EXPECT_EQ(r.status, c.number) << c.file << r.err;
    EXPECT_EQ(r.out, error_message(c.number)) << c.file;
  }
  // A name that is not there at all is still the missing file.
  RunResult missing = run_in(dir, {"none.inc"});
  EXPECT_EQ(missing.status, 53);
  EXPECT_EQ(missing.out, "NONE.INC not found in current directory, egghead!\r\n" + CLOSING);
}

TEST(HueshowLimits, LinesAndFilesPastTheLimitsAreError15) {
  std::string dir = open_folder("hueshow_limits");
  std::string longest = RED + std::string(DOS_LINE_LIMIT - RED.size(), ' ');
  write_file(dir + "/LONGEST.INC", longest + "\r\n" + longest);
  write_file(dir + "/LONGER.INC", RED + "\r\n" + longest + " \r\n");
  sparse_file(dir + "/LARGEST.INC", RED + "\n", DOS_FILE_LIMIT, DOS_LINE_LIMIT);
  sparse_file(dir + "/LARGER.INC", RED + "\n", DOS_FILE_LIMIT + 1, DOS_LINE_LIMIT);
  struct Case {
    std::string file;
    int status;
  } cases[] = {{"LONGEST.INC", 0},
               {"LONGER.INC", 15},
               {"LARGEST.INC", 0},
               {"LARGER.INC", 15},
               {"/dev/zero", 15}};
  for (const Case &c : cases) {
    RunOptions options;
    // Endless input costs no more than the longest line.
    if (address_space_limits_work) options.memory_limit = 512 << 20;
    RunResult r = run_in(dir, {c.file}, options);
    EXPECT_EQ(r.status, c.status) << c.file << r.err;
    EXPECT_EQ(r.out, c.status ? error_message(c.status) : CLOSING) << c.file;
  }
}

TEST(HueshowLimits, AnInputScriptBeyondTheMemoryLeftIsRefused) {
  if (!address_space_limits_work)
    GTEST_SKIP() << "address-space limits need a build without AddressSanitizer";
  std::string dir = open_folder("hueshow_memory");
  write_file(dir + "/COLORS.INC", RED + "\n");
  write_file(dir + "/script.txt", "key q\n");
  RunOptions options;
  options.cwd = dir;
  options.env.push_back("RAYSMITH_SCRIPT=" + dir + "/script.txt");
  long long least = least_address_space("hueshow", {}, options);
  ASSERT_GT(least, 0);
  auto runs_in = [&](long long megabytes, const std::string &script) {
    write_file(dir + "/script.txt", script);
    RunOptions limited;
    limited.memory_limit = megabytes << 20;
    return run_in(dir, {}, limited);
  };
  // Eight megabytes more cannot hold sixteen million typed keys: the script is refused
  // with a message, and the program ends as for any bad script.
  std::string line = "type " + std::string(DOS_LINE_LIMIT - 5, 'k') + "\n";
  std::string keys;
  while (keys.size() + line.size() <= DOS_FILE_LIMIT) keys += line;
  RunResult r = runs_in(least + 8, keys);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("not enough memory to hold it"), std::string::npos) << r.err;
}

TEST(HueshowLimits, ALineBeyondTheMemoryLeftIsError7) {
  if (!address_space_limits_work)
    GTEST_SKIP() << "address-space limits need a build without AddressSanitizer";
  std::string dir = open_folder("hueshow_line_memory");
  write_file(dir + "/COLORS.INC", RED + "\n");
  RunOptions options;
  options.cwd = dir;
  options.env.push_back("RAYSMITH_SCRIPT=" + dir + "/script.txt");
  long long least = least_address_space("hueshow", {}, options);
  ASSERT_GT(least, 0);
  // The longest line, in a megabyte more than a short one needs, cannot be held.
  write_file(dir + "/COLORS.INC", RED + std::string(DOS_LINE_LIMIT - RED.size(), ' ') + "\n");
  RunOptions limited;
  limited.memory_limit = (least + 1) << 20;
  RunResult r = run_in(dir, {}, limited);
  EXPECT_EQ(r.status, 7) << r.err;
  EXPECT_EQ(r.out, error_message(7));
}
