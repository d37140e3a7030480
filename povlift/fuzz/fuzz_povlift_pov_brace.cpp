// Feeds any bytes to the POV-Ray brace-form reader as a scene file.
#include "fuzz_reader_file.h"
#include "readers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  return fuzz_reader_file(data, size, "scene.pov", read_pov_brace);
}
