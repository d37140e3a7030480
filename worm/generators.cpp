// Runs of spheres along arcs, lines and spirals in the view plane, and the changes of a
// selection that the Box/Worm menu offers.
#include "generators.h"

#include <cmath>
#include <string>

#include "commands.h"
#include "editmode.h"
#include "mouse.h"
#include "platform.h"
#include "views.h"
#include "wormfile.h"

// Builds runs of spheres in the plane of the current view and changes the spheres listed in
// table.selection. Arc, line and spiral share one path: start_point fills a Run, the prompts give
// the count and end radius, run_fits refuses before the table is touched, then come pre_subtract,
// the loop over place, and finish. The loop steps the current radius in ed.radius itself, so that
// order matters. box_worm_menu handles one choice on a selection its caller has filled, and the
// caller repeats it until Q; box carries the selection's corners between the two.
Box box;

namespace {

// A run of generated spheres: the cursor when the command began, whether it goes on from
// the last sphere (use_last) and whether it starts a new worm.
struct Run {
  Point3 copy;
  int use_last = 0, new_worm = 0;
  float sh = 0, sv = 0;  // start point in the view plane
};

// The coordinate that the view does not show: z in the front view, x in the side view, y in the
// top view.
float depth(const Point3 &p) { return ed.view == 1 ? p.z : ed.view == 2 ? p.x : p.y; }

void set_depth(Point3 &p, float d) {
  if (ed.view == 1) p.z = d;
  if (ed.view == 2) p.x = d;
  if (ed.view == 3) p.y = d;
}

float distance(float dh, float dv) {
  return static_cast<float>(std::sqrt(double(dh) * dh + double(dv) * dv));
}

void mark(float &h, float &v, float circle) {
  mark_point(h, v);
  draw_plane_circle(h, v, circle, 7);
}

// The start of arc, line and spiral: a marked point, or the last sphere.
void start_point(const char *title, const char *mark_text, const char *mark_again, Run &run) {
  run.copy = ed.cursor;
  clear_panel();
  panel_text(14, title, 15);
  plat_text_colour(5);
  // A 0 here means the next sphere starts a worm, so no last sphere is offered. An empty table has
  // it too, which keeps slot 0 from being read as a sphere.
  if (table.link[ed.next] == 0) {
    panel_text(14, mark_text, 5);
    mark(run.sh, run.sv, 0.25f);
    run.new_worm = 1;
    return;
  }
  panel_text(14, "Use last sphere?", 5);
  if (ask_yes(15, "(y/N)")) {
    int last = ed.next - 1;
    // The last sphere gives only the two plane coordinates; the run's depth still comes from the
    // cursor.
    run.sh = plane_h(ed.view, table.x[last], table.y[last], table.z[last]);
    run.sv = plane_v(ed.view, table.x[last], table.y[last], table.z[last]);
    run.use_last = 1;
    return;
  }
  panel_text(14, "                 ", 5);
  panel_text(15, "                 ", 5);
  panel_text(14, mark_again, 5);
  mark(run.sh, run.sv, 0.25f);
}

// The count answer: 0 or less gives the default.
int ask_count(int row, int fallback) {
  double n = std::nearbyint(static_cast<double>(ask_number(row, "")));
  if (n <= 0) return fallback;
  // The cap is above what the table holds, so run_fits still refuses it, while the conversion to
  // int cannot overflow.
  return n > 2 * SLOTS ? 2 * SLOTS : static_cast<int>(n);
}

// Shows the rounded start radius and asks for the end radius (0 or less: the same).
float ask_radii(const char *start_label, const char *end_prompt) {
  ed.radius = round_decimals(ed.radius);
  panel_text(21, (start_label + screen_number(ed.radius)).c_str(), 5);
  float end = ask_number(22, end_prompt);
  return end <= 0 ? ed.radius : end;
}

// Refuses a run that does not fit the table; true when it fits.
bool run_fits(const Run &run, int n) {
  // The loops run from use_last to n with both ends included: a count of 10 adds 11 spheres from a
  // marked start, 10 from the last sphere.
  if (room_for(n - run.use_last + 1)) return true;
  panel_message(MSG_TABLE_FULL);
  show_main_menu();
  return false;
}

// Steps the radius once back, so that the first sphere's step brings it to the start.
void pre_subtract(const Run &run, float dr) {
  // From radius 1 to 2 with n = 10, dr is 0.1: the radius goes back to 0.9, sphere 0 gets 1 and
  // sphere 10 gets 2. A run from the last sphere starts at i = 1, already one step on, and needs
  // no step back.
  if (run.use_last == 0 && dr != 0) ed.radius = ed.radius - dr;
}

// Adds the run's sphere i at the plane point (h, v) at depth d.
void place(const Run &run, int i, float h, float v, float d) {
  float x = h, y = v, z = d;
  if (ed.view == 2) x = d, y = v, z = h;
  if (ed.view == 3) x = h, y = d, z = v;
  int n = ed.next;
  // Only the first sphere of a run that found the new-worm flag keeps it; a marked start without
  // that flag continues the current worm. The flag must be set before add_sphere raises N.
  table.link[n] = run.new_worm == 1 && i == 0 ? 0 : 1;
  ed.colour = table.link[n] == 0 ? 9 : 15;
  draw_sphere(x, y, z, ed.radius);
  // The links of a run's first two spheres appear with the next redraw.
  if (i > 1) draw_link(n - 1, x, y, z);
  add_sphere(x, y, z, ed.radius);
}

void finish(const Run &run, int n) {
  ed.last_count = n + (run.use_last == 0 ? 1 : 0);
  ed.radius = round_decimals(ed.radius);
  set_depth(ed.cursor, depth(run.copy));
  show_main_menu();
}

}  // namespace

