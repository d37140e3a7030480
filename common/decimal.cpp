#include "decimal.h"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <string>

static bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The value of the unsigned number text[0..len), correctly rounded. from_chars is the
// fast road; beyond its range strtod and strtof round huge values to infinity and tiny
// ones to zero or a subnormal.
static double unsigned_value(const char *text, size_t len, bool single) {
  if (single) {
    float v = 0;
    if (std::from_chars(text, text + len, v, std::chars_format::general).ec == std::errc())
      return v;
    return strtof(std::string(text, len).c_str(), nullptr);
  }
  double v = 0;
  if (std::from_chars(text, text + len, v, std::chars_format::general).ec == std::errc()) return v;
  return strtod(std::string(text, len).c_str(), nullptr);
}

size_t read_decimal(const char *text, size_t n, DecimalForm form, double *value) {
  *value = 0;
  size_t i = 0;
  if (form.skip_space)
    while (i < n && isspace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = i < n && text[i] == '-';
  if (i < n && (text[i] == '-' || text[i] == '+')) ++i;
  size_t start = i, digits = 0;
  for (; i < n && is_digit(text[i]); ++i) ++digits;
  if (i < n && text[i] == '.')
    for (++i; i < n && is_digit(text[i]); ++i) ++digits;
  if (digits == 0) return 0;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    size_t j = i + 1;
    if (j < n && (text[j] == '+' || text[j] == '-')) ++j;
    if (j < n && is_digit(text[j])) {
      while (j < n && is_digit(text[j])) ++j;
      i = j;
    }
  }
  double v = unsigned_value(text + start, i - start, form.single);
  *value = negative ? -v : v;
  return i;
}
