// Builds binary lathe profiles for the tests: a 48-byte header, the 16-bit count and
// the points, little-endian.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

inline void put_short(std::string &bytes, int value) {
  uint16_t v = static_cast<uint16_t>(value);
  bytes.push_back(static_cast<char>(v & 0xff));
  bytes.push_back(static_cast<char>(v >> 8));
}

inline std::string lat_bytes(int count, const std::vector<std::pair<int, int>> &points) {
  std::string bytes = "test profile";
  bytes.resize(48, '\xee');
  put_short(bytes, count);
  for (auto [x, radius] : points) {
    put_short(bytes, x);
    put_short(bytes, radius);
  }
  return bytes;
}
