// The bounding hierarchy: the exact quick sort and the large-object sort, split costs,
// the kinds of split, and the invariants of the finished tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <functional>
#include <map>
#include <random>
#include <set>

#include "bindrel_test_util.h"

namespace {

class BindrelBound : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_bindrel();
    scene = new_scene("bound");
  }
  void TearDown() override { drop_object(); }
  // What opt_write_pov does before writing: sort, measure, split.
  void build_tree() {
    free_vert_hash();
    sort_indexes(obj.groot);
    update_node(obj.groot);
    obj.orig_tpr = calc_tpr(obj.groot);
    optimize_tree(obj.groot);
    obj.final_tpr = calc_tpr(obj.groot);
  }
  Scene scene;
};

std::vector<Triangle *> list_tris(const TriList2 *sentinel) {
  std::vector<Triangle *> tris;
  for (const TriList2 *p = sentinel->next; p != sentinel; p = p->next) tris.push_back(p->tri);
  return tris;
}

// The list sort as it is defined, recursion and all, on a plain array of triangles.
void reference_sort(std::vector<Triangle *> &v, int start, int end, int axis) {
  if (start == end) return;
  int a = start, b = end;
  float pivot = avg_vertex(v[start], axis);
  while (a != b) {
    while (b != a && !(avg_vertex(v[b], axis) < pivot)) --b;
    if (a != b) {
      std::swap(v[a], v[b]);
      while (a != b && !(avg_vertex(v[a], axis) > pivot)) ++a;
      if (a != b) std::swap(v[a], v[b]);
    }
  }
  if (a != start) reference_sort(v, start, a - 1, axis);
  if (b != end) reference_sort(v, b + 1, end, axis);
}

// A triangle in the plane x = key: its average x is exactly key; j keeps it distinct.
Tri keyed_tri(float key, int j) {
  return {{key, float(j), 0, key, float(j) + 1, 0, key, float(j), 1}};
}

TEST_F(BindrelBound, QuickSortMovesTrianglesExactlyAsTheListSort) {
  std::mt19937 random(7);
  for (int round = 0; round < 60; ++round) {
    int n = 1 + int(random() % 300);
    // Mostly few keys, so many ties; every other round many keys.
    int distinct = 1 + int(random() % (round % 2 ? 8 : 1000));
    for (int j = 0; j < n; ++j) add_tri(keyed_tri(float(random() % distinct), j));
    std::vector<Triangle *> expected = list_tris(obj.groot->index[0]);
    reference_sort(expected, 0, n - 1, 0);
    quick_sort(obj.groot->index[0]->next, obj.groot->index[0]->prev, 0);
    ASSERT_EQ(list_tris(obj.groot->index[0]), expected) << "round " << round << ", n " << n;
    cleanup_object();
  }
}

TEST_F(BindrelBound, AFlatObjectOfEqualZAveragesSortsWithoutDeepRecursion) {
  // 43 x 127 vertices, 10584 triangles, all at z = 2.
  for (int i = 0; i < 42; ++i)
    for (int j = 0; j < 126; ++j) add_tris(square_tris(float(i), float(j), 2, 1));
  ASSERT_EQ(obj.vsize, EXACT_SORT_MAX);
  std::vector<Triangle *> before = list_tris(obj.groot->index[2]);
  sort_indexes(obj.groot);
  // Equal keys: the exact sort leaves this list as it is.
  EXPECT_EQ(list_tris(obj.groot->index[2]), before);
}

