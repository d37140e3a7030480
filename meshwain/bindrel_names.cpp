// bindrel's helpers for names and fatal errors, shared with the translator.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bindrel.h"
#include "dostext.h"

void add_ext(char *fname, const char *ext, int force) {
  char *dot = strchr(fname, '.');
  if (dot != nullptr && !force) return;
  if (dot == nullptr) dot = fname + strlen(fname);
  if (*ext == '\0') {
    *dot = '\0';
  } else {
    *dot = '.';
    strcpy(dot + 1, ext);
  }
}

static bool is_digit(char c) { return c >= '0' && c <= '9'; }
static bool is_alnum(char c) {
  return is_digit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
// Characters kept at the end of a name: printable ones other than the blank.
static bool is_visible(char c) { return c > ' ' && c <= '~'; }

void cleanup_name(char *name) {
  size_t skip = strspn(name, " ");
  size_t len = strlen(name + skip);
  memmove(name, name + skip, len + 1);
  while (len > 0 && !is_visible(name[len - 1])) name[--len] = '\0';
  if (is_digit(name[0])) {
    memmove(name + 1, name, len + 1);
    name[0] = '_';
    ++len;
  }
  for (size_t i = 0; i < len; ++i)
    if (!is_alnum(name[i])) name[i] = '_';
}

void abortmsg(const char *msg, int exit_code) {
  dos_printf("\n%s\n", msg);
  fflush(stdout);
  exit(exit_code);
}
