// The sphere table, the editor settings and the operations on the table as a whole.
#include "model.h"

#include <cmath>

// Keeps the model in parallel arrays: spheres fill slots 1 to N-1 and ed.next is N. The link flags
// decide where worms begin; the worm numbers only follow from them, so a change of links or places
// needs renumber afterwards. add_sphere does not check for room, so callers must ask room_for
// first.
SphereTable table;
EditorState ed;

void init_model() {
  table = SphereTable{};
  for (int i = 1; i < SLOTS; i++) table.link[i] = 1;
  table.link[0] = -99;
  table.link[1] = 0;
  ed = EditorState{};
}

void add_sphere(float x, float y, float z, float radius) {
  int n = ed.next;
  table.x[n] = x;
  table.y[n] = y;
  table.z[n] = z;
  table.radius[n] = radius;
  table.worm[n] = static_cast<int16_t>(ed.worm_number);
  ed.next++;
}

void clear_model() {
  for (int i = 1; i <= ed.next; i++) {
    table.x[i] = table.y[i] = table.z[i] = table.radius[i] = 0;
    table.link[i] = 1;
    table.worm[i] = 0;
  }
  ed.next = 1;
  ed.worm_number = 1;
  table.link[1] = 0;
}

void renumber() {
  int counter = 0;
  // Slot N is counted too: flags 0 1 0 and a pending 0 give worms 1 1 2 and a current worm number
  // of 3.
  for (int i = 1; i <= ed.next; i++) {
    if (table.link[i] == 0) counter++;
    table.worm[i] = static_cast<int16_t>(counter);
  }
  ed.worm_number = counter;
}

bool room_for(long count) { return count >= 0 && ed.next - 1 + count <= LAST_SLOT; }

void remove_sphere(int s) {
  for (int i = s; i < ed.next; i++) {
    table.x[i] = table.x[i + 1];
    table.y[i] = table.y[i + 1];
    table.z[i] = table.z[i + 1];
    table.radius[i] = table.radius[i + 1];
    table.link[i] = table.link[i + 1];
  }
  if (ed.next > 1) ed.next--;
}

float round_decimals(float v) {
  return static_cast<float>(std::floor(static_cast<double>(v) * ed.decimals + 0.5) / ed.decimals);
}

float snap_grid(float v, float s) { return static_cast<float>(std::floor((s / 2.0 + v) / s) * s); }