TEST_F(BindrelBound, LargeObjectsSortStablyAndSmallOnesLikeTheListSort) {
  // Keys 1, 0, 1, 0: the list sort exchanges the first 1 to the end, a stable sort not.
  const float keys[] = {1, 0, 1, 0};
  for (bool large : {false, true}) {
    SCOPED_TRACE(large ? "large" : "small");
    for (int j = 0; j < 4; ++j) add_tri(keyed_tri(keys[j], j));
    if (large)  // far away vertices that push the object past the exact sort's size
      for (int j = 0; int(obj.vsize) <= int(EXACT_SORT_MAX); ++j) add_tri(keyed_tri(1000, 10 * j));
    std::vector<Triangle *> tris = list_tris(obj.groot->index[0]);
    std::vector<Triangle *> expected = tris;
    if (large) {
      std::stable_sort(expected.begin(), expected.end(), [](Triangle *a, Triangle *b) {
        return avg_vertex(a, 0) < avg_vertex(b, 0);
      });
      EXPECT_EQ(std::vector<Triangle *>(expected.begin(), expected.begin() + 4),
                (std::vector<Triangle *>{tris[1], tris[3], tris[0], tris[2]}));
    } else {
      reference_sort(expected, 0, int(expected.size()) - 1, 0);
      EXPECT_EQ(expected, (std::vector<Triangle *>{tris[3], tris[1], tris[2], tris[0]}));
    }
    sort_indexes(obj.groot);
    EXPECT_EQ(list_tris(obj.groot->index[0]), expected);
    cleanup_object();
  }
}

// The large-object sort as it is defined: a bottom-up merge of runs of 1, 2, 4, ...
std::vector<Triangle *> reference_merge(std::vector<Triangle *> v, int axis) {
  std::vector<Triangle *> to(v.size());
  for (size_t width = 1; width < v.size(); width *= 2) {
    for (size_t lo = 0; lo < v.size(); lo += 2 * width) {
      size_t mid = std::min(lo + width, v.size()), hi = std::min(lo + 2 * width, v.size());
      size_t i = lo, j = mid, k = lo;
      while (i < mid && j < hi)
        to[k++] = avg_vertex(v[j], axis) < avg_vertex(v[i], axis) ? v[j++] : v[i++];
      while (i < mid) to[k++] = v[i++];
      while (j < hi) to[k++] = v[j++];
    }
    v.swap(to);
  }
  return v;
}

TEST_F(BindrelBound, LargeObjectsSortKeysOfAnyValueAsTheMergeSort) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  std::mt19937 random(11);
  std::vector<float> any_bits;  // keys that differ in every digit of their bits
  while (any_bits.size() < 3000) {
    uint32_t bits = uint32_t(random());
    float key;
    memcpy(&key, &bits, sizeof key);
    if (key == key) any_bits.push_back(key);
  }
  std::vector<float> few;  // many ties among few keys
  for (int j = 0; j < 3000; ++j) few.push_back(float(int(random() % 7) - 3) * 0.5f);
  struct Case {
    const char *name;
    std::vector<float> keys;
  } cases[] = {
      {"signed zeros are equal keys", {0.0f, -0.0f, 1, -0.0f, 0.0f, -1, -0.0f, 0.0f}},
      {"infinities and extremes", {inf, -inf, 3e38f, -3e38f, 1e-40f, -1e-40f, inf, -inf, 0, -0.0f}},
      {"bits of every kind", any_bits},
      {"few keys", few},
      {"keys that are not numbers", {nan, 1, nan, 0, -1, nan, 2, -0.0f, nan, 0.0f}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    for (size_t j = 0; j < c.keys.size(); ++j) add_tri(keyed_tri(c.keys[j], int(j)));
    // far away vertices that push the object past the exact sort's size
    for (int j = 0; int(obj.vsize) <= int(EXACT_SORT_MAX); ++j) add_tri(keyed_tri(1000, 10 * j));
    std::vector<Triangle *> expected = reference_merge(list_tris(obj.groot->index[0]), 0);
    sort_indexes(obj.groot);
    EXPECT_EQ(list_tris(obj.groot->index[0]), expected);
    cleanup_object();
  }
}

