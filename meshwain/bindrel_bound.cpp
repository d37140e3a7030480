// bindrel's bounding hierarchy: sorting the triangle lists, group boxes and costs, and
// the cost-driven splitting of groups into a tree of nested bounds.
//
// <cmath> is not included here: its float overloads of fmin and fmax would clash with the
// module's own, which keep the first argument unless the second is strictly beyond it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

#include "bindrel_impl.h"
#include "dostext.h"
#include "memhook.h"
#include "threads.h"

static float fmin(float a, float b) { return a < b ? a : b; }
static float fmax(float a, float b) { return a > b ? a : b; }

// Boxes start empty at infinity, so that vertices of any size widen them.
constexpr float HUGE_COORD = std::numeric_limits<float>::infinity();

float surf_area(float a, float b, float c) { return 2.0f * (a * b + b * c + c * a); }

void set_extents(Triangle *tri) {
  for (int axis = 0; axis < 3; ++axis) {
    float lo = HUGE_COORD, hi = -HUGE_COORD;
    for (unsigned v : tri->vert) {
      lo = fmin(lo, vect_axis(obj.vtable[v], axis));
      hi = fmax(hi, vect_axis(obj.vtable[v], axis));
    }
    tri->lo[axis] = lo;
    tri->hi[axis] = hi;
  }
}

float min_vertex(const Triangle *tri, int axis) { return tri->lo[axis]; }
float max_vertex(const Triangle *tri, int axis) { return tri->hi[axis]; }

// The sum is a float like the coordinates, added in vertex order: which averages come out
// equal, and so the order the sort leaves them in, depends on its rounding.
float avg_vertex(const Triangle *tri, int axis) {
  float sum = vect_axis(obj.vtable[tri->vert[0]], axis) +
              vect_axis(obj.vtable[tri->vert[1]], axis) + vect_axis(obj.vtable[tri->vert[2]], axis);
  return sum / 3.0f;
}

void widen_box(Vector &vmin, Vector &vmax, const Vector &bmin, const Vector &bmax) {
  for (int k = 0; k < 3; ++k) {
    vect_axis(vmin, k) = fmin(vect_axis(vmin, k), vect_axis(bmin, k));
    vect_axis(vmax, k) = fmax(vect_axis(vmax, k), vect_axis(bmax, k));
  }
}

GroupTree *create_group() {
  GroupTree *g =
      static_cast<GroupTree *>(mw_alloc(sizeof(GroupTree), "Insufficient memory for group list."));
  for (TriList2 *&sentinel : g->index) {
    sentinel = static_cast<TriList2 *>(mw_alloc(sizeof(TriList2), "Insufficient memory for tree."));
    sentinel->tri = nullptr;
    sentinel->prev = sentinel->next = sentinel;
  }
  vect_init(g->vmin, 1e30f, 1e30f, 1e30f);
  vect_init(g->vmax, -1e30f, -1e30f, -1e30f);
  g->area = 0;
  g->obj_cnt = 0;
  g->child_cnt = 0;
  g->split_cnt = 0;
  g->split_off = 0;
  g->parent = g->next = g->child = nullptr;
  g->verts = nullptr;
  g->vert_cnt = 0;
  return g;
}

// ---- Sorting ----

struct SortItem {
  float key;
  Triangle *tri;
};

// Copies the triangles from start to end with their keys along axis into a new array.
static SortItem *gather(TriList2 *start, TriList2 *end, int axis, size_t *count) {
  size_t n = 1;
  for (TriList2 *p = start; p != end; p = p->next) ++n;
  SortItem *items =
      static_cast<SortItem *>(mw_alloc(sizeof(SortItem) * n, "Insufficient memory for sorting."));
  TriList2 *p = start;
  for (size_t i = 0; i < n; ++i, p = p->next) items[i] = {avg_vertex(p->tri, axis), p->tri};
  *count = n;
  return items;
}

static void scatter(const SortItem *items, size_t n, TriList2 *start) {
  TriList2 *p = start;
  for (size_t i = 0; i < n; ++i, p = p->next) p->tri = items[i].tri;
}

static void swap_items(SortItem &a, SortItem &b) {
  SortItem t = a;
  a = b;
  b = t;
}

// The list's quick sort, run on an array that holds the nodes' contents in list order, so
// it moves the triangles exactly as the list version does. Of the two parts left after a
// partition the smaller is sorted first and the larger waits on a stack; the parts are
// disjoint, so the order does not change the result, and the stack stays below 64
// entries.
static void quick_sort_items(SortItem *v, size_t n) {
  struct Part {
    size_t lo, hi;
  } waiting[64];
  int top = 0;
  size_t lo = 0, hi = n - 1;
  for (;;) {
    if (lo != hi) {
      size_t a = lo, b = hi;
      float pivot = v[lo].key;
      while (a != b) {
        while (b != a && !(v[b].key < pivot)) --b;
        if (a != b) {
          swap_items(v[a], v[b]);
          while (a != b && !(v[a].key > pivot)) ++a;
          if (a != b) swap_items(v[a], v[b]);
        }
      }
      bool left = a != lo, right = b != hi;
      Part l = {lo, a - 1}, r = {b + 1, hi};
      if (left && right) {
        bool left_smaller = a - lo < hi - b;
        waiting[top++] = left_smaller ? r : l;
        Part next = left_smaller ? l : r;
        lo = next.lo;
        hi = next.hi;
        continue;
      }
      if (left || right) {
        Part next = left ? l : r;
        lo = next.lo;
        hi = next.hi;
        continue;
      }
    }
    if (top == 0) return;
    --top;
    lo = waiting[top].lo;
    hi = waiting[top].hi;
  }
}

