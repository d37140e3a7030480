// The auto camera: it frames the box of the scene's objects from one fixed direction, so
// that the picture depends only on that geometry.
#pragma once
#include <string>

#include "lift.h"

// The camera, as POV-Ray 3.7 text, and where it stands.
struct AutoCamera {
  std::string text;
  std::string location;  // a POV-Ray vector expression (it allows for tall pictures)
  Vec3 centre;
  double distance = 0;
};
AutoCamera auto_camera(const Box &box);
