#include "fixedtext.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

// 128-bit products: a 53-bit mantissa times 10^9.
__extension__ typedef unsigned __int128 uint128;

static constexpr uint64_t pow10[FIXED_DEC_MAX + 1] = {1,      10,      100,      1000,      10000,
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

// q in units of the last of DEC decimals as text: the divisions by a constant power of ten
// are multiplications.
template <int DEC>
static char *whole_and_decimals(char *p, uint64_t q) {
  uint64_t whole = q / pow10[DEC], fraction = q % pow10[DEC];
  if (whole < 10)
    *p++ = static_cast<char>('0' + whole);
  else
    p = std::to_chars(p, p + 20, whole).ptr;
  if (DEC == 0) return p;
  *p++ = '.';
  return padded_digits(p, fraction, DEC);
}

char *fixed_text_float(char *p, float v, int dec) {
  uint32_t bits;
  memcpy(&bits, &v, sizeof bits);
  int biased = static_cast<int>(bits >> 23 & 0xff);
  // From 2^23 on a float is a whole number; those, infinities and NaN go the long way.
  if (biased >= 150) return fixed_text(p, double(v), dec);
  *p = '-';
  p += bits >> 31;
  // |v| = m * 2^-k exactly, k from 1 to 149.
  uint64_t m = bits & 0x7fffff;
  int k;
  if (biased == 0) {
    k = 149;
  } else {
    m |= 0x800000;
    k = 150 - biased;
  }
  // |v| * 10^dec = P / 2^k with P < 2^54, rounded to the nearest integer, ties to even;
  // from k = 55 on the quotient is 0 and the remainder below half.
  uint64_t product = m * pow10[dec], q = 0;
  if (k < 55) {
    q = product >> k;
    uint64_t rem = product - (q << k), half = uint64_t(1) << (k - 1);
    q += (rem > half) | ((rem == half) & q);
  }
  switch (dec) {
    case 0: return whole_and_decimals<0>(p, q);
    case 1: return whole_and_decimals<1>(p, q);
    case 2: return whole_and_decimals<2>(p, q);
    case 3: return whole_and_decimals<3>(p, q);
    case 4: return whole_and_decimals<4>(p, q);
    case 5: return whole_and_decimals<5>(p, q);
    case 6: return whole_and_decimals<6>(p, q);
    case 7: return whole_and_decimals<7>(p, q);
    case 8: return whole_and_decimals<8>(p, q);
    default: return whole_and_decimals<9>(p, q);
  }
}
