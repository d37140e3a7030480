// Fixed-point text of a number, exactly as printf's "%.Nf" writes it, without printf.
#pragma once

// Largest number of decimals fixed_text writes.
constexpr int FIXED_DEC_MAX = 9;
// Longest text fixed_text writes: sign, 309 digits of the largest double, point, decimals.
constexpr int FIXED_TEXT_MAX = 1 + 309 + 1 + FIXED_DEC_MAX;

// Writes v with dec decimals (0 to FIXED_DEC_MAX) at p, as snprintf(p, ..., "%.*f", dec, v)
// would, halves to even as its exact rounding gives them, but without an end mark; returns
// the end of the text.
char *fixed_text(char *p, double v, int dec);

// fixed_text of a float, faster: the float's mantissa times a power of ten fits 64 bits.
char *fixed_text_float(char *p, float v, int dec);
