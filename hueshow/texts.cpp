/*
 * Builds the screen, file and error texts from their arguments alone, keeping no state between
 * calls. Names go through text_field and numbers through component_field or picture_form, so
 * columns line up as long as each number fits its field.
 */
#include "texts.h"

#include "picture.h"

std::string text_field(const std::string &text, int width) {
  std::string field = text.substr(0, static_cast<size_t>(width));
  field.resize(static_cast<size_t>(width), ' ');
  return field;
}

std::string component_field(float value) {
  if (value == 0) value = 0;  // a negative zero shows as 0.000
  // A value too wide for the field keeps its "%", as in "%-1.000"; only "%-0.250" and its like are
  // shortened below, to "-.250".
  std::string field = picture_form(value, 1, 3);
  // A negative value below 1 in magnitude keeps the five places: "-.250".
  if (field.compare(0, 4, "%-0.") == 0) field = "-" + field.substr(3);
  return field;
}

std::string screen_bar_text(const ColorDeclaration &decl) {
  std::string bar;
  for (int i = 0; i < 11; ++i) bar += CP437_FULL_BLOCK;
  return text_field(decl.name, 25) + " " + bar + "  ";
}

// Four components of five characters, four separators of three and seven places for vga make 39
// characters.
std::string screen_values_text(const ColorDeclaration &decl) {
  const std::string separator = " " CP437_VERTICAL_LINE " ";
  return component_field(decl.red) + separator + component_field(decl.green) + separator +
         component_field(decl.blue) + separator + component_field(decl.alpha) + separator +
         picture_form(decl.vga, 7, 0);
}

std::string colors_new_line(const ColorDeclaration &decl) {
  return "#declare " + text_field(decl.name, 16) + " = color red " + component_field(decl.red) +
         " green " + component_field(decl.green) + " blue " + component_field(decl.blue) +
         " alpha " + component_field(decl.alpha) + " \\\\" + picture_form(decl.vga, 7, 0);
}

std::string error_text(int number, const std::string &input_name) {
  if (number == ERR_NOT_FOUND) return input_name + " not found in current directory, egghead!";
  // Three places are reserved for the number, so 5 gets two extra blanks before it.
  return "Error " + picture_form(number, 3, 0) + " occured! Bummer.";
}
