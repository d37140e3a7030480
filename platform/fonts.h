// The built-in fonts, code page 437, made from the console fonts at build time.
// Each row is one byte, bit 7 the leftmost pixel.
#pragma once

extern const unsigned char font_8x8[256][8];
extern const unsigned char font_8x16[256][16];
