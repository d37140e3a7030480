// gyrotorn: turns a profile of points read from standard input into an object of
// revolution about the x axis, a chain of cone bands, as POV-Ray 1.0 or Vivid 2.0 text.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "dostext.h"
#include "helpversion.h"
#include "pointlist.h"
#include "safeout.h"

static const double version = 1.2;
static const char credit[] = "- Raysmith lathe tools";

enum OutputMode { povray_mode, vivid_mode };

// The object text, gathered in a large buffer over standard output.
static DosBuffer out;

// The generator's running state.
static OutputMode mode = povray_mode;
static double prev_x = 0.01;
static double prev_radius = 0.01;
static double min_x = 10000000;
static double max_x = -10000000;
static double max_radius = 0;
static long long line_number = 0;
// The clipping boxes of the POV-Ray bands written: a band may start at the initial
// previous point, or be lengthened where both its ends have the same x, beyond the
// extents of the records.
static double bands_min_x = HUGE_VAL;
static double bands_max_x = -HUGE_VAL;
static double bands_radius = 0;

static double positive_part(double v) { return v > 0 ? v : 0; }

static void write_header() {
  if (mode == povray_mode) {
    dos_buf_printf(out, "// POVRAY 1.0 object created by gyrotorn v%2.2f %s\n", version, credit);
    dos_buf_printf(out, "// See suggested camera vectors at end of this file\n\n");
    dos_buf_printf(out, "#declare LatheWork =\n");
    dos_buf_printf(out, "   composite\n");
    dos_buf_printf(out, "      {\n");
  } else {
    dos_buf_printf(out, "// Vivid 2.0 object created by gyrotorn v%2.2f %s\n", version, credit);
    dos_buf_printf(out, "// See overall dimensions of object at end of this file\n");
    dos_buf_printf(out, "\n");
  }
}

static void write_vivid_cone(double base, double base_radius, double apex, double apex_radius) {
  dos_buf_printf(out, "   cone { base %f 0.0 0.0  base_radius %f   ", base, base_radius);
  dos_buf_printf(out, "apex %f 0.0 0.0  apex_radius %f }\n", apex, apex_radius);
}

static void write_vivid_band(double x0, double r0, double x1, double r1, double t) {
  write_vivid_cone(x0, r0, x1, r1);
  if (t > 0) {
    write_vivid_cone(x0, positive_part(r0 - t), x1, positive_part(r1 - t));
    write_vivid_cone(x0, positive_part(r0), x0, positive_part(r0 - t));
    write_vivid_cone(x1, positive_part(r1), x1, positive_part(r1 - t));
  }
}

// QCone_X with its apex moved to x = apex, scaled so that it passes through the
// reference end (ref_x, ref_radius).
static void write_pov_cone(double apex, double ref_x, double ref_radius, const char *inverse) {
  dos_buf_printf(out, "            quadric {QCone_X  ");
  dos_buf_printf(out, "scale <%f %f %f>  ", std::fabs(apex - ref_x), ref_radius, ref_radius);
  dos_buf_printf(out, "translate <%f 0 0>%s }\n", apex, inverse);
}

static void write_pov_band(double x0, double r0, double x1, double r1, double t) {
  if (x0 == x1) x0 = 1.001 * x0;
  double lo = x0 < x1 ? x0 : x1;
  double hi = x0 < x1 ? x1 : x0;
  double m = r0 > r1 ? r0 : r1;

  dos_buf_printf(out, "      object\n");
  dos_buf_printf(out, "         {\n");
  dos_buf_printf(out, "         intersection\n");
  dos_buf_printf(out, "            {\n");

  // The apex a is where the line through both profile points reaches radius 0. An end
  // on the axis at x = 0 is the apex itself. The start cannot serve as the reference
  // end when it lies at the apex: the cone would be scaled to nothing.
  double a = 0;
  if (r0 == r1) {
    if (r0 > 0) {
      dos_buf_printf(out, "            quadric {Cylinder_X  ");
      dos_buf_printf(out, "scale <1 %f %f> }\n", r0, r0);
    }
  } else {
    if (!((x0 == 0 && r0 == 0) || (x1 == 0 && r1 == 0))) a = x1 - r1 * (x1 - x0) / (r1 - r0);
    if (a == x0 || r0 == 0)
      write_pov_cone(a, x1, r1, "");
    else
      write_pov_cone(a, x0, r0, "");
  }

  double i0 = r0 - t, i1 = r1 - t;
  if (t > 0 && (i0 > 0 || i1 > 0)) {
    if (r0 == r1) {
      if (i0 > 0) {
        dos_buf_printf(out, "            quadric {Cylinder_X  ");
        dos_buf_printf(out, "scale <1 %f %f> inverse }\n", i0, i0);
      }
    } else {
      // The inner cone runs parallel to the outer one, t inside it. Where the outer
      // cone comes to its point at the start, or at an end on the axis at x = 0, the
      // inner cone shares that apex: a parallel one would put its other nappe inside
      // the band and cut the point off.
      double b;
      if (r0 == 0 || (x1 == 0 && r1 == 0))
        b = a;
      else if ((x0 == 0 && i0 == 0) || (x1 == 0 && i1 == 0))
        b = 0;
      else
        b = x0 + i0 / r0 * (a - x0);
      if (b == x0 || i0 == 0 || r0 == 0)
        write_pov_cone(b, x1, i1, " inverse");
      else
        write_pov_cone(b, x0, i0, " inverse");
    }
  }

  dos_buf_printf(out, "            box {<%f %f %f>  <%f %f %f> }\n", lo, -m, -m, hi, m, m);
  dos_buf_printf(out, "            }\n");
  if (lo < bands_min_x) bands_min_x = lo;
  if (hi > bands_max_x) bands_max_x = hi;
  if (m > bands_radius) bands_radius = m;

  double mb = 1.001 * m;
  dos_buf_printf(out, "         bounded_by\n");
  dos_buf_printf(out, "            { box {<%f %f %f>  <%f %f %f> } }\n", lo - 0.001 * std::fabs(lo),
                 -mb, -mb, hi + 0.001 * std::fabs(hi), mb, mb);
  dos_buf_printf(out, "         texture { LatheWorkTex }\n");
  dos_buf_printf(out, "         }\n");
}

