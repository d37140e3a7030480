// Smooth corner normals over a corpus of awkward meshes: wide fans, stacks of identical
// faces, neighbours exactly at the smoothing angle, normals with negative zeros, faces
// whose normal overflows, normals scattered over every direction. The triangle lines
// written for each case are checked against checksums taken from the plain per-pair
// evaluation (every face at a vertex compared with every other through the angle), or
// from an evaluation that reproduced it, which any faster evaluation must reproduce byte
// for byte; at 9 decimals every bit of a normal shows.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "bindrel_test_util.h"

namespace {

// A fan of n triangles about the apex (0, 0, height) over a circle of radius 1 in z = 0;
// height 0 is a flat disc of equal normals, a greater height a cone of distinct ones.
std::vector<Tri> fan(int n, float height, bool closed) {
  std::vector<Tri> tris;
  int steps = closed ? n : n + 1;
  for (int i = 0; i < n; ++i) {
    double a = 2 * M_PI * i / steps, b = 2 * M_PI * (i + 1) / steps;
    tris.push_back(
        {{0, 0, height, float(cos(a)), float(sin(a)), 0, float(cos(b)), float(sin(b)), 0}});
  }
  return tris;
}

// The same face n times, every third one turned over.
std::vector<Tri> stack(int n) {
  std::vector<Tri> tris;
  for (int i = 0; i < n; ++i) {
    if (i % 3 == 2)
      tris.push_back({{0, 0, 0, 0, 1, 0, 1, 0, 0.5f}});
    else
      tris.push_back({{0, 0, 0, 1, 0, 0.5f, 0, 1, 0}});
  }
  return tris;
}

// A folded strip: pairs of faces around a shared spine at fold angles that grow by a
// degree per pair, and a fan of faces whose normals carry negative zeros (faces in the
// planes x = 0, y = 0 and z = 0 with both windings).
std::vector<Tri> folds() {
  std::vector<Tri> tris;
  for (int k = 0; k < 120; ++k) {
    double fold = (k + 30) * M_PI / 180;
    float y = float(k);
    tris.push_back({{0, y, 0, 1, y, 0, 0, y + 1, 0}});
    tris.push_back({{0, y, 0, 0, y + 1, 0, float(-cos(fold)), y, float(sin(fold))}});
  }
  for (int axis = 0; axis < 3; ++axis)
    for (int wind = 0; wind < 2; ++wind)
      for (int i = 0; i < 6; ++i) {
        float p[3][3] = {};
        for (int c = 1; c < 3; ++c) {
          double a = (i + c - 1 + (wind ? 0.5 : 0)) * M_PI / 3;
          p[c][(axis + 1) % 3] = float(cos(a) * (wind ? -1 : 1));
          p[c][(axis + 2) % 3] = float(sin(a));
        }
        tris.push_back(
            {{p[0][0], p[0][1], p[0][2], p[1][0], p[1][1], p[1][2], p[2][0], p[2][1], p[2][2]}});
      }
  return tris;
}

// A sphere of nu x nv quads whose poles are fans of nu faces, with bumps, and a few faces
// so large that their normals overflow.
std::vector<Tri> bumpy_sphere(int nu, int nv) {
  std::vector<Tri> tris;
  auto point = [&](int i, int j, float *o) {
    double u = 2 * M_PI * (i % nu) / nu, v = M_PI * j / nv;
    double r = 1 + 0.05 * sin(7 * u) * sin(5 * v);
    o[0] = float(r * sin(v) * cos(u));
    o[1] = float(r * sin(v) * sin(u));
    o[2] = float(r * cos(v));
    if (j == 0) o[0] = o[1] = 0, o[2] = 1;
    if (j == nv) o[0] = o[1] = 0, o[2] = -1;
  };
  for (int i = 0; i < nu; ++i)
    for (int j = 0; j < nv; ++j) {
      Tri a, b;
      point(i, j, a.v), point(i + 1, j, a.v + 3), point(i + 1, j + 1, a.v + 6);
      point(i, j, b.v), point(i + 1, j + 1, b.v + 3), point(i, j + 1, b.v + 6);
      tris.push_back(a);
      tris.push_back(b);
    }
  tris.push_back({{0, 0, 1, 3e19f, 0, 1, 0, 3e19f, 1}});
  tris.push_back({{0, 0, 1, 0, 3e19f, 1, -3e19f, 1e19f, 1}});
  return tris;
}

// A scrambled copy of a mesh, the same for every run.
std::vector<Tri> shuffled(std::vector<Tri> tris) {
  uint64_t state = 0x9e3779b97f4a7c15ull;
  for (size_t i = tris.size(); i > 1; --i) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    std::swap(tris[i - 1], tris[(state >> 33) % i]);
  }
  return tris;
}

