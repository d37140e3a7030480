// The window back end as the rest of the layer sees it. The SDL window library, when a
// program links it, attaches its functions before main runs; without it (the tests that
// run headless) no window opens. Every call is harmless when no window is open.
#pragma once
#include <string>

// The functions of a window back end, as the calls below describe them.
struct PlatWindow {
  bool (*open)(const char *title, std::string &error);
  void (*close)();
  bool (*is_open)();
  void (*events)(int wait_ms);
  bool (*has_key)();
  int (*take_key)();
  void (*present)(bool now);
  void (*idle)();
  void (*warp_mouse)(int x, int y);
  void (*cursor)(bool shown);
  void (*sound)(int hz, int ms);
};

// Makes w the window back end.
void window_attach(const PlatWindow *w);

bool window_open(const char *title, std::string &error);
void window_close();
bool window_is_open();
// Handles the window's events: keys join the key queue, the mouse moves, closing the
// window ends the program. With wait_ms > 0 it first waits up to that long for one.
void window_events(int wait_ms);
// The key queue (KEY_EXTENDED | scan for extended keys).
bool window_has_key();
int window_take_key();
// Shows the screen if it changed; unless now, at most every few frames.
void window_present(bool now);
// The program yields about 1 ms: what a poll that found nothing does.
void window_idle();
void window_warp_mouse(int x, int y);
void window_cursor(bool shown);
// Plays a square-wave tone of hz for ms milliseconds (silently without audio).
void window_sound(int hz, int ms);
