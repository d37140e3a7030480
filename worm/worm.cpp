// worm: strings spheres into chains (worms) with the mouse in three views, edits them,
// keeps them in WORM files and exports them as Vivid scenes and CTDS point files.
#include "commands.h"
#include "dostext.h"
#include "platform.h"

int main() {
  if (!plat_open("worm")) {
    dos_fprintf(stderr, "worm: %s\n", plat_error_text());
    return 1;
  }
  start_up();
  main_loop();
  plat_close();
  return 0;
}
