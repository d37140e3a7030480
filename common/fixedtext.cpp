#include "fixedtext.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

// 128-bit products: a 53-bit mantissa times 10^9.
__extension__ typedef unsigned __int128 uint128;

static const uint64_t pow10[FIXED_DEC_MAX + 1] = {1,      10,      100,      1000,      10000,
                                                  100000, 1000000, 10000000, 100000000, 1000000000};

static const char digit_pairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The dec low decimal digits of v, zero-padded, at p.
static char *padded_digits(char *p, uint64_t v, int dec) {
  char *q = p + dec;
  int n = dec;
  for (; n >= 2; n -= 2) {
    q -= 2;
    memcpy(q, digit_pairs + 2 * (v % 100), 2);
    v /= 100;
  }
  if (n == 1) *--q = static_cast<char>('0' + v % 10);
  return p + dec;
}

char *fixed_text(char *p, double v, int dec) {
  // Numbers of 2^63 and more, infinities and NaN are rare here; the library writes them
  // as printf does.
  if (!(std::fabs(v) < 0x1p63))
    return std::to_chars(p, p + FIXED_TEXT_MAX, v, std::chars_format::fixed, dec).ptr;
  uint64_t bits;
  memcpy(&bits, &v, sizeof bits);
  if (bits >> 63) *p++ = '-';
  // |v| = m * 2^e exactly.
  int biased = static_cast<int>(bits >> 52 & 0x7ff);
  uint64_t m = bits & ((uint64_t(1) << 52) - 1);
  int e;
  if (biased == 0) {
    e = -1074;
  } else {
    m |= uint64_t(1) << 52;
    e = biased - 1075;
  }
  uint64_t whole, fraction;
  if (e >= 0) {
    whole = m << e;
    fraction = 0;
  } else {
    // |v| * 10^dec = P / 2^k, rounded to the nearest integer, ties to even. P < 2^83, so
    // from k = 84 on the quotient is 0 and the remainder below half.
    int k = -e;
    uint128 product = static_cast<uint128>(m) * pow10[dec];
    uint128 q = 0;
    if (k < 84) {
      q = product >> k;
      uint128 rem = product - (q << k);
      uint128 half = static_cast<uint128>(1) << (k - 1);
      if (rem > half || (rem == half && (q & 1))) ++q;
    }
    if (q >> 64) {
      whole = static_cast<uint64_t>(q / pow10[dec]);
      fraction = static_cast<uint64_t>(q % pow10[dec]);
    } else {
      uint64_t q64 = static_cast<uint64_t>(q);
      whole = q64 / pow10[dec];
      fraction = q64 % pow10[dec];
    }
  }
  p = std::to_chars(p, p + 20, whole).ptr;
  if (dec > 0) {
    *p++ = '.';
    p = padded_digits(p, fraction, dec);
  }
  return p;
}