// n faces about one corner whose other corners lie at random on the unit sphere about it,
// so that their normals spread over every direction, shuffled with faces whose normals
// are odd: huge faces whose normal overflows to zero or to not-a-number, and, when tiny
// is set, faces a few floats wide across a rounding boundary of 4 decimals, whose normal
// comes out of the underflow of its squares up to a thousandth longer than 1.
std::vector<Tri> scattered(int n, bool tiny) {
  uint64_t state = 12345;
  auto uniform = [&state] {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return double(state >> 11) / 9007199254740992.0;
  };
  const float lo = nextafterf(nextafterf(5e-5f, 0), 0);
  auto up = [](float v, int steps) {
    for (int i = 0; i < steps; ++i) v = nextafterf(v, 1);
    return v;
  };
  const float a[3] = {lo, lo, lo};
  auto corner = [&](float *o) {
    double z = 2 * uniform() - 1, phi = 2 * M_PI * uniform(), r = std::sqrt(1 - z * z);
    o[0] = float(a[0] + r * cos(phi));
    o[1] = float(a[1] + r * sin(phi));
    o[2] = float(a[2] + z);
  };
  std::vector<Tri> tris;
  for (int i = 0; i < n; ++i) {
    Tri t{{a[0], a[1], a[2]}};
    corner(t.v + 3);
    corner(t.v + 6);
    tris.push_back(t);
  }
  for (float big : {3e18f, 3e19f}) {
    tris.push_back({{a[0], a[1], a[2], big, a[1], a[2] + 1, a[0], big, a[2] + 1}});
    tris.push_back({{a[0], a[1], a[2], a[0], -big, a[2] + 1, -big, a[1], a[2] + 2}});
  }
  if (tiny)
    for (int k = 0; k < 12; ++k) {
      int d1 = 4 + k % 3, d2 = 4 + k / 3, d3 = 5 + k % 4;
      Tri t{{a[0], a[1], a[2], up(lo, d1), lo, up(lo, d3), lo, up(lo, d2), up(lo, d1 + d2)}};
      if (k % 2) std::swap(t.v[3], t.v[6]), std::swap(t.v[4], t.v[7]), std::swap(t.v[5], t.v[8]);
      tris.push_back(t);
    }
  return shuffled(tris);
}

// Fans side by side, each about an apex of its own, of many sizes and slopes, shuffled:
// apexes of lists just shorter and just longer than where the evaluation changes its way,
// flat and shallow ones, steep ones whose normals spread past the angle, open ones.
std::vector<Tri> many_fans() {
  const int sizes[] = {23, 24, 25, 26, 40, 63, 64, 65, 100, 255, 256, 257, 258, 400, 700};
  const float heights[] = {0, 0.01f, 0.25f, 0.5f, 2, 5, 0.1f};
  std::vector<Tri> tris;
  for (int k = 0; k < 75; ++k) {
    std::vector<Tri> f = fan(sizes[k % 15], heights[k % 7], k % 4 != 3);
    for (Tri &t : f)
      for (int c = 0; c < 9; c += 3) t.v[c] += 3.0f * float(k);
    tris.insert(tris.end(), f.begin(), f.end());
  }
  return shuffled(tris);
}

// Fans of eight faces, each about an apex of its own, whose opposite faces meet at
// angles that step from 29.5 to 30.5 degrees and from 59.5 to 60.5: at 60 degrees the
// faces at an apex lie all well within the angle of each other, or near half of it, or
// near it, or a few of them past it.
std::vector<Tri> small_cones() {
  std::vector<Tri> tris;
  for (int k = 0; k < 400; ++k) {
    double tilt = ((k < 200 ? 29.5 : 59.5) + (k % 200) / 200.0) / 2 * M_PI / 180;
    std::vector<Tri> f = fan(8, float(cos(M_PI / 8) * tan(tilt)), true);
    for (Tri &t : f)
      for (int c = 1; c < 9; c += 3) t.v[c] += 3.0f * float(k);
    tris.insert(tris.end(), f.begin(), f.end());
  }
  return tris;
}