void quick_sort(TriList2 *start, TriList2 *end, int axis) {
  if (start == end) return;
  size_t n;
  SortItem *items = gather(start, end, axis, &n);
  quick_sort_items(items, n);
  scatter(items, n, start);
  mw_free(items);
}

// The key as an unsigned number in the same order; 0.0 and -0.0, equal keys, alike.
static uint32_t radix_key(float key) {
  if (key == 0.0f) key = 0.0f;
  uint32_t bits;
  memcpy(&bits, &key, sizeof bits);
  return bits & 0x80000000u ? ~bits : bits | 0x80000000u;
}

// Stable radix sort of a whole list, when none of its keys is NaN (otherwise it returns
// false and leaves the list as it is). Being stable it leaves the list exactly as the
// merge sort does. Each entry is the key above the triangle's place in the list, sorted
// in three passes of 11 bits of the key.
static bool radix_sort(TriList2 *sentinel, int axis) {
  constexpr int BITS = 11, PASSES = 3;
  constexpr size_t DIGITS = size_t(1) << BITS;
  size_t n = 0;
  for (TriList2 *p = sentinel->next; p != sentinel; p = p->next) ++n;
  Triangle **tris = static_cast<Triangle **>(
      mw_alloc(sizeof(Triangle *) * n, "Insufficient memory for sorting."));
  uint64_t *items =
      static_cast<uint64_t *>(mw_alloc(sizeof(uint64_t) * n, "Insufficient memory for sorting."));
  size_t i = 0;
  for (TriList2 *p = sentinel->next; p != sentinel; p = p->next, ++i) {
    float key = avg_vertex(p->tri, axis);
    if (key != key) {
      mw_free(tris);
      mw_free(items);
      return false;
    }
    tris[i] = p->tri;
    items[i] = uint64_t(radix_key(key)) << 32 | i;
  }
  uint64_t *work =
      static_cast<uint64_t *>(mw_alloc(sizeof(uint64_t) * n, "Insufficient memory for sorting."));
  size_t *count = static_cast<size_t *>(
      mw_alloc(sizeof(size_t) * DIGITS * PASSES, "Insufficient memory for sorting."));
  memset(count, 0, sizeof(size_t) * DIGITS * PASSES);
  auto digit = [](uint64_t item, int pass) { return (item >> (32 + pass * BITS)) & (DIGITS - 1); };
  for (i = 0; i < n; ++i)
    for (int pass = 0; pass < PASSES; ++pass) ++count[pass * DIGITS + digit(items[i], pass)];
  uint64_t *from = items, *to = work;
  for (int pass = 0; pass < PASSES; ++pass) {
    size_t *at = count + pass * DIGITS;
    // A pass whose digit is the same for all keeps the order as it is.
    if (at[digit(from[0], pass)] == n) continue;
    size_t sum = 0;
    for (size_t d = 0; d < DIGITS; ++d) {
      size_t c = at[d];
      at[d] = sum;
      sum += c;
    }
    for (i = 0; i < n; ++i) to[at[digit(from[i], pass)]++] = from[i];
    uint64_t *t = from;
    from = to;
    to = t;
  }
  i = 0;
  for (TriList2 *p = sentinel->next; p != sentinel; p = p->next, ++i)
    p->tri = tris[uint32_t(from[i])];
  mw_free(count);
  mw_free(work);
  mw_free(items);
  mw_free(tris);
  return true;
}

// Stable merge sort of a whole list: ascending keys, equal keys in their list order. Of
// keys that are not numbers none is less or greater than another: the merges alone say
// where they go.
static void merge_sort(TriList2 *sentinel, int axis) {
  size_t n;
  SortItem *items = gather(sentinel->next, sentinel->prev, axis, &n);
  SortItem *work =
      static_cast<SortItem *>(mw_alloc(sizeof(SortItem) * n, "Insufficient memory for sorting."));
  SortItem *from = items, *to = work;
  for (size_t width = 1; width < n; width *= 2) {
    for (size_t lo = 0; lo < n; lo += 2 * width) {
      size_t mid = lo + width < n ? lo + width : n;
      size_t hi = lo + 2 * width < n ? lo + 2 * width : n;
      size_t i = lo, j = mid, k = lo;
      while (i < mid && j < hi) to[k++] = from[j].key < from[i].key ? from[j++] : from[i++];
      while (i < mid) to[k++] = from[i++];
      while (j < hi) to[k++] = from[j++];
    }
    SortItem *t = from;
    from = to;
    to = t;
  }
  scatter(from, n, sentinel->next);
  mw_free(items);
  mw_free(work);
}