TEST_F(BindrelBound, ManyTrianglesOnFewVerticesSortStably) {
  // Fans in the planes x = 0 and x = 1, taken in turn, on 1800 vertices: past 65535
  // triangles, which a 16-bit count could not hold, ties keep their order (and the sort
  // stays fast).
  for (int i = 1; i < 900 && (obj.groot == nullptr || obj.groot->obj_cnt <= EXACT_SORT_TRIS); ++i)
    for (int j = i + 1; j < 900; ++j) {
      float x = float((i + j) % 2);
      add_tri({{x, 0, 0, x, float(i % 30), float(i / 30), x, float(j % 30), float(j / 30)}});
    }
  ASSERT_LE(obj.vsize, EXACT_SORT_MAX);
  std::vector<Triangle *> expected = list_tris(obj.groot->index[0]);
  std::stable_sort(expected.begin(), expected.end(),
                   [](Triangle *a, Triangle *b) { return avg_vertex(a, 0) < avg_vertex(b, 0); });
  sort_indexes(obj.groot);
  EXPECT_EQ(list_tris(obj.groot->index[0]), expected);
}

TEST_F(BindrelBound, TestSplitOfThreeSquares) {
  for (float x : {0.0f, 10.0f, 20.0f}) add_tris(square_tris(x, 0, 0, 1));
  free_vert_hash();
  sort_indexes(obj.groot);
  update_node(obj.groot);
  EXPECT_EQ(obj.groot->area, 42.0f);
  TreeWork work;
  load_tree(work, obj.groot);
  float rtpr;
  size_t at;
  test_split(work, obj.groot, 0, 0, &rtpr, &at);
  // Best cut between the first and second square (the tie with the cut after the second
  // square goes to the first): V = 4 * 22 + 2 * 2.
  EXPECT_EQ(at, 2u);
  EXPECT_FLOAT_EQ(rtpr, 2 * 1.6f + 92.0f / 42.0f - 6);
  test_split(work, obj.groot, 0, 1, &rtpr, &at);
  EXPECT_FLOAT_EQ(rtpr, 2 * 1.6f);  // across the strip nothing is gained
  EXPECT_EQ(calc_tpr(obj.groot), 6.0f);
  free_tree_work(work);
}

TEST_F(BindrelBound, SplitsBelowTheRootAreWeighedAgainstTheParent) {
  for (float x : {0.0f, 10.0f, 20.0f}) add_tris(square_tris(x, 0, 0, 1));
  free_vert_hash();
  sort_indexes(obj.groot);
  update_node(obj.groot);
  TreeWork work;
  load_tree(work, obj.groot);
  GroupTree *a, *b;
  split_group(work, obj.groot, 0, 0, 2, &a, &b);
  EXPECT_EQ(state.tot_bounds, 3u);
  ASSERT_EQ(obj.groot->child, a);
  ASSERT_EQ(a->next, b);
  EXPECT_EQ(b->area, 22.0f);
  float rtpr;
  size_t at;
  // A sibling split: the cost of one more bound, the parts' areas against the parent's.
  test_split(work, b, 2, 0, &rtpr, &at);
  EXPECT_EQ(at, 2u);
  EXPECT_FLOAT_EQ(rtpr, 1.6f + 8.0f / 42.0f - 4 * 22.0f / 42.0f);
  test_split(work, a, 0, 0, &rtpr, &at);
  EXPECT_FLOAT_EQ(rtpr, 1.6f + 4.0f / 42.0f - 2 * 2.0f / 42.0f);
  // Split twice into siblings, a part then adds a level: two bounds and its own area.
  b->split_cnt = 2;
  test_split(work, b, 2, 0, &rtpr, &at);
  EXPECT_FLOAT_EQ(rtpr, 2 * 1.6f + 8.0f / 22.0f - 4);
  GroupTree *c, *d;
  split_group(work, b, 2, 0, at, &c, &d);
  free_tree_work(work);
  EXPECT_EQ(b->child, c);
  EXPECT_EQ(c->parent, b);
  EXPECT_EQ(d->parent, b);
  EXPECT_EQ(b->child_cnt, 2);
  EXPECT_EQ(b->index[0], nullptr);
  EXPECT_EQ(state.tot_bounds, 5u);
}

