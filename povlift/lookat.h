// A camera given as Vivid's studio and Polyray's viewpoint give it: an eye, the point it
// looks at, the sky, the horizontal field of view and the picture's aspect.
#pragma once
#include <string>

#include "lift.h"

struct LookAt {
  Vec3 from{0, 0, -10}, at{0, 0, 0}, up{0, 1, 0};
  double angle = 45;        // degrees, across the picture's width
  double aspect = 4.0 / 3;  // width over height
};

// Makes it the scene's camera (unless --camera auto); a right-handed space (Vivid's) is
// shown by mirroring the camera, so that the picture is as its tracer showed it. A camera
// that cannot look anywhere fails, naming the construct at its line.
void set_look_at(Lift &l, const LookAt &c, bool right_handed, const std::string &file, long line,
                 const std::string &construct);
