// The edit mode and its commands on a picked sphere, the box selection and delete last.
#include "editmode.h"

#include <cmath>
#include <string>

#include "commands.h"
#include "generators.h"
#include "model.h"
#include "mouse.h"
#include "platform.h"
#include "views.h"
#include "wormfile.h"

namespace {

// edit_mode fills this before its first key, each edit_wait_key call here is given it, and leaving
// the mode sets the cursor back to it.
Point3 entry;  // the cursor as it was when the edit mode began

float cursor_h() { return plane_h(ed.view, ed.cursor.x, ed.cursor.y, ed.cursor.z); }
float cursor_v() { return plane_v(ed.view, ed.cursor.x, ed.cursor.y, ed.cursor.z); }

// The worm number is left out, since renumber works it out again from the link flags.
void copy_slot(int from, int to) {
  table.x[to] = table.x[from];
  table.y[to] = table.y[from];
  table.z[to] = table.z[from];
  table.radius[to] = table.radius[from];
  table.link[to] = table.link[from];
}

// After the table has lost its last sphere the next one starts worm 1.
void restart_if_empty() {
  if (ed.next == 1) {
    table.link[1] = 0;
    ed.colour = 9;
  }
}

void delete_picked(int p) {
  if (!ask_yes(18, "Delete? (y/N)")) return;
  // The sphere's link flag goes with it, so deleting the first sphere of a worm lets the rest join
  // the worm before: with flags 0 1 0 1, deleting sphere 3 leaves 0 1 1.
  remove_sphere(p);
  show_edit_menu();
  restart_if_empty();
  renumber();
}

void new_worm_at(int p) {
  // A flag of 0 splits the worm in front of p: flags 0 1 1 1 with p = 3 become worms 1 1 2 2.
  if (ask_yes(18, "New Worm? (y/N)")) table.link[p] = 0;
  renumber();
  show_edit_menu();
}

void insert_after(int p) {
  if (ask_yes(18, "Insert? (y/N)")) {
    if (!room_for(1)) {
      panel_message(MSG_TABLE_FULL);
    } else {
      panel_text(19, "Mark location", 5);
      edit_wait_key(entry);
      // Runs from the top down so that no slot is overwritten before it is copied. It starts with
      // slot N, which holds no sphere but may carry a pending new-worm flag; room_for(1) keeps N +
      // 1 inside the arrays.
      for (int i = ed.next + 1; i >= p + 2; i--) copy_slot(i - 1, i);
      ed.next++;
      table.x[p + 1] = ed.cursor.x;
      table.y[p + 1] = ed.cursor.y;
      table.z[p + 1] = ed.cursor.z;
      table.radius[p + 1] = table.radius[p];
      // The inserted sphere starts a worm that runs on through the spheres after it.
      table.link[p + 1] = 0;
    }
  }
  renumber();
  show_edit_menu();
}

void move_picked(int p) {
  if (ask_yes(18, "Move? (y/N)")) {
    panel_text(19, "Mark location", 5);
    edit_wait_key(entry);
    table.x[p] = ed.cursor.x;
    table.y[p] = ed.cursor.y;
    table.z[p] = ed.cursor.z;
  }
  show_edit_menu();
}

void radius_of(int p) {
  panel_text(18, ("Radius:" + screen_number(table.radius[p])).c_str(), 5);
  float r = ask_number(19, "New Radius:");
  if (r >= 0)
    table.radius[p] = r;
  else
    plat_beep();
  show_edit_menu();
}

void worm_selection(int p) {
  panel_text(18, ("Sphere:" + screen_number(static_cast<float>(p))).c_str(), 5);
  table.selection_count = 0;
  // Goes by the worm numbers, so renumber must have run since the last change of the links. The
  // indices come out in rising order, which delete_selection relies on.
  for (int i = 1; i < ed.next; i++)
    if (table.worm[i] == table.worm[p])
      table.selection[++table.selection_count] = static_cast<int16_t>(i);
  while (!box_worm_menu()) {
  }
  show_edit_menu();
}

// Marks a box corner: the cursor's two in-plane coordinates.
void mark_corner(int row, const char *text, Point3 &corner) {
  panel_text(row, text, 5);
  edit_wait_key(entry);
  // Only the two coordinates of the current view are set; the corner's depth keeps its earlier
  // value, and the selection test does not read it.
  float h = cursor_h(), v = cursor_v();
  if (ed.view == 1) corner.x = h, corner.y = v;
  if (ed.view == 2) corner.z = h, corner.y = v;
  if (ed.view == 3) corner.x = h, corner.z = v;
  draw_plane_circle(h, v, 0.25f, 7);
}

float plane_h_of(const Point3 &p) { return plane_h(ed.view, p.x, p.y, p.z); }
float plane_v_of(const Point3 &p) { return plane_v(ed.view, p.x, p.y, p.z); }

void box_selection() {
  clear_panel();
  panel_text(15, "Box", 15);
  plat_text_colour(5);
  mark_corner(17, "Mark Corner 1", box.c1);
  mark_corner(18, "Mark Corner 2", box.c2);
  draw_plane_box(plane_h_of(box.c1), plane_v_of(box.c1), plane_h_of(box.c2), plane_v_of(box.c2),
                 15);
  Point3 lo = {std::fmin(box.c1.x, box.c2.x), std::fmin(box.c1.y, box.c2.y),
               std::fmin(box.c1.z, box.c2.z)};
  Point3 hi = {std::fmax(box.c1.x, box.c2.x), std::fmax(box.c1.y, box.c2.y),
               std::fmax(box.c1.z, box.c2.z)};
  box = {lo, hi};
  float h1 = plane_h_of(lo), v1 = plane_v_of(lo), h2 = plane_h_of(hi), v2 = plane_v_of(hi);
  table.selection_count = 0;
  for (int i = 1; i < ed.next; i++) {
    float h = plane_h(ed.view, table.x[i], table.y[i], table.z[i]);
    float v = plane_v(ed.view, table.x[i], table.y[i], table.z[i]);
    // Only a sphere's centre counts, not its radius or depth, and a centre on the border is
    // inside.
    if (h >= h1 && h <= h2 && v >= v1 && v <= v2)
      table.selection[++table.selection_count] = static_cast<int16_t>(i);
  }
  do {
    if (table.selection_count > 0)
      draw_plane_box(plane_h_of(box.c1), plane_v_of(box.c1), plane_h_of(box.c2), plane_v_of(box.c2),
                     15);
  } while (!box_worm_menu());
}

void delete_last() {
  clear_panel();
  panel_text(15, "Delete last?(y/N)", 5);
  plat_locate(16, 1);
  std::string answer = plat_input_line("");
  if (!answer.empty() && (answer[0] == 'Y' || answer[0] == 'y')) {
    // With N = 11 and a last run of 3 the spheres 8 to 10 go and N becomes 8.
    int s = ed.next - ed.last_count;
    if (s < 1) s = 1;
    if (table.link[s] == 0) ed.worm_number--;
    for (int i = s; i < ed.next; i++) {
      table.x[i] = table.y[i] = table.z[i] = table.radius[i] = 0;
      table.link[i] = 1;
    }
    ed.next = s;
    restart_if_empty();
    renumber();
  }
  show_edit_menu();
  // A further delete last takes one sphere; this is set after a No as well.
  ed.last_count = 1;
}

}  // namespace

