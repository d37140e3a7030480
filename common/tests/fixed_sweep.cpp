// Checks fixed_text against snprintf for every one of the 2^32 floats at the decimals
// given (default 0 to 9), on RAYSMITH_THREADS threads (default: every core). Takes hours;
// the test suite checks a spread of them. With --float it checks fixed_text_float against
// fixed_text instead, in minutes.
//   usage: fixed_sweep [--float] [DEC...]
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "fixedtext.h"

int main(int argc, char **argv) {
  std::vector<int> decs;
  bool of_float = argc > 1 && strcmp(argv[1], "--float") == 0;
  for (int i = of_float ? 2 : 1; i < argc; ++i) decs.push_back(atoi(argv[i]));
  if (decs.empty())
    for (int dec = 0; dec <= FIXED_DEC_MAX; ++dec) decs.push_back(dec);
  const char *env = getenv("RAYSMITH_THREADS");
  unsigned threads =
      env && atoi(env) > 0 ? unsigned(atoi(env)) : std::thread::hardware_concurrency();
  if (threads == 0) threads = 1;
  std::atomic<uint64_t> bad{0};
  for (int dec : decs) {
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t)
      pool.emplace_back([&, t] {
        char a[FIXED_TEXT_MAX + 1], b[400];
        for (uint64_t i = t; i < (uint64_t(1) << 32); i += threads) {
          uint32_t bits = uint32_t(i);
          float f;
          memcpy(&f, &bits, sizeof f);
          if (of_float) {
            *fixed_text_float(a, f, dec) = '\0';
            *fixed_text(b, f, dec) = '\0';
          } else {
            *fixed_text(a, f, dec) = '\0';
            snprintf(b, sizeof b, "%.*f", dec, double(f));
          }
          if (strcmp(a, b) != 0 && bad++ < 20)
            fprintf(stderr, "%%.%df of %08x: %s, not %s\n", dec, bits, a, b);
        }
      });
    for (std::thread &th : pool) th.join();
    printf("%d decimals: %llu differences so far\n", dec,
           static_cast<unsigned long long>(bad.load()));
    fflush(stdout);
  }
  return bad ? 1 : 0;
}