void arc() {
  Run run;
  start_point("Arc:", "Mark Arc start", "Mark Arc start   ", run);
  float ch, cv, eh, ev;
  panel_text(15, "Mark Arc center", 5);
  mark(ch, cv, 0.25f);
  float a1 = direction_angle(run.sh - ch, run.sv - cv);
  float r1 = distance(run.sh - ch, run.sv - cv);
  draw_plane_circle(ch, cv, r1, 7);
  panel_text(16, "Mark Arc end", 5);
  // Only the direction of the end mark counts; the arc keeps the radius r1 of its start.
  mark(eh, ev, 0);
  float a2 = direction_angle(eh - ch, ev - cv);
  bool ccw = ask_number(17, "Dir (CW=0;CCW=1):") == 1;
  float sweep = arc_sweep(a1, a2, ccw);
  panel_text(18, ("Angle:" + screen_number(sweep)).c_str(), 5);
  int fallback = default_count(sweep);
  panel_text(19, ("Spheres(" + screen_number(static_cast<float>(fallback)) + ")").c_str(), 5);
  int n = ask_count(20, fallback);
  float end = ask_radii("Start Rad:", "  End Rad:");
  if (!run_fits(run, n)) return;
  float dr = (end - ed.radius) / n;
  float step = static_cast<float>(sweep / n * TO_RADIANS);
  float start = static_cast<float>(a1 * TO_RADIANS);
  pre_subtract(run, dr);
  for (int i = run.use_last; i <= n; i++) {
    // The angle is worked out from i each time, not summed, so position errors do not build up. A
    // sweep of 90 with n = 9 puts the spheres 10 degrees apart.
    float h = static_cast<float>(std::cos(double(step) * i + start) * r1 + ch);
    float v = static_cast<float>(std::sin(double(step) * i + start) * r1 + cv);
    ed.radius = ed.radius + dr;
    place(run, i, h, v, depth(run.copy));
  }
  finish(run, n);
}

void line() {
  Run run;
  start_point("Line:", "Mark Line start", "Mark Line start   ", run);
  float eh, ev;
  panel_text(15, "Mark Line endpoint", 5);
  mark(eh, ev, 0.25f);
  float a = direction_angle(eh - run.sh, ev - run.sv);
  float length = distance(eh - run.sh, ev - run.sv);
  panel_text(17, ("Length:" + screen_number(length)).c_str(), 5);
  panel_text(18, ("Angle:" + screen_number(a)).c_str(), 5);
  panel_text(19, "Spheres(10)", 5);
  int n = ask_count(20, 10);
  float end = ask_radii("Start Rad:", "  End Rad:");
  if (!run_fits(run, n)) return;
  float dr = (end - ed.radius) / n;
  // n counts the gaps: length 20 with n = 10 gives a spacing of 2 and, from a marked start,
  // spheres at 0, 2 and so on to 20.
  float spacing = length / n;
  double angle = a * TO_RADIANS;
  pre_subtract(run, dr);
  for (int i = run.use_last; i <= n; i++) {
    float h = static_cast<float>(std::cos(angle) * spacing * i + run.sh);
    float v = static_cast<float>(std::sin(angle) * spacing * i + run.sv);
    ed.radius = ed.radius + dr;
    place(run, i, h, v, depth(run.copy));
  }
  finish(run, n);
}

