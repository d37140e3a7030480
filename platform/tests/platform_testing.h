// What the layer's tests share: starting the headless back end on a script written for
// the test, and reading the screen back as text or colours.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform.h"
#include "testsupport.h"

// Writes the script into a scratch folder and starts the headless back end on it.
inline bool open_script(const std::string &text, const std::string &tag = "script") {
  std::string dir = make_temp_dir(tag);
  write_file(dir + "/input.txt", text);
  setenv("RAYSMITH_SCRIPT", (dir + "/input.txt").c_str(), 1);
  bool ok = plat_open("test");
  unsetenv("RAYSMITH_SCRIPT");
  return ok;
}

// The characters of a text row, each cell matched against the 8 x 16 glyphs of the
// printable characters (any non-zero pixel counts as ink); '?' where none matches.
inline std::string row_text(int row, int first_col = 1, int cols = 80) {
  std::string out;
  for (int col = first_col; col < first_col + cols; col++) {
    char found = '?';
    for (int ch = 32; ch < 127 && found == '?'; ch++) {
      bool same = true;
      for (int r = 0; r < 16 && same; r++)
        for (int c = 0; c < 8 && same; c++) {
          bool ink = plat_get_pixel((col - 1) * 8 + c, (row - 1) * 16 + r) != 0;
          same = ink == ((plat_glyph_8x16(ch)[r] & (0x80 >> c)) != 0);
        }
      if (same) found = static_cast<char>(ch);
    }
    out += found;
  }
  return out;
}

// Row text without the blanks at its end.
inline std::string row_trimmed(int row) {
  std::string t = row_text(row);
  return t.substr(0, t.find_last_not_of(' ') + 1);
}

// A test name made of the letters and digits of a description.
inline std::string test_name(const std::string &what) {
  std::string name;
  for (char c : what) name += isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}
