// Wavelace: three-dimensional harmonic figures of up to 2000 spheres from ten parameters,
// previewed on a 640 x 350 screen, rotated, and written as ray-tracer scripts.
#include <cstdio>
#include <cstdlib>

#include "alloc.h"
#include "dostext.h"
#include "error_fn.h"
#include "field.h"
#include "figure.h"
#include "helpversion.h"
#include "output.h"
#include "platform.h"

static const char *const VERSION = "1.5";
static const char *const PARM_HELP = "Press F10 to restore defaults.";
static const char *const PAUSE_HELP = "Press any key to pause display...";

// The parameters live here as texts, one buffer of SLOT_SIZE per field, and are converted to
// numbers where needed. main allocates them and frees them at the normal end.
static char *data[NUM_SLOTS];

// Window values of the screen, set once the graphics mode runs.
static int cols, rows, xcenter, ycenter, wintop, winbottom, winleft, winright, winxcenter,
    winycenter;

// The sphere colours repeat after this many, so the fifteenth sphere drawn has the colour of the
// first.
constexpr int maxcolors = 14;
static const int colors[maxcolors] = {56, 62, 1, 57, 2, 58, 3, 59, 4, 60, 5, 61, 20, 63};

// The equations of each method, five lines each.
static const char *const equation[5][5] = {
    {"x=R*(sin(A*t)*", "  cos(B*t)^X)", "y=R*(sin(A*t)*", "  sin(B*t)^Y)", "z=R*(cos(A*t)^Z)"},
    {"x=R*(sin(A*t)*", "  cos(B*t)^X)", "y=R*(cos(A*t)*", "  cos(B*t)^Y)", "z=R*(sin(A*t)^Z)"},
    {"x=R*(sin(A*t)*", "  sin(B*t)^X)", "y=R*(sin(A*t)*", "  cos(B*t)^Y)", "z=R*(sin(A*t)^Z)"},
    {"x=R/4*(A*sin(2*", "  (t-PI/13))^X)", "y=R/4*(-B*", "  cos(t)^Y)", "z=R*(sin(A*t)^Z)"},
    {"x=R*(sin(A*t)*", "  (cos(A*t)^X))", "y=R*(sin(B*t)*", "  (sin(B*t)^Y))", "z=R*(sin(t)^Z)"},
};

// A bevelled rectangle: lit edges top and left when raised (depth >= 0), bottom and right
// when sunken.
static void guipanel(int left, int top, int right, int bottom, int depth) {
  int first = depth >= 0 ? COL_LIT : COL_SHADOW;
  int second = depth >= 0 ? COL_SHADOW : COL_LIT;
  // Draws abs(depth) + 1 nested rectangles, each a pixel further in: depth 2 gives three, depth -3
  // gives four.
  for (int i = 0; i <= abs(depth); ++i) {
    plat_line(left + i, top + i, left + i, bottom - i, first);
    plat_line(left + i, top + i, right - i, top + i, first);
    plat_line(left + i, bottom - i, right - i, bottom - i, second);
    plat_line(right - i, top + i, right - i, bottom - i, second);
  }
}

static void disp_bkground() {
  guipanel(8, wintop, winleft - 7, winbottom, 2);
  for (int i = 0; i <= SLOT_METHOD; ++i)
    disp_text(fields.field[i].col, fields.field[i].row, fields.field[i].label, COL_LABEL);
  disp_text(fields.field[SLOT_EQUATIONS].col, fields.field[SLOT_EQUATIONS].row,
            "Equations:", COL_MAGENTA);
  guipanel(16, 215, winleft - 15, winbottom - 6, 1);
  disp_text(3, 22, "  3-D Wavelace  ", COL_EDIT);
  disp_text(3, 23, "    Generator    ", COL_EDIT);
  disp_text(3, 27, "  by the Raysmith", COL_EDIT);
  disp_text(3, 28, "   project team", COL_EDIT);
  const int disc_x[3] = {65, 90, 115}, disc_colour[3] = {COL_GREEN, COL_MAGENTA, COL_BLUE};
  for (int i = 0; i < 3; ++i) {
    // The outline has to be closed in the fill colour first, for the flood fill stops at that
    // colour.
    plat_circle(disc_x[i], 255, 8, disc_colour[i]);
    plat_flood_fill(disc_x[i], 255, disc_colour[i], disc_colour[i]);
  }
  guipanel(8, winbottom + 8, winright, rows - 8, 2);
  guipanel(winleft, wintop, winright, winbottom, -3);
}

