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

std::string failalloc_program() {
  return std::string(RAYSMITH_BIN) + "/../tests/wavelace_failalloc";
}

void run_in(Session &s, const std::string &script, const std::vector<std::string> &env,
            const std::string &program) {
  write_file(s.dir + "/script.txt", script);
  RunOptions options;
  options.cwd = s.dir;
  options.timeout_seconds = 60;
  options.env = {"RAYSMITH_SCRIPT=" + s.dir + "/script.txt", "RAYSMITH_CLOCK=1992-01-06T14:03:09"};
  options.env.insert(options.env.end(), env.begin(), env.end());
  s.result = run_program(program.empty() ? bin_path("wavelace") : program, {}, options);
}

std::string differs_from_golden(const std::string &snapshot, const std::string &golden) {
  Image got, want;
  if (!read_png(snapshot, got)) return "no snapshot " + snapshot;
  std::string path = source_path("wavelace/tests/golden/" + golden);
  if (!read_png(path, want)) return "no golden image " + path;
  if (got.width != want.width || got.height != want.height)
    return "size " + std::to_string(got.width) + "x" + std::to_string(got.height);
  int count = 0, fx = -1, fy = -1;
  for (int y = 0; y < got.height; ++y)
    for (int x = 0; x < got.width; ++x)
      if (got.pixel(x, y) != want.pixel(x, y) && count++ == 0) fx = x, fy = y;
  if (count == 0) return "";
  return std::to_string(count) + " pixels differ, the first at (" + std::to_string(fx) + ", " +
         std::to_string(fy) + ")";
}

uint32_t pixel_at(const std::string &snapshot, int x, int y) {
  Image image;
  if (!read_png(snapshot, image)) return 0xFFFFFFFFu;
  return image.pixel(x, y);
}
