// The lathe point list: records of three numbers (x, radius, wall) separated by any
// white space, as gyrotorn reads them from its standard input.
#pragma once
#include <cstdio>

struct LathePoint {
  double x;
  double radius;
  double wall;
};

// Reads one number: white space, then an optional sign, digits with an optional
// fraction, and an optional exponent. False at the end of the stream, on anything
// that is not such a number, and on a number too large for a double. Memory stays
// bounded however long the number is written.
bool read_number(FILE *in, double &value);

// Reads the next record; false when its three numbers cannot all be read.
bool read_point(FILE *in, LathePoint &point);
