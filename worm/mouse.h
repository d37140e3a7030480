// The mouse as worm uses it: the driver set up on the drawing area, a mouse position
// turned into a snapped model point, and the loops that wait for a key while the cursor
// follows the mouse.
#pragma once
#include "model.h"

// An extended key as read_key_now gives it: this plus its scan code.
const int EXTENDED_KEY = 256;

// Reset, ranges 0 to 479 both ways, position (400, 239), cursor shown.
void mouse_start();
// The point of the current view's plane under pixel (px, py) of the drawing area.
void plane_of_pixel(int px, int py, float &h, float &v);
// The key waiting now, letters in capitals; -1 when none.
int read_key_now();
// A value rounded to the decimals, then snapped to the mouse snap when that is above 0.
float snap_value(float v);
// The main loop's poll: the mouse moves the cursor in the current view's plane, the
// cursor is snapped and the status lines rewritten.
void poll_cursor();
// Waits for any key while the mouse moves the cursor, h into its x and v into its y
// whatever the view; the marked point of the plane comes back in h, v.
void mark_point(float &h, float &v);
// The edit mode's wait: the mouse moves the cursor in the plane, the depth stays that of
// the entry cursor. Returns the key.
int edit_wait_key(const Point3 &entry);
