#include "letters.h"

#include <cmath>
#include <cstdlib>

#include "dostext.h"

void tangent_values(const Params &p, Derived &d) {
  double T = p.tradius, B = p.bradius, D = p.depth;
  double s = sqrt(B * B + D * D);  // centre of the top tube to the edge of the base
  double t = sqrt(s * s - T * T);  // the tangent from the base edge to the tube
  double alpha = asin(D / s), beta = asin(T / s);
  d.h = sin(alpha + beta) * t;
  d.r = B - sin(M_PI / 2 - (alpha + beta)) * t;
}

namespace {

struct Point {
  double x, y;
};

// Everything one letter walk needs; set up once by build_string.
struct Walk {
  const Derived *d;
  GroupFile *groups;
  double T, B, D, Z, h, r;
  double s;  // +1 when the body extends toward +z (POV-Ray), -1 otherwise
  const char *tex;
  // What the POV-Ray shapes written take: of the current letter, in each group, and of
  // the whole text; and the spans of the shapes the letters place.
  Reach letter[GROUP_COUNT];
  Reach *text;
  ShapeSpan taper, bevel, side, disk;
};

Walk w;

FILE *group(Group g) { return w.groups[g].f; }

// A POV-Ray shape of group g takes the box lo .. hi.
void take(Group g, const double lo[3], const double hi[3]) {
  reach_take(w.letter[g], lo, hi);
  reach_take(*w.text, lo, hi);
}

// A shape reaching r from the written point c, z0 to z1 from the written z.
void take_around(Group g, Point c, double z, double r, double z0, double z1) {
  double x = written6(c.x), y = written6(c.y), at = written6(z);
  const double lo[3] = {x - r, y - r, at + z0}, hi[3] = {x + r, y + r, at + z1};
  take(g, lo, hi);
}

void sphere(Group g, Point c, double z, double radius) {
  FILE *f = group(g);
  if (!f) return;
  if (w.d->tracer == Vivid)
    dos_fprintf(f, "sphere = { center = %1.6f %1.6f %1.6f; radius = %1.6f; }\n", c.x, c.y, z,
                radius);
  else if (w.d->tracer == Polyray)
    dos_fprintf(f, "object { sphere < %1.6f, %1.6f, %1.6f >, %1.6f %s }\n", c.x, c.y, z, radius,
                w.tex);
  else {
    dos_fprintf(f, "object { sphere { < %1.6f %1.6f %1.6f > %1.6f } texture { %s } }\n", c.x, c.y,
                z, radius, w.tex);
    double r = written6(radius);
    take_around(g, c, z, r, -r, r);
  }
}

// The three Polyray cone forms differ only in their spacing.
enum ConeForm { ConeA, ConeB, ConeC };

void cone(Group g, ConeForm form, Point a, double za, double ra, Point b, double zb, double rb) {
  FILE *f = group(g);
  if (!f) return;
  if (w.d->tracer == Vivid) {
    dos_fprintf(f,
                "cone = { base = %1.6f %1.6f %1.6f; base_radius = %1.6f; apex = %1.6f %1.6f %1.6f; "
                "apex_radius = %1.6f; }\n",
                a.x, a.y, za, ra, b.x, b.y, zb, rb);
    return;
  }
  static const char *const forms[] = {
      "object { cone < %1.6f, %1.6f, %1.6f >, %1.6f, < %1.6f, %1.6f, %1.6f>, %1.6f %s }\n",
      "object { cone < %1.6f, %1.6f, %1.6f >, %1.6f, < %1.6f, %1.6f, %1.6f> , %1.6f %s }\n",
      "object { cone < %1.6f, %1.6f, %1.6f >, %1.6f, < %1.6f, %1.6f, %1.6f >, %1.6f %s }\n"};
  dos_fprintf(f, forms[form], a.x, a.y, za, ra, b.x, b.y, zb, rb, w.tex);
}

// A Vivid ring or a Polyray disc, facing up (+z) or down (-z).
void ring(Group g, bool up, Point c, double z, double radius) {
  FILE *f = group(g);
  if (!f) return;
  if (w.d->tracer == Vivid)
    dos_fprintf(f, "ring = { center = %1.6f %1.6f %1.6f; normal = 0 0 %s; radius = %1.6f; }\n", c.x,
                c.y, z, up ? "1" : "-1", radius);
  else
    dos_fprintf(f, "object { disc < %1.6f, %1.6f, %1.6f >, < 0, 0, %s >, %1.6f %s }\n", c.x, c.y, z,
                up ? "1" : "-1", radius, w.tex);
}

// One of the shapes declared at the head of a POV-Ray scene, placed at c; span is the
// space it takes about its place.
void place(Group g, const char *shape, const ShapeSpan &span, Point c, double z) {
  FILE *f = group(g);
  if (!f) return;
  // The top disc, the one shape placed among the tops, has no line break of its own.
  dos_fprintf(f, "object { %s translate < %1.6f %1.6f %1.6f > texture { %s } }%s", shape, c.x, c.y,
              z, w.tex, g == Tops ? "" : "\n");
  take_around(g, c, z, span.reach, span.z0, span.z1);
}

struct Corner {
  double x, y, z;
};

void polygon(Group g, const Corner c[4]) {
  FILE *f = group(g);
  if (!f) return;
  if (w.d->tracer == Vivid) {
    dos_fprintf(f,
                "polygon = { points = 4; vertex = %1.6f %1.6f %1.6f; vertex = %1.6f %1.6f %1.6f; "
                "vertex = %1.6f %1.6f %1.6f; vertex = %1.6f %1.6f %1.6f; }\n",
                c[0].x, c[0].y, c[0].z, c[1].x, c[1].y, c[1].z, c[2].x, c[2].y, c[2].z, c[3].x,
                c[3].y, c[3].z);
  } else if (w.d->tracer == Polyray) {
    dos_fprintf(f,
                "object { polygon 4, < %1.6f, %1.6f, %1.6f >, < %1.6f, %1.6f, %1.6f >, < %1.6f, "
                "%1.6f, %1.6f >, < %1.6f, %1.6f, %1.6f> %s }\n",
                c[0].x, c[0].y, c[0].z, c[1].x, c[1].y, c[1].z, c[2].x, c[2].y, c[2].z, c[3].x,
                c[3].y, c[3].z, w.tex);
  } else {
    // POV-Ray gets two triangles, in single precision.
    float v[4][3];
    for (int i = 0; i < 4; ++i) {
      v[i][0] = (float)c[i].x;
      v[i][1] = (float)c[i].y;
      v[i][2] = (float)c[i].z;
    }
    static const int halves[2][3] = {{0, 1, 2}, {2, 3, 0}};
    for (const float *corner : v) {
      const double at[3] = {written6(corner[0]), written6(corner[1]), written6(corner[2])};
      take(g, at, at);
    }
    for (const int *t : halves)
      dos_fprintf(f,
                  "object { triangle { < %1.6f %1.6f %1.6f > < %1.6f %1.6f %1.6f > < %1.6f %1.6f "
                  "%1.6f > } texture { %s } }\n",
                  v[t[0]][0], v[t[0]][1], v[t[0]][2], v[t[1]][0], v[t[1]][1], v[t[1]][2],
                  v[t[2]][0], v[t[2]][1], v[t[2]][2], w.tex);
  }
}

const double epsilon = 0.000001;

Point left(Point v) { return {-v.y, v.x}; }

void top(Group g, Point Q, Point P, Point a, double z) {
  Point la = left(a);
  Corner c[4] = {{Q.x - la.x, Q.y - la.y, z},
                 {Q.x + la.x, Q.y + la.y, z},
                 {P.x + la.x, P.y + la.y, z},
                 {P.x - la.x, P.y - la.y, z}};
  polygon(g, c);
}

void back(Group g, Point Q, Point P, Point b, double z) {
  Point lb = left(b);
  Corner c[4] = {{Q.x + lb.x, Q.y + lb.y, z},
                 {Q.x - lb.x, Q.y - lb.y, z},
                 {P.x - lb.x, P.y - lb.y, z},
                 {P.x + lb.x, P.y + lb.y, z}};
  polygon(g, c);
}

// The two side walls of a segment, from offset u at z1 to offset v at z2.
void walls(Group g, Point Q, Point P, Point u, double z1, Point v, double z2) {
  Point lu = left(u), lv = left(v);
  Corner l[4] = {{Q.x + lu.x + epsilon, Q.y + lu.y, z1},
                 {Q.x + lv.x + epsilon, Q.y + lv.y, z2},
                 {P.x + lv.x, P.y + lv.y, z2},
                 {P.x + lu.x, P.y + lu.y, z1}};
  polygon(g, l);
  Corner r[4] = {{Q.x - lu.x, Q.y - lu.y, z1},
                 {P.x - lu.x, P.y - lu.y + epsilon, z1},
                 {P.x - lv.x + epsilon, P.y - lv.y, z2},
                 {Q.x - lv.x, Q.y - lv.y, z2}};
  polygon(g, r);
}

// The primitives at a joint of a polyline: its first point (start) or any further one.
void joint(Point c, bool start) {
  Style style = w.d->style;
  Tracer tracer = w.d->tracer;
  double T = w.T, B = w.B, D = w.D, Z = w.Z;
  bool pov = tracer == PovRay;
  if (round_top(style)) sphere(Tops, c, Z, T);
  if (style == Domed) {
    if (pov)
      place(Sides, "Taper_Cone", w.taper, c, Z);
    else
      cone(Sides, ConeA, c, Z - D + w.h, w.r, c, Z - D, B);
    if (!pov) ring(Backs, tracer == Polyray, c, Z - D, B);
  }
  if (flat_top(style)) {
    if (!pov)
      ring(Tops, true, c, Z, T);
    else if (D == 0)
      place(Tops, "Top_Disk", w.disk, c, Z);
  }
  ConeForm form = start ? ConeB : ConeC;
  if (style == Square && D > 0) {
    if (pov)
      place(Sides, "Taper_Cone", w.taper, c, Z);
    else
      cone(Sides, form, c, Z, T, c, Z - D, B);
  }
  // Polyray puts a start joint's bevel cone among the sides and gives Beveled letters no
  // back disc there; the other tracers write every joint alike.
  if (style == Beveled) {
    if (pov)
      place(Bevels, "Bevel_Cone", w.bevel, c, Z);
    else if (tracer == Vivid || !start)
      cone(Bevels, form, c, Z, T, c, Z - B + T, B);
    if (pov) {
      place(Sides, "Side_Cylinder", w.side, c, Z);
    } else {
      if (tracer == Polyray && start) cone(Sides, form, c, Z, T, c, Z - B + T, B);
      cone(Sides, form, c, Z - B + T, B, c, Z - D, B);
    }
  }
  if (flat_top(style) && D > 0 && !pov && (tracer == Vivid || !start || style == Square))
    ring(Backs, false, c, Z - D, B);
}

// The primitives along one pen line from Q to P.
void segment(Point Q, Point P) {
  Style style = w.d->style;
  double T = w.T, B = w.B, D = w.D, Z = w.Z, s = w.s;
  double dx = P.x - Q.x, dy = P.y - Q.y;
  double length = sqrt(dx * dx + dy * dy);
  double rho = style == Domed ? w.r : T;
  Point a{0, 0}, b{0, 0};
  if (length != 0) {
    a = {dx * (rho / length), dy * (rho / length)};
    b = {a.x * (B / rho), a.y * (B / rho)};
  }
  if (round_top(style)) {
    FILE *f = group(Tops);
    if (w.d->tracer != PovRay) {
      cone(Tops, ConeA, Q, Z, T, P, Z, T);
    } else {
      double L = sqrt((Q.x - P.x) * (Q.x - P.x) + (Q.y - P.y) * (Q.y - P.y));
      double angle;
      if (dx == 0) {
        angle = 90;
      } else if (dy == 0) {
        angle = 0;
      } else {
        double deg = atan(fabs(dy) / fabs(dx)) * 180 / M_PI;
        if (dx < 0)
          angle = dy > 0 ? 180 - deg : 180 + deg;
        else
          angle = dy < 0 ? 360 - deg : deg;
      }
      dos_fprintf(
          f,
          "object { Top_Cylinder scale < %1.6f %1.6f %1.6f > rotate < 0 0 %1.3f > translate "
          "< %1.6f %1.6f %1.6f > texture { %s } }\n",
          L, T, T, angle, (Q.x + P.x) / 2, (Q.y + P.y) / 2, Z, w.tex);
      // A cylinder of radius T and length L about x, turned about z by the angle.
      double turn = written3(angle) * M_PI / 180, c = std::fabs(cos(turn)),
             s = std::fabs(sin(turn));
      double l = written6(L) / 2, t = written6(T);
      double mx = written6((Q.x + P.x) / 2), my = written6((Q.y + P.y) / 2), mz = written6(Z);
      const double lo[3] = {mx - c * l - s * t, my - s * l - c * t, mz - t};
      const double hi[3] = {mx + c * l + s * t, my + s * l + c * t, mz + t};
      take(Tops, lo, hi);
    }
  }
  if (style == Domed) {
    walls(Sides, Q, P, a, Z + s * D - s * w.h, b, Z + s * D);
    back(Backs, Q, P, b, Z + s * D);
  }
  if (flat_top(style)) top(Tops, Q, P, a, Z);
  if (style == Square && D > 0) walls(Sides, Q, P, a, Z, b, Z + s * D);
  if (style == Beveled) {
    walls(Bevels, Q, P, a, Z, b, Z + s * B - s * T);
    walls(Sides, Q, P, b, Z + s * B - s * T, b, Z + s * D);
  }
  if (flat_top(style) && D > 0) back(Backs, Q, P, b, Z + s * D);
}

void take_in(Extent &letter, Extent &text, Point c) {
  if (c.x < text.lx) text.lx = c.x;
  if (c.x > text.gx) text.gx = c.x;
  if (c.y < text.ly) text.ly = c.y;
  if (c.y > text.gy) text.gy = c.y;
  if (c.x < letter.lx) letter.lx = c.x;
  if (c.y < letter.ly) letter.ly = c.y;
  if (c.y > letter.gy) letter.gy = c.y;
}

void box_line(Group g, double x1, double y1, double z1, double x2, double y2, double z2) {
  FILE *f = group(g);
  if (!f) return;
  const double lo[3] = {x1, y1, z1}, hi[3] = {x2, y2, z2};
  write_box(f, lo, hi, w.letter[g]);
}

}  // namespace