TEST_F(BindrelBound, ThreeSquaresGiveALevelThenSiblings) {
  for (float x : {0.0f, 10.0f, 20.0f}) add_tris(square_tris(x, 0, 0, 1));
  build_tree();
  EXPECT_EQ(state.tot_bounds, 4u);
  ASSERT_EQ(obj.groot->child_cnt, 3);
  EXPECT_EQ(obj.groot->obj_cnt, 6u);
  EXPECT_EQ(obj.groot->index[0], nullptr);
  int split_cnt[3], i = 0;
  float x = 0;
  for (GroupTree *c = obj.groot->child; c != nullptr; c = c->next, ++i, x += 10) {
    split_cnt[i] = c->split_cnt;
    EXPECT_EQ(c->parent, obj.groot);
    EXPECT_EQ(c->obj_cnt, 2u);
    EXPECT_EQ(c->vmin.x, x);
    EXPECT_EQ(c->vmax.x, x + 1);
  }
  EXPECT_EQ(split_cnt[0], 0);
  EXPECT_EQ(split_cnt[1], 1);  // split once into a sibling
  EXPECT_EQ(split_cnt[2], 2);  // its next split would add a level
  EXPECT_FLOAT_EQ(obj.final_tpr, 3 * 1.6f + 3 * (2.0f * 2.0f / 42.0f));
}

TEST_F(BindrelBound, AChangeOfExactlyZeroKeepsTheLeafWhole) {
  // Two squares in a box of 4 x 1: splitting them changes the cost by 2 * cost + 1 - 4.
  for (float cost : {1.5f, 1.4990f}) {
    SCOPED_TRACE(cost);
    for (float x : {0.0f, 3.0f}) add_tris(square_tris(x, 0, 0, 1));
    obj.bound_cost = cost;
    build_tree();
    EXPECT_EQ(obj.groot->child != nullptr, cost < 1.5f);
    cleanup_object();
  }
}

TEST_F(BindrelBound, EquallyGoodAxesGoToTheLowest) {
  // Four squares at the corners of a square: cutting along x or along y is as good.
  for (float x : {0.0f, 3.0f})
    for (float y : {0.0f, 3.0f}) add_tris(square_tris(x, y, 0, 1));
  build_tree();
  ASSERT_NE(obj.groot->child, nullptr);
  EXPECT_EQ(obj.groot->child->vmax.x, 1.0f) << "the first cut is across x";
  EXPECT_EQ(obj.groot->child->vmax.y, 4.0f);
}

TEST_F(BindrelBound, UnboundedObjectsAreNeitherSortedNorSplit) {
  opt_set_bound(2);
  for (float x : {20.0f, 0.0f, 10.0f}) add_tris(square_tris(x, 0, 0, 1));
  std::vector<Triangle *> order = list_tris(obj.groot->index[0]);
  opt_write_pov("flat");
  EXPECT_EQ(opt_get_bounds(), 1u);
  EXPECT_EQ(opt_get_index(), 1.0f);
  std::string inc = read_file(scene.inc);
  EXPECT_LT(inc.find("<20.0000 0.0000 0.0000>"), inc.find("<0.0000 0.0000 0.0000>"));
  EXPECT_EQ(order.size(), 6u);
}

TEST_F(BindrelBound, BoxesHoldCoordinatesBeyondTheirStartingValues) {
  add_tri({{0, 0, 0, 3e30f, 0, 0, 0, -2e35f, 0}});
  add_tri({{-5e31f, 1, 1, 0, 2, 1, 0, 1, 2}});
  free_vert_hash();
  update_node(obj.groot);
  EXPECT_EQ(obj.groot->vmax.x, 3e30f);
  EXPECT_EQ(obj.groot->vmin.x, -5e31f);
  EXPECT_EQ(obj.groot->vmin.y, -2e35f);
  EXPECT_EQ(obj.groot->vmax.z, 2.0f);
}

