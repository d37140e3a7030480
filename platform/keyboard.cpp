// The keyboard as DOS gave it: key tests, waiting and non-waiting reads that split an
// extended key into 0 and its scan code, and the console's line input.
#include "basicnum.h"
#include "platform.h"
#include "screen.h"
#include "script.h"
#include "window.h"

namespace {

int pending_scan = -1;  // the second half of an extended key already read

int split(int key) {
  if (key >= 0 && (key & KEY_EXTENDED)) {
    pending_scan = key & 0xFF;
    return 0;
  }
  return key;
}

// The next key from the back end: waiting for it, or -1 when none is there. With no
// back end open (never opened, or the window closed) a waiting read answers Esc, so
// that no program can hang on it.
int next_key(bool wait) {
  if (plat_headless()) return script_read(wait);
  if (!window_is_open()) return wait ? 27 : -1;
  window_events(0);
  while (wait && !window_has_key()) {
    window_present(true);
    window_events(20);
  }
  if (window_has_key()) return window_take_key();
  window_present(false);
  window_idle();
  return -1;
}

// A number as the console's INPUT takes it: blanks around, a sign, digits with at most
// one point, an exponent with E or D.
bool parse_number(const std::string &text, double &value) {
  size_t a = text.find_first_not_of(' '), b = text.find_last_not_of(' ');
  if (a == std::string::npos) {
    value = 0;
    return true;
  }
  return basic_number(text.substr(a, b - a + 1), value);
}

}  // namespace

bool plat_key_waiting() {
  if (pending_scan >= 0) return true;
  if (plat_headless()) return script_key_test();
  window_events(0);
  if (window_has_key()) return true;
  window_present(false);
  window_idle();
  return false;
}

int plat_read_key() {
  if (pending_scan >= 0) {
    int scan = pending_scan;
    pending_scan = -1;
    return scan;
  }
  return split(next_key(true));
}

int plat_poll_key() {
  if (pending_scan >= 0) return plat_read_key();
  return split(next_key(false));
}

std::string plat_input_line(const char *prompt) {
  plat_print(prompt);
  std::string text;
  for (;;) {
    int key = plat_read_key();
    if (key == 0) {  // extended keys do nothing here
      plat_read_key();
      continue;
    }
    if (key == 13) break;
    if (key == 8) {
      if (!text.empty()) {
        text.pop_back();
        screen_cursor_back();
        screen_put_cell(plat_cursor_row(), plat_cursor_col(), ' ');
      }
      continue;
    }
    if (key < 32 || key == 127 || text.size() >= 255) continue;
    char echo[2] = {static_cast<char>(key), 0};
    text += echo[0];
    plat_print(echo);
  }
  plat_print("\n");
  return text;
}

double plat_input_number(const char *prompt) {
  for (;;) {
    double value;
    if (parse_number(plat_input_line(prompt), value)) return value;
    plat_print("Redo from start\n");
  }
}
