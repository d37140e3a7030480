#include "picture.h"

#include <cstdio>
#include <cstring>

std::string picture_form(double value, int before, int after) {
  char buf[400];
  int len = snprintf(buf, sizeof buf, "%.*f", after, value);
  if (len < 0 || static_cast<size_t>(len) >= sizeof buf) return "%" + std::to_string(value);
  const char *point = strchr(buf, '.');
  int whole = point ? static_cast<int>(point - buf) : len;
  if (whole > before) return std::string("%") + buf;
  int width = after > 0 ? before + 1 + after : before;
  return std::string(static_cast<size_t>(width - len), ' ') + buf;
}