// The lists of a large object are sorted two at a time: the memory a sort takes comes on
// top of the object's, and a third at once would raise the peak.
constexpr unsigned SORTS_AT_ONCE = 2;
void sort_indexes(GroupTree *gnode) {
  bool exact = obj.vsize <= EXACT_SORT_MAX && gnode->obj_cnt <= EXACT_SORT_TRIS;
  run_tasks(3, exact ? 1 : std::min(thread_count(), SORTS_AT_ONCE), [&](size_t k) {
    TriList2 *sentinel = gnode->index[k];
    if (sentinel->next == sentinel) return;
    if (exact)
      quick_sort(sentinel->next, sentinel->prev, int(k));
    else if (!radix_sort(sentinel, int(k)))
      merge_sort(sentinel, int(k));
  });
}

// ---- Boxes and costs ----

static void widen_by_tri(GroupTree *gnode, const Triangle *tri) {
  ++gnode->obj_cnt;
  Vector tmin, tmax;
  for (int k = 0; k < 3; ++k) {
    vect_axis(tmin, k) = min_vertex(tri, k);
    vect_axis(tmax, k) = max_vertex(tri, k);
  }
  widen_box(gnode->vmin, gnode->vmax, tmin, tmax);
}

static void clear_node(GroupTree *gnode) {
  vect_init(gnode->vmin, HUGE_COORD, HUGE_COORD, HUGE_COORD);
  vect_init(gnode->vmax, -HUGE_COORD, -HUGE_COORD, -HUGE_COORD);
  gnode->obj_cnt = 0;
  gnode->child_cnt = 0;
}

static void set_area(GroupTree *gnode) {
  gnode->area = surf_area(gnode->vmax.x - gnode->vmin.x, gnode->vmax.y - gnode->vmin.y,
                          gnode->vmax.z - gnode->vmin.z);
}

void update_node(GroupTree *gnode) {
  clear_node(gnode);
  if (gnode->child == nullptr) {
    TriList2 *sentinel = gnode->index[0];
    for (TriList2 *p = sentinel->next; p != sentinel; p = p->next) widen_by_tri(gnode, p->tri);
  } else {
    for (GroupTree *c = gnode->child; c != nullptr; c = c->next) {
      ++gnode->child_cnt;
      gnode->obj_cnt += c->obj_cnt;
      widen_box(gnode->vmin, gnode->vmax, c->vmin, c->vmax);
    }
  }
  set_area(gnode);
}

// update_node for a leaf whose triangles are count entries of the tree's arrays from
// begin on, in the order of its x list. Each axis's extent is taken from that axis's
// array, whose entries hold it, instead of from the triangles: of numbers the smallest
// and the largest do not depend on the order they are met in, but for 0 and -0, which
// compare equal, the box takes the one met last, so a box plane at 0 is found again in
// the order of the x list, as is every plane when a coordinate is not a number.
static void update_leaf(const TreeWork &work, GroupTree *gnode, size_t begin, size_t count) {
  clear_node(gnode);
  gnode->obj_cnt = unsigned(count);
  const TreeLoad *along_x = work.item[0] + begin;
  for (int k = 0; k < 3; ++k) {
    float lo = HUGE_COORD, hi = -HUGE_COORD;
    if (k == 0 || !work.one_order) {
      const TreeLoad *items = work.item[k] + begin;
      for (size_t i = 0; i < count; ++i) {
        lo = fmin(lo, items[i].lo);
        hi = fmax(hi, items[i].hi);
      }
    }
    if (k != 0 && (work.one_order || lo == 0 || hi == 0)) {
      lo = HUGE_COORD;
      hi = -HUGE_COORD;
      for (size_t i = 0; i < count; ++i) {
        lo = fmin(lo, min_vertex(along_x[i].tri, k));
        hi = fmax(hi, max_vertex(along_x[i].tri, k));
      }
    }
    vect_axis(gnode->vmin, k) = lo;
    vect_axis(gnode->vmax, k) = hi;
  }
  set_area(gnode);
}

float calc_tpr(const GroupTree *gnode) {
  if (gnode->child == nullptr) return float(gnode->obj_cnt);
  float tpr = float(gnode->child_cnt) * obj.bound_cost;
  for (const GroupTree *c = gnode->child; c != nullptr; c = c->next)
    tpr += calc_tpr(c) * c->area / gnode->area;
  return tpr;
}

// ---- The tree's arrays ----

// The three arrays of an object of this many triangles or more are filled on the threads,
// in pieces of LOAD_PIECE entries.
constexpr size_t LOAD_ON_THREADS = 16384;
constexpr size_t LOAD_PIECE = 65536;