TEST_F(BindrelBound, AveragesAreSummedAsFloatsInVertexOrder) {
  const float tiny = std::ldexp(1.0f, -24), third = 1.0f / 3.0f;
  struct Case {
    Tri tri;
    float avg_x;
  } cases[] = {
      // 1 + 2^-24 rounds back to 1, and so does the second 2^-24.
      {{{1, 0, 0, tiny, 1, 0, tiny, 0, 1}}, third},
      // 2^-24 + 2^-24 + 1 is 1 + 2^-23, a float of its own.
      {{{tiny, 0, 0, tiny, 1, 0, 1, 0, 1}}, std::nextafter(third, 1.0f)},
      {{{third, 0, 5, third, 1, 5, third, 0, 6}}, third},
  };
  for (const Case &c : cases) add_tri(c.tri);
  std::vector<Triangle *> tris = list_tris(obj.groot->index[0]);
  ASSERT_EQ(tris.size(), 3u);
  for (size_t i = 0; i < tris.size(); ++i) EXPECT_EQ(avg_vertex(tris[i], 0), cases[i].avg_x) << i;

  // Equal averages keep their places in the sort: the first triangle stays ahead of the
  // third, and the second, the largest, goes last.
  scene = new_scene("bound-average");
  drop_object();
  opt_set_bound(1);
  for (int i : {0, 2, 1}) add_tri(cases[i].tri);
  opt_write_pov("thirds");
  std::string inc = read_file(scene.inc);
  size_t first = inc.find("triangle <1.0000 0.0000 0.0000>");
  size_t third_at = inc.find("triangle <0.3333 0.0000 5.0000>");
  size_t second = inc.find("triangle <0.0000 0.0000 0.0000>");
  ASSERT_NE(first, std::string::npos) << inc;
  ASSERT_NE(third_at, std::string::npos) << inc;
  ASSERT_NE(second, std::string::npos) << inc;
  EXPECT_LT(first, third_at) << inc;
  EXPECT_LT(third_at, second) << inc;
}

TEST_F(BindrelBound, OfEqualCoordinatesTheBoxTakesTheLaterOne) {
  // 0.0 and -0.0 compare equal: widening a box keeps the coordinate met later, so the
  // signs of the box planes follow the order of the x list.
  struct Case {
    float first_x, second_x;  // the square at z 0.0, the one at z -0.0
    const char *top, *bottom;
  } cases[] = {
      {0, 5, "plane <0 0 +1> -0.00 end_plane", "plane <0 0 -1> 0.00 end_plane"},
      {5, 0, "plane <0 0 +1> 0.00 end_plane", "plane <0 0 -1> -0.00 end_plane"},
  };
  opt_set_bound(1);
  for (const Case &c : cases) {
    scene = new_scene("bound-zero");
    add_tris(square_tris(c.first_x, 0, 0.0f, 1));
    add_tris(square_tris(c.second_x, 0, -0.0f, 1));
    opt_write_pov("zeros");
    std::string inc = read_file(scene.inc);
    EXPECT_NE(inc.find(c.top), std::string::npos) << c.first_x << "\n" << inc;
    EXPECT_NE(inc.find(c.bottom), std::string::npos) << c.first_x << "\n" << inc;
  }
}

// Checks every invariant of a finished tree and returns its triangles.
void check_group(const GroupTree *g, std::multiset<const Triangle *> &seen, unsigned &groups) {
  ++groups;
  if (g->child == nullptr) {
    std::vector<Triangle *> first = list_tris(g->index[0]);
    std::multiset<const Triangle *> in_first(first.begin(), first.end());
    for (int k = 0; k < 3; ++k) {
      ASSERT_NE(g->index[k], nullptr);
      std::vector<Triangle *> tris = list_tris(g->index[k]);
      ASSERT_EQ(tris.size(), size_t(g->obj_cnt));
      for (size_t i = 1; i < tris.size(); ++i)
        ASSERT_LE(avg_vertex(tris[i - 1], k), avg_vertex(tris[i], k)) << "list " << k;
      ASSERT_TRUE(std::multiset<const Triangle *>(tris.begin(), tris.end()) == in_first)
          << "the three lists hold the same triangles";
    }
    for (const Triangle *t : first) {
      seen.insert(t);
      for (unsigned v : t->vert)
        for (int k = 0; k < 3; ++k) {
          ASSERT_GE(vect_axis(obj.vtable[v], k), vect_axis(g->vmin, k));
          ASSERT_LE(vect_axis(obj.vtable[v], k), vect_axis(g->vmax, k));
        }
    }
    return;
  }
  for (int k = 0; k < 3; ++k) ASSERT_EQ(g->index[k], nullptr);
  unsigned objs = 0;
  int children = 0;
  for (const GroupTree *c = g->child; c != nullptr; c = c->next) {
    ASSERT_EQ(c->parent, g);
    objs += c->obj_cnt;
    ++children;
    for (int k = 0; k < 3; ++k) {
      ASSERT_GE(vect_axis(c->vmin, k), vect_axis(g->vmin, k));
      ASSERT_LE(vect_axis(c->vmax, k), vect_axis(g->vmax, k));
    }
    check_group(c, seen, groups);
  }
  EXPECT_EQ(objs, g->obj_cnt);
  EXPECT_EQ(children, g->child_cnt);
  EXPECT_GE(children, 2);
}

