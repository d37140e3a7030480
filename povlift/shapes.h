// The primitives Vivid and Polyray share (spheres, open cones, discs, polygons), written as
// POV-Ray 3.7 objects that parse without warnings, with their exact extents added to the
// scene's box. `texture` is the texture statement every object gets, such as
// "texture { Gold }".
#pragma once
#include <string>
#include <vector>

#include "lift.h"

void put_sphere(Lift &l, Vec3 centre, double radius, const std::string &texture);
// An open cone from base to apex, the radius running straight from one to the other; a
// cylinder where the radii are equal; two cones meeting at the axis where the radii have
// opposite signs. A cone whose base and apex are one point is the flat ring between its
// two radii, square to the x axis (the only such cones the suite writes are gyrotorn's
// rings, and its objects turn about the x axis).
void put_cone(Lift &l, Vec3 base, double base_radius, Vec3 apex, double apex_radius,
              const std::string &texture);
// A flat ring about centre, square to normal, from inner to outer radius (a disc when
// inner is 0). False when the normal has no length.
bool put_disc(Lift &l, Vec3 centre, Vec3 normal, double outer, double inner,
              const std::string &texture);
// A convex polygon, as the triangles of a fan from its first corner; triangles without
// area are left out, as the tracers showed nothing of them.
void put_polygon(Lift &l, const std::vector<Vec3> &corners, const std::string &texture);
