// Any bytes as a command file: the reader must end with values or a message, never fault.
#include <cstdint>
#include <cstdio>

#include "params.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size == 0) return 0;
  FILE *f = fmemopen(const_cast<uint8_t *>(data), size, "r");
  if (!f) return 0;
  Params p;
  std::string message;
  int status = read_command_file(f, p, message);
  fclose(f);
  if (status != 0 && message.empty()) __builtin_trap();
  if (p.tracer.size() > 11 || p.style.size() > 11 || p.string.size() > 255 ||
      p.fontfile.size() > 79 || p.texture.size() > 79)
    __builtin_trap();
  return 0;
}
