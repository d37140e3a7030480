// x_window_facts WINDOW_ID: what an X window tells a window manager about itself, on the
// display DISPLAY names: its title, its smallest size, and its icon as rows of
// characters, one a pixel: "." clear, a hex digit for a standard colour (0..F), "?" any
// other colour.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>

namespace {

const unsigned long standard_colours[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

char pixel_char(unsigned long argb) {
  if ((argb >> 24 & 0xFF) == 0) return '.';
  if ((argb >> 24 & 0xFF) != 0xFF) return '?';
  for (int c = 0; c < 16; c++)
    if ((argb & 0xFFFFFF) == standard_colours[c]) return "0123456789ABCDEF"[c];
  return '?';
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: x_window_facts WINDOW_ID\n");
    return 2;
  }
  Display *display = XOpenDisplay(nullptr);
  if (!display) {
    fprintf(stderr, "x_window_facts: cannot open the display\n");
    return 1;
  }
  Window window = strtoul(argv[1], nullptr, 0);
  char *name = nullptr;
  XFetchName(display, window, &name);
  printf("title: %s\n", name ? name : "");
  if (name) XFree(name);

  XSizeHints hints{};
  long supplied = 0;
  if (XGetWMNormalHints(display, window, &hints, &supplied) && (hints.flags & PMinSize))
    printf("minimum: %dx%d\n", hints.min_width, hints.min_height);
  else
    printf("minimum: none\n");

  // _NET_WM_ICON: width, height, then the pixels as ARGB, each in a long.
  Atom type;
  int format;
  unsigned long count = 0, after = 0;
  unsigned char *data = nullptr;
  Atom icon_atom = XInternAtom(display, "_NET_WM_ICON", False);
  if (XGetWindowProperty(display, window, icon_atom, 0, 1 << 20, False, XA_CARDINAL, &type, &format,
                         &count, &after, &data) == Success &&
      data && format == 32 && count >= 2) {
    const unsigned long *v = reinterpret_cast<const unsigned long *>(data);
    unsigned long w = v[0], h = v[1];
    if (w * h + 2 <= count) {
      printf("icon: %lux%lu\n", w, h);
      for (unsigned long y = 0; y < h; y++) {
        for (unsigned long x = 0; x < w; x++) putchar(pixel_char(v[2 + y * w + x]));
        putchar('\n');
      }
    }
  } else {
    printf("icon: none\n");
  }
  if (data) XFree(data);
  XCloseDisplay(display);
  return 0;
}
