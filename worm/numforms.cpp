// The free form and the list form of a single value.
#include "numforms.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

std::string free_form(float value) {
  // A sum or product beyond the range of a single is written as the largest single.
  if (std::isnan(value)) value = 0;
  if (std::isinf(value)) value = value < 0 ? -FLT_MAX : FLT_MAX;
  if (value == 0) return " 0";
  std::string out = value < 0 ? "-" : " ";
  // Seven significant digits, halves away from zero: the exact decimal expansion of the
  // single (it has at most 112 significant digits) is cut after the eighth digit, which
  // decides the rounding. Then the trailing zeros go.
  char buf[160];
  snprintf(buf, sizeof buf, "%.120e", static_cast<double>(value < 0 ? -value : value));
  std::string digits;
  digits += buf[0];
  digits.append(buf + 2, 6);
  int exponent = atoi(strchr(buf, 'e') + 1);
  if (buf[8] >= '5') {
    int i = 6;
    while (i >= 0 && digits[static_cast<size_t>(i)] == '9') digits[static_cast<size_t>(i--)] = '0';
    if (i >= 0) {
      digits[static_cast<size_t>(i)]++;
    } else {
      digits = "1000000";
      exponent++;
    }
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  int count = static_cast<int>(digits.size());
  if (exponent >= 0 && exponent <= 6) {
    // Whole part of exponent + 1 digits, then the rest after the point.
    int whole = exponent + 1;
    if (count <= whole) return out + digits + std::string(static_cast<size_t>(whole - count), '0');
    return out + digits.substr(0, static_cast<size_t>(whole)) + "." +
           digits.substr(static_cast<size_t>(whole));
  }
  if (exponent < 0 && -exponent - 1 + count <= 7)
    return out + "." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
  out += digits.substr(0, 1);
  if (count > 1) out += "." + digits.substr(1);
  char exp[16];
  snprintf(exp, sizeof exp, "E%c%02d", exponent < 0 ? '-' : '+',
           exponent < 0 ? -exponent : exponent);
  return out + exp;
}

std::string list_form(float value) {
  std::string text = free_form(value);
  return text[0] == ' ' ? text.substr(1) : text;
}
