// The calls of the layer into the window back end, when one is attached.
#include "window.h"

namespace {
// Null until window_attach runs, and each call below tests it before use. Only the pointer is
// kept, so the struct it points to must outlive the later calls.
const PlatWindow *attached = nullptr;
}  // namespace

void window_attach(const PlatWindow *w) { attached = w; }

bool window_open(const char *title, std::string &error) {
  // With no back end, opening is the one call that reports a failure; the rest do nothing or
  // answer false or -1.
  if (!attached) {
    error = "cannot open a window: the program is built without one";
    return false;
  }
  return attached->open(title, error);
}

void window_close() {
  if (attached) attached->close();
}
bool window_is_open() { return attached && attached->is_open(); }
void window_events(int wait_ms) {
  if (attached) attached->events(wait_ms);
}
bool window_has_key() { return attached && attached->has_key(); }
int window_take_key() { return attached ? attached->take_key() : -1; }
void window_present(bool now) {
  if (attached) attached->present(now);
}
void window_idle() {
  if (attached) attached->idle();
}
void window_warp_mouse(int x, int y) {
  if (attached) attached->warp_mouse(x, y);
}
void window_cursor(bool shown) {
  if (attached) attached->cursor(shown);
}
void window_sound(int hz, int ms) {
  if (attached) attached->sound(hz, ms);
}