static void update_extents(const LathePoint &p) {
  if (p.x < min_x) min_x = p.x;
  if (p.x > max_x) max_x = p.x;
  if (p.radius > max_radius) max_radius = p.radius;
}

static void process_point(const LathePoint &p) {
  ++line_number;
  dos_buf_printf(out, "// Line %4lld (%lf, %lf, %lf)\n", line_number, p.x, p.radius, p.wall);
  if (p.wall != 0) {
    if (mode == povray_mode)
      write_pov_band(prev_x, prev_radius, p.x, p.radius, p.wall);
    else
      write_vivid_band(prev_x, prev_radius, p.x, p.radius, p.wall);
  }
  update_extents(p);
  prev_x = p.x;
  prev_radius = p.radius;
}

static void write_footer() {
  if (mode == vivid_mode) {
    dos_buf_printf(out, "\n// Min X Y Z = %f %f %f    Max X Y Z = %f %f %f\n", min_x, -max_radius,
                   -max_radius, max_x, max_radius, max_radius);
    return;
  }
  // The object's box holds the records' extents and every band's clipping box.
  double lo = bands_min_x < min_x ? bands_min_x : min_x;
  double hi = bands_max_x > max_x ? bands_max_x : max_x;
  double r = bands_radius > max_radius ? bands_radius : max_radius;
  dos_buf_printf(out, "      bounded_by\n");
  dos_buf_printf(out, "         {\n");
  dos_buf_printf(out, "         box {<%f %f %f>  <%f %f %f> }\n", lo, -r, -r, hi, r, r);
  dos_buf_printf(out, "         }\n");
  dos_buf_printf(out, "      }\n");
  double centre = min_x + (max_x - min_x) / 2;
  double length = std::fabs(max_x - min_x);
  double distance = 2.4 * max_radius >= length ? 2.4 * max_radius : length;
  dos_buf_printf(out, "\n#declare Look_At = <%f 0 0>   // Center of object\n", centre);
  dos_buf_printf(out, "#declare Location = <%f 0 %f>    // Good camera position\n", centre,
                 -distance);
}

static bool is_help(const char *arg) {
  return strcmp(arg, "?") == 0 || strcmp(arg, "-?") == 0 || strcmp(arg, "/?") == 0;
}

static const char help_text[] =
    "Usage: gyrotorn [-v] < PROFILE.dat > OBJECT.inc\n"
    "Turns a lathe point list (x, radius, wall a line) read from standard input into a\n"
    "lathe object of cone bands about the x axis, written to standard output.\n"
    "  -v, -V     Vivid 2.0 instead of POV-Ray 1.0\n"
    "  ?, -?, /?  the program's own short usage\n"
    "  --help, -h, --version\n"
    "See man gyrotorn.\n";

int main(int argc, char **argv) {
  answer_help_or_version(argc, argv, "gyrotorn", help_text);
  dos_fprintf(stderr, "gyrotorn v%2.2f %s\n", version, credit);
  if (argc > 1) {
    if (is_help(argv[1])) {
      dos_fprintf(stderr, "    Usage: GYROTORN [-V] <infile.dat >outfile.inc\n");
      return 0;
    }
    if (strcmp(argv[1], "-v") == 0 || strcmp(argv[1], "-V") == 0) mode = vivid_mode;
  }
  if (mode == povray_mode)
    dos_fprintf(stderr, "    Generating POVRAY 1.0 object  (use -v for Vivid)\n");
  else
    dos_fprintf(stderr, "    Generating Vivid 2.0 object\n");

  dos_buf_open(out, stdout);
  write_header();
  // The list ends at a record with a negative radius after the first one, and also at
  // the end of the input or at anything that is not a record of three numbers.
  LathePoint p;
  if (read_point(stdin, p)) {
    process_point(p);
    while (read_point(stdin, p) && !(p.radius < 0)) process_point(p);
  }
  write_footer();
  dos_buf_flush(out);
  // An object cut short by a full disk or a closed pipe is no success.
  if (!safeout_close_stdout()) {
    dos_fprintf(stderr, "Error writing standard output\n");
    return 1;
  }
  return 0;
}
