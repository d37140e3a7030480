// The text form of a screen picture, for people to read and for goldens to compare: its
// size; its colours, each a symbol (the standard 16 by their attribute digit 0..F, any
// other by a letter from G in order of first appearance); the text of its 8 x 16 cells,
// each matched against the built-in font with every colour but black as ink ("¤" where no
// character matches), when any cell shows a letter, digit or sign; and its pixels, one
// line a row of runs SYMBOL*COUNT, a line for each run of equal rows. Lines end in '\n'.
#pragma once
#include <cstdint>
#include <string>

// rgb: width * height pixels of 3 bytes (red, green, blue), rows from the top.
std::string screen_text(int width, int height, const uint8_t *rgb);
// The name of a snapshot's text form: the PNG's name with ".txt" for ".png" (added when the
// name has no ".png").
std::string screen_text_name(const std::string &png_file);
