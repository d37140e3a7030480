/*
 * Reads up to the first 64 KB of a file, cuts it into lines and decides from them, asking the
 * extension only for a list without numbers. A first pass tests for a plain number list and
 * returns at once when it holds; otherwise a second pass gathers flags for the marks of each scene
 * dialect over the whole sample. The flags are then asked in a fixed order, since one line may
 * raise several of them. The lines are views into the sample, so they are used only while it
 * lives.
 */
#include "detect.h"

#include <cerrno>
#include <cstring>
#include <string_view>
#include <vector>

#include "dosfile.h"
#include "lexer.h"
#include "lift.h"

namespace {

constexpr size_t sample_size = 1 << 16;

// The result is a view into the caller's text. Byte 0x1a, the DOS end-of-file mark, is dropped
// only from the end.
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\f'))
    s.remove_prefix(1);
  while (!s.empty() &&
         (s.back() == ' ' || s.back() == '\t' || s.back() == '\f' || s.back() == 0x1a))
    s.remove_suffix(1);
  return s;
}

// The word must end where s ends or before a character that is no letter, digit or underscore:
// "include" fits "include <" but not "included".
bool starts_word(std::string_view s, std::string_view w) {
  if (s.substr(0, w.size()) != w) return false;
  if (s.size() == w.size()) return true;
  char c = s[w.size()];
  return !(c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'));
}

bool has_word(std::string_view s, std::string_view w) {
  // A hit inside a longer word does not end the search: in "myobject object" the first is refused
  // for the y before it and the second counts.
  for (size_t at = s.find(w); at != std::string_view::npos; at = s.find(w, at + 1)) {
    bool before = at == 0 || !(s[at - 1] == '_' || isalnum(static_cast<unsigned char>(s[at - 1])));
    if (before && starts_word(s.substr(at), w)) return true;
  }
  return false;
}

// "NAME = {" with a Vivid block name.
bool vivid_block(std::string_view s) {
  static const char *names[] = {"studio", "sphere",  "cone",      "polygon", "patch", "ring",
                                "light",  "surface", "transform", "bump",    "clip"};
  for (const char *n : names) {
    if (!starts_word(s, n)) continue;
    std::string_view rest = trim(s.substr(strlen(n)));
    if (rest.substr(0, 1) == "=" && trim(rest.substr(1)).substr(0, 1) == "{") return true;
  }
  return false;
}

bool pov_directive(std::string_view word) {
  static const char *names[] = {
      "declare", "include", "version", "default", "local", "if",    "ifdef",  "ifndef",    "else",
      "end",     "while",   "macro",   "switch",  "case",  "break", "range",  "undef",     "debug",
      "warning", "error",   "fopen",   "fclose",  "read",  "write", "render", "statistics"};
  for (const char *n : names)
    if (starts_word(word, n)) return true;
  return false;
}

bool has_extension(const std::string &path, const char *ext) {
  size_t dot = path.rfind('.');
  // A dot with a slash after it belongs to a directory: "a.raw/list" has no extension.
  if (dot == std::string::npos || path.find_first_of("/\\", dot) != std::string::npos) return false;
  return strcasecmp(path.c_str() + dot, ext) == 0;
}

}  // namespace

const char *format_name(Format f) {
  switch (f) {
    case Format::raw_triangles: return "RAW triangles";
    case Format::raw_points: return "RAW points";
    case Format::ctds: return "CTDS";
    case Format::pov_brace: return "POV-Ray (brace blocks)";
    case Format::pov_keyword: return "POV-Ray (end_ keywords)";
    case Format::vivid: return "Vivid";
    case Format::polyray: return "Polyray";
    case Format::unknown: break;
  }
  return "unknown";
}

