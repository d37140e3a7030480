#include "reach.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "dostext.h"

void reach_clear(Reach &r) {
  for (int j = 0; j < 3; ++j) {
    r.lo[j] = HUGE_VAL;
    r.hi[j] = -HUGE_VAL;
  }
}

void reach_take(Reach &r, const double lo[3], const double hi[3]) {
  for (int j = 0; j < 3; ++j) {
    if (lo[j] < r.lo[j]) r.lo[j] = lo[j];
    if (hi[j] > r.hi[j]) r.hi[j] = hi[j];
  }
}

static double written(double v, const char *format) {
  char text[400];
  snprintf(text, sizeof text, format, v);
  return strtod(text, nullptr);
}
double written6(double v) { return written(v, "%1.6f"); }
double written3(double v) { return written(v, "%1.3f"); }

void taper_cone_form(const Params &p, const Derived &d, double &scale, double &move, double &z0,
                     double &z1) {
  double T = p.tradius, B = p.bradius, D = p.depth;
  if (d.style == Domed) {
    scale = d.h / (B - d.r);
    move = -(scale * d.r + (d.h - D));
    z0 = D - d.h;
  } else {
    scale = D / (B - T);
    move = -(scale * T);
    z0 = 0;
  }
  z1 = D;
}

ShapeSpan shape_span(const char *shape, const Params &p, const Derived &d) {
  double T = p.tradius, B = p.bradius, D = p.depth;
  if (strcmp(shape, "Top_Disk") == 0) return {written6(T), 0, 0};
  if (strcmp(shape, "Bevel_Cone") == 0) {
    // x^2 + y^2 = z^2 between the planes z = T and z = B, moved down by T
    double b = written3(B), t = written3(T), move = written3(-T);
    return {b, t + move, b + move};
  }
  if (strcmp(shape, "Side_Cylinder") == 0) return {written6(B), written6(B - T), written6(D)};
  // Taper_Cone: the cylinder form for equal radii, else x^2 + y^2 = ((z - move) / scale)^2
  if (T == B) return {written6(B), 0, written6(D)};
  double scale, move, z0, z1;
  taper_cone_form(p, d, scale, move, z0, z1);
  scale = written6(scale), move = written6(move), z0 = written6(z0), z1 = written6(z1);
  double reach = std::fmax(std::fabs(z0 - move), std::fabs(z1 - move)) / std::fabs(scale);
  return {reach, z0, z1};
}

// Far below the last written decimal: the sums and products of written numbers that
// measure the shapes carry errors of this order, which no box need hold.
static const double slack = 1e-9;

// The corner number v as written if it holds the bound b (below it for a least corner),
// else b rounded outward at six decimals.
static void corner_text(char *text, size_t size, double v, double b, bool least) {
  snprintf(text, size, "%1.6f", v);
  if (!(std::fabs(b) < HUGE_VAL)) return;
  double at = strtod(text, nullptr);
  if (least ? at <= b + slack : at >= b - slack) return;
  long double units = (long double)(least ? b + slack : b - slack) * 1e6L;
  units = least ? floorl(units) : ceill(units);
  snprintf(text, size, "%1.6Lf", units / 1e6L);
}

void write_box(FILE *f, const double lo[3], const double hi[3], const Reach &r) {
  char t[6][400];
  for (int j = 0; j < 3; ++j) {
    bool empty = r.lo[j] > r.hi[j];
    corner_text(t[j], sizeof t[j], lo[j], empty ? -HUGE_VAL : r.lo[j], true);
    corner_text(t[3 + j], sizeof t[3 + j], hi[j], empty ? HUGE_VAL : r.hi[j], false);
  }
  dos_fprintf(f, "\nbounded_by { box { < %s %s %s > < %s %s %s > } } }\n", t[0], t[1], t[2], t[3],
              t[4], t[5]);
}
