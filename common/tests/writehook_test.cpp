// The write-failure hook itself: whichever write, close or rename of a file it fails, the
// failure is reported and the old file stays; past the last one the file is whole.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "safeout.h"
#include "testsupport.h"

TEST(WriteHook, EveryWriteCloseAndRenameOfAnAppendCanFail) {
  std::vector<std::string> lines;
  std::string text;
  for (int i = 0; i < 300; ++i) {
    lines.push_back("line " + std::to_string(i) + "\r\n");
    text += lines.back();
  }
  const std::string old(1000, 'o');
  int reported = 0;
  for (int n = 1;; ++n) {
    ASSERT_LT(n, 200) << "the hook never stopped failing";
    std::string dir = make_temp_dir("writehook");
    std::string name = dir + "/out.dat";
    write_file(name, old);
    fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
      setenv("RAYSMITH_FAIL_WRITE", std::to_string(n).c_str(), 1);
      FILE *f = safeout_create(name.c_str(), true);
      if (!f) _exit(1);
      for (const std::string &line : lines) fputs(line.c_str(), f);
      _exit(safeout_finish(f, name.c_str()) ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    std::map<std::string, std::string> files = folder_files(dir);
    ASSERT_EQ(files.size(), 1u) << "write " << n << ": a temporary was left";
    if (WEXITSTATUS(status) == 0) {
      EXPECT_EQ(files["out.dat"], old + text);
      break;
    }
    EXPECT_EQ(files["out.dat"], old) << "write " << n;
    ++reported;
  }
  // The copy of the old text, the text in 256-byte pieces, the close and the rename.
  EXPECT_GE(reported, 1 + int(text.size() / 256) + 2);
}
