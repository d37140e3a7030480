// Smooth normals: angles, the face normal's side, corner normals within the smoothing
// angle, and what the writer makes of them.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>

#include "bindrel_test_util.h"

namespace {

TEST(BindrelVectors, AngleBetweenVectors) {
  struct Case {
    Vector a, b;
    float degrees;
  } cases[] = {
      {{1, 0, 0}, {2, 0, 0}, 0}, {{1, 0, 0}, {-3, 0, 0}, 180}, {{1, 0, 0}, {0, 5, 0}, 90},
      {{0, 0, 0}, {1, 0, 0}, 0}, {{1, 1, 0}, {1, 0, 0}, 45},   {{1, 0, 0}, {-1, 1, 0}, 135},
  };
  for (const Case &c : cases)
    EXPECT_NEAR(vect_angle(c.a, c.b), c.degrees, 1e-4f)
        << c.a.x << c.a.y << c.a.z << " / " << c.b.x << c.b.y << c.b.z;
}

class BindrelNormals : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_bindrel();
    scene = new_scene("normals");
    opt_set_texture("Paint");
  }
  void TearDown() override { drop_object(); }
  // Writes the object with the given smoothing angle and returns its include text.
  std::string written(float angle) {
    opt_set_smooth(angle);
    opt_write_pov("mesh");
    opt_set_smooth(0);
    return read_file(scene.inc);
  }
  Scene scene;
};

TEST_F(BindrelNormals, TheFaceNormalPointsAlongAcCrossAb) {
  add_tri({{0, 0, 0, 1, 0, 0, 0, 1, 0}});
  add_tri({{0, 0, 0, 0, 3, 0, 3, 0, 0}});
  Triangle *t = obj.groot->index[0]->next->tri;
  Vector n;
  tri_normal(t, n);
  EXPECT_EQ(n.x, 0.0f);
  EXPECT_EQ(n.y, 0.0f);
  EXPECT_EQ(n.z, -1.0f);
  tri_normal(obj.groot->index[0]->next->next->tri, n);
  EXPECT_EQ(n.z, 1.0f) << "the other winding, the other side";
}

std::vector<std::string> normals_in(const std::string &inc) {
  // In a smooth triangle every second vector is a normal.
  std::vector<std::string> normals;
  std::regex smooth("smooth_triangle ((<[^>]*> ){6})end_triangle");
  std::regex vec("<[^>]*>");
  for (std::sregex_iterator it(inc.begin(), inc.end(), smooth), end; it != end; ++it) {
    std::string vectors = (*it)[1];
    int i = 0;
    for (std::sregex_iterator v(vectors.begin(), vectors.end(), vec); v != end; ++v, ++i)
      if (i % 2 == 1) normals.push_back(v->str());
  }
  return normals;
}

size_t count(const std::string &text, const std::string &what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST_F(BindrelNormals, AFlatMeshStaysFlat) {
  add_tris(grid_tris(6, 1, 3));
  std::string inc = written(60);
  EXPECT_EQ(count(inc, "smooth_triangle"), 0u);
  EXPECT_EQ(count(inc, "triangle <"), 72u);
}

TEST_F(BindrelNormals, ACubeKeepsItsEdgesBelowNinetyDegrees) {
  struct Case {
    float angle;
    size_t smooth;
  } cases[] = {{0, 0}, {60, 0}, {90, 0}, {90.01f, 12}, {100, 12}, {180, 12}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.angle);
    scene = new_scene("cube");
    add_tris(cube_tris(0, 0, 0, 1));
    std::string inc = written(c.angle);
    EXPECT_EQ(count(inc, "smooth_triangle"), c.smooth);
    EXPECT_EQ(count(inc, "triangle <"), 12u);
    // Past 90 degrees every corner leans along the cube's diagonal.
    for (const std::string &n : normals_in(inc))
      EXPECT_TRUE(std::regex_match(n, std::regex("<-?0\\.5774 -?0\\.5774 -?0\\.5774>"))) << n;
    EXPECT_EQ(normals_in(inc).size(), 3 * c.smooth);
  }
}

TEST_F(BindrelNormals, OnlyWeldedVerticesSmoothEachOther) {
  // The roof of the golden file, with the second face's edge moved by 1e-5 at one end.
  add_tri({{0, 0, 0, 2, 0, 0, 0, 2, 0}});
  add_tri({{0, 2, 0, 2.00001f, 0, 0, 2, 2, 1}});
  std::string inc = written(60);
  EXPECT_EQ(count(inc, "smooth_triangle"), 2u);
  // The corners at (2, 0, 0) keep each face's own normal (the moved one tilts the second
  // face a little); the corner at (0, 2, 0) is shared.
  EXPECT_EQ(count(inc, "<2.0000 0.0000 0.0000> <0.0000 0.0000 -1.0000> "), 1u) << inc;
  EXPECT_EQ(count(inc, "<2.0000 0.0000 0.0000> <0.4082 0.4083 -0.8165> "), 1u) << inc;
  EXPECT_EQ(count(inc, "<0.0000 2.0000 0.0000> <0.2142 0.2142 -0.9530> "), 2u) << inc;
}

TEST_F(BindrelNormals, CornerNormalsAreUnitVectors) {
  add_tris(torus_tris(4, 1, 16, 8));
  opt_set_smooth(45);
  free_vert_hash();
  build_tri_index();
  for (TriList2 *p = obj.groot->index[0]->next; p != obj.groot->index[0]; p = p->next) {
    Vector norm[3];
    vert_normal(p->tri, norm);
    for (const Vector &n : norm) EXPECT_NEAR(vect_mag(n), 1.0f, 1e-6f);
  }
  dump_tri_index();
  opt_write_pov("torus");
  opt_set_smooth(0);
  EXPECT_EQ(count(read_file(scene.inc), "smooth_triangle"), 256u);
}

}  // namespace