void load_tree(TreeWork &work, GroupTree *root) {
  size_t n = 0;
  for (TriList2 *p = root->index[0]->next; p != root->index[0]; p = p->next) ++n;
  work.count = n;
  for (TreeLoad *&items : work.item) {
    items = static_cast<TreeLoad *>(
        mw_alloc(sizeof(TreeLoad) * (n > 0 ? n : 1), "Insufficient memory for tree."));
  }
  // A split moves the smaller of its parts aside, at most half the triangles.
  work.spare = static_cast<TreeLoad *>(
      mw_alloc(sizeof(TreeLoad) * (n / 2 + 1), "Insufficient memory for tree."));
  // The lists are walked one to a thread; the extents, each read from its triangle, are
  // then filled in pieces on all threads.
  unsigned threads = n >= LOAD_ON_THREADS ? thread_count() : 1;
  run_tasks(3, threads, [&](size_t k) {
    TreeLoad *items = work.item[k];
    for (TriList2 *p = root->index[k]->next; p != root->index[k]; p = p->next)
      (items++)->tri = p->tri;
  });
  size_t pieces = (n + LOAD_PIECE - 1) / LOAD_PIECE;
  bool *not_numbers =
      static_cast<bool *>(mw_alloc(3 * pieces + 1, "Insufficient memory for tree."));
  run_tasks(3 * pieces, threads, [&](size_t i) {
    int k = int(i % 3);
    TreeLoad *items = work.item[k];
    size_t from = i / 3 * LOAD_PIECE, to = std::min(from + LOAD_PIECE, n);
    bool nan = false;
    for (size_t j = from; j < to; ++j) {
      float lo = items[j].tri->lo[k], hi = items[j].tri->hi[k];
      items[j].lo = lo;
      items[j].hi = hi;
      nan |= lo != lo || hi != hi;
    }
    not_numbers[i] = nan;
  });
  work.one_order = false;
  for (size_t i = 0; i < 3 * pieces; ++i) work.one_order |= not_numbers[i];
  mw_free(not_numbers);
  // The root's measures as update_node takes them, from the arrays.
  update_leaf(work, root, 0, n);
}

void free_tree_work(TreeWork &work) {
  for (TreeLoad *&items : work.item) {
    mw_free(items);
    items = nullptr;
  }
  mw_free(work.spare);
  work.spare = nullptr;
  work.count = 0;
}

// Makes the chain of nodes from first to last (both included) the list of sentinel to.
static void hand_over(TriList2 *first, TriList2 *last, TriList2 *to) {
  to->next = first;
  first->prev = to;
  to->prev = last;
  last->next = to;
}

// Gives a finished leaf its three lists: the next count nodes of each chain of the root's
// lists, filled from the arrays. Leaves take their nodes in the order of their stretches.
static void store_leaf(const TreeWork &work, TriList2 *chain[3], GroupTree *gnode, size_t begin,
                       size_t count) {
  if (count == 0) return;
  for (int k = 0; k < 3; ++k) {
    const TreeLoad *items = work.item[k] + begin;
    TriList2 *first = chain[k], *p = first, *last = first;
    for (size_t i = 0; i < count; ++i, p = p->next) {
      p->tri = items[i].tri;
      last = p;
    }
    chain[k] = p;
    hand_over(first, last, gnode->index[k]);
  }
}

// ---- Splitting ----

// Four floats worked on at once, each exactly as a float on its own.
typedef float Floats4 __attribute__((vector_size(16)));
typedef int Ints4 __attribute__((vector_size(16)));

// The largest top of entries from to to, as taken one after the other from -infinity: the
// largest number, of equal ones the last met. Only 0 and -0 are equal numbers with
// different bits, so the largest is found four at a time, then again in order when it is
// 0 or when in_order (a coordinate is not a number).
static float top_of(const TreeLoad *items, size_t from, size_t to, bool in_order) {
  float top = -HUGE_COORD;
  if (!in_order) {
    Floats4 most = {top, top, top, top};
    size_t i = from;
    for (; i + 4 <= to; i += 4) {
      Floats4 v = {items[i].hi, items[i + 1].hi, items[i + 2].hi, items[i + 3].hi};
      most = most > v ? most : v;
    }
    for (; i < to; ++i) top = fmax(top, items[i].hi);
    for (int l = 0; l < 4; ++l) top = fmax(top, most[l]);
    if (top != 0) return top;
    top = -HUGE_COORD;
  }
  for (size_t i = from; i < to; ++i) top = fmax(top, items[i].hi);
  return top;
}

// The smallest bottom of entries from to to, as top_of finds the largest top.
static float bottom_of(const TreeLoad *items, size_t from, size_t to, bool in_order) {
  float bottom = HUGE_COORD;
  if (!in_order) {
    Floats4 least = {bottom, bottom, bottom, bottom};
    size_t i = from;
    for (; i + 4 <= to; i += 4) {
      Floats4 v = {items[i].lo, items[i + 1].lo, items[i + 2].lo, items[i + 3].lo};
      least = least < v ? least : v;
    }
    for (; i < to; ++i) bottom = fmin(bottom, items[i].lo);
    for (int l = 0; l < 4; ++l) bottom = fmin(bottom, least[l]);
    if (bottom != 0) return bottom;
    bottom = HUGE_COORD;
  }
  for (size_t i = from; i < to; ++i) bottom = fmin(bottom, items[i].lo);
  return bottom;
}

