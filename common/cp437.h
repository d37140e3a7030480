// Code page 437, the PC character set, and its Unicode equivalents.
#pragma once
#include <cstddef>
#include <string>

// The Unicode character that code c (0..255) shows; 0 for code 0, which shows blank.
char32_t cp437_to_unicode(int c);
// The code page 437 code that shows Unicode character u; -1 when there is none.
int cp437_from_unicode(char32_t u);
// The code of the character at text[at], which moves past it: a well-formed UTF-8
// sequence is decoded (-1 when the character is not in the code page); any other byte
// stands for itself.
int cp437_from_utf8(const char *text, size_t length, size_t &at);
// Appends the UTF-8 form of u (a character of the code page's Unicode range, below
// U+10000) to out.
void utf8_append(std::string &out, char32_t u);
