// Proof that a translation is right, not only equal to a stored file: the data and include
// files are parsed back and checked against the input meshes and against themselves.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <set>
#include <sstream>
#include <stdexcept>

#include "meshwain_test_util.h"

namespace {

using V3 = std::array<double, 3>;
// A number as written, exactly: its value in units of the fifth decimal (the most that
// vertices, ellipsoids and planes are written with).
using Exact = long long;
using X3 = std::array<Exact, 3>;

struct Tri {
  std::array<V3, 3> v;
  std::array<X3, 3> vx;  // the vertices exactly
  bool smooth = false;
  std::array<V3, 3> n{};
  std::string texture;
};

enum class Bound { none, ellipsoid, box };

struct Group {
  std::vector<Tri> tris;  // the triangles of this group itself (leaves only)
  std::vector<Group> children;
  Bound bound = Bound::none;
  X3 scale{}, centre{};
  Exact planes[6] = {};  // +x, -x, +y, -y, +z, -z as written
};

// The exact value of a fixed-point text of at most five decimals.
Exact exact(const std::string &w) {
  size_t i = 0;
  bool minus = !w.empty() && w[0] == '-';
  if (minus || (!w.empty() && w[0] == '+')) ++i;
  Exact v = 0;
  int decimals = -1;
  for (; i < w.size(); ++i) {
    if (w[i] == '.' && decimals < 0) {
      decimals = 0;
      continue;
    }
    if (w[i] < '0' || w[i] > '9' || decimals == 5) throw std::runtime_error("not exact: " + w);
    v = v * 10 + (w[i] - '0');
    if (decimals >= 0) ++decimals;
  }
  for (int d = decimals < 0 ? 0 : decimals; d < 5; ++d) v *= 10;
  return minus ? -v : v;
}

// Non-negative integers of any size, for the exact ellipsoid test: products and sums.
struct Big {
  std::vector<uint32_t> d;  // least significant first
};
Big big_mul32(const Big &a, uint32_t m) {
  Big r;
  uint64_t carry = 0;
  for (uint32_t x : a.d) {
    carry += uint64_t(x) * m;
    r.d.push_back(static_cast<uint32_t>(carry));
    carry >>= 32;
  }
  if (carry != 0) r.d.push_back(static_cast<uint32_t>(carry));
  return r;
}
Big big_add(const Big &a, const Big &b);
Big big_mul(const Big &a, uint64_t m) {
  Big high = big_mul32(a, static_cast<uint32_t>(m >> 32));
  high.d.insert(high.d.begin(), 0);
  return big_add(big_mul32(a, static_cast<uint32_t>(m)), high);
}
Big big_of(uint64_t v) { return big_mul(Big{{1}}, v); }
Big big_add(const Big &a, const Big &b) {
  Big r;
  uint64_t carry = 0;
  for (size_t i = 0; i < std::max(a.d.size(), b.d.size()) || carry; ++i) {
    carry += (i < a.d.size() ? a.d[i] : 0) + uint64_t(i < b.d.size() ? b.d[i] : 0);
    r.d.push_back(static_cast<uint32_t>(carry));
    carry >>= 32;
  }
  return r;
}
bool big_less_equal(Big a, Big b) {
  while (!a.d.empty() && a.d.back() == 0) a.d.pop_back();
  while (!b.d.empty() && b.d.back() == 0) b.d.pop_back();
  if (a.d.size() != b.d.size()) return a.d.size() < b.d.size();
  for (size_t i = a.d.size(); i-- > 0;)
    if (a.d[i] != b.d[i]) return a.d[i] < b.d[i];
  return true;
}

// The point p, as written, lies in the ellipsoid of centre c and scale s, as written:
// the sum over the axes of ((p - c) / s) squared is at most 1, in exact arithmetic, that
// is the sum of (p - c)^2 times the squares of the other two scales is at most the
// product of the squared scales.
bool in_ellipsoid(const X3 &p, const X3 &c, const X3 &s) {
  Big sum = big_of(0), all = big_of(1);
  for (int j = 0; j < 3; ++j) {
    uint64_t d = static_cast<uint64_t>(std::llabs(p[j] - c[j]));
    Big term = big_mul(big_of(d), d);
    for (int k = 0; k < 3; ++k)
      if (k != j) term = big_mul(big_mul(term, uint64_t(s[k])), uint64_t(s[k]));
    sum = big_add(sum, term);
    all = big_mul(big_mul(all, uint64_t(s[j])), uint64_t(s[j]));
  }
  return big_less_equal(sum, all);
}

std::string strip_comments(const std::string &s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s.compare(i, 2, "/*") == 0) {
      size_t end = s.find("*/", i + 2);
      if (end == std::string::npos) throw std::runtime_error("comment not closed");
      i = end + 1;
      out += ' ';
    } else {
      out += s[i];
    }
  }
  return out;
}