void test_split(const TreeWork &work, const GroupTree *gnode, size_t begin, int axis,
                float *best_rtpr, size_t *best_at) {
  unsigned n = gnode->obj_cnt;
  float d1 = vect_axis(gnode->vmax, (axis + 1) % 3) - vect_axis(gnode->vmin, (axis + 1) % 3);
  float d2 = vect_axis(gnode->vmax, (axis + 2) % 3) - vect_axis(gnode->vmin, (axis + 2) % 3);
  float lo = vect_axis(gnode->vmin, axis), hi = vect_axis(gnode->vmax, axis);
  const TreeLoad *items = work.item[axis] + begin;

  // Coarse pass: each position i judged by the two triangles beside it, the first of the
  // smallest values kept. The values are worked out four positions at a time, each with
  // the same operations in the same order as surf_area; the first position is always kept.
  auto value_at = [&](unsigned i) {
    float l1 = items[i - 1].hi - lo;
    float l2 = hi - items[i].lo;
    return float(n - i) * surf_area(d1, d2, l2) + float(i) * surf_area(d1, d2, l1);
  };
  unsigned best_i = 0;
  float best = 0;
  if (n > 1) {
    best_i = 1;
    best = value_at(1);
  }
  unsigned i = 2;
  const float d12 = d1 * d2;
  for (; i + 4 <= n; i += 4) {
    Floats4 l1 = Floats4{items[i - 1].hi, items[i].hi, items[i + 1].hi, items[i + 2].hi} - lo;
    Floats4 l2 = hi - Floats4{items[i].lo, items[i + 1].lo, items[i + 2].lo, items[i + 3].lo};
    Floats4 area1 = 2.0f * ((d12 + d2 * l1) + l1 * d1);
    Floats4 area2 = 2.0f * ((d12 + d2 * l2) + l2 * d1);
    Floats4 first = {float(i), float(i + 1), float(i + 2), float(i + 3)};
    Floats4 second = {float(n - i), float(n - i - 1), float(n - i - 2), float(n - i - 3)};
    Floats4 value = second * area2 + first * area1;
    Ints4 lower = value < best;
    if ((lower[0] | lower[1] | lower[2] | lower[3]) == 0) continue;
    for (int l = 0; l < 4; ++l) {
      if (value[l] < best) {
        best = value[l];
        best_i = i + unsigned(l);
      }
    }
  }
  for (; i < n; ++i) {
    float value = value_at(i);
    if (value < best) {
      best = value;
      best_i = i;
    }
  }
  *best_at = best_i;

  // Exact pass for the chosen position: the largest top of the first part, the smallest
  // bottom of the second.
  float value = 1e30f;
  if (best_i != 0) {
    float first_max = top_of(items, 0, best_i, work.one_order);
    float second_min = bottom_of(items, best_i, n, work.one_order);
    value = float(n - best_i) * surf_area(d1, d2, hi - second_min) +
            float(best_i) * surf_area(d1, d2, first_max - lo);
  }

  if (gnode->parent != nullptr && gnode->split_cnt < 2) {
    float p = gnode->parent->area;
    *best_rtpr = obj.bound_cost + value / p - float(n) * gnode->area / p;
  } else {
    *best_rtpr = 2.0f * obj.bound_cost + value / gnode->area - float(n);
  }
}

// The best of the three axes' splits: the lowest change below 0, of equal ones the lowest
// axis. False when no split pays.
static bool pick_split(const float rtpr[3], const size_t at[3], int *axis, size_t *split_at) {
  float best = 0;
  int best_axis = -1;
  size_t best_at = 0;
  for (int k = 0; k < 3; ++k) {
    if (rtpr[k] < best) {
      best = rtpr[k];
      best_axis = k;
      best_at = at[k];
    }
  }
  *axis = best_axis;
  *split_at = best_at;
  return best_axis >= 0 && best_at != 0;
}

// Orders the n entries of items as the flags of their triangles say, first part (0) before
// second (1), each in its own order. The smaller part waits in spare.
static void partition_items(TreeLoad *items, size_t n, size_t n_first, TreeLoad *spare) {
  if (n_first <= n - n_first) {
    size_t s = 0, to = n;
    for (size_t i = n; i-- > 0;) {
      if (items[i].tri->flag == 0)
        spare[s++] = items[i];
      else
        items[--to] = items[i];
    }
    for (size_t i = 0; i < s; ++i) items[i] = spare[s - 1 - i];
  } else {
    size_t s = 0, to = 0;
    for (size_t i = 0; i < n; ++i) {
      if (items[i].tri->flag == 0)
        items[to++] = items[i];
      else
        spare[s++] = items[i];
    }
    for (size_t i = 0; i < s; ++i) items[to + i] = spare[i];
  }
}

// Flags the triangles of entries from to to of a stretch along the split's axis: 0 for
// the first n_first, 1 for the rest.
static void mark_first_part(TreeLoad *along, size_t from, size_t to, size_t n_first) {
  for (size_t i = from; i < to; ++i) along[i].tri->flag = i < n_first ? 0 : 1;
}

