// Picture formats as in "#####.###": a number rounded to a fixed count of decimals and
// right-aligned in the width of its picture.
#pragma once
#include <string>

// The value in a picture of `before` positions, a point and `after` positions
// (after = 0: no point, as in "####"). The value is taken at single precision, as its
// seven significant decimal digits, then rounded to `after` decimals; both roundings
// send halves away from zero. Negative values put a '-' into one of the `before` positions (also
// when they round to zero) and values below 1 in magnitude get a 0 before the point. A value that
// needs more than `before` positions is written in full after a '%'.
std::string picture_form(double value, int before, int after);
