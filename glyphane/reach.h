// The space the written POV-Ray shapes take, measured on their numbers as written, and
// the box lines that hold it.
#pragma once
#include <cstdio>

#include "glyphane.h"

// The least and greatest x, y and z of the shapes taken in; empty when lo > hi.
struct Reach {
  double lo[3], hi[3];
};
void reach_clear(Reach &r);
void reach_take(Reach &r, const double lo[3], const double hi[3]);

// v as "%1.6f" and "%1.3f" write it, read back.
double written6(double v);
double written3(double v);

// The numbers of the cone form of Taper_Cone: its z scale, its z move and the planes
// it lies between, as computed before they are written.
void taper_cone_form(const Params &p, const Derived &d, double &scale, double &move, double &z0,
                     double &z1);

// A shape that the letters place: its greatest distance from the axis through the place
// and its z span from the place, from its declaration's numbers as written.
struct ShapeSpan {
  double reach, z0, z1;
};
ShapeSpan shape_span(const char *shape, const Params &p, const Derived &d);

// The box line "\nbounded_by { box { < lo > < hi > } } }\n", each corner number as the
// formula gives it, or, where that as written would cut into the shapes taken in, their
// own least or greatest value rounded outward at six decimals.
void write_box(FILE *f, const double lo[3], const double hi[3], const Reach &r);