// The angle between the normals of two faces, as the module measures it.
float face_angle(const Tri &a, const Tri &b) {
  Vector na, nb, ab, ac;
  auto normal = [&](const Tri &t, Vector &n) {
    vect_subtr(ab, {t.v[3], t.v[4], t.v[5]}, {t.v[0], t.v[1], t.v[2]});
    vect_subtr(ac, {t.v[6], t.v[7], t.v[8]}, {t.v[0], t.v[1], t.v[2]});
    cross_prod(n, ac, ab);
    float m = vect_mag(n);
    n = {n.x / m, n.y / m, n.z / m};
  };
  normal(a, na);
  normal(b, nb);
  return vect_angle(na, nb);
}

// The triangle lines of the include file, without the bounds and the rest.
uint64_t triangle_checksum(const std::string &inc) {
  uint64_t h = 1469598103934665603ull;
  size_t lines = 0;
  for (size_t at = 0; at < inc.size();) {
    size_t end = inc.find('\n', at);
    if (end == std::string::npos) end = inc.size();
    if (inc.compare(at, 2, "\t\t") == 0 && inc.find("triangle", at) < end) {
      for (size_t i = at; i < end; ++i) h = (h ^ uint8_t(inc[i])) * 1099511628211ull;
      ++lines;
    }
    at = end + 1;
  }
  return h ^ lines;
}

struct CorpusCase {
  const char *name;
  std::function<std::vector<Tri>()> mesh;
  std::function<float()> angle;
  uint64_t checksum;
  int decimals = 4;
};

