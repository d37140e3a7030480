// The console bell and the tone generator. RAYSMITH_SOUNDLOG names a file that gets a
// line for every sound ("beep", "tone HZ MS"), in either back end.
#include <cstdio>
#include <cstdlib>

#include "dostext.h"
#include "platform.h"
#include "window.h"

namespace {

const int bell_hz = 800, bell_ms = 200;

void log_sound(const char *fmt, int hz, int ms) {
  const char *log = getenv("RAYSMITH_SOUNDLOG");
  if (!log || !*log) return;
  if (FILE *f = fopen(log, "ab")) {
    dos_fprintf(f, fmt, hz, ms);
    fclose(f);
  }
}

}  // namespace

void plat_beep() {
  log_sound("beep\n", 0, 0);
  window_sound(bell_hz, bell_ms);
}

void plat_tone(int hz, int ms) {
  log_sound("tone %d %d\n", hz, ms);
  window_sound(hz, ms);
}
