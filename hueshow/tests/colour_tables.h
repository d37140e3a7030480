// Colour include files of the viewer's tests.
#pragma once
#include <cstdio>
#include <string>

// n declarations Shade01.. running from green to red: more than 14 make a page pause.
inline std::string shades(int n) {
  std::string text;
  for (int i = 1; i <= n; ++i) {
    char line[128];
    snprintf(line, sizeof line, "#declare Shade%02d = color red %.3f green %.3f blue 0.5\n", i,
             i / double(n), 1 - i / double(n));
    text += line;
  }
  return text;
}
