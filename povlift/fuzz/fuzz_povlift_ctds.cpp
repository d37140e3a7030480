// Feeds any bytes to the CTDS reader as a sphere list.
#include "fuzz_reader_file.h"
#include "readers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  return fuzz_reader_file(data, size, "scene.ctd", read_ctds);
}
