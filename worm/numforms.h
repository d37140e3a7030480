// The number texts worm writes to its files and its side panel. The picture forms
// ("#####.###" and the like) are the suite's picture_form.
#pragma once
#include <string>

// A single value as the console prints it: a sign position ('-' or a blank), then the
// value to 7 significant digits (halves away from zero), trailing zeros dropped, in fixed
// notation when that takes at most 7 digits (".5", "12", "0"), else in scientific
// notation ("1E+07").
// No blank follows; callers that print a number on its own add it. An infinite value is
// written as the largest single.
std::string free_form(float value);
// The free form without the blank of a positive value, as in the lines of a WORM file.
std::string list_form(float value);
