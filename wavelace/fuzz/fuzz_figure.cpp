// Any texts the fields accept, repaired as after editing, must generate, sort, rotate and
// find a period in bounded time without faults, and the phase tree must hold each sphere at
// most once.
#include <cstdint>
#include <cstring>

#include "figure.h"

// The characters a field of the input type takes.
static bool field_takes(int type, char c) {
  switch (type) {
    case 0: return c >= '0' && c <= '9';
    case 1: return (c >= '0' && c <= '9') || c == '.';
    case 2: return c && strchr("XYZxyz", c);
    case 3: return (c >= '0' && c <= '9') || c == '.' || c == '-';
    default: return c >= 32 && c <= 126;
  }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size) {
  char text[NUM_SLOTS][SLOT_SIZE] = {};
  char *data[NUM_SLOTS];
  for (int i = 0; i < NUM_SLOTS; ++i) strcpy(text[i], field_default[i]), data[i] = text[i];
  // Slots separated by newlines, each cut to the field's length and to its characters.
  int slot = 0;
  size_t len = 0;
  for (size_t k = 0; k < size && slot <= SLOT_ANGLE; ++k) {
    char c = static_cast<char>(bytes[k]);
    if (c == '\n') {
      ++slot, len = 0;
      continue;
    }
    if (len == 0) text[slot][0] = '\0';
    if (len < static_cast<size_t>(slot_max[slot]) && field_takes(slot_type[slot], c))
      text[slot][len++] = c, text[slot][len] = '\0';
  }
  check_data(data);
  generate_figure(data);
  quicksort(figure.spheres, figure.draw_order, 0, figure.num_spheres - 1);
  int16_t radius = static_cast<int16_t>(text_int(data[SLOT_RAD]));
  rotate_fig(figure.spheres, figure.num_spheres, data[SLOT_ANGLE], radius);
  double period = algo_period(data);
  tree_node *root = ctds_sort(nullptr, figure.num_spheres, period);
  static int16_t walk[MAX_SPHERES];
  int count = 0;
  sort_index(root, walk, &count);
  if (count > figure.num_spheres) __builtin_trap();
  free_tree(root);
  return 0;
}
