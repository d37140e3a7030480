// What the meshwain tests share: ASC scenes built from meshes, runs of the program in a
// scratch folder, and DOS line ends for expected texts.
#pragma once
#include <array>
#include <map>
#include <string>
#include <vector>

#include "testsupport.h"

struct AscFace {
  int a, b, c;
  std::string mtl;  // as written after "Mtl:"
};

struct AscMesh {
  std::string name;  // as written after "Named object:"; empty writes no name record
  std::vector<std::array<double, 3>> verts;
  std::vector<AscFace> faces;
};

// The name, mesh header, vertex list and face list of a mesh, in 3D Studio's ASCII form.
std::string asc_mesh(const AscMesh &mesh);

// A cube of edge 2 * half about centre, 8 vertices and 12 faces of one material.
AscMesh cube_mesh(const std::string &name, std::array<double, 3> centre, double half,
                  const std::string &mtl);
// A torus about the z axis: ring radius big, tube radius small, nu steps around the ring
// and nv around the tube; the faces alternate between two materials.
AscMesh torus_mesh(const std::string &name, double big, double small, int nu, int nv,
                   const std::string &mtl1, const std::string &mtl2);
// A flat n x n grid of squares in the plane z, each square two faces.
AscMesh grid_mesh(const std::string &name, int n, double spacing, double z, const std::string &mtl);

// Unix line ends turned into DOS ones.
std::string dos(const std::string &text);
// What meshwain writes first on every run.
std::string banner();

struct MwRun {
  RunResult result;
  std::string dir;  // scratch folder the program ran in
  std::string file(const std::string &name) const { return read_file(dir + "/" + name); }
  bool exists(const std::string &name) const;
};

// Writes the files into a new scratch folder and runs the program there.
MwRun run_meshwain(const std::map<std::string, std::string> &files,
                   const std::vector<std::string> &args, const std::vector<std::string> &env = {},
                   const std::string &program = "meshwain");
// Runs meshwain in a folder the test has prepared.
MwRun run_meshwain_in(const std::string &dir, const std::vector<std::string> &args);

// The float a decimal text of the input becomes.
float asc_float(double v);
