/*
 * Assembles the scene text from values worked out beforehand. A summary and a suggested camera
 * come first as comments; POV-Ray output then gets shape declarations, and the group files are
 * merged in. The declarations end by opening a composite and the bounding box text closes it, so
 * for POV-Ray both must be written, with the groups between them.
 */
#include "output.h"

#include <cmath>

#include "dostext.h"
#include "groupfiles.h"

static void write_summary(FILE *out, const Params &p, const Derived &d) {
  const char *c = d.prefix;
  dos_fprintf(out, "\n%s Font file       : %s", c, p.fontfile.c_str());
  dos_fprintf(out, "\n%s Output file     : %s", c, p.outputfile.c_str());
  // Indexed by the Style value, so the names must stand in the order of that enum.
  static const char *const style_names[] = {"Square", "Round", "Beveled", "Domed"};
  dos_fprintf(out, "\n%s Style           : %s", c, style_names[d.style]);
  if (flat_top(d.style)) dos_fprintf(out, "\n%s Letter depth    : %1.6f", c, p.depth);
  dos_fprintf(out, "\n%s Letter height   : %1.6f", c, p.height);
  dos_fprintf(out, "\n%s Letter width    : %1.6f", c, p.width);
  dos_fprintf(out, "\n%s Radius          : %1.6f", c, p.tradius);
  if ((flat_top(d.style) && p.depth > 0) || d.style == Domed)
    dos_fprintf(out, "\n%s Bottom radius   : %1.6f", c, p.bradius);
  dos_fprintf(out, "\n%s X offset        : %1.6f", c, p.xoffset);
  dos_fprintf(out, "\n%s Y offset        : %1.6f", c, p.yoffset);
  dos_fprintf(out, "\n%s Z offset        : %1.6f", c, p.zoffset);
  dos_fprintf(out, "\n%s String          : %s\n\n", c, p.string.c_str());
}

// A camera framed on the lettering, written as comments for the user to copy.
static void write_camera(FILE *out, const Params &p, const Derived &d, const Extent &text) {
  const char *c = d.prefix;
  double T = p.tradius, Z = p.zoffset;
  double cx = text.lx + (text.gx - text.lx) / 2, cy = text.ly + (text.gy - text.ly) / 2;
  // At this distance half the text width plus T fills half of a 45 degree view: sin 67.5 / sin
  // 22.5 is about 2.414, so text from x = 0 to 10 with T = 0.5 gives about 13.28.
  double dist = sin(3 * M_PI / 8) * ((text.gx - text.lx) / 2 + T) / sin(M_PI / 8);
  switch (d.tracer) {
    case Vivid:
      dos_fprintf(out, "\n%sstudio = {", c);
      dos_fprintf(out, "\n%s   from = %1.3f %1.3f %1.3f;", c, cx, cy, dist + Z);
      dos_fprintf(out, "\n%s   at = %1.3f %1.3f %1.3f;", c, cx, cy, Z);
      dos_fprintf(out, "\n%s   up = 0 1 0;", c);
      dos_fprintf(out, "\n%s   angle = 45;", c);
      dos_fprintf(out, "\n%s}\n", c);
      break;
    case Polyray:
      dos_fprintf(out, "\n%sviewpoint {", c);
      dos_fprintf(out, "\n%s   from < %1.3f, %1.3f, %1.3f >", c, cx, cy, Z - dist);
      dos_fprintf(out, "\n%s   at < %1.3f, %1.3f, %1.3f >", c, cx, cy, Z);
      dos_fprintf(out, "\n%s   up < 0, 1, 0 >", c);
      dos_fprintf(out, "\n%s   angle 45", c);
      dos_fprintf(out, "\n%s   hither 1", c);
      dos_fprintf(out, "\n%s   resolution 320, 200", c);
      dos_fprintf(out, "\n%s   aspect 1.333", c);
      dos_fprintf(out, "\n%s   }\n", c);
      break;
    case PovRay:
      dos_fprintf(out, "\n%scamera {", c);
      dos_fprintf(out, "\n%s   location < %1.3f %1.3f %1.3f >", c, cx, cy, -(dist + Z) / 1.33333);
      dos_fprintf(out, "\n%s   up       < 0 1 0 >", c);
      dos_fprintf(out, "\n%s   right    < 1.333 0 0 >", c);
      dos_fprintf(out, "\n%s   look_at  < %1.3f %1.3f %1.3f >", c, cx, cy, Z);
      dos_fprintf(out, "\n%s}\n", c);
      break;
  }
}

