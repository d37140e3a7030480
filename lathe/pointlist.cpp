#include "pointlist.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>

// Significant digits kept of a number; a double is rounded correctly from this many
// digits plus one more that stands for any non-zero digits dropped behind them.
static const size_t kept_digits = 800;
// Decimal exponents beyond this give 0 or overflow anyway.
static const long long exponent_limit = 1000000;
// The place of the point and the written exponent are counted up to this far, so that
// their sum cannot overflow: a number would need exabytes of digits to reach it.
static const long long count_limit = LLONG_MAX / 4;

static bool is_space(int c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

static bool is_digit(int c) { return c >= '0' && c <= '9'; }

bool read_number(FILE *in, double &value) {
  int c = getc_unlocked(in);
  while (is_space(c)) c = getc_unlocked(in);

  bool negative = false;
  if (c == '+' || c == '-') {
    negative = c == '-';
    c = getc_unlocked(in);
  }

  // The number is 0.<digits> times ten to the power of point (plus the exponent),
  // written into text for strtod: "0.", the digits kept, one more for any dropped,
  // and the exponent.
  char text[2 + kept_digits + 1 + 24] = "0.";
  char *digits = text + 2;
  size_t count = 0;
  bool dropped_nonzero = false;
  long long point = 0;
  bool any_digit = false;
  auto take_digit = [&](bool before_point) {
    any_digit = true;
    if (count == 0 && c == '0') {
      if (!before_point && point > -count_limit) --point;
      return;
    }
    if (before_point && point < count_limit) ++point;
    if (count < kept_digits)
      digits[count++] = static_cast<char>(c);
    else if (c != '0')
      dropped_nonzero = true;
  };
  for (; is_digit(c); c = getc_unlocked(in)) take_digit(true);
  if (c == '.')
    for (c = getc_unlocked(in); is_digit(c); c = getc_unlocked(in)) take_digit(false);
  if (!any_digit) return false;

  long long exponent = 0;
  if (c == 'e' || c == 'E') {
    c = getc_unlocked(in);
    bool exponent_negative = false;
    if (c == '+' || c == '-') {
      exponent_negative = c == '-';
      c = getc_unlocked(in);
    }
    if (!is_digit(c)) return false;
    for (; is_digit(c); c = getc_unlocked(in))
      if (exponent < count_limit / 10) exponent = exponent * 10 + (c - '0');
    if (exponent_negative) exponent = -exponent;
  }
  if (c != EOF) ungetc(c, in);

  if (count == 0) {
    value = negative ? -0.0 : 0.0;
    return true;
  }
  long long power = point + exponent;
  if (power > exponent_limit) power = exponent_limit;
  if (power < -exponent_limit) power = -exponent_limit;
  if (dropped_nonzero) digits[count++] = '1';
  char *end = digits + count;
  *end++ = 'e';
  end = std::to_chars(end, end + 22, power).ptr;
  *end = '\0';
  // from_chars rounds as strtod does; what lies beyond the double range it leaves to strtod.
  if (std::from_chars(text, end, value).ec != std::errc()) value = strtod(text, nullptr);
  if (std::isinf(value)) return false;
  if (negative) value = -value;
  return true;
}

bool read_point(FILE *in, LathePoint &point) {
  return read_number(in, point.x) && read_number(in, point.radius) && read_number(in, point.wall);
}
