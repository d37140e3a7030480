// A small program of the layer for the window tests: draws a known picture in the mode
// its argument names (vga, ega or text), reads a line and keys, and reports them.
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
  PlatMode mode = !strcmp(name, "ega") ? PLAT_EGA640x350 : !strcmp(name, "text") ? PLAT_TEXT80 : PLAT_VGA640x480;
  if (!plat_open("window probe")) {
    dos_fprintf(stderr, "%s\n", plat_error_text());
    return 3;
  }
  draw_picture(mode);
  plat_locate(mode == PLAT_TEXT80 ? 4 : 19, 3);
  plat_text_colour(15);
  std::string line = plat_input_line("Name? ");
  std::string keys;
  for (int k; (k = plat_read_key()) != 'q';) keys += " " + std::to_string(k);
  plat_close();
  dos_printf("line:%s\nkeys:%s\n", line.c_str(), keys.c_str());
  return 0;
}
