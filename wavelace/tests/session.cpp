/*
 * Prepares a scratch folder, writes the script into it, runs the program there and keeps its exit
 * status and output in the Session. run_wavelace joins new_session and run_in into one step. The
 * snapshot checks afterwards read the images back by path.
 */
#include "session.h"

#include <sys/stat.h>

std::string Session::file(const std::string &name) const { return read_file(dir + "/" + name); }

bool Session::has(const std::string &name) const {
  struct stat st;
  return stat((dir + "/" + name).c_str(), &st) == 0;
}

const char *const GENERATE = "key PgDn\nkey x\n";

Session new_session(const std::string &tag) {
  Session s;
  s.dir = make_temp_dir("wavelace-" + tag);
  return s;
}

Session run_wavelace(const std::string &tag, const std::string &script,
                     const std::vector<std::string> &env) {
  Session s = new_session(tag);
  run_in(s, script, env);
  return s;
}

std::string failalloc_program() { return std::string(RAYSMITH_BIN) + "/wavelace_failalloc"; }

void run_in(Session &s, const std::string &script, const std::vector<std::string> &env,
            const std::string &program) {
  write_file(s.dir + "/script.txt", script);
  RunOptions options;
  options.cwd = s.dir;
  options.timeout_seconds = 60;
  options.env = {"RAYSMITH_SCRIPT=" + s.dir + "/script.txt", "RAYSMITH_CLOCK=1992-01-06T14:03:09"};
  // Appended after the defaults, so a test can name the same variable again.
  options.env.insert(options.env.end(), env.begin(), env.end());
  s.result = run_program(program.empty() ? bin_path("wavelace") : program, {}, options);
}

void expect_golden_screen(const std::string &snapshot, const std::string &golden) {
  expect_golden_snapshot(snapshot, "wavelace/tests/golden/" + golden);
}

uint32_t pixel_at(const std::string &snapshot, int x, int y) {
  Image image;
  // Lies above 0xFFFFFF, so an unreadable snapshot equals no 0xRRGGBB colour.
  if (!read_png(snapshot, image)) return 0xFFFFFFFFu;
  return image.pixel(x, y);
}
