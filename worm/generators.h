// The shape generators (arc, line, spiral), shift all, and the Box/Worm menu's changes of
// a selection (move, copy, delete, radius, scale, turn, flips).
#pragma once
#include "model.h"
#include "shapes.h"

// The box around a selection, as its two corners.
struct Box {
  Point3 c1, c2;
};
extern Box box;

// The main-menu commands A, L, S and M.
void arc();
void line();
void spiral();
void shift_all();
// One showing of the Box/Worm menu and its choice; true when the choice was Q.
bool box_worm_menu();
