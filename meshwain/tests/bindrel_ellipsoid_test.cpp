// The ellipsoid bounds skip the subtrees whose boxes cannot hold the largest measure of a
// group's vertices; here every group of many trees is also measured the plain way, every
// vertex under it at every level, and the two must agree to the bit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <random>

#include "bindrel_test_util.h"

namespace {

void vertices_under(const GroupTree *g, std::vector<unsigned> &out) {
  if (g->index[0] == nullptr) {
    for (const GroupTree *c = g->child; c != nullptr; c = c->next) vertices_under(c, out);
    return;
  }
  for (const TriList2 *p = g->index[0]->next; p != g->index[0]; p = p->next)
    for (unsigned v : p->tri->vert) out.push_back(v);
}

double units(float v, int dec) { return std::nearbyint(double(v) * std::pow(10.0, dec)); }

struct Shape {
  Vector centre, size, dim;
  float radius;
};

// The ellipsoid of a group with every vertex under it measured: the largest normalised
// distance in float, then the scale refitted when a vertex as written lies outside the
// ellipsoid as written.
Shape measured_shape(const GroupTree *g) {
  Shape s;
  vect_add(s.centre, g->vmax, g->vmin);
  vect_scale(s.centre, 0.5f);
  vect_subtr(s.dim, g->vmax, g->vmin);
  int vdec = std::clamp(settings.dec_point, 0, 9), dec = std::clamp(settings.dec_point + 1, 0, 9);
  std::vector<unsigned> verts;
  vertices_under(g, verts);
  for (int j = 0; j < 3; ++j)
    if (vect_axis(s.dim, j) == 0.0f || units(vect_axis(s.dim, j), vdec) == 0)
      vect_axis(s.dim, j) = 0.01f;
  float r2 = 0;
  for (unsigned v : verts) {
    const Vector &w = obj.vtable[v];
    Vector n = {(w.x - s.centre.x) / s.dim.x, (w.y - s.centre.y) / s.dim.y,
                (w.z - s.centre.z) / s.dim.z};
    float len2 = n.x * n.x + n.y * n.y + n.z * n.z;
    if (len2 > r2) r2 = len2;
  }
  s.radius = std::sqrt(r2);
  s.size = s.dim;
  vect_scale(s.size, s.radius);
  double ten = std::pow(10.0, dec), vunit = ten / std::pow(10.0, vdec);
  double c[3], inv_scale[3], inv_dim[3], d[3];
  bool zero_scale = false;
  for (int j = 0; j < 3; ++j) {
    double scale = units(vect_axis(s.size, j), dec);
    c[j] = units(vect_axis(s.centre, j), dec);
    d[j] = vect_axis(s.dim, j);
    if (!std::isfinite(c[j]) || !std::isfinite(scale) || !(d[j] > 0 && d[j] < HUGE_VAL)) return s;
    zero_scale = zero_scale || !(scale > 0);
    inv_scale[j] = 1 / scale;
    inv_dim[j] = 1 / (d[j] * ten);
  }
  double by_scale = 0, by_dim = 0;
  for (unsigned v : verts) {
    double a = 0, b = 0;
    for (int j = 0; j < 3; ++j) {
      double off = units(vect_axis(obj.vtable[v], j), vdec) * vunit - c[j];
      a += (off * inv_scale[j]) * (off * inv_scale[j]);
      b += (off * inv_dim[j]) * (off * inv_dim[j]);
    }
    by_scale = std::max(by_scale, a);
    by_dim = std::max(by_dim, b);
  }
  if (!zero_scale && by_scale <= 1 - 1e-12) return s;
  double r = std::sqrt(by_dim) * (1 + 1e-7);
  for (int j = 0; j < 3; ++j) {
    double want = std::max(d[j] * r, 1 / ten);
    float size = float(std::ceil(want * ten * (1 - 1e-12)) / ten);
    while (units(size, dec) / ten < want * (1 - 1e-9)) size = std::nextafter(size, HUGE_VALF);
    vect_axis(s.size, j) = size;
  }
  return s;
}

bool same_bits(const Vector &a, const Vector &b) { return memcmp(&a, &b, sizeof a) == 0; }

// Compares every bounded group of the tree; counts the groups and the refitted scales.
void compare_groups(const GroupTree *g, unsigned &groups, unsigned &refitted) {
  for (const GroupTree *c = g->child; c != nullptr; c = c->next)
    compare_groups(c, groups, refitted);
  if (g->obj_cnt < 2) return;
  Shape want = measured_shape(g);
  Vector centre, size, dim;
  vect_add(centre, g->vmax, g->vmin);
  vect_scale(centre, 0.5f);
  vect_subtr(dim, g->vmax, g->vmin);
  float radius = calc_radius(g, centre, dim);
  EXPECT_EQ(std::memcmp(&radius, &want.radius, sizeof radius), 0)
      << radius << " against " << want.radius << " for a group of " << g->obj_cnt;
  EXPECT_TRUE(same_bits(dim, want.dim));
  bound_shape(g, centre, size);
  EXPECT_TRUE(same_bits(centre, want.centre));
  EXPECT_TRUE(same_bits(size, want.size))
      << size.x << " " << size.y << " " << size.z << " against " << want.size.x << " "
      << want.size.y << " " << want.size.z << " for a group of " << g->obj_cnt;
  Vector plain = want.dim;
  vect_scale(plain, want.radius);
  if (!same_bits(plain, want.size)) ++refitted;
  ++groups;
}

// Triangles of about the given size about random centres in a cube of the given half
// width.
std::vector<Tri> random_tris(unsigned seed, int n, float half, float size) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<float> at(-half, half), off(-size, size);
  std::vector<Tri> tris;
  for (int i = 0; i < n; ++i) {
    float c[3] = {at(gen), at(gen), at(gen)};
    Tri t;
    for (int k = 0; k < 9; ++k) t.v[k] = c[k % 3] + off(gen);
    tris.push_back(t);
  }
  return tris;
}

