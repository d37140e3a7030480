// Number texts as the BASIC programs of the suite read them, from the keyboard and from
// their files: a sign, digits with at most one point, and an exponent after E or D.
#pragma once
#include <string>

// True, with the value, when the whole text is such a number and its value is finite.
bool basic_number(const std::string &text, double &value);
