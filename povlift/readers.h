// The readers of povlift, one for each dialect the suite writes. Each translates the file
// at path (and the files it includes) into the run record, failing through lift_fail.
#pragma once
#include <string>

#include "lift.h"

void read_raw(Lift &l, const std::string &path);          // RAW triangles or points
void read_ctds(Lift &l, const std::string &path);         // CTDS sphere lists
void read_pov_brace(Lift &l, const std::string &path);    // POV-Ray in brace blocks
void read_pov_keyword(Lift &l, const std::string &path);  // POV-Ray with end_ keywords
void read_vivid(Lift &l, const std::string &path);        // Vivid
void read_polyray(Lift &l, const std::string &path);      // Polyray
