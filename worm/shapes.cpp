// The pure geometry of the shape generators and of the Box/Worm menu's changes of a
// selection: direction angles, arc sweeps and the bounds, centre, turn and scale of the
// selected spheres. No screen or dialog is involved.
#include "shapes.h"

#include <cmath>

float direction_angle(float dx, float dy) {
  float a = dx != 0 ? static_cast<float>(std::atan(double(dy) / dx) * 180 / PI) : 0;
  if (dx < 0 && dy > 0) a += 180;
  if (dx < 0 && dy < 0) a += 180;
  if (dx > 0 && dy < 0) a += 360;
  if (dx == 0 && dy > 0) a = 90;
  if (dx == 0 && dy < 0) a = 270;
  if (dx < 0 && dy == 0) a = 180;
  if (dx > 0 && dy == 0) a = 0;
  return a;
}

float arc_sweep(float a1, float a2, bool ccw) {
  float sweep;
  if (ccw)
    sweep = a2 > a1 ? a2 - a1 : 360 - (a1 - a2);
  else
    sweep = a2 > a1 ? (a2 - a1) - 360 : a2 - a1;
  if (a2 - a1 == 0) sweep = 360;
  return sweep;
}

int default_count(float sweep) {
  double q = std::fabs(std::trunc(std::nearbyint(static_cast<double>(sweep)) / 10));
  // A sweep under 5 degrees would give none; one sphere keeps the steps finite. A sweep
  // of more turns than the table has spheres is capped: such a run cannot fit anyway.
  if (q == 0) return 1;
  return q > 2 * SLOTS ? 2 * SLOTS : static_cast<int>(q);
}

void selection_bounds(Point3 &lo, Point3 &hi) {
  // An empty selection has the bounds 9999 and -9999. Otherwise the first selected sphere
  // starts them, so that a selection lying wholly beyond 9999 still gets its own box.
  lo = {9999, 9999, 9999};
  hi = {-9999, -9999, -9999};
  for (int k = 1; k <= table.selection_count; k++) {
    int s = table.selection[k];
    Point3 p = {table.x[s], table.y[s], table.z[s]};
    if (k == 1) lo = hi = p;
    lo = {std::fmin(lo.x, p.x), std::fmin(lo.y, p.y), std::fmin(lo.z, p.z)};
    hi = {std::fmax(hi.x, p.x), std::fmax(hi.y, p.y), std::fmax(hi.z, p.z)};
  }
}

Point3 selection_centre() {
  Point3 lo, hi;
  selection_bounds(lo, hi);
  auto mid = [](float l, float h) { return h - std::fabs(h - l) / 2; };
  return {mid(lo.x, hi.x), mid(lo.y, hi.y), mid(lo.z, hi.z)};
}

void turn_selection(float ax, float ay, float az) {
  Point3 c = selection_centre();
  double a = ax * TO_RADIANS, b = ay * TO_RADIANS, g = az * TO_RADIANS;
  for (int k = 1; k <= table.selection_count; k++) {
    int s = table.selection[k];
    float dx = table.x[s] - c.x, dy = table.y[s] - c.y, dz = table.z[s] - c.z;
    if (ax != 0) {
      float ny = static_cast<float>(dy * std::cos(a) - dz * std::sin(a));
      float nz = static_cast<float>(dy * std::sin(a) + dz * std::cos(a));
      dy = ny, dz = nz;
    }
    if (ay != 0) {
      float nx = static_cast<float>(dx * std::cos(b) - dz * std::sin(b));
      float nz = static_cast<float>(dx * std::sin(b) + dz * std::cos(b));
      dx = nx, dz = nz;
    }
    if (az != 0) {
      float nx = static_cast<float>(dx * std::cos(g) - dy * std::sin(g));
      float ny = static_cast<float>(dx * std::sin(g) + dy * std::cos(g));
      dx = nx, dy = ny;
    }
    // A coordinate that no rotation touches keeps its value exactly (the X rotation alone
    // keeps x): taking the centre off and on again could change its last digits.
    if (ay != 0 || az != 0) table.x[s] = dx + c.x;
    if (ax != 0 || az != 0) table.y[s] = dy + c.y;
    if (ax != 0 || ay != 0) table.z[s] = dz + c.z;
  }
}

void scale_selection(float fx, float fy, float fz, float fr) {
  Point3 c = selection_centre();
  for (int k = 1; k <= table.selection_count; k++) {
    int s = table.selection[k];
    if (fx != 1) table.x[s] = (table.x[s] - c.x) * fx + c.x;
    if (fy != 1) table.y[s] = (table.y[s] - c.y) * fy + c.y;
    if (fz != 1) table.z[s] = (table.z[s] - c.z) * fz + c.z;
    if (fr != 1) table.radius[s] = table.radius[s] * fr;
  }
}