// Vertices on a sphere: many of them nearly as far from each group's centre as the
// farthest.
std::vector<Tri> sphere_tris(int nu, int nv, float radius) {
  std::vector<Tri> tris;
  auto p = [&](int i, int j, float *out) {
    double a = 2 * M_PI * i / nu, b = M_PI * (j + 0.5) / (nv + 1) - M_PI / 2;
    out[0] = float(radius * std::cos(a) * std::cos(b));
    out[1] = float(radius * std::sin(a) * std::cos(b));
    out[2] = float(radius * std::sin(b));
  };
  for (int i = 0; i < nu; ++i)
    for (int j = 0; j + 1 < nv; ++j) {
      Tri a, b;
      p(i, j, a.v), p(i + 1, j, a.v + 3), p(i, j + 1, a.v + 6);
      p(i + 1, j, b.v), p(i + 1, j + 1, b.v + 3), p(i, j + 1, b.v + 6);
      tris.push_back(a);
      tris.push_back(b);
    }
  return tris;
}

std::vector<Tri> moved(std::vector<Tri> tris, float scale, float dx, float dz) {
  for (Tri &t : tris)
    for (int k = 0; k < 9; ++k) t.v[k] = t.v[k] * scale + (k % 3 == 0 ? dx : k % 3 == 2 ? dz : 0);
  return tris;
}

// Cubes on a lattice: the corners of many groups tie exactly for the largest measure.
std::vector<Tri> lattice_tris() {
  std::vector<Tri> all;
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < 6; ++j)
      for (int k = 0; k < 3; ++k)
        for (const Tri &t : cube_tris(float(2 * i), float(2 * j), float(2 * k), 0.5f))
          all.push_back(t);
  return all;
}

class BindrelEllipsoid : public ::testing::Test {
 protected:
  void SetUp() override { reset_bindrel(); }
  void TearDown() override {
    free_leaf_vertices();
    drop_object();
  }
};

TEST_F(BindrelEllipsoid, SkippingSubtreesGivesTheMeasuresOfEveryVertex) {
  struct Case {
    const char *name;
    std::function<std::vector<Tri>()> mesh;
    std::vector<int> decimals;
    unsigned min_groups = 20;
  } cases[] = {
      {"torus", [] { return torus_tris(5, 1.5f, 48, 24); }, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {"random", [] { return random_tris(7, 3000, 10, 0.6f); }, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {"sphere", [] { return sphere_tris(40, 30, 3); }, {2, 4, 9}},
      {"lattice", lattice_tris, {0, 4}},
      {"flat grid", [] { return grid_tris(30, 0.25f, 1); }, {1, 4}},
      // Thinner than the written decimals show along z.
      {"thin",
       [] {
         std::vector<Tri> tris = random_tris(3, 800, 2, 0.3f);
         for (Tri &t : tris)
           for (int k = 2; k < 9; k += 3) t.v[k] = 0.5f + t.v[k] * 1e-6f;
         return tris;
       },
       {4}},
      {"far off", [] { return moved(torus_tris(5, 1.5f, 32, 16), 1, 3e6f, -7e5f); }, {0, 4, 9}},
      {"huge", [] { return moved(random_tris(11, 1500, 1, 0.2f), 1e15f, 0, 0); }, {0, 4}},
      {"tiny", [] { return moved(random_tris(13, 1500, 1, 0.2f), 1e-2f, 0, 0); }, {4, 6, 9}},
      // Vertices that leave their groups' boxes short (NaN), and vertices at infinity,
      // which leave the tree a single group.
      {"NaN",
       [] {
         std::vector<Tri> t = random_tris(17, 1500, 5, 0.5f);
         for (size_t i = 0; i < t.size(); i += 7) t[i].v[3 * (i % 3) + i % 2] = NAN;
         return t;
       },
       {4}},
      {"infinity",
       [] {
         std::vector<Tri> t = random_tris(19, 300, 5, 0.5f);
         t[100].v[0] = INFINITY;
         t[101].v[8] = -INFINITY;
         return t;
       },
       {4},
       1},
  };
  unsigned all_refitted = 0;
  for (const Case &c : cases)
    for (int dec : c.decimals) {
      SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(dec) + " decimals");
      opt_set_dec(dec);
      std::vector<Tri> tris = c.mesh();
      add_tris(tris);
      ASSERT_TRUE(state.initialized);
      free_vert_hash();
      sort_indexes(obj.groot);
      update_node(obj.groot);
      optimize_tree(obj.groot);
      list_leaf_vertices(obj.groot);
      unsigned groups = 0, refitted = 0;
      compare_groups(obj.groot, groups, refitted);
      EXPECT_GE(groups, c.min_groups);
      all_refitted += refitted;
      free_leaf_vertices();
      cleanup_object();
    }
  // The scales refitted to the written vertices are measured too.
  EXPECT_GT(all_refitted, 100u);
}

}  // namespace
