#include "picture.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// The decimal digits of |value| rounded to seven significant digits, halves away from
// zero: digits[0] stands for the power 10^exponent. Zero gives "0" with exponent 0.
static std::string significant_digits(double value, int &exponent) {
  char buf[64];
  snprintf(buf, sizeof buf, "%.30e", std::fabs(value));  // exact enough to see a half
  std::string digits;
  for (const char *p = buf; *p && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') digits.push_back(*p);
  exponent = atoi(strchr(buf, 'e') + 1);
  if (digits.find_first_not_of('0') == std::string::npos) {
    exponent = 0;
    return "0";
  }
  bool round_up = digits[7] >= '5';
  digits.resize(7);
  if (round_up) {
    int i = 6;
    while (i >= 0 && digits[i] == '9') digits[i--] = '0';
    if (i >= 0) {
      ++digits[i];
    } else {
      digits.insert(digits.begin(), '1');
      digits.pop_back();
      ++exponent;
    }
  }
  return digits;
}

std::string picture_form(double value, int before, int after) {
  if (!std::isfinite(value)) {
    char buf[32];
    snprintf(buf, sizeof buf, "%%%f", value);
    return buf;
  }
  int exponent;
  std::string digits = significant_digits(value, exponent);

  // Fixed notation of the digits: the whole part and exactly `after` decimals, with one
  // more decimal kept to decide the rounding.
  std::string whole, frac;
  for (int power = std::max(exponent, 0); power >= -(after + 1); --power) {
    int index = exponent - power;
    char d = index >= 0 && index < static_cast<int>(digits.size()) ? digits[index] : '0';
    (power >= 0 ? whole : frac).push_back(d);
  }
  bool round_up = frac.back() >= '5';
  frac.pop_back();
  std::string number = whole + frac;
  if (round_up) {
    int i = static_cast<int>(number.size()) - 1;
    while (i >= 0 && number[i] == '9') number[i--] = '0';
    if (i >= 0)
      ++number[i];
    else
      number.insert(number.begin(), '1');
  }
  whole = number.substr(0, number.size() - frac.size());
  frac = number.substr(number.size() - frac.size());
  size_t first = whole.find_first_not_of('0');
  whole = first == std::string::npos ? "0" : whole.substr(first);

  std::string text = (value < 0 ? "-" : "") + whole + (after > 0 ? "." + frac : "");
  int whole_width = static_cast<int>(whole.size()) + (value < 0 ? 1 : 0);
  if (whole_width > before) return "%" + text;
  int width = after > 0 ? before + 1 + after : before;
  return std::string(static_cast<size_t>(width) - text.size(), ' ') + text;
}
