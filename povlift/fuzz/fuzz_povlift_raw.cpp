// Feeds any bytes to the RAW reader as a list; the first byte's low bit asks for --fast.
#include "fuzz_reader_file.h"
#include "readers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size > 0 && (data[0] & 1))
    return fuzz_reader_file(data + 1, size - 1, "scene.raw", [](Lift &l, const std::string &path) {
      l.opt.fast = true;
      read_raw(l, path);
    });
  return fuzz_reader_file(data + (size > 0), size - (size > 0), "scene.raw", read_raw);
}
