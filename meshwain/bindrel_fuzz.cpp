// libFuzzer target of the optimizer: the input is read as a sequence of opt_ calls with
// their arguments (colours, texture names, triangles with any float values, settings and
// object writes), ending with a write of what is left and the end of the scene.
#include <cstdint>
#include <cstring>

#include "bindrel.h"

namespace {

struct Input {
  const uint8_t *data;
  size_t size;
  uint8_t byte() {
    if (size == 0) return 0;
    --size;
    return *data++;
  }
  // Mostly small values on a grid, so that vertices weld and groups split; sometimes
  // four raw bytes, which may be NaN, an infinity or huge.
  float number() {
    uint8_t b = byte();
    if (b < 0xF0) return float(int(b) - 120) / 8.0f;
    uint32_t bits =
        uint32_t(byte()) | uint32_t(byte()) << 8 | uint32_t(byte()) << 16 | uint32_t(byte()) << 24;
    float f;
    memcpy(&f, &bits, sizeof f);
    return f;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  Input in{data, size};
  opt_set_quiet(1);
  opt_set_fname("/dev/null", "/dev/null");
  while (in.size > 0) {
    switch (in.byte() % 8) {
      case 0: {
        float r = in.number(), g = in.number(), b = in.number();
        opt_set_color(r, g, b);
        break;
      }
      case 1: {
        char name[80];
        size_t len = in.byte() % sizeof name;
        for (size_t i = 0; i < len; ++i) name[i] = char(in.byte());
        name[len] = '\0';
        if (len > 0 && name[len - 1] == '\0') name[len - 1] = 'x';
        opt_set_texture(name);
        break;
      }
      case 2:
      case 3: {
        float v[9];
        for (float &x : v) x = in.number();
        opt_add_tri(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]);
        break;
      }
      case 4: opt_write_pov("fuzz object"); break;
      case 5: opt_set_bound(in.byte() % 3); break;
      case 6: opt_set_smooth(float(in.byte() % 181)); break;
      case 7: opt_set_dec(in.byte() % 10); break;
    }
  }
  opt_write_pov("last");
  opt_finish();
  return 0;
}
