// DOS text streams: every line break written goes out as CR LF, and lines read may end
// in CR, LF or CR LF. All programs of the suite write text only through these calls.
#pragma once
#include <cstdarg>
#include <cstdio>
#include <string>

// printf to a stream; each '\n' of the result is written as CR LF.
int dos_printf(const char *fmt, ...) __attribute__((format(printf, 1, 2)));
int dos_fprintf(FILE *f, const char *fmt, ...) __attribute__((format(printf, 2, 3)));
int dos_vfprintf(FILE *f, const char *fmt, va_list ap);

// Text and single characters; '\n' is written as CR LF.
int dos_fputs(const char *s, FILE *f);
int dos_fputc(int c, FILE *f);
// The text and a line break, like puts.
int dos_puts(const char *s);

// Like fgets: reads at most size - 1 characters up to and including the end of the line.
// A line ended by CR, LF or CR LF comes back ending in a single '\n'.
char *dos_fgets(char *buf, int size, FILE *f);
// Reads one whole line, of any length, without its end. False at the end of the stream
// when nothing was read.
bool dos_getline(FILE *f, std::string &line);
