// Which dialect a file is written in, told by its content.
#pragma once
#include <string>

enum class Format {
  unknown,
  raw_triangles,
  raw_points,
  ctds,
  pov_brace,
  pov_keyword,
  vivid,
  polyray
};

// Reads the start of the file (names looked up as the suite does). An empty list is told
// by its extension (.raw, .ctd). Fails through lift_fail when the file cannot be read.
Format detect_format(const std::string &path);
const char *format_name(Format f);
