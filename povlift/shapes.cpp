// Spheres, open cones, discs and polygons as POV-Ray 3.7 objects, and their extents.
#include "shapes.h"

#include <cmath>

namespace {

Vec3 sub(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double length(Vec3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// POV-Ray refuses a cone whose ends are closer than this.
const double same_point = 1e-9;

// The box of a flat disc of the given radius square to the unit vector n.
void box_add_disc(Box &b, Vec3 c, Vec3 n, double radius) {
  // A disc reaches radius * sqrt(1 - ni * ni) along an axis where its unit normal has component
  // ni. With radius 2 and normal <0, 0, 1> that is 2 in x and y and 0 in z. The fmax keeps a
  // rounding excess in ni from making the root NaN.
  auto reach = [&](double ni) { return radius * std::sqrt(std::fmax(0.0, 1 - ni * ni)); };
  box_add(b, {c.x - reach(n.x), c.y - reach(n.y), c.z - reach(n.z)});
  box_add(b, {c.x + reach(n.x), c.y + reach(n.y), c.z + reach(n.z)});
}

// One open cone with radii of the same sign (or one of them 0) and distinct ends.
void put_open_cone(Lift &l, Vec3 a, double ra, Vec3 b, double rb, const std::string &texture) {
  Vec3 axis = sub(b, a);
  double len = length(axis);
  // The division needs distinct ends; put_cone sees to that by testing against same_point before
  // each call.
  Vec3 n{axis.x / len, axis.y / len, axis.z / len};
  ra = std::fabs(ra);
  rb = std::fabs(rb);
  if (ra == rb)
    lift_put(l, "cylinder { " + lift_vector(a) + ", " + lift_vector(b) + ", " + lift_number(ra) +
                    " open " + texture + " }\n");
  else
    lift_put(l, "cone { " + lift_vector(a) + ", " + lift_number(ra) + ", " + lift_vector(b) + ", " +
                    lift_number(rb) + " open " + texture + " }\n");
  // The cone lies within the hull of its two end discs, so their boxes bound it exactly.
  box_add_disc(l.box, a, n, ra);
  box_add_disc(l.box, b, n, rb);
}

}  // namespace

void put_sphere(Lift &l, Vec3 centre, double radius, const std::string &texture) {
  radius = std::fabs(radius);
  if (radius == 0) return;
  lift_put(l,
           "sphere { " + lift_vector(centre) + ", " + lift_number(radius) + " " + texture + " }\n");
  box_add_sphere(l.box, centre, radius);
}

void put_cone(Lift &l, Vec3 base, double base_radius, Vec3 apex, double apex_radius,
              const std::string &texture) {
  Vec3 axis = sub(apex, base);
  double len = length(axis);
  // This test comes first because every later branch relies on an axis with a length.
  if (len < same_point) {
    double outer = std::fmax(std::fabs(base_radius), std::fabs(apex_radius));
    double inner = std::fmin(std::fabs(base_radius), std::fabs(apex_radius));
    put_disc(l, base, {1, 0, 0}, outer, inner, texture);
    return;
  }
  if (base_radius == 0 && apex_radius == 0) return;
  // A zero radius counts as neither sign. Without the two != 0 tests, radii -1 and 0 would look
  // like opposite signs.
  if ((base_radius < 0) != (apex_radius < 0) && base_radius != 0 && apex_radius != 0) {
    // The surface narrows to the axis and widens again past it.
    double t = base_radius / (base_radius - apex_radius);
    // The radius base_radius + t * (apex_radius - base_radius) is zero at this t. Radii 1 and -3
    // give t = 1 / 4, so on an axis from x = 0 to x = 4 the halves meet at x = 1.
    Vec3 m{base.x + t * axis.x, base.y + t * axis.y, base.z + t * axis.z};
    // A half too short for POV-Ray is dropped, and the other is still written.
    if (length(sub(m, base)) >= same_point) put_open_cone(l, base, base_radius, m, 0, texture);
    if (length(sub(apex, m)) >= same_point) put_open_cone(l, m, 0, apex, apex_radius, texture);
    return;
  }
  put_open_cone(l, base, base_radius, apex, apex_radius, texture);
}

bool put_disc(Lift &l, Vec3 centre, Vec3 normal, double outer, double inner,
              const std::string &texture) {
  double len = length(normal);
  // The negated test also turns away a NaN length.
  if (!(len > 0) || !std::isfinite(len)) return false;
  Vec3 n{normal.x / len, normal.y / len, normal.z / len};
  outer = std::fabs(outer);
  inner = std::fabs(inner);
  if (inner > outer) std::swap(inner, outer);
  if (outer == inner) return true;  // no area: nothing to see
  std::string text =
      "disc { " + lift_vector(centre) + ", " + lift_vector(n) + ", " + lift_number(outer);
  if (inner > 0) text += ", " + lift_number(inner);
  lift_put(l, text + " " + texture + " }\n");
  box_add_disc(l.box, centre, n, outer);
  return true;
}

void put_polygon(Lift &l, const std::vector<Vec3> &corners, const std::string &texture) {
  // Five corners give the triangles 0 1 2, 0 2 3 and 0 3 4; fewer than three corners give none.
  for (size_t i = 1; i + 1 < corners.size(); ++i) {
    Vec3 a = corners[0], b = corners[i], c = corners[i + 1];
    Vec3 e1 = sub(b, a), e2 = sub(c, a);
    double area2 = length(cross(e1, e2));
    double scale = length(e1) * length(e1) + length(e2) * length(e2);
    // area2 is twice the area and is measured against the squared edges, so a small but
    // well-shaped triangle stays. Coinciding corners compare 0 with 0 and are skipped, as is NaN.
    // Skipped triangles leave the box alone.
    if (!(area2 > 1e-12 * scale)) continue;
    lift_put(l, "triangle { " + lift_vector(a) + ", " + lift_vector(b) + ", " + lift_vector(c) +
                    " " + texture + " }\n");
    box_add(l.box, a);
    box_add(l.box, b);
    box_add(l.box, c);
  }
}
