/*
 * Finds colour declarations by plain text search rather than by parsing. read_declaration screens
 * the line, cuts out the name and four component texts with extract_text, turns each into a number
 * with leading_number and scales three of them with channel_value. Keywords are searched from the
 * start of the line each time, so components may come in any order. The first failure sets
 * decl.error and ends the reading.
 */
#include "declaration.h"

#include <cmath>
#include <cstdlib>

#include "decimal.h"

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

bool leading_number(const std::string &text, float &value) {
  double v;
  read_decimal(text.data(), text.size(), DecimalForm{false, true}, &v);
  value = std::isinf(v) ? 0 : static_cast<float>(v);
  return !std::isinf(v);
}

int channel_value(float component) {
  float product = component * 63.0f;
  float channel = std::nearbyint(std::fabs(product));
  // The cap comes before the cast because a huge float does not fit an int.
  return channel > 63.0f ? 64 : static_cast<int>(channel);
}

static std::string trim_blanks(const std::string &text) {
  size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool read_declaration(const std::string &raw_line, ColorDeclaration &decl) {
  decl = ColorDeclaration();
  // The added blank is the stop for a value that ends the line.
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

  // Only the product counts: 1.2, 0.5, 0.5 gives 0.3 and passes, leaving red with channel 64.
  if (decl.red * decl.green * decl.blue > 1.0f) {
    decl.name = "Invalid RGB value: " + decl.name;
    decl.red = decl.green = decl.blue = 1.0f;
    decl.invalid = true;
  }
  decl.r6 = channel_value(decl.red);
  decl.b6 = channel_value(decl.blue);
  decl.g6 = channel_value(decl.green);
  decl.vga = 65536 * decl.b6 + 256 * decl.g6 + decl.r6;
  // A flagged colour passes even when nameless, since the flag text is already in the name.
  return !decl.name.empty();
}
