// Feeds any bytes to the POV-Ray keyword-form reader as a scene file.
#include "fuzz_reader_file.h"
#include "readers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  return fuzz_reader_file(data, size, "scene.dat", read_pov_keyword);
}
