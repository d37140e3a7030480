// The shared output files: nothing replaces an old file until the new one is whole, and
// nothing of a temporary outlives a failure, an exit or a signal.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "dostext.h"
#include "safeout.h"
#include "testsupport.h"

namespace {

using Files = std::map<std::string, std::string>;

std::string folder(const std::string &tag, const Files &files = {}) {
  std::string dir = make_temp_dir("safeout-" + tag);
  for (const auto &[name, text] : files) write_file(dir + "/" + name, text);
  return dir;
}

// Runs body in a child process and returns how the child ended: its exit status, or 128
// plus the signal that ended it.
template <typename Body>
int in_child(Body body) {
  fflush(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    body();
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

TEST(SafeOut, TheOldFileStaysUntilTheNewOneIsCommitted) {
  for (bool keep_old : {false, true}) {
    std::string dir = folder("commit", {{"scene.inc", "old\r\n"}});
    std::string name = dir + "/scene.inc";
    FILE *f = safeout_create(name.c_str(), keep_old);
    ASSERT_NE(f, nullptr);
    dos_fputs("new\n", f);
    ASSERT_TRUE(safeout_fclose(f));
    // Closed but not committed: the old file as it was, the new text beside it.
    Files files = folder_files(dir);
    EXPECT_EQ(files["scene.inc"], "old\r\n");
    EXPECT_EQ(files.size(), 2u);
    ASSERT_TRUE(safeout_commit(name.c_str()));
    EXPECT_EQ(folder_files(dir), (Files{{"scene.inc", keep_old ? "old\r\nnew\r\n" : "new\r\n"}}))
        << keep_old;
  }
}

TEST(SafeOut, AFileWrittenInTurnByHandlesOpenedAndClosedAgain) {
  // As meshwain and its optimizer write one data file: one empties it, the other appends.
  std::string dir = folder("turns", {{"scene.dat", "old"}});
  std::string name = dir + "/scene.dat";
  ASSERT_TRUE(safeout_begin(name.c_str(), false));
  ASSERT_TRUE(safeout_begin(name.c_str(), true));  // already being written: the same file
  FILE *first = safeout_fopen(name.c_str(), "w");
  fputs("one ", first);
  ASSERT_TRUE(safeout_fclose(first));
  for (const char *part : {"two ", "three"}) {
    FILE *f = safeout_fopen(name.c_str(), "a");
    fputs(part, f);
    ASSERT_TRUE(safeout_fclose(f));
  }
  EXPECT_EQ(read_file(name), "old");
  ASSERT_TRUE(safeout_commit(name.c_str()));
  EXPECT_EQ(folder_files(dir), (Files{{"scene.dat", "one two three"}}));
  // A name that nobody began is written in place.
  FILE *plain = safeout_fopen(name.c_str(), "a");
  fputs("!", plain);
  ASSERT_TRUE(safeout_fclose(plain));
  EXPECT_EQ(folder_files(dir), (Files{{"scene.dat", "one two three!"}}));
  EXPECT_TRUE(safeout_commit(name.c_str()));
}

TEST(SafeOut, DiscardingLeavesTheOldFileAndNothingElse) {
  std::string dir = folder("discard", {{"a.dat", "old a"}});
  for (const char *name : {"a.dat", "b.dat"}) {
    std::string path = dir + "/" + name;
    FILE *f = safeout_create(path.c_str(), true);
    ASSERT_NE(f, nullptr);
    fputs("more", f);
    safeout_fclose(f);
    safeout_discard(path.c_str());
  }
  EXPECT_EQ(folder_files(dir), (Files{{"a.dat", "old a"}}));
}

TEST(SafeOut, NamesThatCannotBeWritten) {
  std::string dir = folder("refused");
  mkdir((dir + "/sub").c_str(), 0755);
  struct {
    std::string name;
    int error;
  } cases[] = {{dir + "/sub", EISDIR}, {dir + "/missing/x.dat", ENOENT}};
  for (const auto &c : cases) {
    errno = 0;
    EXPECT_EQ(safeout_create(c.name.c_str(), false), nullptr) << c.name;
    EXPECT_EQ(errno, c.error) << c.name;
    EXPECT_TRUE(safeout_commit(c.name.c_str())) << "nothing is pending for " << c.name;
  }
  EXPECT_TRUE(folder_files(dir).empty());
}

TEST(SafeOut, TheNewFileKeepsTheOldOnesPermissionsAndItsLink) {
  std::string dir = folder("mode", {{"real.v", "old"}});
  std::string real = dir + "/real.v", link = dir + "/link.v";
  chmod(real.c_str(), 0604);
  ASSERT_EQ(symlink("real.v", link.c_str()), 0);
  FILE *f = safeout_create(link.c_str(), false);
  ASSERT_NE(f, nullptr);
  fputs("new", f);
  ASSERT_TRUE(safeout_finish(f, link.c_str()));
  struct stat st, lst;
  ASSERT_EQ(stat(real.c_str(), &st), 0);
  ASSERT_EQ(lstat(link.c_str(), &lst), 0);
  EXPECT_TRUE(S_ISLNK(lst.st_mode)) << "the link stays a link";
  EXPECT_EQ(st.st_mode & 07777, 0604u);
  EXPECT_EQ(read_file(real), "new");
  EXPECT_EQ(folder_files(dir).size(), 2u);
  // A new file gets the mode any new file gets.
  mode_t mask = umask(022);
  umask(mask);
  std::string fresh = dir + "/fresh.v";
  f = safeout_create(fresh.c_str(), false);
  ASSERT_TRUE(safeout_finish(f, fresh.c_str()));
  ASSERT_EQ(stat(fresh.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0666u & ~mask);
}

TEST(SafeOut, FailedWritesAreReportedAndTheOldFileStays) {
  // A device is written in place, so /dev/full fails at once; a size limit cuts a file
  // off in the middle (SIGXFSZ ignored, so the write reports EFBIG).
  FILE *full = safeout_create("/dev/full", false);
  ASSERT_NE(full, nullptr);
  dos_fputs("text\n", full);
  EXPECT_FALSE(safeout_finish(full, "/dev/full"));

  std::string dir = folder("limit", {{"big.raw", "old"}});
  std::string name = dir + "/big.raw";
  int status = in_child([&] {
    signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit = {10000, 10000};
    setrlimit(RLIMIT_FSIZE, &limit);
    FILE *f = safeout_create(name.c_str(), false);
    if (!f) _exit(3);
    for (int i = 0; i < 2000; ++i) dos_fputs("0123456789\n", f);
    _exit(safeout_finish(f, name.c_str()) ? 0 : 1);
  });
  EXPECT_EQ(status, 1);
  EXPECT_EQ(folder_files(dir), (Files{{"big.raw", "old"}}));
}

TEST(SafeOut, ExitOrSignalBeforeTheCommitLeavesOnlyTheOldFiles) {
  struct {
    const char *how;
    int sig;  // 0: exit(1)
  } cases[] = {{"exit", 0},          {"SIGINT", SIGINT},   {"SIGTERM", SIGTERM}, {"SIGHUP", SIGHUP},
               {"SIGQUIT", SIGQUIT}, {"SIGPIPE", SIGPIPE}, {"SIGXFSZ", SIGXFSZ}};
  for (const auto &c : cases) {
    std::string dir = folder("ending", {{"a.dat", "old a"}});
    int status = in_child([&] {
      // Core dumps of SIGQUIT would only litter the folder.
      struct rlimit no_core = {0, 0};
      setrlimit(RLIMIT_CORE, &no_core);
      std::string a = dir + "/a.dat", b = dir + "/b.inc";
      FILE *fa = safeout_create(a.c_str(), true);
      FILE *fb = safeout_create(b.c_str(), false);
      if (!fa || !fb) _exit(3);
      fputs("half", fa);
      fputs("half", fb);
      fflush(fa);
      fflush(fb);
      if (c.sig) raise(c.sig);
      exit(1);
    });
    EXPECT_EQ(status, c.sig ? 128 + c.sig : 1) << c.how;
    EXPECT_EQ(folder_files(dir), (Files{{"a.dat", "old a"}})) << c.how;
  }
}

TEST(SafeOut, ASignalTheProgramIgnoresStaysIgnored) {
  std::string dir = folder("ignored");
  int status = in_child([&] {
    signal(SIGHUP, SIG_IGN);
    std::string name = dir + "/x.v";
    FILE *f = safeout_create(name.c_str(), false);
    raise(SIGHUP);
    fputs("whole", f);
    _exit(safeout_finish(f, name.c_str()) ? 0 : 1);
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(folder_files(dir), (Files{{"x.v", "whole"}}));
}

TEST(SafeOut, StandardOutputThatCannotBeWritten) {
  int status = in_child([] {
    if (!freopen("/dev/full", "w", stdout)) _exit(3);
    dos_printf("text\n");
    _exit(safeout_close_stdout() ? 0 : 1);
  });
  EXPECT_EQ(status, 1);
  status = in_child([] {
    if (!freopen("/dev/null", "w", stdout)) _exit(3);
    dos_printf("text\n");
    _exit(safeout_close_stdout() ? 0 : 1);
  });
  EXPECT_EQ(status, 0);
}

TEST(SafeOut, ANameTooLongToBeLengthenedGetsAShortTemporary) {
  std::string dir = folder("long");
  std::string name = dir + "/" + std::string(250, 'n') + ".dat";
  FILE *f = safeout_create(name.c_str(), false);
  ASSERT_NE(f, nullptr) << strerror(errno);
  fputs("whole", f);
  ASSERT_TRUE(safeout_finish(f, name.c_str()));
  EXPECT_EQ(folder_files(dir), (Files{{std::string(250, 'n') + ".dat", "whole"}}));
}
