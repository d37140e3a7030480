// The scene exports: a Vivid scene of spheres, cones and surface blocks after the lines
// of a merge file, and a CTDS point file.
#pragma once
#include <cstdio>

// Writes the Vivid scene to the open file: the merge file's lines (merge may be null for
// none), then the spheres 1 to N-1. Returns nullptr, or the panel message when the merge
// file cannot be opened or read (a folder), or has a line or a size past the limits of
// the text readers; the spheres are then not written.
const char *write_vivid(FILE *scene, const char *merge, bool cones);
// Writes the CTDS file. False when it cannot be created or written.
bool write_ctds(const char *name);
