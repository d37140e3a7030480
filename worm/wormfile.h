// The WORM model file, also the format of the undo snapshot: the sphere count, then
// x, y, z, radius and link flag of every sphere, as numbers in any layout.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct WormSphere {
  float x, y, z, radius;
  int16_t link;
};

// Writes spheres 1 to N-1. False when the file cannot be created or written.
bool write_worm_file(const char *name);
// The spheres of a WORM file's text. Returns nullptr, or the panel message that says why
// the text is no model (not a number, ends early, more spheres than the table holds, past
// the file limit of the text readers).
const char *parse_worm_text(const std::string &text, std::vector<WormSphere> &spheres);
// Reads and parses a WORM file; the panel message, or nullptr.
const char *read_worm_file(const char *name, std::vector<WormSphere> &spheres);
// Puts the spheres into the table: in place of the model (a load) or after the spheres in
// use (an append, when room_for allows it). The current radius becomes the last sphere's
// radius, the current colour follows its link flag, and worm numbers count on.
void load_spheres(const std::vector<WormSphere> &spheres, bool append);

// The messages of the file operations, short enough for the side panel.
extern const char *const MSG_CANNOT_OPEN;
extern const char *const MSG_CANNOT_CREATE;
extern const char *const MSG_NOT_A_NUMBER;
extern const char *const MSG_ENDS_EARLY;
extern const char *const MSG_TABLE_FULL;
extern const char *const MSG_TOO_LARGE;