// Parts the n triangles from begin on into the first n_first along axis and the rest:
// each array keeps its order within both parts (the one along axis is in that order
// already). A stretch's room in spare begins at half its beginning, so that the splits of
// different stretches can be made at once.
static void part_arrays(TreeWork &work, size_t begin, size_t n, int axis, size_t n_first) {
  mark_first_part(work.item[axis] + begin, 0, n, n_first);
  for (int k = 0; k < 3; ++k)
    if (k != axis) partition_items(work.item[k] + begin, n, n_first, work.spare + begin / 2);
}

// Makes the two groups of a split of gnode and puts them into the tree: as its children
// when the split adds a level, otherwise gnode stays as the first part with the second
// as its next sibling. Returns the number of bounds added.
static unsigned link_split(GroupTree *gnode, GroupTree **group_a, GroupTree **group_b) {
  GroupTree *a = create_group();
  GroupTree *b = create_group();
  for (TriList2 *&sentinel : gnode->index) {
    mw_free(sentinel);
    sentinel = nullptr;
  }
  if (gnode->parent == nullptr || gnode->split_cnt >= 2) {
    gnode->child = a;
    a->next = b;
    a->parent = b->parent = gnode;
    *group_a = a;
    *group_b = b;
    return 2;
  }
  for (int k = 0; k < 3; ++k) gnode->index[k] = a->index[k];
  mw_free(a);
  b->next = gnode->next;
  b->parent = gnode->parent;
  gnode->next = b;
  ++gnode->split_cnt;
  gnode->split_off = 1;
  b->split_cnt = gnode->split_cnt + 1;
  *group_a = gnode;
  *group_b = b;
  return 1;
}

// A split without the update of the parent (see finish_group); returns the bounds added.
static unsigned split_apart(TreeWork &work, GroupTree *gnode, size_t begin, int axis,
                            size_t split_at, GroupTree **group_a, GroupTree **group_b) {
  size_t n = gnode->obj_cnt;
  size_t n_first = split_at < n ? split_at : n;
  part_arrays(work, begin, n, axis, n_first);
  unsigned added = link_split(gnode, group_a, group_b);
  update_leaf(work, *group_a, begin, n_first);
  update_leaf(work, *group_b, begin + n_first, n - n_first);
  return added;
}

void split_group(TreeWork &work, GroupTree *gnode, size_t begin, int axis, size_t split_at,
                 GroupTree **group_a, GroupTree **group_b) {
  state.tot_bounds += split_apart(work, gnode, begin, axis, split_at, group_a, group_b);
  if ((*group_a)->parent != nullptr) update_node((*group_a)->parent);
  if (!settings.quiet_mode) {
    dos_printf("Adding bounds (%u)\r", state.tot_bounds);
    fflush(stdout);
  }
}

// ---- Growing the tree ----
// Once a group is split, its two parts grow apart: a part's splits read only its own
// triangles, its own box and area and its parent's area, which the splits below the
// parent leave as it is (the children's boxes together are the box of the same
// triangles). So parts are grown on several threads, each noting the bounds its splits
// add; the counts are shown afterwards in the order of a build on one thread, and the
// parents are brought up to date (finish_group) as that build would have left them. A
// coordinate that is not a number makes boxes depend on the order they are widened in:
// such an object is grown in the one order, each split updating its parent at once.

// A part grown on one thread: its group, where its triangles begin, the next node of
// each of the root's lists that its leaves take, and the bounds its splits added.
struct TreePart {
  GroupTree *g;
  size_t begin;
  TriList2 *chain[3];
  unsigned bounds;       // bounds added in all
  unsigned char *added;  // bounds added by each split in the order made, when shown
  size_t splits, room;
};

// An array of the tree work of count items (at least one), old grown or made anew.
template <typename T>
static T *tree_array(T *old, size_t count) {
  T *items = static_cast<T *>(mw_realloc(old, sizeof(T) * (count > 0 ? count : 1)));
  if (items == nullptr) abortmsg("Insufficient memory for tree.", 1);
  return items;
}

static void note_split(TreePart &part, unsigned added) {
  part.bounds += added;
  if (settings.quiet_mode) return;
  if (part.splits == part.room) {
    size_t room = part.room == 0 ? 256 : 2 * part.room;
    part.added = tree_array(part.added, room);
    part.room = room;
  }
  part.added[part.splits++] = static_cast<unsigned char>(added);
}

// Splits the part's group, then each part in turn, first parts first, for as long as a
// split pays. The parts still to be looked at wait on a stack of their own, so that a deep
// tree does not deepen the call stack. A group's triangles stay in the tree's arrays until
// it is found to be a leaf, when it gets its lists. In one_order each split updates its
// parent and shows the count at once.
static void grow_part(TreeWork &work, TreePart &part, bool one_order) {
  struct Waiting {
    GroupTree *g;
    size_t begin;
  };
  size_t cap = 64, top = 0;
  Waiting *waiting = tree_array<Waiting>(nullptr, cap);
  waiting[top++] = {part.g, part.begin};
  while (top > 0) {
    Waiting w = waiting[--top];
    GroupTree *g = w.g;
    size_t begin = w.begin;
    for (;;) {
      float rtpr[3];
      size_t at[3];
      for (int axis = 0; axis < 3; ++axis) test_split(work, g, begin, axis, &rtpr[axis], &at[axis]);
      int axis;
      size_t split_at;
      if (!pick_split(rtpr, at, &axis, &split_at)) break;
      GroupTree *a, *b;
      if (one_order)
        split_group(work, g, begin, axis, split_at, &a, &b);
      else
        note_split(part, split_apart(work, g, begin, axis, split_at, &a, &b));
      if (top == cap) {
        cap *= 2;
        waiting = tree_array(waiting, cap);
      }
      waiting[top++] = {b, begin + split_at};
      g = a;
    }
    store_leaf(work, part.chain, g, begin, g->obj_cnt);
  }
  mw_free(waiting);
}

