// The viewer's texts: the screen rows, the lines of COLORS.NEW and the messages, all in
// code page 437.
#pragma once
#include <string>

#include "declaration.h"

#define CP437_MIDDLE_DOT "\xFA"
#define CP437_FULL_BLOCK "\xDB"
#define CP437_VERTICAL_LINE "\xB3"

inline const char *const TITLE_TEXT =
    "Declared Color Name       ColorBar     Red     Green   Blue    Alpha   VGA Val";
inline const char *const CREDIT_TEXT = "PoV v1.0 COLORS.INC RGB viewer v1.0 - a Raysmith utility";
inline const char *const PAUSE_TEXT =
    CP437_MIDDLE_DOT " ESC to abort, any other key to continue " CP437_MIDDLE_DOT;
inline const char *const CLOSING_TEXT =
    CP437_MIDDLE_DOT " Press any key to return to DOS " CP437_MIDDLE_DOT;
inline const char *const ABORT_TEXT = "* Aborted by user *";

// text left-aligned in a field of width characters, cut or padded with blanks.
std::string text_field(const std::string &text, int width);
// A component in the five-character field "#.###".
std::string component_field(float value);

// The coloured part of a screen row: the name field and the colour bar.
std::string screen_bar_text(const ColorDeclaration &decl);
// The white part of a screen row: the four components and the VGA value.
std::string screen_values_text(const ColorDeclaration &decl);
// The declaration as a line of COLORS.NEW, without its line end.
std::string colors_new_line(const ColorDeclaration &decl);

// The error handler's message for error number (53 names the input file).
std::string error_text(int number, const std::string &input_name);
