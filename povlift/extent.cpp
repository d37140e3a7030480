// Object extents through unions, intersections and transforms.
#include "extent.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();

double get(Vec3 v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

// A rotation that maps every axis onto an axis (multiples of 90 degrees) keeps infinite
// sides infinite along a single axis; any other rotation of an unbounded extent is
// unbounded.
bool axis_aligned(const double m[3][3]) {
  // The exact test works because cos_sin gives pure 0, 1 and -1 at quarter turns; std::cos would
  // leave a tiny remainder at 90 degrees and the test would fail.
  for (int r = 0; r < 3; r++)
    for (int c = 0; c < 3; c++)
      if (m[r][c] != 0 && std::fabs(m[r][c]) != 1) return false;
  return true;
}

// Extent of the box's image under p' = M p, corner by corner.
void transform_corners(Extent &e, const double m[3][3]) {
  Extent out = extent_empty();
  for (int corner = 0; corner < 8; corner++) {
    double p[3];
    // Each bit of corner picks a side for one axis: 5 is binary 101, so hi x, lo y, hi z.
    for (int a = 0; a < 3; a++) p[a] = (corner >> a) & 1 ? e.hi[a] : e.lo[a];
    for (int r = 0; r < 3; r++) {
      double v = 0;
      for (int c = 0; c < 3; c++)
        if (m[r][c] != 0) v += m[r][c] * p[c];  // never 0 * inf
      out.lo[r] = std::min(out.lo[r], v);
      out.hi[r] = std::max(out.hi[r], v);
    }
  }
  e = out;
}

// out must be neither a nor b, since it is cleared while they are still being read.
void multiply(double out[3][3], const double a[3][3], const double b[3][3]) {
  for (int r = 0; r < 3; r++)
    for (int c = 0; c < 3; c++) {
      out[r][c] = 0;
      for (int k = 0; k < 3; k++) out[r][c] += a[r][k] * b[k][c];
    }
}

// cos and sin of an angle in degrees, exact at multiples of 90.
void cos_sin(double degrees, double &c, double &s) {
  double q = degrees / 90;
  if (q == std::floor(q) && std::fabs(q) < 1e9) {
    // The second % 4 brings negative turns into 0..3: -90 gives q = -1, n = 3, so cos 0 and sin
    // -1. The limit on q above keeps the cast within a long.
    long n = ((long)q % 4 + 4) % 4;
    static const double cs[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    c = cs[n][0];
    s = cs[n][1];
    return;
  }
  double r = degrees * M_PI / 180;
  c = std::cos(r);
  s = std::sin(r);
}

}  // namespace

// The reversed infinities let the first min and max against any point take that point's values.
Extent extent_empty() { return Extent{{inf, inf, inf}, {-inf, -inf, -inf}}; }
Extent extent_all() { return Extent{{-inf, -inf, -inf}, {inf, inf, inf}}; }

Extent extent_box(Vec3 a, Vec3 b) {
  Extent e;
  for (int i = 0; i < 3; i++) {
    e.lo[i] = std::min(get(a, i), get(b, i));
    e.hi[i] = std::max(get(a, i), get(b, i));
  }
  return e;
}

Extent extent_sphere(Vec3 c, double r) {
  r = std::fabs(r);
  return extent_box({c.x - r, c.y - r, c.z - r}, {c.x + r, c.y + r, c.z + r});
}

Extent extent_plane(Vec3 n, double d, bool inverse) {
  Extent e = extent_all();
  int axis = -1, nonzero = 0;
  for (int i = 0; i < 3; i++)
    if (get(n, i) != 0) {
      axis = i;
      nonzero++;
    }
  // A slanted or zero normal bounds no single axis, so the extent stays unbounded.
  if (nonzero != 1) return e;
  double k = get(n, axis), bound = d / k;
  // Dividing by a negative k turns the inequality round: n = (0, -2, 0), d = 4 means y >= -2, so
  // bound -2 goes into lo.
  bool below = (k > 0) != inverse;  // the inside is where the coordinate is below bound
  if (below)
    e.hi[axis] = bound;
  else
    e.lo[axis] = bound;
  return e;
}

Extent extent_quadric(const double q[10], bool inverse) {
  Extent e = extent_all();
  if (inverse) return e;
  for (int i = 3; i < 9; i++)
    if (q[i] != 0) return e;
  // A negative square term lets the inside run to infinity, and the root below needs a negative
  // constant term.
  if (q[0] < 0 || q[1] < 0 || q[2] < 0 || q[9] >= 0) return e;
  // An axis without a square term stays open: 4x^2 + z^2 - 16 gives x within 2, z within 4 and y
  // unbounded, a cylinder.
  for (int i = 0; i < 3; i++)
    if (q[i] > 0) {
      double r = std::sqrt(-q[9] / q[i]);
      e.lo[i] = -r;
      e.hi[i] = r;
    }
  return e;
}

bool extent_is_empty(const Extent &e) {
  for (int i = 0; i < 3; i++)
    if (!(e.lo[i] <= e.hi[i])) return true;
  return false;
}

bool extent_is_finite(const Extent &e) {
  for (int i = 0; i < 3; i++)
    if (!std::isfinite(e.lo[i]) || !std::isfinite(e.hi[i])) return false;
  return true;
}

void extent_union(Extent &e, const Extent &o) {
  // Empty operands are set aside first, because one with crossed sides on a single axis could
  // still stretch the result along the others.
  if (extent_is_empty(o)) return;
  if (extent_is_empty(e)) {
    e = o;
    return;
  }
  for (int i = 0; i < 3; i++) {
    e.lo[i] = std::min(e.lo[i], o.lo[i]);
    e.hi[i] = std::max(e.hi[i], o.hi[i]);
  }
}

void extent_intersect(Extent &e, const Extent &o) {
  for (int i = 0; i < 3; i++) {
    e.lo[i] = std::max(e.lo[i], o.lo[i]);
    e.hi[i] = std::min(e.hi[i], o.hi[i]);
  }
  // A miss on one axis empties the whole region, so finite sides left on the other axes are
  // cleared too.
  if (extent_is_empty(e)) e = extent_empty();
}

void extent_scale(Extent &e, Vec3 s) {
  if (extent_is_empty(e)) return;
  for (int i = 0; i < 3; i++) {
    double k = get(s, i);
    // Kept apart from the product below, where 0 times an infinite side would be NaN.
    if (k == 0) {  // squashed flat onto the plane through the origin
      e.lo[i] = e.hi[i] = 0;
      continue;
    }
    double a = e.lo[i] * k, b = e.hi[i] * k;
    // A negative factor swaps the sides: 1..3 scaled by -2 gives -2 and -6, stored as -6..-2.
    e.lo[i] = std::min(a, b);
    e.hi[i] = std::max(a, b);
  }
}

void extent_translate(Extent &e, Vec3 t) {
  if (extent_is_empty(e)) return;
  for (int i = 0; i < 3; i++) {
    e.lo[i] += get(t, i);
    e.hi[i] += get(t, i);
  }
}

void extent_rotate(Extent &e, Vec3 deg) {
  if (extent_is_empty(e)) return;
  double cx, sx, cy, sy, cz, sz;
  cos_sin(deg.x, cx, sx);
  cos_sin(deg.y, cy, sy);
  cos_sin(deg.z, cz, sz);
  const double rx[3][3] = {{1, 0, 0}, {0, cx, -sx}, {0, sx, cx}};
  const double ry[3][3] = {{cy, 0, sy}, {0, 1, 0}, {-sy, 0, cy}};
  const double rz[3][3] = {{cz, -sz, 0}, {sz, cz, 0}, {0, 0, 1}};
  double yx[3][3], m[3][3];
  // Points multiply from the right, so the rightmost matrix, rx, acts first and rz last.
  multiply(yx, ry, rx);
  multiply(m, rz, yx);
  if (!extent_is_finite(e) && !axis_aligned(m)) {
    e = extent_all();
    return;
  }
  // The result is the box around the turned box, so it can grow at each call: a cube of half side
  // 1 turned 45 degrees about z twice ends with x and y at 2, not 1.
  transform_corners(e, m);
}

void extent_add_to_scene(Lift &l, const Extent &e) {
  // A single infinite side would leave the scene's box without a usable centre or size, so such an
  // object adds nothing to it.
  if (extent_is_empty(e) || !extent_is_finite(e)) return;
  Box b;
  box_add(b, {e.lo[0], e.lo[1], e.lo[2]});
  box_add(b, {e.hi[0], e.hi[1], e.hi[2]});
  box_add_box(l.box, b);
}