// A group's box and counts as a build in the one order leaves them. There each split into
// siblings updates the parent, from its children's boxes as they are then; the children
// are grown one after the other in their order. So the last update comes from the last
// child that split off siblings (or from the split that made the children): the children
// before it are finished by then, the others still hold the boxes they had as leaves.
static void finish_group(GroupTree *gnode) {
  GroupTree *last = gnode->child;
  for (GroupTree *c = gnode->child; c != nullptr; c = c->next)
    if (c->split_off) last = c;
  for (GroupTree *c = gnode->child; c != last; c = c->next)
    if (c->child != nullptr) finish_group(c);
  update_node(gnode);
  for (GroupTree *c = last; c != nullptr; c = c->next)
    if (c->child != nullptr) finish_group(c);
}

// On several threads the top of the tree grows a split at a time, all its parts of more
// than top_part triangles at once, the three tests of each shared out, until there are
// parts enough to keep the threads busy: these, and all that are left after TOP_STEPS
// steps, are then grown whole, many at once.
constexpr size_t TOP_PART_MIN = 1024;
constexpr size_t PARTS_PER_THREAD = 16;
constexpr int TOP_STEPS = 32;
// While there are fewer splits than threads, the marks of a split are made in pieces of
// this many triangles.
constexpr size_t MARK_PIECE = 65536;

struct TopPart {
  GroupTree *g;
  size_t begin, count;
  int axis;  // the split found for it
  size_t at;
  unsigned added;        // bounds its split added; 0 when it is grown whole
  size_t first, second;  // its two parts; when grown whole, first is its TreePart
};

// The parts grown whole, in the order of their stretches.
static void list_whole(TopPart *top, size_t i, size_t *order, size_t *count) {
  if (top[i].added == 0) {
    top[i].first = *count;
    order[(*count)++] = i;
    return;
  }
  list_whole(top, top[i].first, order, count);
  list_whole(top, top[i].second, order, count);
}

// Shows the counts of bounds as the build in the one order shows them.
static void show_bounds(const TopPart *top, size_t i, const TreePart *parts) {
  if (top[i].added == 0) {
    const TreePart &part = parts[top[i].first];
    for (size_t s = 0; s < part.splits; ++s) {
      state.tot_bounds += part.added[s];
      dos_printf("Adding bounds (%u)\r", state.tot_bounds);
      fflush(stdout);
    }
    return;
  }
  state.tot_bounds += top[i].added;
  dos_printf("Adding bounds (%u)\r", state.tot_bounds);
  fflush(stdout);
  show_bounds(top, top[i].first, parts);
  show_bounds(top, top[i].second, parts);
}

