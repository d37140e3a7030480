// Times the period search on the extremes the A and B fields accept (up to four characters:
// .001 to 9999) for every method and exponent parity, and prints the slowest.
#include <chrono>
#include <cstdio>
#include <cstring>

#include "figure.h"

int main() {
  // With .001, 1048 gives a ratio of 1,048,000, just under GCD_LEAP (1,048,576), and 1049 gives
  // 1,049,000, just over it, so both branches of gcd are timed near their border.
  const char *const values[] = {".001", ".002", ".003", ".007", ".009", ".011", ".013", ".099",
                                ".999", "1.01", "1.11", "9.99", "99.9", "999.", "1047", "1048",
                                "1049", "2097", "4194", "7777", "8191", "9998", "9999"};
  // algo_period looks only at whether an exponent is odd or even, so 1 and 2 stand for the rest.
  const char *const exponents[] = {"1", "2"};
  char text[NUM_SLOTS][SLOT_SIZE];
  char *data[NUM_SLOTS];
  // The record needs writable copies, as the loops below overwrite slots; the slots they leave
  // alone keep their defaults.
  for (int i = 0; i < NUM_SLOTS; ++i) strcpy(text[i], field_default[i]), data[i] = text[i];

  double slowest = 0, total = 0;
  int runs = 0;
  char worst[64] = "";
  for (const char *a : values)
    for (const char *b : values)
      for (const char *method : {"1", "2", "3", "4", "5"})
        for (const char *e : exponents) {
          strcpy(data[SLOT_A], a), strcpy(data[SLOT_B], b), strcpy(data[SLOT_METHOD], method);
          strcpy(data[SLOT_XEXP], e), strcpy(data[SLOT_YEXP], e), strcpy(data[SLOT_ZEXP], e);
          auto start = std::chrono::steady_clock::now();
          // Storing to a volatile keeps the compiler from dropping a call whose result is
          // otherwise unused.
          volatile double period = algo_period(data);
          double seconds =
              std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
          (void)period;
          total += seconds, ++runs;
          if (seconds > slowest) {
            slowest = seconds;
            snprintf(worst, sizeof worst, "A=%s B=%s method %s exponents %s", a, b, method, e);
          }
        }
  printf("period search: %d inputs, %.3f s in all\n", runs, total);
  printf("slowest: %s, %.6f s (target under 0.1 s): %s\n", worst, slowest,
         slowest < 0.1 ? "met" : "MISSED");
  return slowest < 0.1 ? 0 : 1;
}
