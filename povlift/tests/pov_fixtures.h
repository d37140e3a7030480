// Scene files for the tests of povlift's POV-Ray readers, made by the suite's own programs,
// and what the tests do with them: translate, render, compare pictures.
#pragma once
#include <string>
#include <vector>

#include "testsupport.h"

// A small 3D Studio scene: background, camera, two lights, a pyramid and a slab of two
// materials.
extern const char *const still_asc;

// gyrotorn's POV-Ray object of a profile, saved as dir/name.
std::string gyrotorn_object(const std::string &dir, const std::string &name, const std::string &profile);
// glyphane's POV-Ray lettering of "HI" in a style, saved in dir; its path.
std::string glyphane_letters(const std::string &dir, const std::string &style, const std::string &depth);
// meshwain run in dir on the .asc text saved as name.asc, with extra arguments.
RunResult meshwain_run(const std::string &dir, const std::string &name, const std::string &asc,
                       const std::vector<std::string> &args);
// The synthetic scene of tori (examples/meshwain/make_scene.sh) with nu x nv quads a torus.
std::string tori_asc(int nu, int nv, int objects);
// wavelace's PoV data file of its default figure with three colours, saved in dir; its path.
std::string wavelace_pov(const std::string &dir);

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
