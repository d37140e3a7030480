// The scene output: parameter summary, camera suggestion, POV-Ray declarations and the
// group files under their headings.
#pragma once
#include <cstdio>

#include "glyphane.h"
#include "reach.h"

// Writes the whole output file; the group files are merged into it and deleted; shapes
// is what the POV-Ray shapes of the text take. False when a group file could not be read
// back whole.
bool write_scene(FILE *out, const Params &p, const Derived &d, const Extent &text,
                 const Reach &shapes, GroupFile groups[GROUP_COUNT]);
