// Letter geometry: every pen line of every character becomes spheres, cones, discs and
// polygons in the group files, in the syntax of the chosen tracer.
#pragma once
#include "fontfile.h"
#include "glyphane.h"
#include "reach.h"

// The tangent height and radius of Domed letters, where the skirt meets the top tube.
void tangent_values(const Params &p, Derived &d);

// Writes every letter of the string into the group files and leaves the extent of all
// drawn points in text, and for POV-Ray what the written shapes take in shapes.
void build_string(const Params &p, Derived &d, const Font &font, GroupFile groups[GROUP_COUNT],
                  Extent &text, Reach &shapes);
