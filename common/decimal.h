// The decimal numbers the programs read from text: an optional sign, digits with an
// optional point and at least one digit, and an exponent only when a digit follows its
// letter and its sign ("1e" is the number 1 followed by "e"). Hexadecimal, "inf" and "nan",
// which strtod would take, are no numbers here.
#pragma once
#include <cstddef>

// How a program reads its numbers: whether white space before the number is passed over,
// and whether the value is rounded to single precision rather than double.
struct DecimalForm {
  bool skip_space;
  bool single;
};

// Reads the number at the start of text, at most n characters of it (a NUL ends it too,
// so a C string may be passed with n as SIZE_MAX). Returns where the number ends, counted
// from text, or 0 when no number begins there; *value gets its value rounded once to the
// form's precision (infinity with its sign beyond that precision's range), 0 when none.
size_t read_decimal(const char *text, size_t n, DecimalForm form, double *value);
