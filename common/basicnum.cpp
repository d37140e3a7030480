/*
 * Checks the number's syntax by hand, then lets strtod convert a copy with its exponent letter
 * normalised.
 */
#include "basicnum.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>

bool basic_number(const std::string &text, double &value) {
  std::string t = text;
  size_t i = 0, digits = 0;
  auto digit = [&](size_t at) {
    return at < t.size() && isdigit(static_cast<unsigned char>(t[at]));
  };
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) i++;
  while (digit(i)) i++, digits++;
  if (i < t.size() && t[i] == '.') {
    i++;
    while (digit(i)) i++, digits++;
  }
  // Digits on both sides of the point count together: "5." and ".5" pass, "+" and "." do not.
  if (!digits) return false;
  if (i < t.size() && strchr("eEdD", t[i])) {
    t[i++] = 'e';  // strtod knows only E
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) i++;
    size_t exp_digits = 0;
    while (digit(i)) i++, exp_digits++;
    if (!exp_digits) return false;
  }
  if (i != t.size()) return false;
  value = strtod(t.c_str(), nullptr);
  // 1E999 becomes infinity and is refused, though value is already overwritten.
  return std::isfinite(value);
}
