// Scene files made by the suite's own programs, for povlift's tests: each call runs the
// program in the given scratch folder and returns the path of the file it wrote.
#pragma once
#include <string>
#include <vector>

#include "testsupport.h"

// A small 3D Studio scene: background, camera, two lights, a pyramid and a slab of two
// materials.
extern const char *const still_asc;

// gyrotorn's object of a profile (a lathe point list), as POV-Ray or Vivid (-v), saved as
// dir/name.
std::string gyrotorn_file(const std::string &dir, const std::string &name,
                          const std::string &profile, bool vivid = false);
// wavelace's default figure written headless as WAVE.V (beaded), WAVES.V (smooth) and
// WAVE.DAT (PoV, in the given colours); returns the folder's path.
std::string wavelace_files(const std::string &dir,
                           const std::vector<std::string> &colours = {"Red"});
// glyphane's lettering of text in a style, for tracer "v", "p" or "d", with a top radius
// of 0.05 and a bottom radius of 0.08 at the given z offset and depth.
std::string glyphane_file(const std::string &dir, const std::string &tracer,
                          const std::string &style, const std::string &text,
                          const std::string &texture = "Gold", double zoffset = 0,
                          double depth = 0.2);
// meshwain run in dir on the .asc text saved as name.asc, with extra arguments.
RunResult meshwain_run(const std::string &dir, const std::string &name, const std::string &asc,
                       const std::vector<std::string> &args);
// The synthetic scene of tori (examples/meshwain/make_scene.sh) with nu x nv quads a torus.
std::string tori_asc(int nu, int nv, int objects);
// worm's bundled demo session with the bundled studio merge file: demo.v and demo.ctd.
std::string worm_files(const std::string &dir);