void build_string(const Params &p, Derived &d, const Font &font, GroupFile groups[GROUP_COUNT],
                  Extent &text, Reach &shapes) {
  w = {&d,
       groups,
       p.tradius,
       p.bradius,
       p.depth,
       p.zoffset,
       d.h,
       d.r,
       d.tracer == PovRay ? 1.0 : -1.0,
       p.texture.c_str(),
       {},
       &shapes,
       shape_span("Taper_Cone", p, d),
       shape_span("Bevel_Cone", p, d),
       shape_span("Side_Cylinder", p, d),
       shape_span("Top_Disk", p, d)};
  reach_clear(shapes);
  double T = p.tradius, W = p.width, H = p.height, c = font.cap_height;
  double k = 1 - 2 * T / c;
  bool pov = d.tracer == PovRay;
  static const Group header_order[] = {Tops, Sides, Backs, Bevels};
  static const Group box_order[] = {Tops, Sides, Backs, Bevels};

  Point Q{0, 0};  // the pen, a letter point without the offsets
  bool start_pending = true;
  text = {T + p.xoffset, T + p.xoffset, T + p.yoffset, T + p.yoffset};

  for (unsigned char ch : p.string) {
    if (ch == 174) {
      d.penx -= W / 25;
      continue;
    }
    if (ch == 175) {
      d.penx += W / 25;
      continue;
    }
    Extent letter{d.penx, 0, p.yoffset, p.yoffset};
    for (Reach &r : w.letter) reach_clear(r);
    for (Group g : header_order) {
      FILE *f = groups[g].f;
      if (!f) continue;
      dos_fprintf(f, "\n%s     >>> %c <<<  \n", d.prefix, ch);
      if (pov && ch != ' ') dos_fputs("\ncomposite {\n", f);
    }
    const Glyph &glyph = font.glyphs[ch];
    for (const Stroke &stroke : glyph.strokes) {
      Point P{T + stroke.x / c * W * k, T + stroke.y / c * H * k};
      if (stroke.opcode == 3) {
        Point Qs{Q.x + d.penx, Q.y + p.yoffset}, Ps{P.x + d.penx, P.y + p.yoffset};
        if (start_pending) {
          joint(Qs, true);
          start_pending = false;
        }
        segment(Qs, Ps);
        joint(Ps, false);
        take_in(letter, text, Qs);
        take_in(letter, text, Ps);
      } else {
        start_pending = true;
      }
      Q = P;
    }
    if (pov && ch != ' ') {
      double Z = p.zoffset, D = p.depth, B = p.bradius, R = d.rmax;
      for (Group g : box_order) {
        switch (g) {
          case Tops:
            box_line(g, letter.lx, letter.ly - T, Z - T, text.gx + T, letter.gy + T, Z + T);
            break;
          case Sides:
            box_line(g, letter.lx - R + T, letter.ly - R + T, Z + D - d.h, text.gx + R,
                     letter.gy + R, Z + D);
            break;
          case Backs:
            box_line(g, letter.lx - R + T, letter.ly - R + T, Z + D, text.gx + R, letter.gy + R,
                     Z + D);
            break;
          default:
            box_line(g, letter.lx - B + T, letter.ly - B + T, Z, text.gx + B, letter.gy + B,
                     Z + B - T);
        }
      }
    }
    d.penx += glyph.width / c * W * k + 2 * T;
  }
}