// The cylinder form of Taper_Cone, for a skirt whose two radii are equal.
static void write_taper_cylinder(FILE *out, double D, double B) {
  // The scale widens a unit cylinder to radius B and leaves z alone, so the cuts stay at 0 and D.
  // For Square letters the cone form would divide by B - T, here zero.
  dos_fputs("\n#declare Taper_Cone = object { intersection {", out);
  dos_fputs("\n   quadric { < 1.0 1.0 0.0 > < 0.0 0.0 0.0 > < 0.0 0.0 0.0 > -1.0 }", out);
  dos_fprintf(out, "\n   plane { < 0.0 0.0 1.0 > %1.6f }", D);
  dos_fputs("\n   plane { < 0.0 0.0 1.0 > 0.0 inverse }", out);
  dos_fprintf(out, "\n   scale < %1.6f %1.6f 1.0 > } }\n\n", B, B);
}

// The shapes that the POV-Ray letters place.
static void write_declarations(FILE *out, const Params &p, const Derived &d) {
  double T = p.tradius, B = p.bradius, D = p.depth;
  if (round_top(d.style)) {
    // Radius 1 about the x axis and length 1, centred on the origin, so a letter can scale, turn
    // and move it to fit a pen line.
    dos_fputs("\n#declare Top_Cylinder = object { intersection {", out);
    dos_fputs("\n   quadric { < 0.0 1.0 1.0 > < 0.0 0.0 0.0 > < 0.0 0.0 0.0 > -1.0 }", out);
    dos_fputs("\n   plane { < 1.0 0.0 0.0 > 0.5 }", out);
    dos_fputs("\n   plane { < 1.0 0.0 0.0 > -0.5 inverse } } }\n\n", out);
  }
  if (flat_top(d.style) && D == 0) {
    // Both planes lie at z = 0, so the disc has no thickness.
    dos_fputs("\n#declare Top_Disk = object { intersection {", out);
    dos_fputs("\n   plane { < 0.0 0.0 1.0 > 0.0 inverse }", out);
    dos_fputs("\n   plane { < 0.0 0.0 1.0 > 0.0 }", out);
    dos_fputs("\n   quadric { < 1.0 1.0 0.0 > < 0.0 0.0 0.0 > < 0.0 0.0 0.0 > -1.0 } } ", out);
    dos_fprintf(out, "\n   scale < %1.6f %1.6f 1.0 > }\n\n", T, T);
  }
  if (d.style == Beveled) {
    // The cone's radius equals its z before the move, so T = 0.5 and B = 0.75 give radius 0.5 at z
    // = 0 and 0.75 at z = 0.25. shape_span rounds these numbers to three decimals too, so a change
    // of format here must be made there.
    dos_fputs(
        "#declare Bevel_Cone = object { intersection { quadric { <1.0 1.0 -1.0> <0.0 0.0 0.0> "
        "<0.0 0.0 0.0> 0.0 }\n",
        out);
    dos_fprintf(out, "   plane { < 0.0 0.0 1.0 > %1.3f }\n", B);
    dos_fprintf(out, "   plane { < 0.0 0.0 1.0 > %1.3f inverse } }\n", T);
    dos_fprintf(out, "   translate < 0.0 0.0 %1.3f > }\n", -T);

    dos_fputs("\n#declare Side_Cylinder = object { intersection {", out);
    dos_fputs("\n   quadric { < 1.0 1.0 0.0 > < 0.0 0.0 0.0 > < 0.0 0.0 0.0 > -1.0 }", out);
    dos_fprintf(out, "\n   plane { < 0.0 0.0 1.0 > %1.6f }", D);
    // Starts at the depth where the bevel has reached radius B.
    dos_fprintf(out, "\n   plane { < 0.0 0.0 1.0 > %1.6f inverse }", B - T);
    dos_fprintf(out, "\n   scale < %1.6f %1.6f 1.0 > } }\n", B, B);
  }
  if (d.style == Square && D > 0) {
    if (T == B) {
      write_taper_cylinder(out, D, B);
    } else {
      double s, move, z0, z1;
      // With T = 0.5, B = 0.75 and D = 1, s is 4 and move is -2: the radius (z - move) / s runs
      // from 0.5 at z = 0 to 0.75 at z = 1.
      taper_cone_form(p, d, s, move, z0, z1);
      dos_fputs("\n#declare Taper_Cone = object { intersection {", out);
      dos_fputs("\n   quadric { < 1.0 1.0 -1.0 > <0 0 0> <0 0 0> 0", out);
      dos_fprintf(out, "\n   scale < 1 1 %1.6f >", s);
      dos_fprintf(out, "\n   translate < 0 0 %1.6f > }", move);
      dos_fputs("\n   plane { < 0 0 1 > 0.0 inverse }", out);
      dos_fprintf(out, "\n   plane { < 0 0 1 > %1.6f } } }\n\n", z1);
    }
  }
  if (d.style == Domed) {
    if (T == B) {
      write_taper_cylinder(out, D, B);
    } else {
      double s, move, z0, z1;
      // Needs the tangent values in d.h and d.r, not the starting ones from derive_values: the
      // skirt has radius r at z0 = D - h and B at D.
      taper_cone_form(p, d, s, move, z0, z1);
      dos_fputs("\n#declare Taper_Cone = object { intersection {", out);
      dos_fputs("\n   quadric { < 1.0 1.0 -1.0 > <0 0 0> <0 0 0> 0", out);
      dos_fprintf(out, "\n   scale < 1 1 %1.6f >", s);
      dos_fprintf(out, "\n   translate < 0 0 %1.6f > }", move);
      dos_fprintf(out, "\n   plane { < 0 0 1 > %1.6f inverse }", z0);
      dos_fprintf(out, "\n   plane { < 0 0 1 > %1.6f } } }\n\n", z1);
    }
  }
  dos_fputs("\n\ncomposite {\n", out);
}