struct Tokens {
  std::vector<std::string> t;
  size_t at = 0;
  explicit Tokens(const std::string &text) {
    std::istringstream in(strip_comments(text));
    for (std::string w; in >> w;) t.push_back(w);
  }
  bool done() const { return at >= t.size(); }
  const std::string &peek() const {
    if (done()) throw std::runtime_error("unexpected end");
    return t[at];
  }
  std::string next() {
    std::string w = peek();
    ++at;
    return w;
  }
  void expect(const std::string &w) {
    std::string got = next();
    if (got != w) throw std::runtime_error("expected " + w + ", got " + got);
  }
  double number() {
    std::string w = next();
    size_t used = 0;
    double v = std::stod(w, &used);
    if (used != w.size()) throw std::runtime_error("not a number: " + w);
    return v + 0.0;
  }
  Exact exact_number() { return exact(next()); }
  // The three components of a vector as written.
  std::array<std::string, 3> vec_text() {
    std::string a = next(), b = next(), c = next();
    if (a.front() != '<' || c.back() != '>') throw std::runtime_error("not a vector: " + a);
    return {a.substr(1), b, c.substr(0, c.size() - 1)};
  }
  V3 vec() {
    auto t = vec_text();
    return {std::stod(t[0]) + 0.0, std::stod(t[1]) + 0.0, std::stod(t[2]) + 0.0};
  }
  X3 exact_vec() {
    auto t = vec_text();
    return {exact(t[0]), exact(t[1]), exact(t[2])};
  }
  // A vertex, as a number and exactly.
  void vertex(V3 &v, X3 &x) {
    auto t = vec_text();
    for (int j = 0; j < 3; ++j) {
      v[j] = std::stod(t[j]) + 0.0;
      x[j] = exact(t[j]);
    }
  }
};

Tri parse_triangle(Tokens &k) {
  Tri tri;
  std::string kind = k.next();
  if (kind == "triangle") {
    for (int i = 0; i < 3; ++i) k.vertex(tri.v[i], tri.vx[i]);
  } else if (kind == "smooth_triangle") {
    tri.smooth = true;
    for (int i = 0; i < 3; ++i) {
      k.vertex(tri.v[i], tri.vx[i]);
      tri.n[i] = k.vec();
    }
  } else {
    throw std::runtime_error("expected a triangle, got " + kind);
  }
  k.expect("end_triangle");
  return tri;
}

std::string parse_texture(Tokens &k) {
  k.expect("texture");
  std::string name = k.next();
  if (name == "DefTexture" && k.peek() == "color") {
    k.next();
    for (const char *c : {"red", "green", "blue"}) {
      k.expect(c);
      k.number();
    }
  }
  k.expect("end_texture");
  return name;
}

