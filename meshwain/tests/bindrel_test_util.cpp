/*
 * Prepares the optimizer's global state for a test, builds triangle meshes and runs scripts in a
 * separate probe process. Tests within one process share the globals settings, state and obj, so
 * an open object has to be dropped before the next reset. The mesh builders only return triangle
 * lists; add_tris hands these to the optimizer one by one. For the probe, script and tri_line
 * produce input text, and dos gives expected text the line ends the optimizer writes.
 */
#include "bindrel_test_util.h"

#include <cmath>
#include <cstdio>

void reset_bindrel() {
  settings = BindrelSettings{};
  settings.quiet_mode = 1;  // the tests' runs print nothing
  state = BindrelState{};
  // The old object is overwritten and not freed, hence the rule that none may be open.
  obj = BindrelObject{};
}

void drop_object() {
  if (state.initialized) cleanup_object();
}

Scene new_scene(const std::string &tag) {
  Scene s;
  s.dir = make_temp_dir("bindrel-" + tag);
  s.dat = s.dir + "/scene.dat";
  s.inc = s.dir + "/scene.inc";
  // The empty include name makes the optimizer derive scene.inc, the same path as s.inc.
  opt_set_fname(s.dat.c_str(), "");
  return s;
}

int add_tri(const Tri &t) {
  const float *v = t.v;
  return opt_add_tri(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]);
}

void add_tris(const std::vector<Tri> &tris) {
  for (const Tri &t : tris) add_tri(t);
}

std::vector<Tri> square_tris(float x, float y, float z, float size) {
  float x1 = x + size, y1 = y + size;
  // Both triangles use the diagonal from (x, y) to (x1, y1) and run counter-clockwise seen from
  // above.
  return {{{x, y, z, x1, y, z, x1, y1, z}}, {{x, y, z, x1, y1, z, x, y1, z}}};
}

std::vector<Tri> cube_tris(float cx, float cy, float cz, float h) {
  std::vector<Tri> tris;
  // Each face as its four corners in counter-clockwise order seen from outside.
  for (int axis = 0; axis < 3; ++axis) {
    for (int side = -1; side <= 1; side += 2) {
      float c[4][3];
      const float u[4] = {-1, 1, 1, -1}, w[4] = {-1, -1, 1, 1};
      for (int i = 0; i < 4; ++i) {
        c[i][axis] = side * h;
        c[i][(axis + 1) % 3] = u[i] * h;
        // The factor side mirrors the corner order on the negative faces; without it those three
        // would face inwards.
        c[i][(axis + 2) % 3] = w[i] * h * side;
      }
      auto corner = [&](int i, float *out) {
        out[0] = cx + c[i][0];
        out[1] = cy + c[i][1];
        out[2] = cz + c[i][2];
      };
      Tri a, b;
      corner(0, a.v), corner(1, a.v + 3), corner(2, a.v + 6);
      corner(0, b.v), corner(2, b.v + 3), corner(3, b.v + 6);
      tris.push_back(a);
      tris.push_back(b);
    }
  }
  return tris;
}

std::vector<Tri> grid_tris(int n, float spacing, float z) {
  std::vector<Tri> tris;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j)
      for (const Tri &t : square_tris(i * spacing, j * spacing, z, spacing)) tris.push_back(t);
  return tris;
}

std::vector<Tri> torus_tris(float big, float small, int nu, int nv) {
  auto point = [&](int i, int j, float *out) {
    // The modulo takes the last ring back to index 0, so the seam gets bit-identical points and
    // welds; the sine of 2 pi would not come out as exactly 0.
    double u = 2 * M_PI * (i % nu) / nu, v = 2 * M_PI * (j % nv) / nv;
    out[0] = float((big + small * cos(v)) * cos(u));
    out[1] = float((big + small * cos(v)) * sin(u));
    out[2] = float(small * sin(v));
  };
  std::vector<Tri> tris;
  for (int i = 0; i < nu; ++i) {
    for (int j = 0; j < nv; ++j) {
      Tri a, b;
      point(i, j, a.v), point(i + 1, j, a.v + 3), point(i + 1, j + 1, a.v + 6);
      point(i, j, b.v), point(i + 1, j + 1, b.v + 3), point(i, j + 1, b.v + 6);
      tris.push_back(a);
      tris.push_back(b);
    }
  }
  return tris;
}

std::string script(const std::vector<std::string> &lines) {
  std::string s;
  for (const std::string &l : lines) s += l + "\n";
  return s;
}

std::string tri_line(const Tri &t) {
  std::string s = "tri";
  char buf[32];
  for (float v : t.v) {
    // Nine significant digits are enough to read any float back unchanged.
    snprintf(buf, sizeof buf, " %.9g", double(v));
    s += buf;
  }
  return s;
}

RunResult run_probe(const std::string &input, const std::string &dir,
                    const std::vector<std::string> &env) {
  RunOptions options;
  options.input = input;
  options.cwd = dir;
  options.env = env;
  options.timeout_seconds = 60;
  return run_program(BINDREL_PROBE, {}, options);
}

std::string dos(const std::string &text) {
  std::string out;
  for (char c : text) {
    // The text must hold bare '\n' only, since an existing "\r\n" would get a second '\r'.
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}
