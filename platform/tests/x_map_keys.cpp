// x_map_keys KEYSYM...: puts each named keysym (eacute, ...) on a key of its own, one
// that has no symbols yet, on the display DISPLAY names. xdotool then types such a
// character with that key, instead of rebinding a spare key for a moment, which a
// busy client may read only after the key has been rebound back.
#include <X11/Xlib.h>

#include <cstdio>
#include <vector>

int main(int argc, char **argv) {
  if (argc < 2) {
    fprintf(stderr, "usage: x_map_keys KEYSYM...\n");
    return 2;
  }
  Display *display = XOpenDisplay(nullptr);
  if (!display) {
    fprintf(stderr, "x_map_keys: cannot open the display\n");
    return 1;
  }
  int min_code, max_code, per_code;
  XDisplayKeycodes(display, &min_code, &max_code);
  KeySym *map = XGetKeyboardMapping(display, static_cast<KeyCode>(min_code),
                                    max_code - min_code + 1, &per_code);
  std::vector<bool> used(static_cast<size_t>(max_code + 1), false);
  for (int code = min_code; code <= max_code; code++)
    for (int i = 0; i < per_code; i++)
      if (map[(code - min_code) * per_code + i] != NoSymbol) used[code] = true;
  XFree(map);
  int status = 0, code = max_code;
  for (int a = 1; a < argc; a++) {
    KeySym sym = XStringToKeysym(argv[a]);
    while (code >= min_code && used[code]) code--;
    if (sym == NoSymbol || code < min_code) {
      fprintf(stderr, "x_map_keys: cannot put %s on a key\n", argv[a]);
      status = 1;
      continue;
    }
    KeySym both[2] = {sym, sym};
    XChangeKeyboardMapping(display, code, 2, both, 1);
    used[code] = true;
  }
  XSync(display, False);
  XCloseDisplay(display);
  return status;
}
