// Code page 437, the PC character set, and its Unicode equivalents.
#pragma once

// The Unicode character that code c (0..255) shows; 0 for code 0, which shows blank.
char32_t cp437_to_unicode(int c);
// The code page 437 code that shows Unicode character u; -1 when there is none.
int cp437_from_unicode(char32_t u);