void spiral() {
  Run run;
  start_point("Spiral Menu:", "Mark Spiral start", "Mark Sprial start", run);
  float ch, cv, eh, ev;
  panel_text(15, "Mark Spiral center", 5);
  mark(ch, cv, 0.25f);
  float a1 = direction_angle(run.sh - ch, run.sv - cv);
  float r1 = distance(run.sh - ch, run.sv - cv);
  draw_plane_circle(ch, cv, r1, 7);
  panel_text(16, "Mark end Radius", 5);
  mark(eh, ev, 0);
  float r2 = distance(eh - ch, ev - cv);
  bool ccw = ask_number(17, "Dir (CW=0;CCW=1):") == 1;
  float revs = ask_number(18, "# revs:");
  // A negative answer does not reverse the turn; the direction comes from ccw alone. Two clockwise
  // turns give a sweep of -720.
  if (revs <= 0) revs = 1;
  float sweep = revs * 360;
  if (!ccw) sweep = -sweep;
  int fallback = default_count(sweep);
  panel_text(19, ("Spheres(" + screen_number(static_cast<float>(fallback)) + ")").c_str(), 5);
  int n = ask_count(20, fallback);
  float end = ask_radii("Start Rad: ", "Ending Rad:");
  float length = ask_number(23, "Spiral len:");
  if (!run_fits(run, n)) return;
  // t is the depth step and g the step of the distance from the centre. From a marked start with
  // r1 = 2, r2 = 12 and n = 10, g is 1 and sphere 10 lies at 12.
  float t = length / n, g = (r2 - r1) / n;
  float step = static_cast<float>(sweep / n * TO_RADIANS);
  float start = static_cast<float>(a1 * TO_RADIANS);
  float dr = (end - ed.radius) / n;
  float rho = r1;
  pre_subtract(run, dr);
  for (int i = run.use_last; i <= n; i++) {
    float h = static_cast<float>(std::cos(double(step) * i + start) * rho + ch);
    float v = static_cast<float>(std::sin(double(step) * i + start) * rho + cv);
    ed.radius = ed.radius + dr;
    place(run, i, h, v, depth(run.copy));
    rho = rho + g;
    // t goes to all three coordinates, but only the one that is the depth in this view is read.
    // The cursor's depth therefore moves on with the spiral when finish sets it.
    run.copy = {run.copy.x + t, run.copy.y + t, run.copy.z + t};
  }
  finish(run, n);
}

void shift_all() {
  write_snapshot();
  clear_panel();
  panel_text(15, "Shift all:", 5);
  float dx = ask_number(17, "X shift(0):");
  float dy = ask_number(18, "Y shift(0):");
  float dz = ask_number(19, "Z shift(0):");
  for (int i = 1; i < ed.next; i++) {
    table.x[i] = table.x[i] + dx;
    table.y[i] = table.y[i] + dy;
    table.z[i] = table.z[i] + dz;
  }
  show_main_menu();
}

namespace {

void draw_box() {
  draw_plane_box(plane_h(ed.view, box.c1.x, box.c1.y, box.c1.z),
                 plane_v(ed.view, box.c1.x, box.c1.y, box.c1.z),
                 plane_h(ed.view, box.c2.x, box.c2.y, box.c2.z),
                 plane_v(ed.view, box.c2.x, box.c2.y, box.c2.z), 15);
}

void ask_offsets(const char *title, const char *px, const char *py, const char *pz, Point3 &d) {
  clear_panel();
  panel_text(15, title, 5);
  d.x = ask_number(17, px);
  d.y = ask_number(18, py);
  d.z = ask_number(19, pz);
}

// A scale answer: its leading number in per cent; 0 or less is 1.
float ask_factor(int row, const char *prompt) {
  float f = single(leading_number(ask_text(row, prompt)) / 100);
  return f <= 0 ? 1 : f;
}

// The number of spheres copied; -1 when they do not fit the table.
int copy_selection() {
  Point3 d;
  ask_offsets("Copy:", "X offset(0):", "Y offset(0):", "Z offset(0):", d);
  if (!room_for(table.selection_count)) {
    panel_message(MSG_TABLE_FULL);
    return -1;
  }
  for (int k = 1; k <= table.selection_count; k++) {
    int s = table.selection[k];
    // The flag is copied so that worm starts inside the selection survive. Copies go behind the
    // originals, so the selected indices stay valid; renumber then replaces the one worm number
    // that add_sphere gave them all.
    table.link[ed.next] = table.link[s];
    add_sphere(table.x[s] + d.x, table.y[s] + d.y, table.z[s] + d.z, table.radius[s]);
  }
  renumber();
  return table.selection_count;
}

void delete_selection() {
  clear_panel();
  if (ask_yes(15, "Delete? (y/N)")) {
    // From the highest index down, because each removal shifts the later spheres. With 3 and 5
    // selected, removing 3 first would move sphere 5 to slot 4.
    for (int k = table.selection_count; k >= 1; k--) {
      remove_sphere(table.selection[k]);
      if (ed.next == 1) {
        table.link[1] = 0;
        ed.colour = 9;
      }
    }
    renumber();
  }
  // After a removal the old indices would point at other spheres; a No drops the selection too.
  table.selection_count = 0;
}

}  // namespace