static void disp_data() {
  fields.parm_field = 1;
  for (int i = 0; i <= SLOT_METHOD; ++i) disp_field(i, data[i], COL_MESSAGE, 0);
  long method = text_int(data[SLOT_METHOD]);
  // The table has rows only for methods 1 to 5; for another value the equations on the screen
  // stay.
  if (method < 1 || method > 5) return;
  for (int line = 0; line < 5; ++line) {
    // The lines differ in length, so a shorter one would leave the end of a longer one standing.
    erase_text(2, 15 + line, 20);
    disp_text(2, 15 + line, equation[method - 1][line], COL_BLUE);
  }
}

// Edits the figure parameters field by field; true when the user chose to quit.
static bool edit_parms() {
  fields.parm_field = 1;
  disp_message(PARM_HELP);
  int current = 0;
  for (;;) {
    int code = fieldinput(current, data[current], PARM_HELP, 0);
    // Runs whatever key left the field, before that key is acted on. So PgDn too returns with
    // checked texts, and a corrected value, such as 2000 for 9999, shows at once.
    check_data(data);
    disp_data();
    switch (code) {
      case KEY_UP:
        if (current > 0) --current;
        break;
      case KEY_PGUP: current = 0; break;
      case KEY_PGDN: return false;
      case KEY_F10:
        assign_default(data);
        // The display above was made before the defaults were restored, so it is repeated.
        disp_data();
        current = 0;
        break;
      case KEY_ESC:
        if (verify(" Quit now ")) return true;
        disp_message(PARM_HELP);
        break;
      default:
        // Enter, Down and the remaining keys move on one field; on the last field that ends the
        // editing, as PgDn does anywhere.
        if (current == SLOT_METHOD) return false;
        ++current;
        break;
    }
  }
}

static void preview_viewport() {
  plat_set_viewport(winleft + 8, wintop + 8, winright - 8, winbottom - 8, true);
}

// Draws the spheres back to front; a key pauses after the sphere being drawn.
static void disp_spheres(const sphere_rec *list, const int16_t *order, int n) {
  disp_message(PAUSE_HELP);
  preview_viewport();
  plat_clear_viewport();
  for (int i = 0; i < n; ++i) {
    const sphere_rec &s = list[order[i]];
    // The colour goes by the place in the drawing order, not by the sphere's index, so the same
    // sphere may change colour when a rotation changes the order.
    plat_disc(trunc16(s.x) + winxcenter, trunc16(s.y) + winycenter, s.r, colors[i % maxcolors]);
    if (plat_key_waiting()) {
      // Drops the key that caused the pause, or the question below would take it as its answer.
      discard_keys();
      // The message line lies outside the preview, so the whole screen is opened for the question
      // and the preview viewport is set again only if drawing goes on.
      plat_set_viewport(0, 0, cols, rows, false);
      char prompt[64];
      snprintf(prompt, sizeof prompt, "Paused at %i spheres.  Continue display ", i + 1);
      if (!verify(prompt)) break;
      disp_message(PAUSE_HELP);
      preview_viewport();
    }
  }
  plat_set_viewport(0, 0, cols, rows, false);
}

static void sort_and_show() {
  disp_message("Sorting...");
  // The upper bound is inclusive. It must run again after each rotation, since the depths have
  // changed.
  quicksort(figure.spheres, figure.draw_order, 0, figure.num_spheres - 1);
  disp_spheres(figure.spheres, figure.draw_order, figure.num_spheres);
}

