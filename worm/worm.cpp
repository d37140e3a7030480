// worm: strings spheres into chains (worms) with the mouse in three views, edits them,
// keeps them in WORM files and exports them as Vivid scenes and CTDS point files.
#include "commands.h"
#include "dostext.h"
#include "helpversion.h"
#include "platform.h"

static const char help_text[] =
    "Usage: worm\n"
    "Strings spheres into chains (worms) with the mouse in three views, keeps them in\n"
    "WORM files and exports them as Vivid scenes and CTDS point files.\n"
    "It takes no arguments; RAYSMITH_SCRIPT runs it without a window.\n"
    "  --help, -h, --version\n"
    "See man worm.\n";

int main(int argc, char **argv) {
  answer_help_or_version(argc, argv, "worm", help_text);
  if (!plat_open("worm")) {
    dos_fprintf(stderr, "worm: %s\n", plat_error_text());
    return 1;
  }
  start_up();
  main_loop();
  plat_close();
  return 0;
}
