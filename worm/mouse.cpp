// Mouse positions become model points, snapped; the loops that poll them.
#include "mouse.h"

#include "platform.h"
#include "views.h"

namespace {

// The last pixel coordinate rather than the pixel count: dividing by 479 puts pixel 0 on one edge
// of the view and pixel 479 exactly on the other.
const int AREA = 479;

// The mouse position in the current view's plane, before snapping.
void read_plane(float &h, float &v) {
  int px, py, buttons;
  mouse_read(&px, &py, &buttons);
  plane_of_pixel(px, py, h, v);
}

void snap_cursor() {
  ed.cursor.x = snap_value(ed.cursor.x);
  ed.cursor.y = snap_value(ed.cursor.y);
  ed.cursor.z = snap_value(ed.cursor.z);
}

}  // namespace

// Pixel rows grow downwards while v grows upwards, hence the opposite signs. With the centre at 0
// and half at 10, px 0 gives h = -10 and px 479 gives 10, while py 0 gives v = 10.
void plane_of_pixel(int px, int py, float &h, float &v) {
  double half = ed.half;
  h = static_cast<float>(plane_h(ed.view, ed.centre.x, ed.centre.y, ed.centre.z) - half +
                         px * 2 * half / AREA);
  v = static_cast<float>(plane_v(ed.view, ed.centre.x, ed.centre.y, ed.centre.z) + half -
                         py * 2 * half / AREA);
}

void mouse_start() {
  mouse_reset();
  mouse_x_range(0, AREA);
  mouse_y_range(0, AREA);
  mouse_set_position(400, 239);
  mouse_show();
}

int read_key_now() {
  int key = plat_poll_key();
  // A 0 announces an extended key whose scan code is the next read; scan code 72 becomes 328,
  // clear of the plain key codes.
  if (key == 0) return EXTENDED_KEY + plat_read_key();
  if (key >= 'a' && key <= 'z') key -= 'a' - 'A';
  return key;
}

float snap_value(float v) {
  v = round_decimals(v);
  if (ed.mouse_snap > 0) v = snap_grid(v, ed.mouse_snap);
  return v;
}

void poll_cursor() {
  float h, v;
  read_plane(h, v);
  if (ed.view == 1) ed.cursor.x = h, ed.cursor.y = v;
  if (ed.view == 2) ed.cursor.z = h, ed.cursor.y = v;
  if (ed.view == 3) ed.cursor.x = h, ed.cursor.z = v;
  snap_cursor();
  status_lines();
}

void mark_point(float &h, float &v) {
  int key;
  do {
    // The key is polled before the mouse, so the pass that ends the loop still takes a fresh
    // position.
    key = read_key_now();
    read_plane(ed.cursor.x, ed.cursor.y);
    snap_cursor();
    status_lines();
  } while (key < 0);
  h = ed.cursor.x;
  v = ed.cursor.y;
}

int edit_wait_key(const Point3 &entry) {
  int key;
  do {
    key = read_key_now();
    float h, v;
    read_plane(h, v);
    h = snap_value(h);
    v = snap_value(v);
    // The depth comes from entry unsnapped, whereas poll_cursor snaps all three coordinates.
    if (ed.view == 1) ed.cursor = {h, v, entry.z};
    if (ed.view == 2) ed.cursor = {entry.x, v, h};
    if (ed.view == 3) ed.cursor = {h, entry.y, v};
    status_lines();
  } while (key < 0);
  return key;
}
