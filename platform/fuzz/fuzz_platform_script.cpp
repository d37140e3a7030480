// Fuzz target: the input script reader. Any bytes as a script either load or are
// refused with a reason; a loaded script then answers key tests.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform.h"
#include "script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static std::string path = [] {
    char name[] = "/tmp/fuzz-platform-script-XXXXXX";
    int fd = mkstemp(name);
    if (fd >= 0) close(fd);
    return std::string(name);
  }();
  FILE *f = fopen(path.c_str(), "wb");
  if (!f) return 0;
  fwrite(data, 1, size, f);
  fclose(f);
  std::string error;
  if (script_load(path.c_str(), error)) {
    // Key tests run the snapshots they meet; scripts that take any are only loaded, so
    // that the fuzzer writes no files where it pleases.
    if (memmem(data, size, "shot", 4)) return 0;
    plat_set_mode(PLAT_VGA640x480);
    for (int i = 0; i < 8; i++) plat_key_waiting();
  } else if (error.empty()) {
    abort();  // a refusal always says why
  }
  return 0;
}
