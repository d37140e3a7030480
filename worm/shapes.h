// The pure geometry of the shape generators and of the Box/Worm menu's changes of a
// selection, on the model's table and selection.
#pragma once
#include "model.h"

// Pi as the single-precision constant of the original, and degrees to radians with it.
const double PI = 3.1415927f;
const double TO_RADIANS = PI / 180;

// Direction of the offset (dx, dy) in degrees, 0 up to 360.
float direction_angle(float dx, float dy);
// The arc's sweep from angle a1 to a2, clockwise (negative) or counter-clockwise.
float arc_sweep(float a1, float a2, bool ccw);
// One sphere per 10 degrees of the sweep, at least 1.
int default_count(float sweep);
// Per axis the smallest and largest coordinates of the selected spheres.
void selection_bounds(Point3 &lo, Point3 &hi);
// The centre of the selection's bounds.
Point3 selection_centre();
// Rotates the selected spheres about their centre by the X angle, then the Y angle on that
// result, then the Z angle (degrees, counter-clockwise).
void turn_selection(float ax, float ay, float az);
// Scales the selected spheres' offsets from their centre per axis and their radii; a
// factor of 1 leaves its axis alone.
void scale_selection(float fx, float fy, float fz, float fr);
