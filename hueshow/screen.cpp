#include "screen.h"

#include "platform.h"
#include "texts.h"

namespace {

const int WHITE = 15, LIGHT_RED = 12;
const int WINDOW_TOP = 5, WINDOW_BOTTOM = 20;

// Text at the cursor in colour. Code 0 shows as a blank (the screen text would end there).
void print_in(int colour, const std::string &text) {
  std::string shown = text;
  for (char &c : shown)
    if (c == '\0') c = ' ';
  plat_text_colour(colour);
  plat_print(shown.c_str());
}

// Text from column col of the current text line, in colour.
void print_at_column(int col, int colour, const std::string &text) {
  plat_locate(plat_cursor_row(), col);
  print_in(colour, text);
}

void draw_frame() { plat_rectangle(0, 50, 639, 320, WHITE); }

}  // namespace

void start_screen() {
  plat_set_mode(PLAT_VGA640x480);
  plat_locate(2, 2);
  print_in(WHITE, TITLE_TEXT);
  plat_locate(22, 2);
  print_in(WHITE, CREDIT_TEXT);
  plat_text_window(WINDOW_TOP, WINDOW_BOTTOM);
  plat_clear_text_window();
  plat_rectangle(0, 0, 639, 320, WHITE);
  draw_frame();
}

// No line break after it: on the last row of the window it would scroll the rows away.
void show_pause_prompt() { print_at_column(20, WHITE, PAUSE_TEXT); }

void clear_page() {
  plat_clear_text_window();
  draw_frame();
}

bool draw_row(int attr, const ColorDeclaration &decl) {
  if (!plat_set_rgb(attr, decl.r6, decl.g6, decl.b6)) return false;
  print_at_column(2, attr, screen_bar_text(decl));
  print_in(WHITE, screen_values_text(decl) + "\n");
  return true;
}

void show_closing_prompt() { print_at_column(25, WHITE, CLOSING_TEXT); }

void show_error_message(const std::string &message) {
  plat_locate(plat_cursor_row(), 2);
  plat_print((message + "\n").c_str());
}

void show_abort_screen() {
  plat_set_mode(PLAT_TEXT80);
  print_in(LIGHT_RED, std::string(ABORT_TEXT) + "\n");
}

int wait_key() {
  int key = plat_read_key();
  if (key == 0) plat_read_key();
  return key;
}