void parse_bound(Tokens &k, Group &g) {
  k.expect("bounded_by");
  if (g.bound != Bound::none) throw std::runtime_error("second bound");
  if (k.peek() == "quadric") {
    k.next();
    k.expect("Ellipsoid");
    k.expect("scale");
    g.scale = k.exact_vec();
    k.expect("translate");
    g.centre = k.exact_vec();
    k.expect("end_quadric");
    g.bound = Bound::ellipsoid;
  } else {
    k.expect("intersection");
    const char *normals[6][3] = {{"<+1", "0", "0>"}, {"<-1", "0", "0>"}, {"<0", "+1", "0>"},
                                 {"<0", "-1", "0>"}, {"<0", "0", "+1>"}, {"<0", "0", "-1>"}};
    for (int i = 0; i < 6; ++i) {
      k.expect("plane");
      for (const char *w : normals[i]) k.expect(w);
      g.planes[i] = k.exact_number();
      k.expect("end_plane");
    }
    k.expect("end_intersection");
    g.bound = Bound::box;
  }
  k.expect("end_bound");
}

Group parse_composite(Tokens &k) {
  Group g;
  k.expect("composite");
  for (;;) {
    std::string w = k.peek();
    if (w == "composite") {
      g.children.push_back(parse_composite(k));
    } else if (w == "object") {
      k.next();
      if (k.peek() == "union") {
        k.next();
        size_t first = g.tris.size();
        while (k.peek() != "end_union") g.tris.push_back(parse_triangle(k));
        k.next();
        std::string texture = parse_texture(k);
        for (size_t i = first; i < g.tris.size(); ++i) g.tris[i].texture = texture;
      } else {
        g.tris.push_back(parse_triangle(k));
        g.tris.back().texture = parse_texture(k);
      }
      k.expect("end_object");
    } else if (w == "bounded_by") {
      parse_bound(k, g);
    } else {
      k.expect("end_composite");
      return g;
    }
  }
}

void all_triangles(const Group &g, std::vector<Tri> &out) {
  out.insert(out.end(), g.tris.begin(), g.tris.end());
  for (const Group &c : g.children) all_triangles(c, out);
}

// Every vertex, as written, lies inside every bound around it, as written: exactly, with
// no allowance for the rounding of the numbers, since the tracer sees only these.
void check_bounds(const Group &g, int mode, const std::string &where) {
  std::vector<Tri> tris;
  all_triangles(g, tris);
  if (tris.size() >= 2) {
    Bound want = mode == 0 ? Bound::ellipsoid : Bound::box;
    EXPECT_EQ(static_cast<int>(g.bound), static_cast<int>(want)) << where;
  } else {
    EXPECT_EQ(static_cast<int>(g.bound), static_cast<int>(Bound::none)) << where;
  }
  if (g.bound == Bound::ellipsoid) {
    for (int j = 0; j < 3; ++j) EXPECT_GT(g.scale[j], 0) << where << " scale written as 0";
  }
  for (const Tri &t : tris)
    for (const X3 &v : t.vx) {
      if (g.bound == Bound::ellipsoid) {
        EXPECT_TRUE(in_ellipsoid(v, g.centre, g.scale))
            << where << " vertex " << v[0] << " " << v[1] << " " << v[2] << " (1e-5 units)";
      } else if (g.bound == Bound::box) {
        for (int j = 0; j < 3; ++j) {
          EXPECT_LE(v[j], g.planes[2 * j]) << where << " axis " << j;
          EXPECT_LE(-v[j], g.planes[2 * j + 1]) << where << " axis " << j;
        }
      }
    }
  for (size_t i = 0; i < g.children.size(); ++i)
    check_bounds(g.children[i], mode, where + "/" + std::to_string(i));
}

// The blocks of the whole data file, with the include file in place of its include line,
// open and close in order.
void check_balance(const std::string &text) {
  const std::map<std::string, std::set<std::string>> closes = {
      {"end_composite", {"composite"}},
      {"end_object", {"object"}},
      {"end_union", {"union"}},
      {"end_triangle", {"triangle", "smooth_triangle"}},
      {"end_texture", {"texture"}},
      {"end_quadric", {"quadric"}},
      {"end_intersection", {"intersection"}},
      {"end_bound", {"bounded_by"}},
      {"end_plane", {"plane"}},
      {"end_sphere", {"sphere"}},
      {"end_view_point", {"view_point"}}};
  std::set<std::string> opens;
  for (const auto &[closer, openers] : closes) opens.insert(openers.begin(), openers.end());
  std::vector<std::string> stack;
  Tokens k(text);
  while (!k.done()) {
    std::string w = k.next();
    if (opens.count(w)) {
      stack.push_back(w);
    } else if (auto c = closes.find(w); c != closes.end()) {
      ASSERT_FALSE(stack.empty()) << w << " closes nothing";
      ASSERT_TRUE(c->second.count(stack.back())) << w << " closes " << stack.back();
      stack.pop_back();
    }
  }
  EXPECT_TRUE(stack.empty()) << stack.size() << " blocks left open";
}

