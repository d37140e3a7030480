// What the optimizer's tests share: a clean module state, scratch files, small meshes,
// and runs of the script-driven probe in a process of its own.
#pragma once
#include <string>
#include <vector>

#include "bindrel_impl.h"
#include "testsupport.h"

struct Tri {
  float v[9];  // ax ay az bx by bz cx cy cz
};

// Settings and results back to their values at program start; no object may be open.
void reset_bindrel();
// Frees the object being collected, if any, without writing it, so that the next test
// starts idle.
void drop_object();

// A scratch folder whose data and include files bindrel writes (emptied at once).
struct Scene {
  std::string dir, dat, inc;
};
Scene new_scene(const std::string &tag);

int add_tri(const Tri &t);
void add_tris(const std::vector<Tri> &tris);

// The square [x, x + size] x [y, y + size] at height z, as two triangles.
std::vector<Tri> square_tris(float x, float y, float z, float size);
// The cube of edge 2 * half about (cx, cy, cz), two triangles a face, faces facing out.
std::vector<Tri> cube_tris(float cx, float cy, float cz, float half);
// A flat n x n grid of squares of the given spacing at height z.
std::vector<Tri> grid_tris(int n, float spacing, float z);
// A torus about the z axis: ring radius big, tube radius small, nu by nv quads.
std::vector<Tri> torus_tris(float big, float small, int nu, int nv);

// The probe's script lines as one text.
std::string script(const std::vector<std::string> &lines);
std::string tri_line(const Tri &t);
// Runs the probe with the script in the folder dir; env as NAME=VALUE settings.
RunResult run_probe(const std::string &input, const std::string &dir,
                    const std::vector<std::string> &env = {});

// Text with DOS line ends for a text written with '\n'.
std::string dos(const std::string &text);