std::vector<CorpusCase> corpus() {
  auto at = [](float a) { return [a] { return a; }; };
  // Thresholds exactly at a measured angle between neighbours, and one float either side.
  auto tie = [](int k, int step) {
    return [k, step] {
      std::vector<Tri> f = folds();
      float a = face_angle(f[2 * k], f[2 * k + 1]);
      return step < 0 ? nextafterf(a, 0) : step > 0 ? nextafterf(a, 180) : a;
    };
  };
  auto steep_tie = [](int step) {
    return [step] {
      std::vector<Tri> f = fan(600, 2, true);
      float a = face_angle(f[0], f[110]);
      return step < 0 ? nextafterf(a, 0) : step > 0 ? nextafterf(a, 180) : a;
    };
  };
  auto cone_tie = [] {
    std::vector<Tri> f = fan(400, 0.25f, true);
    return face_angle(f[0], f[100]);
  };
  return {
      {"flat fan", [] { return fan(3000, 0, true); }, at(60), 0xf4fd8947c37060f4ull},
      {"open flat fan", [] { return fan(500, 0, false); }, at(1), 0x17bf171682ef775ull},
      {"shallow cone fan", [] { return fan(3000, 0.01f, true); }, at(60), 0x3e831b5bed2b4d95ull},
      {"steep cone fan, narrow angle", [] { return fan(2000, 2, true); }, at(15),
       0xed2065ee02978da3ull},
      {"steep cone fan, wide angle", [] { return fan(2000, 2, true); }, at(170),
       0x2b8d247ac9267f0dull},
      {"cone fan at a measured angle", [] { return fan(400, 0.25f, true); }, cone_tie,
       0xcc80a6e39e60958dull},
      {"cone fan, tiny angle", [] { return fan(1000, 0.5f, true); }, at(0.001f),
       0xa849e3d4d994fa94ull},
      {"identical faces", [] { return stack(3000); }, at(60), 0x66fea7dc165dbafbull},
      {"identical faces, all angles", [] { return stack(300); }, at(180), 0x6c52e957f3c9340full},
      {"folds at 60", folds, at(60), 0xd9f73f692eadc49bull},
      {"folds just below a tie", folds, tie(40, -1), 0x15d4e4ed0299a4d5ull},
      {"folds at a tie", folds, tie(40, 0), 0x15d4e4ed0299a4d5ull},
      {"folds just above a tie", folds, tie(40, 1), 0x7fa5603e9098571cull},
      {"folds at a tie near 90", folds, tie(60, 0), 0x133609daf38be8c3ull},
      {"folds at a tie near 149", folds, tie(119, 0), 0x97595aef7eebf7dull},
      {"bumpy sphere at 30", [] { return bumpy_sphere(200, 40); }, at(30), 0x8ba5d9e911a6e2ffull},
      {"bumpy sphere at 5", [] { return bumpy_sphere(200, 40); }, at(5), 0x715566c4b136e0deull},
      {"bumpy sphere at 180", [] { return bumpy_sphere(64, 16); }, at(180), 0xdd47060cb57baf95ull},
      {"steep cone fan, shuffled", [] { return shuffled(fan(3000, 2, true)); }, at(60),
       0x96591634b42869f1ull, 9},
      {"steep cone fan at a measured angle", [] { return fan(600, 2, true); }, steep_tie(0),
       0x3ef4ebdb3cfa9ea8ull, 9},
      {"steep cone fan just above it", [] { return fan(600, 2, true); }, steep_tie(1),
       0x22ef2bfd774333b1ull, 9},
      {"steep cone fan just below it", [] { return fan(600, 2, true); }, steep_tie(-1),
       0x3ef4ebdb3cfa9ea8ull, 9},
      {"open steep fan, narrow angle", [] { return fan(2500, 0.3f, false); }, at(4),
       0x1927af9a571d53f9ull, 9},
      {"scattered normals at 2", [] { return scattered(3000, false); }, at(2),
       0x758ae93f5ccaeac1ull, 9},
      {"scattered normals at 20", [] { return scattered(3000, false); }, at(20),
       0x6e98dbfc25c5b25cull, 9},
      {"scattered normals at 60", [] { return scattered(3000, false); }, at(60),
       0x852f27ff6016e11ull, 9},
      {"scattered normals at 90", [] { return scattered(3000, false); }, at(90),
       0xfe7e2a8d0f44f1ull, 9},
      {"scattered normals at 135", [] { return scattered(3000, false); }, at(135),
       0x34c8446960ad11f6ull, 9},
      {"scattered normals at 179", [] { return scattered(3000, false); }, at(179),
       0xb09d6bda97b2050dull, 9},
      {"scattered and tiny faces at 45", [] { return scattered(2000, true); }, at(45),
       0x91f9fa6ee16ed661ull},
      {"scattered and tiny faces at 120", [] { return scattered(2000, true); }, at(120),
       0x1a02b94dce1540f6ull},
      {"small cone fans about the angle", small_cones, at(60), 0x455a4061d8954f05ull, 9},
      {"many fans at 60", many_fans, at(60), 0x1ededa314b263d67ull, 9},
      {"many fans at 20", many_fans, at(20), 0x3dd5f8fa293958ecull, 9},
  };
}

// On one thread and on several, every case gives the same bytes.
class BindrelSmoothCorpus : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    const char *was = getenv("RAYSMITH_THREADS");
    saved = was != nullptr ? was : "";
    setenv("RAYSMITH_THREADS", std::to_string(GetParam()).c_str(), 1);
    reset_bindrel();
  }
  void TearDown() override {
    drop_object();
    if (saved.empty())
      unsetenv("RAYSMITH_THREADS");
    else
      setenv("RAYSMITH_THREADS", saved.c_str(), 1);
  }
  std::string saved;
};

TEST_P(BindrelSmoothCorpus, CornerNormalsMatchThePairwiseEvaluation) {
  for (const CorpusCase &c : corpus()) {
    SCOPED_TRACE(c.name);
    Scene scene = new_scene("smooth-corpus");
    opt_set_texture("Paint");
    opt_set_dec(c.decimals);
    add_tris(c.mesh());
    opt_set_smooth(c.angle());
    opt_write_pov("mesh");
    opt_set_smooth(0);
    opt_set_dec(4);
    uint64_t sum = triangle_checksum(read_file(scene.inc));
    EXPECT_EQ(sum, c.checksum) << c.name << ": 0x" << std::hex << sum;
  }
}

INSTANTIATE_TEST_SUITE_P(Threads, BindrelSmoothCorpus, testing::Values(1, 3));

}  // namespace
