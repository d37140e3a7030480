/*
 * Translates a scene with povlift, renders the result with povray and measures how far two
 * pictures differ. Outputs are named relative to the input's folder. A failed translation is
 * recorded as a test failure and ends the work before povray is run.
 */
#include "picture.h"

#include <gtest/gtest.h>

#include <cstdlib>

// input must contain a slash: "/t/a.raw" runs in "/t" with the argument "a.raw".
RunResult povlift(const std::string &input, const std::vector<std::string> &args) {
  RunOptions o;
  size_t slash = input.rfind('/');
  o.cwd = input.substr(0, slash);
  std::vector<std::string> all = {input.substr(slash + 1)};
  all.insert(all.end(), args.begin(), args.end());
  return run_program("povlift", all, o);
}

Picture lift_and_render(const std::string &input, const std::vector<std::string> &args,
                        const std::string &out) {
  Picture p;
  std::vector<std::string> all = {"-o", out};
  all.insert(all.end(), args.begin(), args.end());
  p.lift = povlift(input, all);
  EXPECT_EQ(p.lift.status, 0) << input << p.lift.err;
  if (p.lift.status != 0) return p;
  std::string scene = input.substr(0, input.rfind('/') + 1) + out, png = scene + ".png";
  p.povray = povray_render(scene, png, 160, 120);
  p.read = read_png(png, p.image);
  return p;
}

double share_differing(const Image &a, const Image &b) {
  if (a.width != b.width || a.height != b.height) return 1;
  size_t n = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      // Each 8-bit channel is compared as int, since unsigned subtraction would wrap. Channels
      // 0x30 and 0x50 differ by 32, above 24, so that pixel counts, once only.
      uint32_t p = a.pixel(x, y), q = b.pixel(x, y);
      for (int shift = 0; shift <= 16; shift += 8)
        if (std::abs(static_cast<int>((p >> shift) & 0xff) -
                     static_cast<int>((q >> shift) & 0xff)) > 24) {
          ++n;
          break;
        }
    }
  return static_cast<double>(n) / (static_cast<double>(a.width) * a.height);
}
