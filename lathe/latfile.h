// The binary lathe profile (.lat): 48 header bytes that nothing reads, a signed 16-bit
// point count at offset 48, then records of two signed 16-bit numbers (x, radius), all
// little-endian.
#pragma once
#include <cstdio>

// Converts the profile read from lat into gyrotorn's point list written to dat: the
// first point with wall 0, the further ones with wall -1, then the terminator line.
// Reports the point count, or the seek or read that failed, on standard output, naming
// the profile lat_name. Returns the exit status: 0, 4 (seek failed) or 5 (too few
// bytes); the lines written before a read error stay written.
int convert_profile(FILE *lat, const char *lat_name, FILE *dat);
