// Feeds arbitrary bytes to gyrotorn's point-list reader. Every number it takes must be
// exactly what strtod makes of the same characters, and it must take all of them.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "pointlist.h"

static bool is_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size == 0) return 0;
  std::string text(reinterpret_cast<const char *>(data), size);
  FILE *in = fmemopen(text.data(), text.size(), "r");
  if (!in) return 0;
  long start = 0;
  double value;
  while (read_number(in, value)) {
    long end = ftell(in);
    if (end <= start || end > static_cast<long>(size)) abort();
    std::string token = text.substr(static_cast<size_t>(start), static_cast<size_t>(end - start));
    size_t first = 0;
    while (first < token.size() && is_space(token[first])) ++first;
    token.erase(0, first);
    char *stop = nullptr;
    double expected = strtod(token.c_str(), &stop);
    if (stop != token.c_str() + token.size()) abort();
    if (std::isinf(value) || std::isnan(value)) abort();
    if (value != expected || std::signbit(value) != std::signbit(expected)) abort();
    start = end;
  }
  fclose(in);
  return 0;
}
