// A small program of the layer for the window tests: draws a known picture in the mode
// its first argument names (vga, ega or text), reads a line and then keys (b beeps, t
// sounds a tone, q ends) and reports them. The second argument says how the keys are
// read: wait (waiting reads, the default), test (key tests, then a read) or poll
// (non-waiting reads that rewrite a status line on every pass, as a main loop does). A
// third argument "passes" adds to the report how many passes the key tests and reads
// made.
#include <cstdio>
#include <cstring>
#include <string>

#include "dostext.h"
#include "platform.h"

static void draw_picture(PlatMode mode) {
  plat_set_mode(mode);
  if (mode != PLAT_TEXT80) {
    for (int a = 0; a < 16; a++) plat_bar(a * 40, 0, a * 40 + 39, 30, a);
    plat_set_rgb(3, 10, 20, 30);
    plat_rectangle(0, 40, plat_width() - 1, plat_height() - 1, 15);
    plat_line(10, 50, 300, 200, 14);
    plat_circle(400, 150, 60, 10);
    plat_disc(520, 150, 40, 12);
    plat_text_xy(20, 230, "Raysmith \xDB\xB3\xFA", 11);
  }
  if (mode == PLAT_EGA640x350) {  // drawn on the hidden page: must not show
    plat_set_active_page(1);
    plat_bar(0, 0, 639, 349, 4);
    plat_set_active_page(0);
  }
  plat_locate(mode == PLAT_TEXT80 ? 2 : 17, 3);
  plat_text_colour(14);
  plat_print("Cells \xDB\xDB \xB3 \xFA done");
}

int main(int argc, char **argv) {
  const char *name = argc > 1 ? argv[1] : "vga";
  PlatMode mode = !strcmp(name, "ega")    ? PLAT_EGA640x350
                  : !strcmp(name, "text") ? PLAT_TEXT80
                                          : PLAT_VGA640x480;
  if (!plat_open("window probe")) {
    dos_fprintf(stderr, "%s\n", plat_error_text());
    return 3;
  }
  draw_picture(mode);
  plat_locate(mode == PLAT_TEXT80 ? 4 : 19, 3);
  plat_text_colour(15);
  std::string line = plat_input_line("Name? ");
  std::string keys;
  const char *how = argc > 2 ? argv[2] : "wait";
  long passes = 0;
  int x = -1, y = -1, buttons = 0;
  if (!strcmp(how, "poll")) {
    mouse_reset();
    mouse_show();
  }
  auto next_key = [&] {
    if (!strcmp(how, "wait")) return plat_read_key();
    for (;; passes++) {
      if (!strcmp(how, "test") && plat_key_waiting()) return plat_read_key();
      if (!strcmp(how, "poll")) {
        mouse_read(&x, &y, &buttons);
        plat_locate(mode == PLAT_TEXT80 ? 6 : 21, 3);
        plat_print(("mouse " + std::to_string(x) + "," + std::to_string(y) + "   ").c_str());
        int k = plat_poll_key();
        if (k >= 0) return k;
      }
    }
  };
  for (int k; (k = next_key()) != 'q';) {
    keys += " " + std::to_string(k);
    if (k == 'b') plat_beep();
    if (k == 't') plat_tone(1500, 27);
  }
  plat_close();
  dos_printf("line:%s\nkeys:%s\n", line.c_str(), keys.c_str());
  if (x >= 0) dos_printf("mouse:%d,%d\n", x, y);
  if (argc > 3 && !strcmp(argv[3], "passes")) dos_printf("passes:%ld\n", passes);
  return 0;
}
