// The mouse driver: position within the ranges, buttons, the show/hide count.
#include <algorithm>

#include "mouse.h"
#include "platform.h"
#include "window.h"

namespace {
int mouse_x = 0, mouse_y = 0, mouse_buttons = 0;
int x_min = 0, x_max = 639, y_min = 0, y_max = 479;
int show_count = -1;  // the cursor shows at 0, as the driver counts
}  // namespace

void mouse_moved_to(int x, int y) {
  // std::clamp needs its low limit no greater than its high one, which the range setters ensure by
  // ordering their arguments.
  mouse_x = std::clamp(x, x_min, x_max);
  mouse_y = std::clamp(y, y_min, y_max);
}

void mouse_buttons_now(int buttons) { mouse_buttons = buttons; }
bool mouse_cursor_shown() { return show_count == 0; }

bool mouse_reset() {
  // Limits and centre come from the mode in force now: in 640 x 350, y runs 0..349 and the
  // position becomes (320, 175).
  x_min = y_min = 0;
  x_max = plat_width() - 1;
  y_max = plat_height() - 1;
  mouse_x = plat_width() / 2;
  mouse_y = plat_height() / 2;
  mouse_buttons = 0;
  show_count = -1;
  window_cursor(false);
  return plat_headless() || window_is_open();
}

void mouse_show() {
  // The count stops at 0, so extra shows are not saved up, but hides are: two hides from 0 give
  // -2, and two shows are needed.
  if (show_count < 0) show_count++;
  window_cursor(mouse_cursor_shown());
}

void mouse_hide() {
  show_count--;
  window_cursor(false);
}

void mouse_read(int *x, int *y, int *buttons) {
  // Comes before the copies, so that changes it delivers are in this answer.
  window_events(0);
  *x = mouse_x;
  *y = mouse_y;
  *buttons = mouse_buttons;
}

void mouse_set_position(int x, int y) {
  mouse_moved_to(x, y);
  // Passes on the clamped position, not the one asked for.
  window_warp_mouse(mouse_x, mouse_y);
}

void mouse_x_range(int min, int max) {
  x_min = std::min(min, max);
  x_max = std::max(min, max);
  mouse_moved_to(mouse_x, mouse_y);
}

void mouse_y_range(int min, int max) {
  y_min = std::min(min, max);
  y_max = std::max(min, max);
  // Pulls the position inside at once: y 400 under a new range 0..199 becomes 199.
  mouse_moved_to(mouse_x, mouse_y);
}
