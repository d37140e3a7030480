// The region an object of a translated scene may occupy: an axis-aligned box whose sides
// may lie at infinity (a plane, an open quadric), carried through the object's transforms
// so that the scene's box can be known without tracing anything.
#pragma once
#include "lift.h"

struct Extent {
  double lo[3], hi[3];  // empty when some lo > hi
};

Extent extent_empty();
Extent extent_all();  // unbounded on every side
Extent extent_box(Vec3 a, Vec3 b);
Extent extent_sphere(Vec3 centre, double radius);
// The half space n . p <= d (its complement when inverse); bounded only for a normal along
// an axis.
Extent extent_plane(Vec3 normal, double d, bool inverse);
// The inside of A x^2 + B y^2 + C z^2 + D xy + E xz + F yz + G x + H y + I z + J <= 0:
// bounded only for the ellipsoid-like forms without cross or linear terms.
Extent extent_quadric(const double coef[10], bool inverse);

bool extent_is_empty(const Extent &e);
bool extent_is_finite(const Extent &e);
void extent_union(Extent &e, const Extent &other);
void extent_intersect(Extent &e, const Extent &other);
void extent_scale(Extent &e, Vec3 s);
void extent_translate(Extent &e, Vec3 t);
// POV-Ray's rotate: about x, then y, then z, by the angles in degrees.
void extent_rotate(Extent &e, Vec3 degrees);
// The scene's box takes in an extent that is finite and not empty.
void extent_add_to_scene(Lift &l, const Extent &e);