bool box_worm_menu() {
  clear_panel();
  Point3 lo, hi;
  selection_bounds(lo, hi);
  box = {lo, hi};
  if (table.selection_count > 0) draw_box();
  panel_text(14, "Box/Worm:", 15);
  panel_text(15, (screen_number(static_cast<float>(table.selection_count)) + " Spheres. ").c_str(),
             5);
  panel_hot(16, "1/2/3", " View");
  static const char *const lines[][2] = {
      {"  C", "opy"}, {"  D", "elete"}, {"  H", "orz Flip"}, {"  Q", "uit"}, {"  M", "ove"},
      {"  P", "an"},  {"  R", "adius"}, {"  S", "cale"},     {"  T", "urn"}, {"  V", "ert Flip"},
  };
  for (int k = 0; k < 10; k++) panel_hot(17 + k, lines[k][0], lines[k][1]);
  plat_text_colour(5);
  std::string answer = ask_text(27, "Choice:");
  int choice = answer.empty() ? 0 : toupper(static_cast<unsigned char>(answer[0]));
  // Becomes ed.last_count: after a copy, delete last removes all the copies; a refused copy keeps
  // the earlier value; any other choice but Q sets 1.
  int count = 1;
  switch (choice) {
    case '1':
    case '2':
    case '3':
      set_view(choice - '0');
      redraw();
      break;
    case 'M':
    case 19: {
      Point3 d;
      ask_offsets("Move/Shift:", "X shift(0):", "Y shift(0):", "Z shift(0):", d);
      for (int k = 1; k <= table.selection_count; k++) {
        int s = table.selection[k];
        table.x[s] = table.x[s] + d.x;
        table.y[s] = table.y[s] + d.y;
        table.z[s] = table.z[s] + d.z;
      }
      // Kept in step because box_selection draws the box again before the next showing works out
      // new bounds.
      box.c1 = {box.c1.x + d.x, box.c1.y + d.y, box.c1.z + d.z};
      box.c2 = {box.c2.x + d.x, box.c2.y + d.y, box.c2.z + d.z};
      break;
    }
    case 'D': delete_selection(); break;
    case 'R': {
      clear_panel();
      float r = ask_number(15, "New Radius: ");
      if (r <= 0) r = ed.radius;
      for (int k = 1; k <= table.selection_count; k++) table.radius[table.selection[k]] = r;
      break;
    }
    case 'C':
      count = copy_selection();
      if (count < 0) count = ed.last_count;
      break;
    case 'P': pan_dialog(); break;
    case 'S': {
      clear_panel();
      panel_text(15, "Scale:", 5);
      float fx = ask_factor(17, "X scale(%):");
      float fy = ask_factor(18, "Y scale(%):");
      float fz = ask_factor(19, "Z scale(%):");
      float fr = ask_factor(20, "Radius (%):");
      scale_selection(fx, fy, fz, fr);
      selection_bounds(box.c1, box.c2);
      break;
    }
    case 'T': {
      clear_panel();
      panel_text(15, "Turn:", 15);
      panel_text(17, "Rotation is", 5);
      panel_text(18, "Counter-clockwise.", 5);
      panel_text(20, "Enter angles. . .", 5);
      float ax = ask_number(21, "X-axis:");
      float ay = ask_number(22, "Y-axis:");
      float az = ask_number(23, "Z-axis:");
      turn_selection(ax, ay, az);
      selection_bounds(box.c1, box.c2);
      break;
    }
    case 'H':
      // Mirrors within the bounds taken at the top of this call: with lo 2 and hi 10, 3 becomes 9.
      // The side view's horizontal axis is z.
      for (int k = 1; k <= table.selection_count; k++) {
        int s = table.selection[k];
        if (ed.view == 2)
          table.z[s] = hi.z - (table.z[s] - lo.z);
        else
          table.x[s] = hi.x - (table.x[s] - lo.x);
      }
      break;
    case 'V':
      for (int k = 1; k <= table.selection_count; k++) {
        int s = table.selection[k];
        if (ed.view == 3)
          table.z[s] = hi.z - (table.z[s] - lo.z);
        else
          table.y[s] = hi.y - (table.y[s] - lo.y);
      }
      break;
    // Q skips the redraw and leaves ed.last_count as it was.
    case 'Q': return true;
  }
  show_edit_menu();
  ed.last_count = count;
  return false;
}
