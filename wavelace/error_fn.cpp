/*
 * Reports an error by its code, either on the message line of the screen, after which the caller
 * goes on, or on the error stream, after which the process ends. The flag graphics_on ties the two
 * functions together: clean_up_graph clears it, and its earlier value decides where the final key
 * is read.
 */
#include "error_fn.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "dostext.h"
#include "field.h"
#include "platform.h"

bool graphics_on;

void clean_up_graph() {
  if (graphics_on) plat_set_mode(PLAT_TEXT80);
  graphics_on = false;
}

void error_fn(int code, const char *name) {
  // Read before graphics mode is left, so that the report shows the memory at the time of the
  // failure.
  uint32_t free_memory = static_cast<uint32_t>(plat_free_memory());
  char message[128];
  if (code == ERR_OPEN || code == ERR_WRITE) {
    snprintf(message, sizeof message,
             code == ERR_OPEN ? "Cannot open data file %s for output.  <ENTER> to continue:"
                              : "Error writing %s.  <ENTER> to continue",
             name);
    disp_message(message);
    plat_read_key();
    return;
  }
  // Must be saved here, because clean_up_graph clears the flag.
  bool keyboard = graphics_on;
  clean_up_graph();
  switch (code) {
    case ERR_GRAPHICS: dos_fprintf(stderr, "Graphics error: %s\n", name); break;
    case ERR_MEMORY:
      dos_fprintf(stderr, "Not enough memmory in procdeure '%s'.\n", name);
      dos_fprintf(stderr, "farcoreleft()=%lu\n", static_cast<unsigned long>(free_memory));
      dos_fprintf(stderr, "Try running Wavelace with more free memmory.\n");
      break;
    default:
      dos_fprintf(stderr, "Unknown error in procedure '%s'.\n", name);
      dos_fprintf(stderr, "Please report it to the Raysmith developers.\n");
      break;
  }
  dos_fprintf(stderr, "Error number:  %i\n", code);
  dos_fputs("Press any key to halt:", stderr);
  fflush(stderr);
  // Without a screen there is no keyboard of the platform: the key comes from the console.
  if (keyboard)
    plat_read_key();
  else
    fgetc(stdin);
  plat_close();
  exit(code);
}
