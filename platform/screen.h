// The screen memory shared by the files of the layer: the pages of the current mode, the
// palette, and the flag that tells the window something has changed.
#pragma once
#include <cstdint>
#include <vector>

// The shown page as one attribute byte a pixel, plat_width() * plat_height() bytes.
const std::vector<uint8_t> &screen_shown_page();
// The colour attribute a shows, as 0xRRGGBB.
uint32_t screen_colour_rgb(int a);
// The standard colour n (0..15) as 0xRRGGBB, what attribute n shows until a program sets it.
uint32_t screen_standard_rgb(int n);
// True once since the shown screen last changed (pixels, palette, page or mode).
bool screen_take_changed();
// Moves the text cursor back one cell, for Backspace in line input: onto a column 80
// just filled, else one column left, else to column 80 of the row above.
void screen_cursor_back();
// Draws character ch in the text colour at a text cell, leaving the cursor where it is.
void screen_put_cell(int row, int col, unsigned char ch);
