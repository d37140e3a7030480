// The scene output: parameter summary, camera suggestion, POV-Ray declarations and the
// group files under their headings.
#pragma once
#include <cstdio>

#include "glyphane.h"

// Writes the whole output file; the group files are merged into it and deleted.
void write_scene(FILE *out, const Params &p, const Derived &d, const Extent &text,
                 GroupFile groups[GROUP_COUNT]);
