/*
 * Writes the current figure as script files for ray tracers and lets the user pick the form from a
 * menu. output runs one writer per visit, which asks for a name, opens the file, writes the blocks
 * of its form in order and closes it. The PoV, beaded Vivid and depth-ordered RAW forms follow
 * figure.draw_order, while smooth Vivid, CTDS and the other RAW form walk a phase tree built for
 * that one run. Extents start at one sphere and widen as spheres are written, so a footer that
 * prints them must come after the spheres.
 */
#include "output.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "alloc.h"
#include "dostext.h"
#include "error_fn.h"
#include "field.h"
#include "platform.h"
#include "safeout.h"

static const char *const VERSION = "1.5";
static const char *const CREDIT = "the Raysmith project";
static const char *const CANCEL_HELP = "Press <ESC> to cancel";
// pv_write shows one prompt per colour from row 4 downward, so 18 colours reach row 21; a higher
// limit needs more rows as well as more buffers.
constexpr int MAX_COLORS = 18;
constexpr int COLOR_SIZE = 46;  // 45 characters and the terminating zero

// The double modulo keeps both table indexes in range even for negative fields: a weekday of -1
// becomes (-1 + 7) % 7 = 6, Sat. The full text takes 25 characters and the terminating zero, and
// the writers depend on its closing line break.
void date_text(const std::tm &when, char *buf, size_t size) {
  static const char *const day[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char *const month[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  snprintf(buf, size, "%s %s %02d %02d:%02d:%02d %d\n", day[((when.tm_wday % 7) + 7) % 7],
           month[((when.tm_mon % 12) + 12) % 12], when.tm_mday, when.tm_hour, when.tm_min,
           when.tm_sec, when.tm_year + 1900);
}

// Seeding from a real sphere keeps the origin out of the result: a figure with x from 20 to 50
// gets the minimum 20, where a start at zero would report 0. Position 0 must therefore hold a
// generated sphere.
Extents start_extents() {
  const sphere_rec &s = figure.spheres[0];
  return Extents{s.x, s.y, s.z, s.x, s.y, s.z};
}

// A null pointer means that the caller prints no extents. Only centres are compared here; the
// radius is added later, in write_parm_block.
static void widen_extents(Extents *e, const sphere_rec &s) {
  if (!e) return;
  if (e->minx > s.x) e->minx = s.x;
  if (e->miny > s.y) e->miny = s.y;
  if (e->minz > s.z) e->minz = s.z;
  if (e->maxx < s.x) e->maxx = s.x;
  if (e->maxy < s.y) e->maxy = s.y;
  if (e->maxz < s.z) e->maxz = s.z;
}

// The parameters and extents of a figure, every line after the given prefix, between an
// opening and a closing line.
static void write_parm_block(FILE *f, char **data, Extents e, const char *prefix, const char *open,
                             const char *close) {
  // The extents cover sphere centres, so the radius is taken off each minimum and added to each
  // maximum: centres from -100 to 100 with radius 8 give -108 and 108. The other parameters are
  // printed as the texts the user sees, not as parsed numbers.
  double r = text_real(data[SLOT_RAD]);
  dos_fputs(open, f);
  dos_fprintf(f, "%s  Parameters used for this generation:\n", prefix);
  dos_fprintf(f, "%s    R1 = %s   A = %s   B = %s\n", prefix, data[SLOT_R], data[SLOT_A],
              data[SLOT_B]);
  dos_fprintf(f, "%s    X-Exponent = %s\n", prefix, data[SLOT_XEXP]);
  dos_fprintf(f, "%s    Y-Exponent = %s\n", prefix, data[SLOT_YEXP]);
  dos_fprintf(f, "%s    Z-Exponent = %s\n", prefix, data[SLOT_ZEXP]);
  dos_fprintf(f, "%s    Sphere Radius = %s\n", prefix, data[SLOT_RAD]);
  dos_fprintf(f, "%s    Number of Spheres generated:  %s\n", prefix, data[SLOT_COUNT]);
  dos_fprintf(f, "%s    Axis = %s\n", prefix, data[SLOT_VIEW]);
  dos_fprintf(f, "%s    Algorithm = #%s\n", prefix, data[SLOT_METHOD]);
  dos_fprintf(f, "%s\n", prefix);
  dos_fprintf(f, "%s    Minimum X = %f      Maximum X = %f\n", prefix, e.minx, e.maxx);
  dos_fprintf(f, "%s    Minimum Y = %f      Maximum Y = %f\n", prefix, e.miny, e.maxy);
  dos_fprintf(f, "%s    Minimum Z = %f      Maximum Z = %f\n", prefix, e.minz, e.maxz);
  dos_fprintf(f, "%s\n", prefix);
  dos_fprintf(f, "%s    Min/Max XYZs with RADIUS figured in:\n", prefix);
  dos_fprintf(f, "%s    Leftmost Point = %f     Rightmost Point = %f\n", prefix, e.minx - r,
              e.maxx + r);
  dos_fprintf(f, "%s      Lowest Point = %f       Highest Point = %f\n", prefix, e.miny - r,
              e.maxy + r);
  dos_fprintf(f, "%s     Nearest Point = %f      Farthest Point = %f\n", prefix, e.minz - r,
              e.maxz + r);
  dos_fputs(close, f);
}

// The lines that name the figure's file, its date and its maker, inside the opening comment.
static void write_credit_lines(FILE *f, const char *tracer, const char *name, const char *date) {
  dos_fprintf(f, "  Wavelace figure %s datafile %s\n", tracer, name);
  // The date text brings its own line break, so the words after it start the next line, indented
  // by the two blanks in the format.
  dos_fprintf(f, "  Generated on %s  with WAVELACE V %s\n", date, VERSION);
  dos_fprintf(f, "  by %s\n", CREDIT);
}

// Declares the names that write_pv_spheres uses: Atexture, Sph_Radius and Color0 to Color(k-1). It
// ends inside an open composite, which the spheres fill and write_pv_footer closes, so the three
// must run in that order with the same k.
void write_pv_header(FILE *f, const char *name, const char *date, int16_t radius, char **colour,
                     int k) {
  dos_fputs("{\n", f);
  write_credit_lines(f, "PoV", name, date);
  dos_fputs(
      "}\n"
      "\n"
      "include \"shapes.dat\"\n"
      "include \"colors.dat\"\n"
      "include \"textures.dat\"\n"
      "\n"
      "declare Atexture = texture\n"
      "  ambient 0.1 { same as textures.dat SHINY texture}\n"
      "  diffuse 0.9\n"
      "  phong 1.0\n"
      "  phongsize 30.0\n"
      "end_texture\n"
      "\n",
      f);
  dos_fprintf(f, "declare Sph_Radius = %i\n", radius);
  dos_fputs(
      "\n"
      "view_point\n"
      "  location  <0.0  0.0 -350.0> {modify as needed}\n"
      "  direction <0.0  0.0    1.0>\n"
      "  up        <0.0  1.0    0.0>\n"
      "  right <1.33333  0.0    0.0>\n"
      "  look_at   <0.0  0.0    0.0>\n"
      "end_view_point\n"
      "\n"
      "{ basic light source }\n"
      "object\n"
      "  sphere <0.0  0.0  0.0>  2.0 end_sphere\n"
      "  translate <100.0  100.0  -500.0>\n"
      "  colour red 1.0 green 1.0 blue 1.0\n"
      "  light_source\n"
      "  texture\n"
      "    ambient 1.0\n"
      "    diffuse 0.0\n"
      "    color red 1.0 green 1.0 blue 1.0\n"
      "  end_texture\n"
      "end_object\n"
      "\n"
      "{ Put all colors into declarations for ease of changing }\n"
      "\n",
      f);
  for (int c = 0; c < k; ++c) dos_fprintf(f, "declare Color%i = color %s\n", c, colour[c]);
  dos_fputs(
      "\n"
      "{ Here it is... }"
      "\n"
      "composite\n"
      "\n",
      f);
}

// k must be at least 1, since it divides below; pv_write makes sure of that.
void write_pv_spheres(FILE *f, int k, Extents *ext) {
  for (int j = 0; j < figure.num_spheres; ++j) {
    const sphere_rec &s = figure.spheres[figure.draw_order[j]];
    // Colours repeat along the drawing order, not the storage order: with k = 3 the spheres
    // written take Color0, Color1, Color2, Color0 and so on. Sorting the figure differently thus
    // recolours it.
    int c = j % k;
    dos_fputs("  object\n", f);
    dos_fprintf(f, "    sphere <%f %f %f> Sph_Radius end_sphere\n", s.x, s.y, s.z);
    dos_fprintf(f, "    color Color%i\n", c);
    dos_fputs(
        "    texture\n"
        "      Atexture\n",
        f);
    dos_fprintf(f, "      color Color%i\n", c);
    dos_fputs(
        "    end_texture\n"
        "  end_object\n",
        f);
    widen_extents(ext, s);
  }
}

void write_pv_footer(FILE *f, char **data, const char *name, Extents ext) {
  // The composite has to end before the parameter block, which is a comment in braces of its own.
  dos_fputs(
      "\n"
      "end_composite\n",
      f);
  write_parm_block(f, data, ext, "", "{\n", "}\n");
  dos_fprintf(f, "{ *** End of %s *** }\n", name);
}

void write_v_header(FILE *f, const char *name, const char *date) {
  dos_fputs("/*\n", f);
  write_credit_lines(f, "Vivid", name, date);
  dos_fputs(
      "*/\n"
      "\n"
      "studio = {\n"
      "    from = 0.0 0.0 -500.0;\n"
      "    at   = 0.0 0.0    0.0;\n"
      "    up   = 0.0 1.0    0.0;\n"
      "    angle = 35;\n"
      "    resolution = 320 200;\n"
      "    aspect = 1.3333;\n"
      "    bkg = black;\n"
      "    ambient = .1 .1 .1;\n"
      "}\n"
      "\n"
      "light = {\n"
      "    type = point;\n"
      "    falloff = 1;\n"
      "    position = 100.0 100.0 -500.0;\n"
      "    color = 300 300 300;\n"
      "}\n"
      "\n"
      "surface = {\n"
      "    diffuse = 0.8 0.3 0.3;\n"
      "    ambient = 0.1 0.1 0.1;\n"
      "    shine = 50 0.5 0.5 0.5;\n"
      "}\n"
      "\n",
      f);
}

// The radius goes into every sphere as a number, as write_v_header declares no name for it.
static void write_v_sphere(FILE *f, const sphere_rec &s, int16_t radius) {
  dos_fprintf(f, "sphere = { center = %f %f %f; radius = %i; }\n", s.x, s.y, s.z, radius);
}

void write_v_spheres(FILE *f, int16_t radius, Extents *ext) {
  for (int j = 0; j < figure.num_spheres; ++j) {
    const sphere_rec &s = figure.spheres[figure.draw_order[j]];
    write_v_sphere(f, s, radius);
    widen_extents(ext, s);
  }
}

// A closed chain: the last cone runs back to the first sphere.
void write_smooth_v_spheres(FILE *f, const int16_t *index, int m, int16_t radius, Extents *ext) {
  for (int j = 0; j < m; ++j) {
    const sphere_rec &p = figure.spheres[index[j]];
    // The index wraps at the end: with m = 3 the cones run from entry 0 to 1, 1 to 2 and 2 to 0.
    const sphere_rec &q = figure.spheres[index[j + 1 < m ? j + 1 : 0]];
    write_v_sphere(f, p, radius);
    dos_fprintf(f, "cone = { base = %f %f %f; base_radius = %i;\n", p.x, p.y, p.z, radius);
    dos_fprintf(f, "         apex = %f %f %f; apex_radius = %i; }\n", q.x, q.y, q.z, radius);
    // Widening by p alone is enough, because each q has its own turn as p in the loop.
    widen_extents(ext, p);
  }
}

void write_v_footer(FILE *f, char **data, const char *name, Extents ext) {
  dos_fputs("\n", f);
  write_parm_block(f, data, ext, "", "/*\n", "*/\n");
  dos_fprintf(f, "/* *** End of %s *** */\n", name);
}

void write_ctds_header(FILE *f, const char *name, const char *date) {
  dos_fprintf(f, ";  Wavelace figure CTDS datafile %s\n", name);
  // No line break follows the format here, since the date ends with one; the next line can then
  // open with its own semicolon.
  dos_fprintf(f, ";  Generated on %s", date);
  dos_fprintf(f, ";  with WAVELACE Ver %s\n", VERSION);
  dos_fprintf(f, ";  by %s\n", CREDIT);
  dos_fputs(
      ";\n"
      ";    X           Y           Z       R\n",
      f);
}

// Visits the left branch, the node, then the right branch, which yields ascending phase. A null
// root writes nothing, and the recursion goes as deep as the tree. Because radius 0 selects the
// RAW columns, a CTDS caller must pass a radius other than 0.
void ftreeprint(FILE *f, const tree_node *root, int16_t radius, Extents *ext) {
  if (!root) return;
  ftreeprint(f, root->left, radius, ext);
  const sphere_rec &s = figure.spheres[root->index];
  if (radius != 0) {
    dos_fprintf(f, "%10f  %10f  %10f  %2i\n", s.x, s.y, s.z, radius);
    widen_extents(ext, s);
  } else {
    dos_fprintf(f, "%11f  %11f  %11f\n", s.x, s.y, s.z);
  }
  ftreeprint(f, root->right, radius, ext);
}

void write_ctds_footer(FILE *f, char **data, const char *name, Extents ext) {
  dos_fputs(";\n", f);
  // This form has no closing mark for comments, so the semicolon is passed as the prefix of each
  // line; the PoV and Vivid footers pass an empty prefix and enclose the block instead.
  write_parm_block(f, data, ext, ";", ";\n", ";\n");
  dos_fprintf(f, "; *** End of %s *** ", name);
}

// ---- The dialogs -----------------------------------------------------------------------

// Opens the named file for writing, under a temporary name until it is whole; reports
// error 1 when it cannot. A name that leads out of the current folder counts as one that
// cannot be opened.
static FILE *open_output(const char *name) {
  FILE *f = safeout_create(name, false);
  if (!f) error_fn(ERR_OPEN, name);
  return f;
}

// Closes the file and reports the outcome; a failed write anywhere before counts too, and
// then the old file of that name stays as it was.
static void close_output(FILE *f, const char *name, const char *form) {
  // The outcome is known only once the file is finished, so success is announced after this call
  // and not after the last sphere.
  if (!safeout_finish(f, name)) {
    error_fn(ERR_WRITE, name);
    return;
  }
  char message[96];
  snprintf(message, sizeof message,
           "%s data file %s sucessfully written.  Any key to continue:", form, name);
  disp_message(message);
  plat_read_key();
}

// format must hold exactly one %s, which takes the name.
static void show_writing(const char *format, const char *name) {
  char message[64];
  snprintf(message, sizeof message, format, name);
  disp_message(message);
}

static void current_date(char *buf, size_t size) { date_text(plat_local_time(), buf, size); }

// Parsed from the slot text at each use, so the number written agrees with the text printed in the
// footer.
static int16_t sphere_radius(char **data) { return static_cast<int16_t>(text_int(data[SLOT_RAD])); }

// The phase tree of the current figure along one period, for the phase-ordered forms.
static tree_node *phase_tree(char **data) {
  disp_message("Finding period...");
  double period = algo_period(data);
  disp_message("Sorting data...");
  // The caller owns the tree and has to hand it to free_tree on every path, also when the file
  // cannot be opened.
  return ctds_sort(nullptr, figure.num_spheres, period);
}

// Builds a name of at most eight typed characters plus ext, in capitals: "wavelength" with ".DAT"
// gives "WAVELENG.DAT". name must have room for 16 bytes, and ext should already be in capitals,
// as it is appended unchanged.
bool input_name(const char *ext, char *name) {
  char prompt[40];
  snprintf(prompt, sizeof prompt, "Name of output file: [%s]", ext);
  disp_text(9, 2, prompt, COL_MESSAGE);
  char buf[SLOT_SIZE] = "";
  fields.parm_field = 0;
  int code = fieldinput(SLOT_FNAME, buf, CANCEL_HELP, 0);
  // Emptied before the test, so that a cancelled dialog leaves a terminated, empty name.
  name[0] = '\0';
  if (code == KEY_ESC || buf[0] == '\0') return false;
  // The cast to unsigned char is needed because toupper is undefined for negative values, which a
  // plain char above 127 may have.
  for (char *p = buf; *p; ++p) *p = static_cast<char>(toupper(static_cast<unsigned char>(*p)));
  snprintf(name, 16, "%.8s%s", buf, ext);
  return true;
}

// The colour dialog and the file, once the name is known.
static void pv_write(char **data, char **colour, const char *name) {
  // Clears the row where input_name asked for the name, as the next prompt uses it too.
  erase_text(9, 2, 38);
  char prompt[64];
  snprintf(prompt, sizeof prompt, "How may colors would you like to use? (MAX=%i) ", MAX_COLORS);
  disp_text(8, 2, prompt, COL_MESSAGE);
  char buf[SLOT_SIZE] = "";
  fieldinput(SLOT_NCOLORS, buf, CANCEL_HELP, 0);
  long count = text_int(buf);
  if (count == 0) return;
  // colour has only MAX_COLORS buffers, so a typed 25 becomes 18.
  if (count > MAX_COLORS) count = MAX_COLORS;
  int k = 0;
  for (int i = 0; i < count; ++i) {
    snprintf(prompt, sizeof prompt, "declare Color%i = color ", i);
    disp_text(8, 4 + i, prompt, COL_MESSAGE);
    fieldinput(SLOT_COLOR, colour[i], CANCEL_HELP, i);
    // The first empty entry ends the list. If 5 colours are asked for and the third is left empty,
    // k stays 2 and two are declared.
    if (colour[i][0] == '\0') break;
    ++k;
  }
  // Without this default k would be 0 and the modulo in write_pv_spheres would divide by zero.
  if (k == 0) strcpy(colour[0], "CRed"), k = 1;
  // Opened only after the questions, so leaving the dialog with a count of 0 creates no file.
  FILE *f = open_output(name);
  if (!f) return;
  show_writing("Writing %s ...", name);
  char date[32];
  current_date(date, sizeof date);
  Extents ext = start_extents();
  write_pv_header(f, name, date, sphere_radius(data), colour, k);
  write_pv_spheres(f, k, &ext);
  write_pv_footer(f, data, name, ext);
  close_output(f, name, "PoV");
}

void pv_output(char **data) {
  char *colour[MAX_COLORS];
  for (int i = 0; i < MAX_COLORS; ++i) {
    colour[i] = static_cast<char *>(ray_malloc(COLOR_SIZE, "pv_output"));
    if (!colour[i]) error_fn(ERR_MEMORY, "pv_output");
    colour[i][0] = '\0';
  }
  char name[16];
  if (input_name(".DAT", name)) pv_write(data, colour, name);
  // pv_write returns from several places; freeing here, outside it, covers all of them and the
  // cancelled name too.
  for (int i = 0; i < MAX_COLORS; ++i) free(colour[i]);
}

void v_output(char **data) {
  char name[16];
  if (!input_name(".V", name)) return;
  FILE *f = open_output(name);
  if (!f) return;
  show_writing("Writing %s...", name);
  char date[32];
  current_date(date, sizeof date);
  // ext must be set before the spheres and is passed by value to the footer, which therefore sees
  // only what has been widened by then.
  Extents ext = start_extents();
  write_v_header(f, name, date);
  write_v_spheres(f, sphere_radius(data), &ext);
  write_v_footer(f, data, name, ext);
  close_output(f, name, "Vivid");
}

void smooth_v_output(char **data) {
  char name[16];
  if (!input_name(".V", name)) return;
  tree_node *root = phase_tree(data);
  // Spheres whose phase is already in the tree are left out, so m can be smaller than
  // figure.num_spheres; MAX_SPHERES is the upper bound.
  int16_t index[MAX_SPHERES];
  int m = 0;
  sort_index(root, index, &m);
  FILE *f = open_output(name);
  if (f) {
    show_writing("Writing %s...", name);
    char date[32];
    current_date(date, sizeof date);
    Extents ext = start_extents();
    write_v_header(f, name, date);
    write_smooth_v_spheres(f, index, m, sphere_radius(data), &ext);
    write_v_footer(f, data, name, ext);
    close_output(f, name, "Vivid");
  }
  // Placed after the if block, so the tree is released whether or not the file could be opened.
  free_tree(root);
}

void ctds_output(char **data) {
  char name[16];
  if (!input_name(".CTD", name)) return;
  tree_node *root = phase_tree(data);
  FILE *f = open_output(name);
  if (f) {
    show_writing("Writing %s...", name);
    char date[32];
    current_date(date, sizeof date);
    Extents ext = start_extents();
    write_ctds_header(f, name, date);
    // The tree is written straight from the walk; unlike the smooth form, no line needs its
    // successor, so no index list is built.
    ftreeprint(f, root, sphere_radius(data), &ext);
    write_ctds_footer(f, data, name, ext);
    close_output(f, name, "CTDS");
  }
  free_tree(root);
}

void write_raw_spheres() {
  char name[16];
  if (!input_name(".RAW", name)) return;
  FILE *f = open_output(name);
  if (!f) return;
  show_writing("Writing %s...", name);
  // RAW files hold coordinates only, with neither header nor footer, hence no date and no extents.
  for (int j = 0; j < figure.num_spheres; ++j) {
    const sphere_rec &s = figure.spheres[figure.draw_order[j]];
    dos_fprintf(f, "%11f  %11f  %11f\n", s.x, s.y, s.z);
  }
  close_output(f, name, "RAW");
}

void write_craw_spheres(char **data) {
  char name[16];
  if (!input_name(".RAW", name)) return;
  tree_node *root = phase_tree(data);
  FILE *f = open_output(name);
  if (f) {
    show_writing("Writing %s...", name);
    // Radius 0 picks the three-column form, in which ext is not touched, so null may be passed.
    ftreeprint(f, root, 0, nullptr);
    close_output(f, name, "RAW");
  }
  free_tree(root);
}

// A line of choices drawn at column 8 of row 1; runs the chosen writer, or nothing on
// Enter or Esc. Other keys are ignored.
void choose_v_output(char **data) {
  disp_text(8, 1, "Vivid file type:  [S]mooth  [B]eaded", COL_MESSAGE);
  for (;;) {
    int c = plat_read_key();
    if (c == 'S' || c == 's') return smooth_v_output(data);
    if (c == 'B' || c == 'b') return v_output(data);
    if (c == KEY_ENTER || c == KEY_ESC) return;
  }
}

void raw_output(char **data) {
  disp_text(8, 1, "Sort data on:  Z-[A]xis or [C]TDS sytle", COL_MESSAGE);
  for (;;) {
    int c = plat_read_key();
    if (c == 'A' || c == 'a') return write_raw_spheres();
    if (c == 'C' || c == 'c') return write_craw_spheres(data);
    if (c == KEY_ENTER || c == KEY_ESC) return;
  }
}

// The menu works on page 1 and leaves page 0 as it was. Each writer returns here, also after a
// cancelled name, so the switch back at the end is always reached.
void output(char **data) {
  plat_set_active_page(1);
  plat_set_visual_page(1);
  plat_clear_screen();
  disp_text(5, 0, "Script file type:  [P]oV  [V]ivid  [C]TDS  [R]aw", COL_MESSAGE);
  disp_message(CANCEL_HELP);
  for (bool chosen = false; !chosen;) {
    // Set first and taken back only in the default case: an unknown key reads again, while Enter,
    // Esc or a finished writer ends the loop.
    chosen = true;
    switch (plat_read_key()) {
      case 'P':
      case 'p': pv_output(data); break;
      case 'V':
      case 'v': choose_v_output(data); break;
      case 'C':
      case 'c': ctds_output(data); break;
      case 'R':
      case 'r': raw_output(data); break;
      case KEY_ENTER:
      case KEY_ESC: break;
      default: chosen = false; break;
    }
  }
  plat_set_active_page(0);
  plat_set_visual_page(0);
}
