/*
 * Runs povray as a child process on a finished scene and turns its outcome into a RenderResult
 * with a message. The order is reserve, run, check, publish: a temporary from safeout is opened
 * first, povray fills it by name while its output goes to a nameless log file, and safeout_commit
 * comes last. Every failure after the open goes through safeout_abandon, except a failed commit.
 */
#include "render.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "safeout.h"

extern char **environ;

namespace {

// What povray said that explains a failure: from its first message of a file, line or
// error on; else its last lines.
std::string povray_message(const std::string &log) {
  std::vector<std::string> lines;
  size_t start = std::string::npos;
  for (size_t at = 0; at < log.size();) {
    size_t end = log.find('\n', at);
    if (end == std::string::npos) end = log.size();
    std::string line = log.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (start == std::string::npos &&
        (line.rfind("File '", 0) == 0 || line.find("Error") != std::string::npos ||
         line.find("error") != std::string::npos || line.rfind("Possible", 0) == 0))
      start = lines.size();
    lines.push_back(line);
    at = end + 1;
  }
  // Without a telling line the last ten are kept: of 25 lines, start becomes 15. At most 30 lines
  // are quoted from start on.
  if (start == std::string::npos) start = lines.size() > 10 ? lines.size() - 10 : 0;
  std::string text;
  for (size_t i = start; i < lines.size() && i < start + 30; ++i) text += lines[i] + "\n";
  return text;
}

std::string read_all(int fd) {
  std::string text;
  char buf[4096];
  // The child wrote through a duplicate of this descriptor and the two share one file position,
  // now at the end; without the rewind nothing would be read.
  lseek(fd, 0, SEEK_SET);
  for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
  return text;
}

}  // namespace

RenderResult render_scene(const std::string &scene, const std::string &png, int width, int height,
                          std::string &message) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // The path must be absolute, because the child changes folder before povray opens the scene.
  std::string input = fs::absolute(scene, ec).string();
  fs::path target = fs::absolute(png, ec);
  // povray may write only into its working folder: it runs in the picture's folder and
  // writes a temporary there, which becomes the picture when all went well.
  SafeOut out;
  if (!safeout_open(out, target.string(), ".png")) {
    message = png + ": cannot be written: " + strerror(errno) + "\n";
    return RenderResult::unwritable;
  }
  if (out.temp.empty()) {
    safeout_abandon(out);
    message = png + ": not a file povray can write\n";
    return RenderResult::unwritable;
  }
  // povray opens the temporary by name and writes it itself, so this stream is closed first.
  fclose(out.f);
  out.f = nullptr;
  std::string folder = target.parent_path().string();
  std::string temp_name = fs::path(out.temp).filename().string();

  char log_name[] = "/tmp/povlift-povray-XXXXXX";
  int log = mkstemp(log_name);
  if (log < 0) {
    safeout_abandon(out);
    message = std::string("cannot make a file for povray's messages: ") + strerror(errno) + "\n";
    return RenderResult::failed;
  }
  // The nameless file lives until its last descriptor closes, so no return path has to delete it.
  unlink(log_name);

  std::vector<std::string> args{"povray",
                                "+I" + input,
                                "+O" + temp_name,
                                "+FN",
                                "+W" + std::to_string(width),
                                "+H" + std::to_string(height),
                                "-D",
                                "-P",
                                "-V"};
  // Unset, zero, negative or non-numeric values add no option; "4" gives +WT4.
  if (const char *threads = getenv("RAYSMITH_THREADS"); threads && atoi(threads) > 0)
    args.push_back("+WT" + std::to_string(atoi(threads)));
  // argv points into the strings of args, so args must not change from here until the spawn.
  std::vector<char *> argv;
  for (std::string &a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, log, 1);
  posix_spawn_file_actions_adddup2(&actions, log, 2);
  // This changes the folder of the child alone and makes the bare temp_name in +O land beside the
  // picture.
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  pid_t pid;
  int rc = posix_spawnp(&pid, "povray", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawnp returns the error number instead of setting errno, hence strerror(rc).
  if (rc != 0) {
    close(log);
    safeout_abandon(out);
    message = std::string("cannot run povray: ") + strerror(rc) + "\n";
    return RenderResult::missing;
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  std::string said = read_all(log);
  close(log);
  struct stat st;
  // A clean exit is not enough: the temporary must also hold something before it may become the
  // picture.
  bool made = stat(out.temp.c_str(), &st) == 0 && st.st_size > 0;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !made) {
    safeout_abandon(out);
    message = "povray failed:\n" + povray_message(said);
    return RenderResult::failed;
  }
  if (!safeout_commit(out)) {
    message = png + ": cannot be written: " + strerror(errno) + "\n";
    return RenderResult::unwritable;
  }
  return RenderResult::done;
}
