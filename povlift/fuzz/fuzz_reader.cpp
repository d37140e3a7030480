// One reader of povlift on any bytes, as the file it reads. The reader is named by
// POVLIFT_FUZZ_READER at build time (see povlift_fuzz_reader in CMakeLists.txt); the first
// byte picks the options.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "lift.h"
#include "readers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static std::string dir = [] {
    char name[] = "/tmp/povlift-fuzz-XXXXXX";
    if (!mkdtemp(name)) abort();
    return std::string(name);
  }();
  std::string path = dir + "/input.dat";
  Lift l;
  if (size > 0) {
    l.opt.fast = data[0] & 1;
    l.opt.auto_camera = data[0] & 2;
    ++data;
    --size;
  }
  FILE *f = fopen(path.c_str(), "wb");
  if (!f || fwrite(data, 1, size, f) != size || fclose(f) != 0) abort();
  l.body = fopen("/dev/null", "wb");
  try {
    POVLIFT_FUZZ_READER(l, path);
  } catch (const LiftError &) {
  }
  fclose(l.body);
  return 0;
}
