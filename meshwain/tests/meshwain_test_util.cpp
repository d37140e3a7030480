/*
 * Builds mesh scenes as text and runs a program on them in a folder. The mesh builders fill an
 * AscMesh with vertices and zero-based face indices, which asc_mesh turns into text whose counts
 * come from the vectors themselves. Both ways of running end in run_in, and the MwRun it returns
 * keeps the folder, so output files can be looked up after the program ends.
 */
#include "meshwain_test_util.h"

#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

static std::string number(double v) {
  char buf[64];
  snprintf(buf, sizeof buf, "%.6f", v);
  return buf;
}

// Goes through the same six-decimal text that asc_mesh writes, so expected values carry the same
// rounding: 1.0/3 becomes the float nearest 0.333333, not the one nearest 1/3.
float asc_float(double v) { return static_cast<float>(strtod(number(v).c_str(), nullptr)); }

std::string asc_mesh(const AscMesh &mesh) {
  std::string s;
  if (!mesh.name.empty()) s += "Named object: " + mesh.name + "\n";
  s += "Tri-mesh, Vertices: " + std::to_string(mesh.verts.size()) +
       "     Faces: " + std::to_string(mesh.faces.size()) + "\n";
  s += "Vertex list:\n";
  for (size_t i = 0; i < mesh.verts.size(); ++i)
    s += "Vertex " + std::to_string(i) + ":  X: " + number(mesh.verts[i][0]) +
         "     Y: " + number(mesh.verts[i][1]) + "     Z: " + number(mesh.verts[i][2]) + "\n";
  s += "Face list:\n";
  for (size_t i = 0; i < mesh.faces.size(); ++i) {
    const AscFace &f = mesh.faces[i];
    s += "Face " + std::to_string(i) + ":    A:" + std::to_string(f.a) +
         " B:" + std::to_string(f.b) + " C:" + std::to_string(f.c) +
         " AB:1 BC:1 CA:1 Mtl:" + f.mtl + "\n";
  }
  return s;
}

AscMesh cube_mesh(const std::string &name, std::array<double, 3> centre, double half,
                  const std::string &mtl) {
  AscMesh m{name, {}, {}};
  // Bits 0, 1 and 2 of i choose the + side in x, y and z, so corner 5 is (+, -, +). The quads
  // table relies on this numbering.
  for (int i = 0; i < 8; ++i)
    m.verts.push_back({centre[0] + (i & 1 ? half : -half), centre[1] + (i & 2 ? half : -half),
                       centre[2] + (i & 4 ? half : -half)});
  // Two faces per side, wound outwards.
  const int quads[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                           {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
  for (const auto &q : quads) {
    // Both triangles share the diagonal q[0] to q[2] and keep the quad's winding.
    m.faces.push_back({q[0], q[1], q[2], mtl});
    m.faces.push_back({q[0], q[2], q[3], mtl});
  }
  return m;
}

AscMesh torus_mesh(const std::string &name, double big, double small, int nu, int nv,
                   const std::string &mtl1, const std::string &mtl2) {
  AscMesh m{name, {}, {}};
  for (int i = 0; i < nu; ++i)
    for (int j = 0; j < nv; ++j) {
      double u = 2 * M_PI * i / nu, v = 2 * M_PI * j / nv;
      m.verts.push_back(
          {(big + small * cos(v)) * cos(u), (big + small * cos(v)) * sin(u), small * sin(v)});
    }
  for (int i = 0; i < nu; ++i)
    for (int j = 0; j < nv; ++j) {
      // The modulo joins the last step to the first in both directions, so no vertices are doubled
      // at the seams. With nu 60 and nv 40, i = 59 and j = 39 give a = 2399, b = 39, c = 0, d =
      // 2360.
      int a = i * nv + j, b = ((i + 1) % nu) * nv + j;
      int c = ((i + 1) % nu) * nv + (j + 1) % nv, d = i * nv + (j + 1) % nv;
      const std::string &mtl = (i + j) % 2 ? mtl2 : mtl1;
      m.faces.push_back({a, b, c, mtl});
      m.faces.push_back({a, c, d, mtl});
    }
  return m;
}

AscMesh grid_mesh(const std::string &name, int n, double spacing, double z,
                  const std::string &mtl) {
  AscMesh m{name, {}, {}};
  for (int i = 0; i <= n; ++i)
    for (int j = 0; j <= n; ++j) m.verts.push_back({i * spacing, j * spacing, z});
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      // Each row holds n + 1 points, one more than its squares. For n = 2, square (1, 1) has a = 4
      // and b = 7, giving faces 4 7 8 and 4 8 5.
      int a = i * (n + 1) + j, b = a + n + 1;
      m.faces.push_back({a, b, b + 1, mtl});
      m.faces.push_back({a, b + 1, a + 1, mtl});
    }
  return m;
}

std::string dos(const std::string &text) {
  std::string s;
  for (char c : text) {
    // A CR already before the LF is kept and gains a second one, so pass text with bare LF ends.
    if (c == '\n') s += '\r';
    s += c;
  }
  return s;
}

std::string banner() {
  return dos(
      "\n\nAutoDesk 3D Studio to PoV .DATa file Translator. May/92\n"
      "Version 1.2 Raysmith edition for Linux\n\n");
}

bool MwRun::exists(const std::string &name) const {
  struct stat st;
  // A folder counts as existing too, and any failure of stat reads as absent.
  return stat((dir + "/" + name).c_str(), &st) == 0;
}

static MwRun run_in(const std::string &dir, const std::vector<std::string> &args,
                    const std::vector<std::string> &env, const std::string &program) {
  MwRun run;
  run.dir = dir;
  RunOptions options;
  options.cwd = dir;
  options.env = env;
  run.result = run_program(bin_path(program), args, options);
  return run;
}

MwRun run_meshwain(const std::map<std::string, std::string> &files,
                   const std::vector<std::string> &args, const std::vector<std::string> &env,
                   const std::string &program) {
  std::string dir = make_temp_dir("meshwain");
  // The inputs must be on disk before run_in starts the program.
  for (const auto &[name, data] : files) write_file(dir + "/" + name, data);
  return run_in(dir, args, env, program);
}

MwRun run_meshwain_in(const std::string &dir, const std::vector<std::string> &args) {
  return run_in(dir, args, {}, "meshwain");
}
