// Scene files made by the suite's own programs, for povlift's tests: each call runs the
// program in the given scratch folder and returns the path of the file it wrote.
#pragma once
#include <string>

// gyrotorn's object of a profile (a lathe point list), as Vivid (-v) or POV-Ray.
std::string gyrotorn_file(const std::string &dir, const std::string &profile, bool vivid);
// wavelace's default figure written headless as WAVE.V (beaded), WAVES.V (smooth) and
// WAVE.DAT (PoV, one colour); returns the folder's path.
std::string wavelace_files(const std::string &dir);
// glyphane's lettering of text in a style, for tracer "v", "p" or "d", with a top radius
// of 0.05 and a bottom radius of 0.08 at the given z offset and depth.
std::string glyphane_file(const std::string &dir, const std::string &tracer,
                          const std::string &style, const std::string &text,
                          const std::string &texture = "Gold", double zoffset = 0,
                          double depth = 0.2);
// worm's bundled demo session with the bundled studio merge file: demo.v and demo.ctd.
std::string worm_files(const std::string &dir);
