/*
 * Runs programs under test in scratch folders and turns what they leave behind into values that
 * tests can compare. run_program is the centre: the memory search, the scripted runs and the
 * POV-Ray render prepare its options and read its RunResult, while the write-failure sweep takes
 * its runs from a callback. Scratch folders come from make_temp_dir, which records them in one
 * shared list that an exit handler clears. The remaining helpers reduce pictures, folders and
 * messages to masks, maps and strings, so that a difference can be named.
 */
#include "testsupport.h"

#include <dirent.h>
#include <fcntl.h>
#include <png.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char **environ;

#ifndef RAYSMITH_BIN
// The defaults are relative, so without the build's definitions the tests must start in the folder
// that holds build/bin.
#define RAYSMITH_BIN "build/bin"
#endif
#ifndef RAYSMITH_SOURCE_DIR
#define RAYSMITH_SOURCE_DIR "."
#endif

std::string bin_path(const std::string &name) { return std::string(RAYSMITH_BIN) + "/" + name; }

std::string source_path(const std::string &relative) {
  return std::string(RAYSMITH_SOURCE_DIR) + "/" + relative;
}

// Scratch folders are removed when the test program ends, unless RAYSMITH_KEEP_TEMP is set
// (to look at what a failing test left).
static std::vector<std::string> &scratch_folders() {
  static auto *folders = new std::vector<std::string>;  // outlives the exit handlers
  return *folders;
}

static pid_t scratch_owner;  // a forked child (a death test) leaves them to its parent

static void remove_scratch_folders() {
  if (getenv("RAYSMITH_KEEP_TEMP") || getpid() != scratch_owner) return;
  // With an error code remove_all does not throw on file system errors, which would end the
  // program from inside an exit handler.
  std::error_code ignored;
  for (const std::string &dir : scratch_folders()) std::filesystem::remove_all(dir, ignored);
}

std::string make_temp_dir(const std::string &tag) {
  // A static initialiser runs once even when threads race, so the handler is registered once. The
  // comma order sets the owner before the handler can compare against it.
  static bool registered = (scratch_owner = getpid(), atexit(remove_scratch_folders), true);
  (void)registered;
  const char *tmp = getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/raysmith-" + tag + "-XXXXXX";
  // mkdtemp replaces the six X characters in place, so it needs a writable, null-terminated copy.
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  if (!mkdtemp(buf.data())) throw std::runtime_error("mkdtemp failed for " + pattern);
  static std::mutex lock;
  // Tests may make folders from several threads; the lock covers the shared list.
  std::lock_guard<std::mutex> hold(lock);
  scratch_folders().push_back(buf.data());
  return buf.data();
}

