/*
 * Converts in one forward pass: a seek, the count, then one text line for each point as soon as
 * both its numbers are in, so memory use does not grow with the profile. Numbers are put together
 * byte by byte, which keeps the host's byte order out of the result, and a failed read leaves at
 * once with status 5.
 */
#include "latfile.h"

#include <cstdint>

#include "dostext.h"

static const long count_offset = 48;

// Reads a 16-bit number byte by byte: the first byte plus 256 times the second, taken
// as a two's-complement value. False when fewer than two bytes remain.
static bool read_short(FILE *lat, int &value) {
  int low = getc(lat);
  int high = getc(lat);
  if (low == EOF || high == EOF) return false;
  // Bytes FF FF add up to 65535, which the cast turns into -1.
  value = static_cast<int16_t>(static_cast<uint16_t>(low + 256 * high));
  return true;
}

static bool read_profile_point(FILE *lat, int &x, int &radius) {
  bool x_read = read_short(lat, x);
  bool radius_read = read_short(lat, radius);
  return x_read && radius_read;
}

int convert_profile(FILE *lat, const char *lat_name, FILE *dat) {
  if (fseek(lat, count_offset, SEEK_SET) != 0) {
    dos_printf("Error seeking '%s'\n", lat_name);
    return 4;
  }
  int count;
  if (!read_short(lat, count)) {
    dos_printf("Error reading '%s'\n", lat_name);
    return 5;
  }
  dos_printf("%s contains %d points\n", lat_name, count);

  // The first point is read whatever the count says; a count of 0 or below still needs one.
  int x, radius;
  if (!read_profile_point(lat, x, radius)) {
    dos_printf("Error reading '%s'\n", lat_name);
    return 5;
  }
  dos_fprintf(dat, "%d %d %d\n", x, radius, 0);
  for (int i = 1; i < count; ++i) {
    if (!read_profile_point(lat, x, radius)) {
      dos_printf("Error reading '%s'\n", lat_name);
      return 5;
    }
    dos_fprintf(dat, "%d %d %d\n", x, radius, -1);
  }
  dos_fprintf(dat, "%d %d %d\n", -1, -1, -1);
  return 0;
}
