/*
 * Answers a help or version request on standard output and ends the process at once, with a status
 * that tells whether the text was written whole.
 */
#include "helpversion.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "dostext.h"

const char *const suite_version = RAYSMITH_VERSION;

namespace {
[[noreturn]] void finish_output() {
  // Flushing here makes a failed write show while the status can still be chosen; exit would flush
  // too late.
  bool whole = fflush(stdout) == 0 && !ferror(stdout);
  if (!whole) dos_fputs("Cannot write to standard output.\n", stderr);
  exit(whole ? 0 : 1);
}
}  // namespace

void print_help(const char *text) {
  dos_fputs(text, stdout);
  finish_output();
}

void print_version(const char *program) {
  dos_printf("%s (Raysmith) %s\n", program, suite_version);
  finish_output();
}

void answer_help_or_version(int argc, char **argv, const char *program, const char *help_text) {
  for (int i = 1; i < argc; ++i) {
    if (strcmp(argv[i], "--help") == 0 || strcmp(argv[i], "-h") == 0) print_help(help_text);
    if (strcmp(argv[i], "--version") == 0) print_version(program);
  }
}
