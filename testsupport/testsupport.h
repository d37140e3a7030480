// What the suite's tests share: starting a program with given input and capturing what
// it writes, scratch folders, files, PNG images and POV-Ray renders.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

struct RunResult {
  int status = -1;  // exit status; 128 + signal number when killed by a signal
  std::string out;  // standard output
  std::string err;  // standard error
};

struct RunOptions {
  std::string input;              // fed to standard input
  std::string cwd;                // working folder; "" keeps the test's own
  std::vector<std::string> env;   // extra NAME=VALUE settings
  int timeout_seconds = 120;      // the program is killed after this
  long long memory_limit = 0;     // the program's address space in bytes (RLIMIT_AS); 0: none
  long long file_size_limit = 0;  // the largest file it may write in bytes (RLIMIT_FSIZE), so
                                  // that writes past it fail (SIGXFSZ is ignored); 0: none
  std::string stdout_path;        // standard output goes here (such as /dev/full), not captured
  int signal = 0;                 // sent once signal_when() is true (polled while it runs)
  std::function<bool()> signal_when;
};

// Whether the programs can run under an address-space limit: not when built with
// AddressSanitizer, which reserves terabytes of address space at start.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool address_space_limits_work = false;
#else
constexpr bool address_space_limits_work = true;
#endif

// Starts program (a path, or a name found in the build's bin folder) with args.
RunResult run_program(const std::string &program, const std::vector<std::string> &args,
                      const RunOptions &options = {});

// The least address space, in whole megabytes up to 1024, in which the program runs as
// options say and ends with status 0; 0 when it does not even in 1024.
long long least_address_space(const std::string &program, const std::vector<std::string> &args,
                              RunOptions options);

// An interactive program run headless: the scratch folder it ran in and how it ended.
struct ScriptedRun {
  std::string dir;
  RunResult result;
};

// Runs program in a new scratch folder (named after tag) that holds the given files, with
// the script as its input (RAYSMITH_SCRIPT) and the extra NAME=VALUE settings; names in
// them that have no folder are files of the scratch folder.
ScriptedRun run_scripted(const std::string &program, const std::vector<std::string> &args,
                         const std::string &tag, const std::string &script,
                         const std::map<std::string, std::string> &files = {},
                         const std::vector<std::string> &env = {});

// Path of a program of the suite in the build's bin folder.
std::string bin_path(const std::string &name);
// Path of a file of the source tree, relative to the top folder.
std::string source_path(const std::string &relative);
// A new empty folder under TMPDIR (or /tmp), unique to the calling test; removed with
// everything in it when the test program ends (kept when RAYSMITH_KEEP_TEMP is set).
std::string make_temp_dir(const std::string &tag);
std::string read_file(const std::string &path);
// The files of a folder and what they hold, by name; a symbolic link as "-> " and where it
// points (never followed); sub-folders and devices left out.
std::map<std::string, std::string> folder_files(const std::string &dir);

// A sweep of the write-failure hook of a program's _failwrite build: run(env) starts the
// program once with the NAME=VALUE settings given and returns how it ended and the folder
// it wrote in. RAYSMITH_FAIL_WRITE is set to 1, 2, ... in turn; each run in which the
// hook made a write fail is passed to failed(n, result, folder). The sweep ends with the
// first run in which no write failed, which it returns (at most limit runs; a sweep that
// reaches the limit returns a status of -2).
struct SweepEnd {
  RunResult result;
  std::string dir;
  int failed_runs = 0;
};
SweepEnd sweep_write_failures(
    const std::function<std::pair<RunResult, std::string>(const std::vector<std::string> &env)>
        &run,
    const std::function<void(int n, const RunResult &result, const std::string &dir)> &failed,
    int limit = 400);
// The program NAME_failwrite of the build's bin folder.
std::string failwrite_path(const std::string &name);
void write_file(const std::string &path, const std::string &data);

struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;            // width * height * 3 bytes, rows from the top
  uint32_t pixel(int x, int y) const;  // 0xRRGGBB
};
// Reads a PNG of any colour type into 8-bit RGB. False when it cannot.
bool read_png(const std::string &path, Image &image);

// What of a render is not background: one flag a pixel, rows from the top. The background
// is the colour of the top left corner; a pixel belongs to the object when any channel
// differs from it by more than tolerance.
struct Mask {
  int width = 0, height = 0;
  std::vector<uint8_t> set;
  double share() const;  // the part of the frame covered, 0 to 1
};
Mask object_mask(const Image &image, int tolerance = 8);
// Intersection over union of two masks of one size (1 when both are empty).
double mask_iou(const Mask &a, const Mask &b);

// Renders a POV-Ray 3.7 scene file to a PNG of the given size (no display, no pause),
// working in the scene's folder so that it can include files beside it by name.
RunResult povray_render(const std::string &scene, const std::string &png, int width, int height);
// The lines of povray's messages that are warnings or errors ("Parse Warning: ...",
// "Possible Parse Error: ...", "Fatal error ..."), with the lines that continue them;
// empty when it had nothing to complain of.
std::string povray_complaints(const RunResult &r);

// ---- Comparison corpora ----
// A program's results over a corpus are kept as a table of digests, one line a case:
// "NAME DIGEST". The digest is FNV-1a, 64 bits, of the bytes, in hexadecimal, followed by
// their count.
std::string digest(const std::string &bytes);
// Every file of a folder but those named in skip, in order of name, each as its name,
// its size and its bytes: what a run left behind, as one text to digest.
std::string folder_contents(const std::string &dir, const std::vector<std::string> &skip);
// Compares results (NAME, DIGEST) with the table at path. Returns one line for every
// case whose digest differs or is missing. With RAYSMITH_RENEW_TABLES set in the
// environment, writes the results as the new table instead and returns nothing.
std::vector<std::string> compare_with_table(
    const std::string &path, const std::vector<std::pair<std::string, std::string>> &results);
