// Feeds arbitrary bytes to torncast's .lat reader as a profile file and checks the
// point list and the status against the layout worked out directly from the bytes.
#include <unistd.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "latfile.h"

static FILE *lat;
static FILE *dat;
static char *dat_text;
static size_t dat_size;

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  // The count and error messages go to standard output; the fuzzer reports on stderr.
  if (!freopen("/dev/null", "w", stdout)) abort();
  lat = tmpfile();
  dat = open_memstream(&dat_text, &dat_size);
  if (!lat || !dat) abort();
  return 0;
}

static int short_at(const uint8_t *data, size_t at) {
  return static_cast<int16_t>(static_cast<uint16_t>(data[at] + 256 * data[at + 1]));
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  // The profile is a real file, so that a seek past its end succeeds as it does on disk.
  if (fseek(lat, 0, SEEK_SET) != 0 || ftruncate(fileno(lat), 0) != 0) abort();
  if (fwrite(data, 1, size, lat) != size || fflush(lat) != 0) abort();
  rewind(dat);

  int status = convert_profile(lat, "fuzz.lat", dat);
  fflush(dat);
  std::string written(dat_text, dat_size);
  // open_memstream keeps the size at the furthest position written; cut at this run's end.
  written.resize(static_cast<size_t>(ftell(dat)));

  std::string expected;
  int expected_status = 0;
  if (size < 54) {
    expected_status = 5;
  } else {
    int count = short_at(data, 48);
    expected =
        std::to_string(short_at(data, 50)) + " " + std::to_string(short_at(data, 52)) + " 0\r\n";
    for (int i = 1; i < count && expected_status == 0; ++i) {
      size_t at = 50 + 4 * static_cast<size_t>(i);
      if (at + 4 > size) {
        expected_status = 5;
        break;
      }
      expected += std::to_string(short_at(data, at)) + " " +
                  std::to_string(short_at(data, at + 2)) + " -1\r\n";
    }
    if (expected_status == 0) expected += "-1 -1 -1\r\n";
  }
  if (status != expected_status || written != expected) abort();
  return 0;
}
