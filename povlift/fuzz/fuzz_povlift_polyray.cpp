// Feeds any bytes to the Polyray reader as a scene file.
#include "fuzz_reader_file.h"
#include "readers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  return fuzz_reader_file(data, size, "scene.pi", read_polyray);
}
