// What povlift's tests do with the suite's files: translate them with povlift, render the
// scene with POV-Ray 3.7 and compare the pictures.
#pragma once
#include <string>
#include <vector>

#include "testsupport.h"

// povlift run in the folder of its input.
RunResult povlift(const std::string &input, const std::vector<std::string> &args);

struct Picture {
  RunResult povray;
  Image image;
  bool read = false;
};
// Renders a POV-Ray 3.7 scene at 160 x 120.
Picture render(const std::string &scene);
// The share of pixels whose colours differ by more than 24 in some channel.
double share_differing(const Image &a, const Image &b);
