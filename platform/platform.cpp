// Choosing and starting the back end: the headless script when RAYSMITH_SCRIPT names
// one, else a window.
#include <cstdlib>
#include <string>

#include "clock.h"
#include "platform.h"
#include "script.h"
#include "window.h"

namespace {
bool headless = false;
std::string error_text;
}  // namespace

bool plat_open(const char *title) {
  error_text.clear();
  headless = false;
  if (!clock_setting_valid(error_text)) return false;
  plat_set_mode(PLAT_TEXT80);
  const char *script = getenv("RAYSMITH_SCRIPT");
  if (script && *script) {
    if (!script_load(script, error_text)) return false;
    headless = true;
    return true;
  }
  return window_open(title, error_text);
}

const char *plat_error_text() { return error_text.c_str(); }
void plat_close() { window_close(); }
bool plat_headless() { return headless; }