// A file that cannot be opened gives an empty string, the same as an empty file; callers that must
// tell them apart have to check themselves.
std::string read_file(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void write_file(const std::string &path, const std::string &data) {
  std::ofstream out(path, std::ios::binary);
  out << data;
}

// The streams go through files instead of pipes, so a program with much output cannot block on a
// full pipe while this function merely polls for its end. A program name without a slash is taken
// from the build's folder.
RunResult run_program(const std::string &program, const std::vector<std::string> &args,
                      const RunOptions &options) {
  std::string path = program.find('/') == std::string::npos ? bin_path(program) : program;
  std::string dir = make_temp_dir("run");
  std::string in = dir + "/in", out = dir + "/out", err = dir + "/err";
  write_file(in, options.input);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
  // A given stdout_path is opened without O_CREAT or O_TRUNC: it must exist already, and its
  // output is not read back into the result.
  if (options.stdout_path.empty())
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  else
    posix_spawn_file_actions_addopen(&actions, 1, options.stdout_path.c_str(), O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // The actions run in the order they were added, so the stream files are opened before the
  // working folder changes and relative names still mean the caller's folder.
  if (!options.cwd.empty()) posix_spawn_file_actions_addchdir_np(&actions, options.cwd.c_str());

  std::vector<std::string> envs;
  for (char **e = environ; *e; ++e) envs.push_back(*e);
  for (const std::string &e : options.env) {
    // The name keeps its '=', so setting A=1 replaces A=0 but leaves AB=0 alone. Entries must have
    // the form NAME=value; for a repeated name the last one wins.
    std::string name = e.substr(0, e.find('=') + 1);
    for (auto it = envs.begin(); it != envs.end();)
      it = it->compare(0, name.size(), name) == 0 ? envs.erase(it) : it + 1;
    envs.push_back(e);
  }
  // These pointers refer into the strings of envs and all_args, so both lists must be complete
  // first: growing them later could move the strings.
  std::vector<char *> envp, argv;
  for (std::string &e : envs) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<std::string> all_args{path};
  // The word "sh" fills $0, so "$@" starts at prlimit. The shell and prlimit each replace
  // themselves by exec, so the pid stays the same and the signals below reach the program itself.
  if (options.memory_limit || options.file_size_limit) {
    // The shell ignores SIGXFSZ, which the program keeps, and prlimit sets the limits.
    all_args = {"/bin/sh", "-c", "trap '' XFSZ; exec \"$@\"", "sh", "/usr/bin/prlimit"};
    if (options.memory_limit) all_args.push_back("--as=" + std::to_string(options.memory_limit));
    if (options.file_size_limit)
      all_args.push_back("--fsize=" + std::to_string(options.file_size_limit));
    all_args.push_back(path);
  }
  all_args.insert(all_args.end(), args.begin(), args.end());
  for (std::string &a : all_args) argv.push_back(a.data());
  argv.push_back(nullptr);

  RunResult result;
  pid_t pid;
  // posix_spawn does not search PATH, and it returns the error number instead of setting errno.
  int rc = posix_spawn(&pid, all_args[0].c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    result.err = "cannot start " + path + ": " + strerror(rc);
    return result;
  }
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(options.timeout_seconds);
  int wstatus = 0;
  bool signalled = false;
  // Polls every 2 milliseconds, because the loop has to watch the child, the signal condition and
  // the deadline together.
  for (;;) {
    pid_t done = waitpid(pid, &wstatus, WNOHANG);
    if (done == pid) break;
    // The condition is asked again at each poll until it holds; then the signal is sent once, and
    // the deadline still applies to a program that ignores it.
    if (options.signal && !signalled && options.signal_when && options.signal_when()) {
      kill(pid, options.signal);
      signalled = true;
    }
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      // SIGKILL cannot be caught, so this blocking wait ends; it also reaps the child and fills
      // wstatus for the status below.
      waitpid(pid, &wstatus, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // Follows the shell's convention: an exit code as it is, a death by signal as 128 plus its
  // number, so SIGKILL gives 137.
  result.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
  result.out = options.stdout_path.empty() ? read_file(out) : "";
  result.err = read_file(err);
  // The folder goes at once, so a test with many runs does not pile them up. Its name stays in the
  // exit handler's list, where removing a missing folder does nothing.
  unlink(in.c_str());
  unlink(out.c_str());
  unlink(err.c_str());
  rmdir(dir.c_str());
  return result;
}

// Finds the least limit in megabytes (units of 1 << 20 bytes) with which the program exits with 0,
// by halving. It relies on more memory never making a run fail. High has always worked and low is
// taken as too little; 0 itself is never tried, since that means no limit. If 300 is the least,
// 512 works, 256 fails, 384 works, and so on to 300. A result of 0 means that even 1024 was not
// enough.
long long least_address_space(const std::string &program, const std::vector<std::string> &args,
                              RunOptions options) {
  auto runs_in = [&](long long megabytes) {
    options.memory_limit = megabytes << 20;
    return run_program(program, args, options).status == 0;
  };
  long long low = 0, high = 1024;
  if (!runs_in(high)) return 0;
  while (high - low > 1) {
    long long mid = (low + high) / 2;
    (runs_in(mid) ? high : low) = mid;
  }
  return high;
}

// Subfolders and special files are left out, and a folder that cannot be opened gives an empty
// map.
std::map<std::string, std::string> folder_files(const std::string &dir) {
  std::map<std::string, std::string> files;
  if (DIR *d = opendir(dir.c_str())) {
    while (struct dirent *e = readdir(d)) {
      std::string path = dir + "/" + e->d_name;
      struct stat st;
      if (lstat(path.c_str(), &st) != 0) continue;
      if (S_ISREG(st.st_mode)) {
        files[e->d_name] = read_file(path);
      } else if (S_ISLNK(st.st_mode)) {
        // A link is shown as where it points, never followed (it may name a device).
        char target[4096];
        ssize_t n = readlink(path.c_str(), target, sizeof target);
        // readlink adds no null byte, so the length must come from its result; a failed call
        // leaves just the arrow.
        files[e->d_name] = "-> " + std::string(target, n > 0 ? size_t(n) : 0);
      }
    }
    closedir(d);
  }
  return files;
}

std::string failwrite_path(const std::string &name) { return bin_path(name + "_failwrite"); }

// Lets write 1 fail, then write 2, and so on, until a run no longer reports a failed write: n has
// then passed the last write. A program with three writes gives three failed runs, each handed to
// the callback, and the fourth run is returned as the end.
SweepEnd sweep_write_failures(
    const std::function<std::pair<RunResult, std::string>(const std::vector<std::string> &env)>
        &run,
    const std::function<void(int n, const RunResult &result, const std::string &dir)> &failed,
    int limit) {
  SweepEnd end;
  for (int n = 1; n <= limit; ++n) {
    auto [result, dir] = run({"RAYSMITH_FAIL_WRITE=" + std::to_string(n)});
    if (result.err.find("RAYSMITH_FAIL_WRITE: this write fails") == std::string::npos) {
      end.result = result;
      end.dir = dir;
      return end;
    }
    ++end.failed_runs;
    failed(n, result, dir);
  }
  // The limit was reached with writes still failing; -2 is no status that run_program derives from
  // a finished program.
  end.result.status = -2;
  return end;
}

ScriptedRun run_scripted(const std::string &program, const std::vector<std::string> &args,
                         const std::string &tag, const std::string &script,
                         const std::map<std::string, std::string> &files,
                         const std::vector<std::string> &env) {
  ScriptedRun run;
  run.dir = make_temp_dir(tag);
  for (const auto &[name, text] : files) write_file(run.dir + "/" + name, text);
  // Written after the given files, so the script wins over an entry named script.txt. The folder
  // stays until the test program ends, so a test can look at what the run left in it.
  write_file(run.dir + "/script.txt", script);
  RunOptions options;
  options.cwd = run.dir;
  options.env = env;
  options.env.push_back("RAYSMITH_SCRIPT=" + run.dir + "/script.txt");
  options.timeout_seconds = 60;
  run.result = run_program(program, args, options);
  return run;
}

// Coordinates are not checked: x and y must lie inside the picture.
uint32_t Image::pixel(int x, int y) const {
  size_t i = (static_cast<size_t>(y) * width + x) * 3;
  return (uint32_t(rgb[i]) << 16) | (uint32_t(rgb[i + 1]) << 8) | rgb[i + 2];
}

// The size and buffer are set before the pixels are decoded, so after a false result the image may
// hold a partial picture and should not be used.
bool read_png(const std::string &path, Image &image) {
  png_image png;
  memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) return false;
  // Set after the header is read, because that call fills in the file's own format; the buffer
  // size below depends on this choice.
  png.format = PNG_FORMAT_RGB;
  image.width = static_cast<int>(png.width);
  image.height = static_cast<int>(png.height);
  image.rgb.assign(PNG_IMAGE_SIZE(png), 0);
  if (!png_image_finish_read(&png, nullptr, image.rgb.data(), 0, nullptr)) {
    png_image_free(&png);
    return false;
  }
  return true;
}

// The entries are 0 or 1, so their sum is the number of marked pixels.
double Mask::share() const {
  if (set.empty()) return 0;
  size_t n = 0;
  for (uint8_t b : set) n += b;
  return static_cast<double>(n) / static_cast<double>(set.size());
}

Mask object_mask(const Image &image, int tolerance) {
  Mask m;
  m.width = image.width;
  m.height = image.height;
  m.set.assign(static_cast<size_t>(image.width) * static_cast<size_t>(image.height), 0);
  // An empty picture has no first pixel to take as the background.
  if (m.set.empty()) return m;
  // The top left pixel stands for the background, so the object must not cover that corner.
  const uint8_t *bg = image.rgb.data();
  for (size_t i = 0; i < m.set.size(); ++i) {
    const uint8_t *p = image.rgb.data() + 3 * i;
    for (int c = 0; c < 3; ++c)
      if (std::abs(static_cast<int>(p[c]) - static_cast<int>(bg[c])) > tolerance) m.set[i] = 1;
  }
  return m;
}

// Masks of different sizes score 0, and two masks without a marked pixel count as equal with 1,
// which avoids dividing by zero.
double mask_iou(const Mask &a, const Mask &b) {
  if (a.width != b.width || a.height != b.height) return 0;
  size_t both = 0, either = 0;
  for (size_t i = 0; i < a.set.size(); ++i) {
    both += a.set[i] & b.set[i];
    either += a.set[i] | b.set[i];
  }
  return either ? static_cast<double>(both) / static_cast<double>(either) : 1;
}

// POV-Ray starts in the scene's folder, so a relative png name is resolved there and not in the
// caller's folder.
RunResult povray_render(const std::string &scene, const std::string &png, int width, int height) {
  RunOptions options;
  options.timeout_seconds = 300;
  // A private home keeps POV-Ray from reading or writing the user's settings.
  std::string home = make_temp_dir("povhome");
  options.env = {"HOME=" + home, "DISPLAY="};
  // The scene's own folder is the working folder, so it can include files beside it.
  size_t slash = scene.rfind('/');
  std::string input = scene;
  if (slash != std::string::npos) {
    // For "a/b.pov" the folder is "a" and the input "b.pov"; for "/b.pov" the part before the
    // slash is empty, so the root is named outright.
    options.cwd = slash == 0 ? "/" : scene.substr(0, slash);
    input = scene.substr(slash + 1);
  }
  RunResult r = run_program("/usr/bin/povray",
                            {"+I" + input, "+O" + png, "+FN", "+W" + std::to_string(width),
                             "+H" + std::to_string(height), "-D", "-P", "-V", "+A0.3", "+WT1"},
                            options);
  std::string cleanup = "rm -rf '" + home + "'";
  if (system(cleanup.c_str()) != 0) { /* a leftover scratch folder is harmless */
  }
  return r;
}

// Standard output is searched before standard error, so the lines keep their order within a stream
// but not across the two. A line ending the text without a newline is taken too and gets one.
std::string povray_complaints(const RunResult &r) {
  std::string said = r.out + r.err, found;
  bool continuing = false;
  for (size_t at = 0; at < said.size();) {
    size_t end = said.find('\n', at);
    if (end == std::string::npos) end = said.size();
    std::string line = said.substr(at, end - at);
    at = end + 1;
    // The colon keeps out banner lines such as "Warning Stream to console", and the dotted banner
    // lines cannot continue a message either.
    bool complaint = line.find("Warning:") != std::string::npos ||
                     line.find("Error:") != std::string::npos ||
                     line.find("Fatal error") != std::string::npos;
    // A long message goes on in lines that start with a blank.
    if (complaint ||
        (continuing && !line.empty() && line[0] == ' ' && line.find("....") == std::string::npos)) {
      found += line + "\n";
      continuing = true;
    } else {
      continuing = false;
    }
  }
  return found;
}

// Gives a short value to store in place of long data: a 64-bit hash that depends on byte order,
// then the length. Empty input leaves the starting value, "cbf29ce484222325/0". Bytes are read as
// unsigned so that values from 0x80 up do not sign-extend into the hash, and the multiplication
// wraps by design.
std::string digest(const std::string &bytes) {
  uint64_t h = 0xcbf29ce484222325u;
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 0x100000001b3u;
  }
  char text[48];
  snprintf(text, sizeof text, "%016llx/%zu", static_cast<unsigned long long>(h), bytes.size());
  return text;
}

// Joins a folder's regular files into one string for comparing or digesting. Each file is preceded
// by its name and size, so bytes moved from one file to the next change the result: a file "a"
// holding "hi" gives "a 2", a newline and "hi". A folder that cannot be opened throws.
std::string folder_contents(const std::string &dir, const std::vector<std::string> &skip) {
  std::vector<std::string> names;
  for (const auto &entry : std::filesystem::directory_iterator(dir)) {
    std::string name = entry.path().filename().string();
    if (entry.is_regular_file() && std::find(skip.begin(), skip.end(), name) == skip.end())
      names.push_back(name);
  }
  // Directory order is unspecified; sorting makes equal folders give equal strings.
  std::sort(names.begin(), names.end());
  std::string all;
  for (const std::string &name : names) {
    std::string data = read_file(dir + "/" + name);
    all += name + " " + std::to_string(data.size()) + "\n" + data;
  }
  return all;
}

std::vector<std::string> compare_with_table(
    const std::string &path, const std::vector<std::pair<std::string, std::string>> &results) {
  // The variable's presence is enough here, whatever its value, and a renewed table reports no
  // differences.
  if (getenv("RAYSMITH_RENEW_TABLES") != nullptr) {
    std::string table;
    for (const auto &[name, result] : results) table += name + " " + result + "\n";
    write_file(path, table);
    return {};
  }
  std::map<std::string, std::string> expected;
  std::istringstream table(read_file(path));
  // Fields are split at white space, so names and results must be single words without blanks. A
  // missing table reads as empty, and each result is then reported as not in it.
  for (std::string name, result; table >> name >> result;) expected[name] = result;
  std::vector<std::string> differ;
  // Goes through the results alone, so a table entry without a result is not reported.
  for (const auto &[name, result] : results) {
    auto it = expected.find(name);
    if (it == expected.end())
      differ.push_back(name + ": not in the table, now " + result);
    else if (it->second != result)
      differ.push_back(name + ": expected " + it->second + ", now " + result);
  }
  return differ;
}