static bool write_groups(FILE *out, const Params &p, const Derived &d,
                         GroupFile groups[GROUP_COUNT]) {
  if (d.style == Round) return copy_group_file(groups[Tops], out);
  dos_fprintf(out, "\n%s Tops\n", d.prefix);
  bool ok = copy_group_file(groups[Tops], out);
  if (p.depth <= 0) return ok;
  static const Group later[] = {Bevels, Sides, Backs};
  static const char *const headings[] = {"Bevels", "Sides", "Backs"};
  for (int i = 0; i < 3; ++i) {
    if (!groups[later[i]].f) continue;
    dos_fprintf(out, "\n%s %s\n", d.prefix, headings[i]);
    // The copy stands before ok so that a failed group does not keep the later ones from being
    // merged.
    ok = copy_group_file(groups[later[i]], out) && ok;
  }
  return ok;
}

// The box around the whole text, which also closes the composite of the letters.
static void write_text_box(FILE *out, const Params &p, const Derived &d, const Extent &text,
                           const Reach &shapes) {
  double T = p.tradius, D = p.depth, Z = p.zoffset, R = d.rmax;
  // Letters without a flat top reach T further towards lower z. With Z = 0, D = 1 and T = 0.5 a
  // Domed box spans -0.5 to 1, a flat-topped one 0 to 1.
  double z1 = flat_top(d.style) ? Z : Z - T;
  double z2 = d.style == Round ? Z + D + T : Z + D;
  const double lo[3] = {text.lx - R, text.ly - R, z1}, hi[3] = {text.gx + R, text.gy + R, z2};
  write_box(out, lo, hi, shapes);
}

// text and shapes must already be complete, as build_string leaves them. A group that cannot be
// read back makes the result false, but the box is still written, so the composite is closed
// either way.
bool write_scene(FILE *out, const Params &p, const Derived &d, const Extent &text,
                 const Reach &shapes, GroupFile groups[GROUP_COUNT]) {
  write_summary(out, p, d);
  write_camera(out, p, d, text);
  if (d.tracer == PovRay) write_declarations(out, p, d);
  bool ok = write_groups(out, p, d, groups);
  if (d.tracer == PovRay) write_text_box(out, p, d, text, shapes);
  return ok;
}