// The coordinates a face of the input must be written with: the float the reader makes of
// the decimal text, with 4 decimals.
using Key = std::array<double, 9>;

double written(double v) {
  char buf[64];
  snprintf(buf, sizeof buf, "%.4f", static_cast<double>(asc_float(v)));
  return strtod(buf, nullptr) + 0.0;
}

bool degenerate(const std::array<V3, 3> &c) {
  V3 r[3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r[i][j] = std::floor(asc_float(c[i][j]) * 1e4 + 0.5) / 1e4;
  V3 ab, ac;
  for (int j = 0; j < 3; ++j) {
    ab[j] = r[0][j] - r[1][j];
    ac[j] = r[0][j] - r[2][j];
  }
  double x = ab[1] * ac[2] - ab[2] * ac[1], y = ab[2] * ac[0] - ab[0] * ac[2],
         z = ab[0] * ac[1] - ab[1] * ac[0];
  return std::sqrt(x * x + y * y + z * z) < 1e-8;
}

struct StructureCase {
  const char *name;
  std::vector<AscMesh> meshes;
  std::vector<std::string> options;
  bool all_flat;  // every triangle must be written flat
};

std::string mode_name(int mode) {
  return mode == 0 ? "ellipsoid" : mode == 1 ? "box" : "unbounded";
}

void check_translation(const StructureCase &c, int mode) {
  std::string asc;
  std::vector<Key> expected;
  for (const AscMesh &m : c.meshes) {
    asc += asc_mesh(m);
    for (const AscFace &f : m.faces) {
      std::array<V3, 3> corners{m.verts[f.a], m.verts[f.b], m.verts[f.c]};
      if (degenerate(corners)) continue;
      Key k;
      for (int i = 0; i < 9; ++i) k[i] = written(corners[i / 3][i % 3]);
      expected.push_back(k);
    }
  }
  std::vector<std::string> args{"s"};
  args.insert(args.end(), c.options.begin(), c.options.end());
  if (mode == 1) args.push_back("-b");
  if (mode == 2) args.push_back("-u");
  MwRun run = run_meshwain({{"s.asc", asc}}, args);
  ASSERT_EQ(run.result.status, 0) << run.result.out;
  std::string dat = run.file("s.dat"), inc = run.file("s.inc");

  // Blocks balance across both files.
  std::string include = "#include \"s.inc\"";
  size_t at = dat.find(include);
  ASSERT_NE(at, std::string::npos);
  std::string whole = dat.substr(0, at) + inc + dat.substr(at + include.size());
  check_balance(whole);

  // The include file: one composite tree per object.
  std::vector<Group> objects;
  try {
    Tokens k(inc);
    while (!k.done()) objects.push_back(parse_composite(k));
  } catch (const std::exception &e) {
    FAIL() << "include file: " << e.what();
  }
  ASSERT_EQ(objects.size(), c.meshes.size());

  // Declared textures.
  std::set<std::string> declared;
  Tokens d(dat);
  for (size_t i = 0; i + 3 < d.t.size(); ++i)
    if ((d.t[i] == "declare" || d.t[i] == "#declare") && d.t[i + 2] == "=")
      declared.insert(d.t[i + 1]);

  std::vector<Key> got;
  X3 lo{LLONG_MAX, LLONG_MAX, LLONG_MAX}, hi{LLONG_MIN, LLONG_MIN, LLONG_MIN};
  for (size_t o = 0; o < objects.size(); ++o) {
    const Group &g = objects[o];
    std::string where =
        std::string(c.name) + " " + mode_name(mode) + " object " + std::to_string(o);
    check_bounds(g, mode, where);
    if (mode == 2) {
      EXPECT_TRUE(g.children.empty()) << where;
    }
    std::vector<Tri> tris;
    all_triangles(g, tris);
    for (const Tri &t : tris) {
      EXPECT_TRUE(declared.count(t.texture)) << where << " texture " << t.texture;
      if (c.all_flat) {
        EXPECT_FALSE(t.smooth) << where;
      }
      if (t.smooth) {
        for (const V3 &n : t.n) {
          EXPECT_NEAR(std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]), 1.0, 3e-4) << where;
        }
      }
      Key k;
      for (int i = 0; i < 9; ++i) {
        k[i] = t.v[i / 3][i % 3];
        lo[i % 3] = std::min(lo[i % 3], t.vx[i / 3][i % 3]);
        hi[i % 3] = std::max(hi[i % 3], t.vx[i / 3][i % 3]);
      }
      got.push_back(k);
    }
  }
  std::sort(expected.begin(), expected.end());
  std::sort(got.begin(), got.end());
  EXPECT_TRUE(got == expected) << c.name << " " << mode_name(mode) << ": " << got.size()
                               << " triangles written, " << expected.size() << " expected";

  // The scene's planes, when written, and its extents hold every vertex.
  size_t planes = dat.find("bounded_by\r\n\tintersection");
  EXPECT_EQ(planes != std::string::npos, c.meshes.size() > 2);
  if (planes != std::string::npos) {
    Tokens p(dat.substr(dat.find("intersection", planes)));
    Group scene;
    p.t.insert(p.t.begin(), "bounded_by");
    parse_bound(p, scene);
    for (int j = 0; j < 3; ++j) {
      EXPECT_LE(hi[j], scene.planes[2 * j]) << c.name << " scene, axis " << j;
      EXPECT_LE(-lo[j], scene.planes[2 * j + 1]) << c.name << " scene, axis " << j;
    }
  }
}

