// The finished POV-Ray 3.7 scene: header, supplied declarations, the body, camera, lights.
#pragma once
#include <cstdio>
#include <string>

#include "lift.h"

// Writes the scene of a finished run to out, the body copied from l.body. False when
// reading the body or writing out fails.
bool write_scene(Lift &l, const std::string &source, FILE *out);