Format detect_format(const std::string &path) {
  FILE *f = dos_fopen(path.c_str(), "rb");
  if (!f) lift_fail(path, 0, std::string("cannot be read: ") + strerror(errno));
  std::string text(sample_size, '\0');
  text.resize(fread(text.data(), 1, sample_size, f));
  // Both flags must be read before fclose, which ends the stream's life.
  bool failed = ferror(f);
  bool whole = feof(f);
  fclose(f);
  if (failed) lift_fail(path, 0, "cannot be read");

  std::vector<std::string_view> lines;
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find_first_of("\r\n", at);
    if (end == std::string::npos) {
      // A line cut by the end of the sample is left out, unless the file ends there.
      if (whole) lines.push_back(std::string_view(text).substr(at));
      break;
    }
    lines.push_back(std::string_view(text).substr(at, end - at));
    // A CR LF pair yields an extra empty line, which both passes skip.
    at = end + 1;
  }

  // The list formats: every line a comment, blank, or starting with a number; the first
  // line of numbers tells which list (a later line that does not fit is the reader's to
  // report, with its line).
  int count = 0;
  bool list = true;
  for (std::string_view raw : lines) {
    std::string_view s = trim(raw);
    if (s.empty() || s[0] == ';') continue;
    char c = s[0];
    if (!((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == '%')) {
      list = false;
      break;
    }
    if (count == 0) {
      double v[9];
      count = lex_line_numbers(s, v, 9);
      // A first line that starts like a number but does not parse sends the file on to the dialect
      // tests.
      if (count <= 0) list = false;
    }
  }
  if (list) {
    if (count == 9) return Format::raw_triangles;
    if (count == 4) return Format::ctds;
    if (count == 3) return Format::raw_points;
    if (count == 0 && has_extension(path, ".ctd")) return Format::ctds;
    if (count == 0 && has_extension(path, ".raw")) return Format::raw_triangles;
    // A list with another column count, say 5, ends here and is not tried as a scene.
    return Format::unknown;
  }

  // The scene dialects, by the marks only each of them makes.
  // "include" without '#' is shared by the keyword dialect and Polyray, and a line opened
  // by '{' may start a brace comment or a block: they only count when nothing else tells.
  bool vivid = false, keyword = false, weak_keyword = false, polyray = false, brace = false;
  bool in_block_comment = false;
  for (std::string_view raw : lines) {
    std::string_view s = trim(raw);
    if (in_block_comment) {
      if (s.find("*/") != std::string_view::npos) in_block_comment = false;
      continue;
    }
    if (s.substr(0, 2) == "/*") {
      in_block_comment = s.find("*/", 2) == std::string_view::npos;
      continue;
    }
    if (s.empty() || s.substr(0, 2) == "//") continue;
    if (s[0] == '#') {
      size_t w = 1;
      while (w < s.size() && (s[w] == ' ' || s[w] == '\t')) ++w;
      // Only a known directive right after the # counts: "#declare" marks the brace dialect, while
      // "# declare" or a bare # marks Polyray.
      if (w == 1 && pov_directive(s.substr(1)))
        brace = true;
      else
        polyray = true;  // a comment line of Polyray's
      continue;
    }
    if (vivid_block(s) || has_word(s, "base_radius") || has_word(s, "apex_radius")) vivid = true;
    if (starts_word(s, "include") || s[0] == '{') weak_keyword = true;
    // "end_" is sought as plain text because has_word would refuse it in "end_sphere", where a
    // letter follows.
    if (starts_word(s, "declare") || has_word(s, "view_point") ||
        s.find("end_") != std::string_view::npos)
      keyword = true;
    if (starts_word(s, "define") || has_word(s, "viewpoint")) polyray = true;
    if (has_word(s, "object") && s.find('<') != std::string_view::npos &&
        s.find(',') != std::string_view::npos)
      polyray = true;
    if (has_word(s, "camera") || has_word(s, "light_source") || has_word(s, "object") ||
        has_word(s, "composite") || has_word(s, "union"))
      brace = true;
  }
  // The order settles overlaps: "object { sphere <0, 0, 0>, 1 }" raises both polyray and brace,
  // and polyray is asked first.
  if (vivid) return Format::vivid;
  if (keyword) return Format::pov_keyword;
  if (polyray) return Format::polyray;
  if (brace) return Format::pov_brace;
  if (weak_keyword) return Format::pov_keyword;
  return Format::unknown;
}
