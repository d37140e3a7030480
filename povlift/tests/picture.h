// What povlift's tests do with the suite's files: translate them with povlift, render the
// scene with POV-Ray 3.7 and compare the pictures.
#pragma once
#include <string>
#include <vector>

#include "testsupport.h"

// povlift run in the folder of its input.
RunResult povlift(const std::string &input, const std::vector<std::string> &args);

struct Picture {
  RunResult lift, povray;
  Image image;
  bool read = false;
};
// Translates input (with extra povlift arguments) to the scene out beside it and renders
// that at 160 x 120 with POV-Ray 3.7 itself, so that its warnings can be seen; nothing is
// rendered when povlift fails.
Picture lift_and_render(const std::string &input, const std::vector<std::string> &args,
                        const std::string &out);
// The share of pixels whose colours differ by more than 24 in some channel.
double share_differing(const Image &a, const Image &b);