TEST_F(BindrelBound, FinishedTreesKeepTheirInvariants) {
  struct Case {
    const char *name;
    std::function<std::vector<Tri>()> mesh;
  } cases[] = {
      {"torus", [] { return torus_tris(5, 1.5f, 24, 12); }},
      {"grid", [] { return grid_tris(20, 0.5f, 0); }},
      {"cubes",
       [] {
         std::vector<Tri> all;
         for (int i = 0; i < 12; ++i)
           for (const Tri &t : cube_tris(float(i * i), float(i % 3) * 7, 0, 0.5f + i % 2))
             all.push_back(t);
         return all;
       }},
  };
  for (int mode : {0, 1}) {
    for (const Case &c : cases) {
      SCOPED_TRACE(std::string(c.name) + " mode " + std::to_string(mode));
      opt_set_bound(mode);
      std::vector<Tri> tris = c.mesh();
      add_tris(tris);
      build_tree();
      std::multiset<const Triangle *> seen;
      unsigned groups = 0;
      check_group(obj.groot, seen, groups);
      EXPECT_EQ(seen.size(), tris.size());
      EXPECT_EQ(std::set<const Triangle *>(seen.begin(), seen.end()).size(), tris.size());
      EXPECT_EQ(groups, state.tot_bounds);
      EXPECT_GT(state.tot_bounds, 1u) << "these meshes pay for nested bounds";
      EXPECT_LT(obj.final_tpr, obj.orig_tpr);
      cleanup_object();
    }
  }
}

// Every leaf's lists keep the order of the root's sorted lists, ties included: a split
// may only cut a list, never reorder it. The flat grid ties every z average, so its z
// list is in the order the sort left, and its splits part it unevenly both ways.
void check_leaf_order(const GroupTree *g, const std::map<const Triangle *, size_t> rank[3]) {
  if (g->child == nullptr) {
    for (int k = 0; k < 3; ++k) {
      std::vector<Triangle *> tris = list_tris(g->index[k]);
      for (size_t i = 1; i < tris.size(); ++i)
        ASSERT_LT(rank[k].at(tris[i - 1]), rank[k].at(tris[i])) << "list " << k;
    }
    return;
  }
  for (const GroupTree *c = g->child; c != nullptr; c = c->next) check_leaf_order(c, rank);
}

TEST_F(BindrelBound, SplitsKeepTheOrderOfEveryList) {
  for (int mode : {0, 1}) {
    for (bool flat : {true, false}) {
      SCOPED_TRACE(std::string(flat ? "grid" : "torus") + " mode " + std::to_string(mode));
      opt_set_bound(mode);
      add_tris(flat ? grid_tris(24, 0.5f, 0) : torus_tris(5, 1.5f, 30, 14));
      free_vert_hash();
      sort_indexes(obj.groot);
      std::map<const Triangle *, size_t> rank[3];
      for (int k = 0; k < 3; ++k) {
        std::vector<Triangle *> tris = list_tris(obj.groot->index[k]);
        for (size_t i = 0; i < tris.size(); ++i) rank[k][tris[i]] = i;
      }
      update_node(obj.groot);
      optimize_tree(obj.groot);
      EXPECT_GT(state.tot_bounds, 3u);
      check_leaf_order(obj.groot, rank);
      cleanup_object();
    }
  }
}

}  // namespace
