#include "declaration.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

bool extract_text(const std::string &line, const std::string &start, const std::string &stop,
                  std::string &result, int &beeps) {
  result.clear();
  if (line.empty() || start.empty() || stop.empty()) return true;
  size_t begin = line.find(start);
  if (begin == std::string::npos) {
    ++beeps;
    return true;
  }
  begin += start.size();
  size_t end = line.find(stop, begin);
  if (end == std::string::npos) return false;
  result = line.substr(begin, end - begin);
  return true;
}

static bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool leading_number(const std::string &text, float &value) {
  value = 0;
  size_t i = 0, n = text.size();
  if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
  size_t digits = 0;
  for (; i < n && is_digit(text[i]); ++i) ++digits;
  if (i < n && text[i] == '.')
    for (++i; i < n && is_digit(text[i]); ++i) ++digits;
  if (digits == 0) return true;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    size_t j = i + 1;
    if (j < n && (text[j] == '+' || text[j] == '-')) ++j;
    if (j < n && is_digit(text[j])) {
      while (j < n && is_digit(text[j])) ++j;
      i = j;
    }
  }
  // The number alone, so that strtof sees nothing it would read beyond it (hex, inf, nan).
  std::string number = text.substr(0, i);
  errno = 0;
  float v = strtof(number.c_str(), nullptr);
  if (errno == ERANGE && std::isinf(v)) return false;
  value = v;
  return true;
}

int channel_value(float component) {
  float product = component * 63.0f;
  float channel = std::nearbyint(std::fabs(product));
  return channel > 63.0f ? 64 : static_cast<int>(channel);
}

static std::string trim_blanks(const std::string &text) {
  size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool read_declaration(const std::string &raw_line, ColorDeclaration &decl) {
  decl = ColorDeclaration();
  std::string line = raw_line + " ";
  if (line.find("color") == std::string::npos && line.find("colour") == std::string::npos)
    return false;
  if (line.find("#declare ") == std::string::npos) return false;

  std::string text;
  if (!extract_text(line, "#declare ", "=", text, decl.beeps)) {
    decl.error = ERR_ILLEGAL_CALL;
    return false;
  }
  decl.name = trim_blanks(text);

  const char *keywords[4] = {"red ", "green ", "blue ", "alpha "};
  float *components[4] = {&decl.red, &decl.green, &decl.blue, &decl.alpha};
  for (int k = 0; k < 4; ++k) {
    if (!extract_text(line, keywords[k], " ", text, decl.beeps)) {
      decl.error = ERR_ILLEGAL_CALL;
      return false;
    }
    if (!leading_number(text, *components[k])) {
      decl.error = ERR_OVERFLOW;
      return false;
    }
  }

  if (decl.red * decl.green * decl.blue > 1.0f) {
    decl.name = "Invalid RGB value: " + decl.name;
    decl.red = decl.green = decl.blue = 1.0f;
    decl.invalid = true;
  }
  decl.r6 = channel_value(decl.red);
  decl.b6 = channel_value(decl.blue);
  decl.g6 = channel_value(decl.green);
  decl.vga = 65536 * decl.b6 + 256 * decl.g6 + decl.r6;
  return !decl.name.empty();
}
