// Feeds any bytes to the WORM file reader, loaded and appended: every input ends in a
// model in the table or in a panel message, and the table's bounds hold.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "model.h"
#include "wormfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::string text(reinterpret_cast<const char *>(data), size);
  init_model();
  std::vector<WormSphere> spheres;
  if (parse_worm_text(text, spheres)) return 0;
  load_spheres(spheres, false);
  if (ed.next < 1 || ed.next > LAST_SLOT + 1) abort();
  // The same file appended as often as it fits.
  for (int k = 0; k < 3 && room_for(static_cast<long>(spheres.size())); k++)
    load_spheres(spheres, true);
  if (ed.next < 1 || ed.next > LAST_SLOT + 1) abort();
  renumber();
  return 0;
}