static void grow_top(TreeWork &work, GroupTree *root, unsigned threads) {
  // The root's lists go with its first split; their nodes stay, in list order.
  TriList2 *first_node[3];
  for (int k = 0; k < 3; ++k) first_node[k] = root->index[k]->next;
  size_t cap = 64, used = 1;
  TopPart *top = tree_array<TopPart>(nullptr, cap);
  top[0] = {root, 0, work.count, -1, 0, 0, 0, 0};
  size_t top_part = work.count;
  if (threads > 1) top_part = std::max(TOP_PART_MIN, work.count / (PARTS_PER_THREAD * threads));
  size_t most = work.count / top_part + 1;  // parts of more than top_part at one time
  size_t *now = tree_array<size_t>(nullptr, 2 * most);
  size_t *next = tree_array<size_t>(nullptr, 2 * most);
  float *rtpr = tree_array<float>(nullptr, 3 * most);
  size_t *at = tree_array<size_t>(nullptr, 3 * most);
  // Room for the second array parted of a split while there are fewer splits than threads.
  TreeLoad *spare2 = threads > 1 ? tree_array<TreeLoad>(nullptr, work.count / 2 + 1) : nullptr;
  size_t n_now = 1;
  now[0] = 0;
  for (int step = 0; step < TOP_STEPS && n_now > 0; ++step) {
    size_t m = 0;
    for (size_t j = 0; j < n_now; ++j)
      if (top[now[j]].count > top_part) now[m++] = now[j];
    run_tasks(3 * m, threads, [&](size_t j) {
      const TopPart &p = top[now[j / 3]];
      test_split(work, p.g, p.begin, int(j % 3), &rtpr[j], &at[j]);
    });
    size_t s = 0;
    for (size_t j = 0; j < m; ++j) {
      TopPart &p = top[now[j]];
      if (pick_split(rtpr + 3 * j, at + 3 * j, &p.axis, &p.at)) now[s++] = now[j];
    }
    if (used + 2 * s > cap) {
      cap = 2 * (used + 2 * s);
      top = tree_array(top, cap);
    }
    for (size_t j = 0; j < s; ++j) {
      TopPart &p = top[now[j]];
      GroupTree *a, *b;
      p.added = link_split(p.g, &a, &b);
      p.first = used;
      p.second = used + 1;
      top[used++] = {a, p.begin, p.at, -1, 0, 0, 0, 0};
      top[used++] = {b, p.begin + p.at, p.count - p.at, -1, 0, 0, 0, 0};
      next[2 * j] = p.first;
      next[2 * j + 1] = p.second;
    }
    if (s >= threads) {
      run_tasks(s, threads, [&](size_t j) {
        const TopPart &p = top[now[j]];
        part_arrays(work, p.begin, p.count, p.axis, p.at);
        update_leaf(work, top[p.first].g, p.begin, p.at);
        update_leaf(work, top[p.second].g, p.begin + p.at, p.count - p.at);
      });
    } else {
      // Fewer splits than threads: the marks in pieces, then each array and each new
      // leaf on its own, the second array of a split parted with room of its own.
      struct Piece {
        size_t part, from;
      };
      size_t pieces = 0;
      for (size_t j = 0; j < s; ++j) pieces += (top[now[j]].count + MARK_PIECE - 1) / MARK_PIECE;
      Piece *piece = tree_array<Piece>(nullptr, pieces);
      pieces = 0;
      for (size_t j = 0; j < s; ++j)
        for (size_t from = 0; from < top[now[j]].count; from += MARK_PIECE)
          piece[pieces++] = {j, from};
      run_tasks(pieces, threads, [&](size_t i) {
        const TopPart &p = top[now[piece[i].part]];
        size_t from = piece[i].from;
        mark_first_part(work.item[p.axis] + p.begin, from, std::min(from + MARK_PIECE, p.count),
                        p.at);
      });
      mw_free(piece);
      run_tasks(2 * s, threads, [&](size_t j) {
        const TopPart &p = top[now[j / 2]];
        int k = (p.axis + 1 + int(j % 2)) % 3;
        TreeLoad *room = (j % 2 ? spare2 : work.spare) + p.begin / 2;
        partition_items(work.item[k] + p.begin, p.count, p.at, room);
      });
      run_tasks(2 * s, threads, [&](size_t j) {
        const TopPart &p = top[next[j]];
        update_leaf(work, p.g, p.begin, p.count);
      });
    }
    size_t *t = now;
    now = next;
    next = t;
    n_now = 2 * s;
  }
  mw_free(spare2);
  mw_free(now);
  mw_free(next);
  mw_free(rtpr);
  mw_free(at);

  size_t *order = tree_array<size_t>(nullptr, used);
  size_t n_parts = 0;
  list_whole(top, 0, order, &n_parts);
  TreePart *parts = tree_array<TreePart>(nullptr, n_parts);
  for (size_t i = 0; i < n_parts; ++i)
    parts[i] = {
        top[order[i]].g, top[order[i]].begin, {nullptr, nullptr, nullptr}, 0, nullptr, 0, 0};
  // Each part's leaves take the root's list nodes from where its stretch begins.
  run_tasks(3, threads, [&](size_t k) {
    TriList2 *p = first_node[k];
    size_t at_node = 0;
    for (size_t i = 0; i < n_parts; ++i) {
      for (; at_node < parts[i].begin; ++at_node) p = p->next;
      parts[i].chain[k] = p;
    }
  });
  mw_free(order);
  run_tasks(n_parts, threads, [&](size_t i) { grow_part(work, parts[i], false); });

  if (settings.quiet_mode) {
    for (size_t i = 0; i < used; ++i) state.tot_bounds += top[i].added;
    for (size_t i = 0; i < n_parts; ++i) state.tot_bounds += parts[i].bounds;
  } else {
    show_bounds(top, 0, parts);
  }
  if (root->child != nullptr) finish_group(root);
  for (size_t i = 0; i < n_parts; ++i) mw_free(parts[i].added);
  mw_free(parts);
  mw_free(top);
}

void optimize_tree(GroupTree *gnode) {
  TreeWork work;
  load_tree(work, gnode);
  if (work.one_order) {
    TreePart part = {gnode, 0, {nullptr, nullptr, nullptr}, 0, nullptr, 0, 0};
    for (int k = 0; k < 3; ++k) part.chain[k] = gnode->index[k]->next;
    grow_part(work, part, true);
  } else {
    grow_top(work, gnode, thread_count());
  }
  free_tree_work(work);
}

void delete_tree(GroupTree *gnode) {
  for (GroupTree *c = gnode->child, *next; c != nullptr; c = next) {
    next = c->next;
    delete_tree(c);
  }
  // The triangles and their list nodes go with their pools, when the object is freed.
  for (TriList2 *sentinel : gnode->index) mw_free(sentinel);
  mw_free(gnode);
}