// Plates of thicknesses from 1e-6 to 3e-4, each its two faces as grids of squares, at
// coordinates with many digits, as the thin parts of a real model: the groups of the
// faces of a plate are thinner than the written decimals.
AscMesh thin_plates(const std::string &name) {
  AscMesh m{name, {}, {}};
  const double thick[] = {0.000001, 0.00003, 0.000049, 0.00006, 0.0001, 0.0003};
  const int n = 6;
  for (int i = 0; i < 12; ++i) {
    std::array<double, 3> o = {1234.567891 + 3.3333337 * i, -87.6543219 + 1.7777777 * (i % 5),
                               0.1234565 + 0.00011 * i};
    double step = 0.1 + 0.0123457 * i;
    int axis = i % 3;  // the plate's thin side lies along x, y or z
    for (int side = 0; side < 2; ++side) {
      int base = int(m.verts.size());
      for (int u = 0; u <= n; ++u)
        for (int v = 0; v <= n; ++v) {
          std::array<double, 3> p = o;
          p[(axis + 1) % 3] += u * step;
          p[(axis + 2) % 3] += v * step * 0.75;
          p[axis] += side * thick[i % 6];
          m.verts.push_back(p);
        }
      for (int u = 0; u < n; ++u)
        for (int v = 0; v < n; ++v) {
          int a = base + u * (n + 1) + v, b = a + n + 1;
          m.faces.push_back({a, b, b + 1, "\"STEEL\""});
          m.faces.push_back({a, b + 1, a + 1, "\"STEEL\""});
        }
    }
  }
  return m;
}

// A quad whose fourth corner stands off its plane by lift: an object of one group of two
// triangles, thinner than the written decimals when lift is small.
AscMesh shim(const std::string &name, double lift) {
  return {name,
          {{10.123456, 20.654321, -5.000001},
           {11.123456, 20.654321, -5.000001},
           {11.123456, 21.654321, -5.000001 + lift},
           {10.123456, 21.654321, -5.000001}},
          {{0, 1, 2, "\"STEEL\""}, {0, 2, 3, "\"STEEL\""}}};
}

