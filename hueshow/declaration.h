// Reading one line of a colour include file: is it a colour declaration, and what are its
// name, its components, its 6-bit palette channels and its VGA value.
#pragma once
#include <cstdint>
#include <string>

// One colour declaration as the viewer shows and writes it.
struct ColorDeclaration {
  std::string name;
  float red = 0, green = 0, blue = 0, alpha = 0;
  int r6 = 0, g6 = 0, b6 = 0;  // 0..63; a channel the palette cannot take is kept as 64
  int32_t vga = 0;             // 65536 * b6 + 256 * g6 + r6
  int beeps = 0;               // component keywords that were missing, one beep each
  bool invalid = false;        // red * green * blue was above 1: shown as white, with a tone
  int error = 0;               // run-time error met while reading the line, 0 when none
};

// Error numbers of the run-time error handler.
enum {
  ERR_ILLEGAL_CALL = 5,   // an impossible text extraction or palette value
  ERR_OVERFLOW = 6,       // a number too large for a single-precision component
  ERR_OUT_OF_MEMORY = 7,  // no memory for what a line needs
  ERR_TOO_LONG = 15,      // a line or the whole input file beyond the reader's limits
  ERR_NOT_FOUND = 53,     // the input file does not exist
  ERR_READ = 57,          // the input file could not be read
  ERR_DISK_FULL = 61,     // COLORS.NEW could not be written
  ERR_PERMISSION = 70,    // the input file may not be read
  ERR_ACCESS = 75,        // COLORS.NEW could not be created, or the input is no readable file
};

// The text of line between the first start and the next stop after it. Empty when any
// of the three is empty, or when start does not occur (then one beep is counted).
// False when stop does not follow start: an impossible extraction.
bool extract_text(const std::string &line, const std::string &start, const std::string &stop,
                  std::string &result, int &beeps);

// The leading decimal number of text ([sign] digits [. digits] [e [sign] digits]), 0 when
// there is none. False when it is too large for a float.
bool leading_number(const std::string &text, float &value);

// |component * 63| in single precision, rounded to the nearest integer, halves to even.
int channel_value(float component);

// Reads one line (without its line end). True when it is a declaration to show; false
// when it is skipped or when decl.error was set. decl.beeps and decl.invalid are set in
// both cases: the sounds belong to the line whether or not it is shown.
bool read_declaration(const std::string &line, ColorDeclaration &decl);
