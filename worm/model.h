// The sphere table and the editor settings: everything worm keeps about a model, with
// the operations that change the table as a whole.
#pragma once
#include <cstdint>

// The last slot that can hold a sphere; slot 0 is the sentinel and never a sphere.
const int LAST_SLOT = 4000;
// One slot more than the spheres need, so that the next index always names a slot (its
// link flag holds a pending new-worm mark even when the table is full).
const int SLOTS = LAST_SLOT + 2;

struct SphereTable {
  float x[SLOTS], y[SLOTS], z[SLOTS], radius[SLOTS];
  int16_t link[SLOTS];       // 0 starts a worm, 1 continues the one before; slot 0: -99
  int16_t worm[SLOTS];       // worm number, 1 = first worm
  int16_t selection[SLOTS];  // sphere indices, entries 1 to selection_count
  int selection_count;
};

struct Point3 {
  float x, y, z;
};

// The settings at start are the record's own: a fresh record is a fresh start.
struct EditorState {
  int next = 1;         // N: the slot the next sphere takes
  int worm_number = 1;  // current worm number
  int colour = 9;       // fill colour of the next sphere drawn
  int view = 1;         // 1 front, 2 side, 3 top
  const char *view_title = "Front View (X,Y)";
  float half = 25;  // view half-size
  float grid_step = 1;
  Point3 centre = {0, 0, 0};  // view centre
  Point3 cursor = {0, 0, 0};  // model point under the mouse, snapped
  float radius = 0.5f;        // current radius
  float decimals = 100;       // 10, 100 or 1000
  float mouse_snap = 0.25f;
  float edit_snap = 0.5f;
  int last_count = 0;  // spheres the last adding operation appended
  int loading = 0;     // 1 while a file is being read
  const char *undo_name = "wormtemp.$$$";
};

extern SphereTable table;
extern EditorState ed;

// The start values of the table and the settings.
void init_model();
// Stores a sphere at the next index with the current worm number; its link flag stays.
void add_sphere(float x, float y, float z, float radius);
// Empties the model; the next sphere starts worm 1.
void clear_model();
// Gives every slot 1 to N its worm number and sets the current worm number.
void renumber();
// True when count more spheres fit into the table.
bool room_for(long count);
// Removes sphere s: the slots s+1 to N move down one place and N falls by 1 (not below 1).
void remove_sphere(int s);

// v rounded to the decimals of the decimals factor, halves upwards.
float round_decimals(float v);
// v snapped to the grid of step s (s > 0).
float snap_grid(float v, float s);