int pick() {
  int picked = 0;
  float h = cursor_h(), v = cursor_v();
  for (int i = 1; i < ed.next; i++) {
    float dh = std::fabs(h - plane_h(ed.view, table.x[i], table.y[i], table.z[i]));
    float dv = std::fabs(v - plane_v(ed.view, table.x[i], table.y[i], table.z[i]));
    // The window is a square, and a later sphere wins even when an earlier one is nearer. With the
    // cursor at (2, 2) and a snap of 0.5, sphere 7 at (2.5, 1.5) is taken over sphere 3 at (2, 2).
    if (dh <= ed.edit_snap && dv <= ed.edit_snap) picked = i;
  }
  return picked;
}

void show_edit_menu() {
  clear_panel();
  redraw();
  panel_text(15, "Edit Menu:", 15);
  static const char *const lines[][2] = {
      {"  B", "ox"},  {"  D", "elete"},   {" ^D", "elete last"}, {"  I", "nsert"},
      {"  M", "ove"}, {"  N", "ew Worm"}, {"  P", "an"},         {"  R", "adius"},
      {"  W", "orm"}, {"esc", " exit"},
  };
  for (int k = 0; k < 10; k++) panel_hot(17 + k, lines[k][0], lines[k][1]);
  plat_text_colour(5);
}

void edit_mode() {
  // Taken once, before any change, so the snapshot holds the model from before the whole edit
  // session.
  write_snapshot();
  entry = ed.cursor;
  show_edit_menu();
  for (;;) {
    int key = edit_wait_key(entry);
    if (key == 'Q' || key == 27) {
      show_main_menu();
      break;
    }
    if (key >= '1' && key <= '3') {
      set_view(key - '0');
      redraw();
    }
    if (key == 'P') {
      pan_dialog();
      show_edit_menu();
    }
    if (key == 'B') box_selection();
    if (key == 4) delete_last();
    // The commands above need no sphere, those below do. Picking after them makes p an index into
    // the table as they left it.
    int p = pick();
    if (p == 0) {
      plat_beep();
      continue;
    }
    panel_text(26, ("Sphere" + screen_number(static_cast<float>(p))).c_str(), 5);
    if (key == 'D') delete_picked(p);
    if (key == 'N') new_worm_at(p);
    if (key == 'I') insert_after(p);
    if (key == 'M') move_picked(p);
    if (key == 'R') radius_of(p);
    if (key == 'W') worm_selection(p);
  }
  ed.cursor = entry;
}