// The rotation prompt, then the rotation itself. Esc offers to quit at once.
static void ask_rotation() {
  disp_message(fields.field[SLOT_ANGLE].label);
  fields.parm_field = 0;
  int code = fieldinput(SLOT_ANGLE, data[SLOT_ANGLE], fields.field[SLOT_ANGLE].label, 0);
  if (code == KEY_ESC) {
    if (verify(" Quit now ")) {
      // Ends the program here, so neither the farewell nor the end of main is reached.
      clean_up_graph();
      plat_close();
      exit(0);
    }
    // Nothing has been rotated, but finished() still sorts and draws the figure again.
    return;
  }
  disp_message("Rotating...");
  // Works on the figure itself, so a second rotation adds to the first until generate_figure
  // builds the spheres anew.
  rotate_fig(figure.spheres, figure.num_spheres, data[SLOT_ANGLE],
             static_cast<int16_t>(text_int(data[SLOT_RAD])));
}

// The "Finished" prompt; false when the user chose to exit, true to edit again.
static bool finished() {
  for (;;) {
    disp_message("Finished:  [O]=Output script  [R]=Rotate  [CR]=More  [ESC]=Quit");
    int c = plat_read_key();
    if (c == KEY_ENTER) return true;
    if (c == 'O' || c == 'o') {
      output(data);
    } else if (c == 'R' || c == 'r') {
      ask_rotation();
      sort_and_show();
    } else if (c == KEY_ESC) {
      if (verify("Exit now ")) return false;
      discard_keys();
    } else if ((c >= 0 && c < 32) || c == 127) {
      discard_keys();
    }
  }
}

static const char help_text[] =
    "Usage: wavelace\n"
    "Generates 3D harmonic figures of up to 2000 spheres from ten parameters, shows\n"
    "them in a window and writes them as PoV, Vivid, CTDS or RAW scripts.\n"
    "It takes no arguments; RAYSMITH_SCRIPT runs it without a window.\n"
    "  --help, -h, --version\n"
    "See man wavelace.\n";

int main(int argc, char **argv) {
  // Comes before any allocation or window, so help needs neither.
  answer_help_or_version(argc, argv, "wavelace", help_text);
  for (int i = 0; i < NUM_SLOTS; ++i) {
    data[i] = static_cast<char *>(ray_malloc(SLOT_SIZE, "data"));
    if (!data[i]) error_fn(ERR_MEMORY, "data[] init");
    data[i][0] = '\0';
  }
  if (!plat_open("wavelace")) error_fn(ERR_GRAPHICS, plat_error_text());
  plat_set_mode(PLAT_EGA640x350);
  graphics_on = true;
  plat_set_active_page(0);
  plat_set_visual_page(0);
  // These are the last pixel positions, not sizes: 639 and 349. From them follow winbottom = 349 -
  // 50 = 299, winleft = 319 / 2 + 28 = 187 and winright = 639 - 10 = 629.
  cols = plat_width() - 1;
  rows = plat_height() - 1;
  xcenter = cols / 2;
  ycenter = rows / 2;
  wintop = 16;
  winbottom = rows - 50;
  winleft = xcenter / 2 + 28;
  winright = cols - 10;
  // Measured from the frame's corner, not the screen's: (629 + 187) / 2 - 187 = 221, and below it
  // (299 + 16) / 2 - 16 = 141.
  winxcenter = (winright + winleft) / 2 - winleft;
  winycenter = (winbottom + wintop) / 2 - wintop;
  initfield(data);
  assign_default(data);
  plat_set_palette(0, 7);
  disp_bkground();
  disp_data();

  while (!edit_parms()) {
    disp_message("Generating...");
    generate_figure(data);
    sort_and_show();
    if (!finished()) break;
  }

  clean_up_graph();
  dos_printf("Thanks for using Wavelace Ver. %s\n", VERSION);
  dos_printf("Raysmith edition, by the Raysmith project team.\n");
  plat_close();
  for (int i = 0; i < NUM_SLOTS; ++i) free(data[i]);
  return 0;
}
