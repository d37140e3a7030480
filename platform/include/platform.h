// The platform layer: what DOS, its graphics kit and its mouse driver gave the
// interactive programs, on a Linux desktop. Only the files of this folder touch the
// operating system's screen, keyboard, mouse and sound, and this is the one header of
// it that programs see.
//
// Two back ends, chosen by plat_open: a window through SDL2 (in programs that link the
// window library, raysmith_window), or, when the environment names an input script in
// RAYSMITH_SCRIPT, a headless screen driven by that script with PNG snapshots. Coordinates are
// screen pixels, (0, 0) top left. Colours are attribute numbers 0 to 15 (a number is taken modulo
// 16); attributes show the standard 16 EGA/VGA colours until changed. Text is in code page 437.
#pragma once

#include <ctime>
#include <string>

// ---- Start and end ------------------------------------------------------------------

// Starts the back end. False when none can start (no display, script unreadable); then
// plat_error_text() says why. The title names the window.
bool plat_open(const char *title);
const char *plat_error_text();
// Closes the window (if any). Safe to call more than once.
void plat_close();
// True when the headless script back end is running.
bool plat_headless();

// ---- Screen modes and pages ---------------------------------------------------------

enum PlatMode {
  PLAT_TEXT80 = 0,      // 80 x 25 text, 8 x 16 cells (shown as 640 x 400)
  PLAT_EGA640x350 = 1,  // 640 x 350, 16 colours, two pages
  PLAT_VGA640x480 = 2,  // 640 x 480, 16 attributes settable at 6 bits per channel
};

// Switches mode: clears every page, resets palette, viewport, text window and cursor.
void plat_set_mode(PlatMode mode);
int plat_width();
int plat_height();
// The page drawn on and the page shown (0 or 1; only 640 x 350 has page 1).
void plat_set_active_page(int page);
void plat_set_visual_page(int page);
// Makes attribute attr show EGA colour number ega (0..15), as the graphics kit's setpalette.
void plat_set_palette(int attr, int ega);
// Makes attribute attr show the colour r6, g6, b6 (each 0..63). False when a channel is
// outside 0..63; the palette is then unchanged.
bool plat_set_rgb(int attr, int r6, int g6, int b6);

// ---- Drawing (on the active page, relative to the viewport, clipped when it clips) ---

void plat_clear_screen();  // whole active page to attribute 0, viewport reset to the screen
void plat_set_viewport(int x1, int y1, int x2, int y2, bool clip);
void plat_clear_viewport();  // the viewport to attribute 0
void plat_put_pixel(int x, int y, int colour);
int plat_get_pixel(int x, int y);
void plat_line(int x1, int y1, int x2, int y2, int colour);
void plat_rectangle(int x1, int y1, int x2, int y2, int colour);  // outline
void plat_bar(int x1, int y1, int x2, int y2, int colour);        // filled
void plat_circle(int x, int y, int radius, int colour);           // outline
void plat_disc(int x, int y, int radius, int colour);             // filled, outline included
// Fills from (x, y) outwards until pixels of the border colour.
void plat_flood_fill(int x, int y, int fill_colour, int border_colour);
// Text in the 8 x 8 font, top-left corner at (x, y), transparent background.
void plat_text_xy(int x, int y, const char *text, int colour);

// ---- Text cells: 80 columns of 8 x 16 pixels, rows and columns counted from 1 --------
// Drawn over the graphics screen (or in the text mode) with an opaque background of
// attribute 0, as the DOS console did.

void plat_locate(int row, int col);
int plat_cursor_row();
int plat_cursor_col();
void plat_text_colour(int colour);
// Writes at the cursor; '\n' moves to column 1 of the next row, and a row past the
// bottom of the text window scrolls the window up by one row.
void plat_print(const char *text);
// Rows top..bottom form the text window (the whole screen by default).
void plat_text_window(int top, int bottom);
// Clears the rows of the text window and puts the cursor on its first row.
void plat_clear_text_window();
// The 8 x 16 glyph the text cells show for code c (taken modulo 256): 16 rows of one
// byte, bit 7 the leftmost pixel.
const unsigned char *plat_glyph_8x16(int c);

// ---- Keyboard -----------------------------------------------------------------------
// Keys come as DOS gave them: a character code, or 0 followed by a scan code for an
// extended key (F1 59 .. F10 68, Home 71, Up 72, PgUp 73, Left 75, Right 77, End 79,
// Down 80, PgDn 81, Ins 82, Del 83). Enter is 13, Esc 27, Backspace 8, Tab 9.

enum PlatScan {
  SCAN_F1 = 59,
  SCAN_F10 = 68,
  SCAN_HOME = 71,
  SCAN_UP = 72,
  SCAN_PGUP = 73,
  SCAN_LEFT = 75,
  SCAN_RIGHT = 77,
  SCAN_END = 79,
  SCAN_DOWN = 80,
  SCAN_PGDN = 81,
  SCAN_INS = 82,
  SCAN_DEL = 83,
  SCAN_F11 = 133,
  SCAN_F12 = 134,
};

// Is a key waiting? Takes nothing. When nothing is waiting it yields about 1 ms.
bool plat_key_waiting();
// Waits for a key and takes it (an extended key: 0 now, its scan code on the next call).
int plat_read_key();
// Takes a waiting key without waiting; -1 when none. Yields about 1 ms when none.
int plat_poll_key();
// Line input at the text cursor: echoes, Backspace deletes, Enter ends and moves the
// cursor to column 1 of the next row. Returns the text typed.
std::string plat_input_line(const char *prompt);
// Numeric line input: an answer that is not a number shows "Redo from start" on the next
// row and asks again; an empty answer is 0.
double plat_input_number(const char *prompt);

// ---- Mouse (the driver's functions, positions in screen pixels) ---------------------

bool mouse_reset();  // true when a mouse is present
void mouse_show();
void mouse_hide();
void mouse_read(int *x, int *y, int *buttons);
void mouse_set_position(int x, int y);
void mouse_x_range(int min, int max);
void mouse_y_range(int min, int max);

// ---- Sound, clock, memory -----------------------------------------------------------

void plat_beep();                  // the console bell
void plat_tone(int hz, int ms);    // a tone of that frequency and duration
std::tm plat_local_time();         // RAYSMITH_CLOCK when set, else the real local time
unsigned long plat_free_memory();  // bytes available to the program

// ---- Snapshots ----------------------------------------------------------------------

// Writes the shown screen as a true-colour PNG, one pixel per screen pixel, and its text
// form (screen_text.h) beside it, named as the PNG with .txt for .png. False on error.
bool plat_snapshot(const char *png_file);