// Needles: long triangles 2e-5 wide pointing every way from a point with many digits.
AscMesh needles(const std::string &name) {
  AscMesh m{name, {}, {}};
  for (int i = 0; i < 40; ++i) {
    double a = 2 * M_PI * i / 40, b = M_PI * (i % 7) / 7;
    std::array<double, 3> o = {-3.1415927 + 0.000013 * i, 2.7182818, 1.4142136};
    std::array<double, 3> d = {cos(a) * sin(b), sin(a) * sin(b), cos(b)};
    int base = int(m.verts.size());
    m.verts.push_back(o);
    m.verts.push_back({o[0] + d[0], o[1] + d[1], o[2] + d[2]});
    m.verts.push_back({o[0] + d[0] + 0.00002, o[1] + d[1] + 0.00001, o[2] + d[2] - 0.00002});
    m.faces.push_back({base, base + 1, base + 2, "\"STEEL\""});
  }
  return m;
}

std::vector<StructureCase> cases() {
  AscMesh cube = cube_mesh("\"Cube\"", {0.5, -0.25, 1}, 1.5, "\"CHROME\"");
  // Faces with two equal corners, with three corners on a line, and with three corners on
  // a line only after rounding to the written decimals.
  cube.verts.push_back({0.5, -1.75, -0.5});           // 8: between corners 0 and 1
  cube.verts.push_back({0.5, 1.25 + 0.00001, -0.5});  // 9: just off corners 2 and 3
  for (AscFace f :
       {AscFace{0, 0, 1, ""}, AscFace{0, 1, 1, ""}, AscFace{0, 8, 1, ""}, AscFace{2, 3, 9, ""}}) {
    f.mtl = "\"CHROME\"";
    cube.faces.push_back(f);
  }
  AscMesh torus = torus_mesh("Donut", 4, 1.25, 24, 12, "ICING", "DOUGH");
  AscMesh grid = grid_mesh("Floor", 12, 0.75, -2, "TILE");
  AscMesh far_torus = torus_mesh("Ring", 2, 0.5, 16, 8, "GOLD", "SILVER");
  for (auto &v : far_torus.verts) v[0] += 10;
  AscMesh small_cube = cube_mesh("Box", {-6, 3, 0}, 0.5, "WOOD");
  AscMesh panel = grid_mesh("Panel", 9, 0.3333333, 3.14159265, "TILE");
  for (auto &v : panel.verts) v[0] -= 765.4321987, v[1] += 0.00004999;
  AscMesh far = torus_mesh("Far", 3, 0.75, 20, 10, "GOLD", "SILVER");
  for (auto &v : far.verts) v[0] -= 54321.123457, v[1] += 9876.543219, v[2] += 123.4567891;
  return {{"cube", {cube}, {}, true},
          {"thin plates", {thin_plates("Plates")}, {}, false},
          {"shims",
           {shim("Shim1", 0.000002), shim("Shim2", 0.00003), shim("Shim3", 0.0002)},
           {},
           false},
          {"needles", {needles("Needles")}, {}, false},
          {"flat panel, far torus, plates", {panel, far, thin_plates("Struts")}, {"-s30"}, false},
          {"smoothed torus", {torus}, {"-s60"}, false},
          {"flat grid", {grid}, {"-s60"}, true},
          {"three objects", {small_cube, far_torus, grid}, {"-s45"}, false}};
}

class MeshwainStructure : public testing::TestWithParam<int> {};

TEST_P(MeshwainStructure, FilesHoldTheInputExactly) {
  for (const StructureCase &c : cases()) check_translation(c, GetParam());
}

INSTANTIATE_TEST_SUITE_P(BoundModes, MeshwainStructure, testing::Values(0, 1, 2),
                         [](const testing::TestParamInfo<int> &info) {
                           return mode_name(info.param);
                         });

}  // namespace
