/*
 * Writes the input to a scratch file, runs the reader on it with the body discarded, and aborts
 * when the outcome breaks one of the rules checked below.
 */
#include "fuzz_reader_file.h"

#include <cmath>
#include <cstdio>

#include <unistd.h>

int fuzz_reader_file(const uint8_t *data, size_t size, const char *name,
                     void (*reader)(Lift &, const std::string &)) {
  // Made on the first call and kept, so later inputs reuse one folder.
  static std::string dir;
  if (dir.empty()) {
    char tmpl[] = "/tmp/povlift-fuzz-XXXXXX";
    if (!mkdtemp(tmpl)) abort();
    dir = tmpl;
  }
  std::string path = dir + "/" + name;
  FILE *f = fopen(path.c_str(), "wb");
  if (!f || fwrite(data, 1, size, f) != size || fclose(f) != 0) abort();
  Lift l;
  l.body = fopen("/dev/null", "wb");
  if (!l.body) abort();
  try {
    reader(l, path);
    if (!box_empty(l.box) && !(std::isfinite(l.box.lo.x) && std::isfinite(l.box.hi.z))) abort();
  } catch (const LiftError &e) {
    if (e.file.empty() || e.what.empty()) abort();
  }
  fclose(l.body);
  return 0;
}
