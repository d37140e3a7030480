// The scratch files that hold the groups of primitives until the output is written: made
// in TMPDIR (else /tmp) without a name, so that nothing of them outlives the process,
// however it ends.
#pragma once
#include <cstdio>
#include <string>

#include "glyphane.h"

// The folder of the scratch files: TMPDIR, else /tmp.
std::string scratch_folder();

// Creates the scratch file of group g. False when it cannot be made.
bool open_group_file(GroupFile groups[GROUP_COUNT], Group g);

// Copies the whole of a group, unchanged, to out, then closes it, which frees it. False
// when the group could not be written or read back whole.
bool copy_group_file(GroupFile &group, FILE *out);
