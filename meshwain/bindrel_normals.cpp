// bindrel's vector helpers and smooth normals: the per-vertex triangle lists, the face
// normal and the corner normals averaged over the faces within the smoothing angle.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "bindrel_impl.h"
#include "memhook.h"

// The nodes of all per-vertex lists, three per triangle, in one block, in the order of
// the root's x list; and the face normal of each triangle in that order, so that node
// tri_nodes[i] names a triangle whose normal is face_normals[i / 3].
static TriList *tri_nodes = nullptr;
static Vector *face_normals = nullptr;

// A corner normal depends only on the corner's vertex and on the face normal of its
// triangle. A vertex of more than SHORT_LIST faces works out one corner normal per
// distinct face normal among its faces, the first time one of its corners is asked for;
// its classes lie at vert_classes[v].first on, vert_classes[v].count of them (0 until
// worked out), ordered by the bits of their face normal, which is face_normals[face].
// A shorter list is simply walked for each corner.
constexpr unsigned SHORT_LIST = 24;
struct NormalClass {
  unsigned face;
  Vector norm;
};
struct VertClasses {
  unsigned len, first, count;  // len: the length of the vertex's list
};
static NormalClass *classes = nullptr;
static unsigned class_cnt = 0;
static VertClasses *vert_classes = nullptr;
// Work space of one vertex, as large as the longest list: the face normals of its list
// in list order with their lengths, their faces, and an ordering of them.
static Vector *ring = nullptr;
static float *ring_mag = nullptr;
static unsigned *ring_face = nullptr, *ring_order = nullptr;
// Cosines, as vect_angle computes them, from which on a face surely lies within the
// smoothing angle and below which it surely does not; between them the angle decides.
static float cos_within = 1, cos_outside = -1;
// A vertex of more than GRID_LIST faces whose normals are not all within the angle sorts
// the directions of its face normals into a grid of cubes over [-1, 1]^3 (grid_cells to
// a side; with fewer than 4 the cubes near a normal are nearly all of them), so that a normal is
// compared only with those in the cubes that reach within grid_reach of it: the chord between two
// directions whose cosine, as within_angle computes it, is not below cos_outside, with a margin far
// beyond its rounding. cell_of holds each position's cube, by_cell the list positions cube by cube,
// those of cube c from cell_start[c] on. A normal of no length adds nothing to any sum, and one
// with a component that is not finite passes no test (its cosine is not a number), so
// neither has a cube. accepted marks the positions within the angle of one normal, so
// that they are summed in list order.
constexpr unsigned GRID_LIST = 256;
static double grid_reach = 2;
static unsigned *cell_of = nullptr, *by_cell = nullptr, *cell_start = nullptr;
static Vector *cell_norm = nullptr;  // the normals and their lengths in by_cell's order
static float *cell_mag = nullptr;
static uint64_t *accepted = nullptr;

void vect_init(Vector &v, float x, float y, float z) { v = {x, y, z}; }
void vect_copy(Vector &v1, const Vector &v2) { v1 = v2; }
int vect_equal(const Vector &v1, const Vector &v2) {
  return v1.x == v2.x && v1.y == v2.y && v1.z == v2.z;
}
void vect_add(Vector &v1, const Vector &v2, const Vector &v3) {
  v1 = {v2.x + v3.x, v2.y + v3.y, v2.z + v3.z};
}
void vect_subtr(Vector &v1, const Vector &v2, const Vector &v3) {
  v1 = {v2.x - v3.x, v2.y - v3.y, v2.z - v3.z};
}
void vect_scale(Vector &v, float k) { v = {v.x * k, v.y * k, v.z * k}; }
float vect_mag(const Vector &v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
float dot_prod(const Vector &v1, const Vector &v2) {
  return v1.x * v2.x + v1.y * v2.y + v1.z * v2.z;
}
void cross_prod(Vector &v1, const Vector &v2, const Vector &v3) {
  v1 = {v2.y * v3.z - v2.z * v3.y, v2.z * v3.x - v2.x * v3.z, v2.x * v3.y - v2.y * v3.x};
}

// The angle in degrees of a cosine as vect_angle measures it.
static float cosine_angle(float cosine) {
  if (cosine <= -1.0f) return 180.0f;
  if (cosine >= 1.0f) return 0.0f;
  return float(acos(cosine) / 3.1415926536 * 180.0);
}

float vect_angle(const Vector &v1, const Vector &v2) {
  float mag = vect_mag(v1) * vect_mag(v2);
  if (mag == 0.0f) return 0.0f;
  return cosine_angle(dot_prod(v1, v2) / mag);
}

// Divides v by its length, or makes it (0, 0, 0) when it has none.
static void normalize(Vector &v) {
  float mag = vect_mag(v);
  if (mag > 0.0f)
    v = {v.x / mag, v.y / mag, v.z / mag};
  else
    vect_init(v, 0, 0, 0);
}

// Floats in the order of their values as integers, and back.
static int32_t float_rank(float f) {
  int32_t i;
  memcpy(&i, &f, sizeof i);
  return i < 0 ? INT32_MIN - i : i;
}
static float rank_float(int32_t i) {
  if (i < 0) i = INT32_MIN - i;
  float f;
  memcpy(&f, &i, sizeof f);
  return f;
}

// The angle falls as the cosine grows: the least cosine in [-1, 1] whose angle is below
// smooth_angle is found by bisection, and a margin of 16 floats either side of it is left
// to vect_angle itself.
static void find_cosine_bounds() {
  int32_t lo = float_rank(-1.0f), hi = float_rank(1.0f);
  while (lo < hi) {
    int32_t mid = lo + (hi - lo) / 2;
    if (cosine_angle(rank_float(mid)) < settings.smooth_angle)
      hi = mid;
    else
      lo = mid + 1;
  }
  cos_within = rank_float(std::min(hi + 16, float_rank(1.0f)));
  cos_outside = rank_float(std::max(hi - 16, float_rank(-1.0f)));
  // The computed cosine lies within a few float steps of the true cosine of the two
  // directions; 1e-5 is far more than that.
  grid_reach = std::sqrt(std::max(0.0, 2 - 2 * double(cos_outside) + 2e-5)) + 1e-6;
}

// Cubes to a side of the grid of a vertex of len faces: about a quarter of the reach
// wide, and no more cubes than faces.
static unsigned grid_cells(unsigned len) {
  unsigned side = unsigned(std::cbrt(double(len)));
  double fine = std::floor(8 / grid_reach);
  if (fine < side) side = unsigned(std::max(1.0, fine));
  return side;
}

static void *smooth_alloc(size_t size, const char *message) {
  void *p = mw_malloc(size);
  if (p == nullptr) abortmsg(message, 1);
  return p;
}

void build_tri_index() {
  if (obj.vsize == 0) return;
  obj.tri_index = static_cast<TriList **>(mw_malloc(sizeof(TriList *) * size_t(obj.vsize)));
  if (obj.tri_index == nullptr) abortmsg("Insufficient memory for smooth triangles.", 1);
  for (unsigned i = 0; i < obj.vsize; ++i) obj.tri_index[i] = nullptr;
  const char *message = "Insufficient memory for smooth triangles.\n";
  size_t tris = obj.groot->obj_cnt;
  tri_nodes = static_cast<TriList *>(smooth_alloc(sizeof(TriList) * 3 * tris, message));
  face_normals = static_cast<Vector *>(smooth_alloc(sizeof(Vector) * tris, message));
  vert_classes = static_cast<VertClasses *>(smooth_alloc(sizeof(VertClasses) * obj.vsize, message));
  for (unsigned i = 0; i < obj.vsize; ++i) vert_classes[i] = {0, 0, 0};
  TriList *node = tri_nodes;
  Vector *normal = face_normals;
  TriList2 *sentinel = obj.groot->index[0];
  for (TriList2 *p = sentinel->next; p != sentinel; p = p->next) {
    tri_normal(p->tri, *normal++);
    for (unsigned v : p->tri->vert) {
      node->tri = p->tri;
      node->next = obj.tri_index[v];
      obj.tri_index[v] = node++;
      ++vert_classes[v].len;
    }
  }
  // Classes for the long lists only, at most one per face of each.
  unsigned longest = 0;
  size_t long_faces = 0;
  for (unsigned i = 0; i < obj.vsize; ++i) {
    if (vert_classes[i].len <= SHORT_LIST) continue;
    longest = std::max(longest, vert_classes[i].len);
    long_faces += vert_classes[i].len;
  }
  classes = static_cast<NormalClass *>(smooth_alloc(sizeof(NormalClass) * long_faces, message));
  class_cnt = 0;
  ring = static_cast<Vector *>(smooth_alloc(sizeof(Vector) * longest, message));
  ring_mag = static_cast<float *>(smooth_alloc(sizeof(float) * longest, message));
  ring_face = static_cast<unsigned *>(smooth_alloc(sizeof(unsigned) * longest, message));
  ring_order = static_cast<unsigned *>(smooth_alloc(sizeof(unsigned) * longest, message));
  find_cosine_bounds();
  if (longest > GRID_LIST) {
    unsigned side = grid_cells(longest);
    by_cell = static_cast<unsigned *>(smooth_alloc(sizeof(unsigned) * longest, message));
    cell_of = static_cast<unsigned *>(smooth_alloc(sizeof(unsigned) * longest, message));
    cell_norm = static_cast<Vector *>(smooth_alloc(sizeof(Vector) * longest, message));
    cell_mag = static_cast<float *>(smooth_alloc(sizeof(float) * longest, message));
    cell_start = static_cast<unsigned *>(
        smooth_alloc(sizeof(unsigned) * (size_t(side) * side * side + 1), message));
    accepted =
        static_cast<uint64_t *>(smooth_alloc(sizeof(uint64_t) * ((longest + 63) / 64), message));
    for (unsigned i = 0; i < (longest + 63) / 64; ++i) accepted[i] = 0;
  }
}

void dump_tri_index() {
  for (void *p :
       {static_cast<void *>(accepted), static_cast<void *>(cell_start),
        static_cast<void *>(cell_of), static_cast<void *>(cell_norm), static_cast<void *>(cell_mag),
        static_cast<void *>(by_cell), static_cast<void *>(ring_order),
        static_cast<void *>(ring_face), static_cast<void *>(ring_mag), static_cast<void *>(ring),
        static_cast<void *>(classes), static_cast<void *>(vert_classes),
        static_cast<void *>(face_normals), static_cast<void *>(tri_nodes),
        static_cast<void *>(obj.tri_index)})
    mw_free(p);
  accepted = nullptr;
  cell_norm = nullptr;
  cell_mag = nullptr;
  cell_of = by_cell = cell_start = nullptr;
  ring_order = ring_face = nullptr;
  ring_mag = nullptr;
  ring = face_normals = nullptr;
  classes = nullptr;
  vert_classes = nullptr;
  tri_nodes = nullptr;
  obj.tri_index = nullptr;
}

void tri_normal(const Triangle *t, Vector &normal) {
  Vector ab, ac;
  vect_subtr(ab, obj.vtable[t->vert[1]], obj.vtable[t->vert[0]]);
  vect_subtr(ac, obj.vtable[t->vert[2]], obj.vtable[t->vert[0]]);
  cross_prod(normal, ac, ab);
  normalize(normal);
}

// Face normals ordered by their bits, so that equal ones, negative zeros apart, meet.
static bool bits_less(const Vector &a, const Vector &b) {
  uint32_t x[3], y[3];
  memcpy(x, &a, sizeof x);
  memcpy(y, &b, sizeof y);
  return std::lexicographical_compare(x, x + 3, y, y + 3);
}

// Whether the face normal f and a face normal n of a vertex's list lie within the
// smoothing angle, exactly as vect_angle(f, n) < smooth_angle decides; f_mag and n_mag
// are their lengths. Only cosines near the limit need the angle itself.
[[gnu::always_inline]] static inline bool within_angle(const Vector &f, float f_mag,
                                                       const Vector &n, float n_mag) {
  float mag = f_mag * n_mag;
  if (mag == 0.0f) return 0.0f < settings.smooth_angle;
  float cosine = dot_prod(f, n) / mag;
  if (cosine >= cos_within) return true;
  if (cosine < cos_outside) return false;
  return cosine_angle(cosine) < settings.smooth_angle;
}

// The list's normals lie within a cone of the given axis and half-angle, in radians;
// false when no such cone is known (normals that are not numbers, or that cancel).
static bool normals_cone(unsigned k, double axis[3], double &spread) {
  double s[3] = {0, 0, 0};
  for (unsigned j = 0; j < k; ++j) {
    const Vector &n = ring[j];
    if (!std::isfinite(n.x) || !std::isfinite(n.y) || !std::isfinite(n.z)) return false;
    if (ring_mag[j] == 0.0f) continue;
    s[0] += n.x / double(ring_mag[j]);
    s[1] += n.y / double(ring_mag[j]);
    s[2] += n.z / double(ring_mag[j]);
  }
  double len = std::sqrt(s[0] * s[0] + s[1] * s[1] + s[2] * s[2]);
  if (!(len > 1e-3 * k)) return false;
  for (int c = 0; c < 3; ++c) axis[c] = s[c] / len;
  double least = 1;
  for (unsigned j = 0; j < k; ++j) {
    if (ring_mag[j] == 0.0f) continue;
    const Vector &n = ring[j];
    double cosine = (axis[0] * n.x + axis[1] * n.y + axis[2] * n.z) / double(ring_mag[j]);
    least = std::min(least, cosine);
  }
  spread = std::acos(std::clamp(least, -1.0, 1.0));
  return true;
}

// Every face of the list lies surely within the smoothing angle of f: the cone about
// the axis, widened by f's angle from the axis, stays inside it with a margin far beyond
// the rounding of the cosines that vect_angle computes.
static bool all_within(const Vector &f, float f_mag, const double axis[3], double spread) {
  if (f_mag == 0.0f) return true;
  double cosine = (axis[0] * f.x + axis[1] * f.y + axis[2] * f.z) / double(f_mag);
  double widest = std::acos(std::clamp(cosine, -1.0, 1.0)) + spread;
  return widest < M_PI && std::cos(widest) >= double(cos_within) + 1e-5;
}

// The direction of a face normal of finite, non-zero length, in double.
static bool direction(const Vector &n, double u[3]) {
  if (!std::isfinite(n.x) || !std::isfinite(n.y) || !std::isfinite(n.z)) return false;
  double len = std::sqrt(double(n.x) * n.x + double(n.y) * n.y + double(n.z) * n.z);
  if (!(len > 0)) return false;
  u[0] = n.x / len, u[1] = n.y / len, u[2] = n.z / len;
  return true;
}

// The cube, along one axis, of a direction's component t.
static int grid_index(double t, unsigned side) {
  double i = std::floor((t + 1) * side / 2);
  return i < 0 ? 0 : i >= side ? int(side) - 1 : int(i);
}

// Sorts the k normals of the ring into the grid of the given side.
static void build_grid(unsigned k, unsigned side) {
  unsigned cells = side * side * side, placed = 0;
  for (unsigned c = 0; c <= cells; ++c) cell_start[c] = 0;
  for (unsigned j = 0; j < k; ++j) {
    double u[3];
    unsigned cell = cells;  // none
    if (direction(ring[j], u))
      cell =
          (grid_index(u[0], side) * side + grid_index(u[1], side)) * side + grid_index(u[2], side);
    cell_of[j] = cell;
    if (cell < cells) ++cell_start[cell], ++placed;
  }
  // Each start first counts up to the end of its cube; filling from the back brings it
  // down to the cube's first position.
  for (unsigned c = 1; c < cells; ++c) cell_start[c] += cell_start[c - 1];
  cell_start[cells] = placed;
  for (unsigned j = k; j-- > 0;)
    if (cell_of[j] < cells) by_cell[--cell_start[cell_of[j]]] = j;
  for (unsigned i = 0; i < placed; ++i) {
    cell_norm[i] = ring[by_cell[i]];
    cell_mag[i] = ring_mag[by_cell[i]];
  }
}

// The sum, in list order, of the ring's normals within the smoothing angle of f, whose
// direction is u, from the grid's candidates.
static Vector grid_sum(const Vector &f, float f_mag, const double u[3], unsigned side) {
  // The marks of one word gather in bits before they are stored: a cube's positions
  // rise, so most marks fall into the word of the one before.
  unsigned lo_word = ~0u, hi_word = 0, word = 0;
  uint64_t bits = 0;
  auto flush = [&] {
    if (bits == 0) return;
    accepted[word] |= bits;
    lo_word = std::min(lo_word, word);
    hi_word = std::max(hi_word, word);
    bits = 0;
  };
  auto mark = [&](unsigned j) {
    if (j / 64 != word) {
      flush();
      word = j / 64;
    }
    bits |= uint64_t(1) << (j % 64);
  };
  const double w = 2.0 / side, r2 = grid_reach * grid_reach;
  // Distance along one axis from t to cube i, whose outer cubes reach on without end.
  auto gap = [&](double t, int i) {
    double lo = i == 0 ? -HUGE_VAL : -1 + i * w;
    double hi = i == int(side) - 1 ? HUGE_VAL : -1 + (i + 1) * w;
    return t < lo ? lo - t : t > hi ? t - hi : 0.0;
  };
  int x1 = grid_index(u[0] + grid_reach, side), y1 = grid_index(u[1] + grid_reach, side);
  for (int x = grid_index(u[0] - grid_reach, side); x <= x1; ++x) {
    double dx = gap(u[0], x);
    for (int y = grid_index(u[1] - grid_reach, side); y <= y1; ++y) {
      double dy = gap(u[1], y), rest = r2 - dx * dx - dy * dy;
      if (rest < 0) continue;
      double dz = std::sqrt(rest);
      unsigned row = (unsigned(x) * side + unsigned(y)) * side;
      unsigned from = cell_start[row + grid_index(u[2] - dz, side)];
      unsigned to = cell_start[row + grid_index(u[2] + dz, side) + 1];
      for (unsigned i = from; i < to; ++i)
        if (within_angle(f, f_mag, cell_norm[i], cell_mag[i])) mark(by_cell[i]);
    }
  }
  flush();
  Vector sum{0, 0, 0};
  for (unsigned at = lo_word; at <= hi_word && lo_word != ~0u; ++at) {
    for (uint64_t set = accepted[at]; set != 0; set &= set - 1)
      vect_add(sum, sum, ring[at * 64 + unsigned(__builtin_ctzll(set))]);
    accepted[at] = 0;
  }
  return sum;
}

// Works out the corner normals of vertex v, one for each distinct face normal of its
// faces: the sum, in list order, of the face normals within the smoothing angle of it,
// divided by its length.
static void smooth_vertex(unsigned v) {
  unsigned k = 0;
  for (const TriList *p = obj.tri_index[v]; p != nullptr; p = p->next, ++k) {
    ring_face[k] = unsigned((p - tri_nodes) / 3);
    ring[k] = face_normals[ring_face[k]];
    ring_mag[k] = vect_mag(ring[k]);
    ring_order[k] = k;
  }
  std::sort(ring_order, ring_order + k,
            [](unsigned a, unsigned b) { return bits_less(ring[a], ring[b]); });
  double axis[3], spread = 0;
  bool cone = normals_cone(k, axis, spread);
  bool have_all = false;
  Vector all{0, 0, 0};
  unsigned side = k > GRID_LIST ? grid_cells(k) : 0;
  bool have_grid = false;
  VertClasses &vc = vert_classes[v];
  vc.first = class_cnt;
  for (unsigned i = 0; i < k; ++i) {
    const Vector &f = ring[ring_order[i]];
    if (i > 0 && !bits_less(ring[ring_order[i - 1]], f)) continue;
    float f_mag = ring_mag[ring_order[i]];
    Vector sum{0, 0, 0};
    if (cone && all_within(f, f_mag, axis, spread)) {
      if (!have_all) {
        for (unsigned j = 0; j < k; ++j) vect_add(all, all, ring[j]);
        have_all = true;
      }
      sum = all;
    } else if (double u[3]; side >= 4 && direction(f, u)) {
      if (!have_grid) {
        build_grid(k, side);
        have_grid = true;
      }
      sum = grid_sum(f, f_mag, u, side);
    } else {
      for (unsigned j = 0; j < k; ++j)
        if (within_angle(f, f_mag, ring[j], ring_mag[j])) vect_add(sum, sum, ring[j]);
    }
    normalize(sum);
    classes[class_cnt++] = {ring_face[ring_order[i]], sum};
  }
  vc.count = class_cnt - vc.first;
}

void vert_normal(const Triangle *t, Vector norm[3]) {
  Vector f;
  tri_normal(t, f);
  float f_mag = vect_mag(f);
  for (int i = 0; i < 3; ++i) {
    unsigned v = t->vert[i];
    if (vert_classes[v].len <= SHORT_LIST) {
      vect_init(norm[i], 0, 0, 0);
      for (const TriList *p = obj.tri_index[v]; p != nullptr; p = p->next) {
        const Vector &n = face_normals[(p - tri_nodes) / 3];
        if (within_angle(f, f_mag, n, vect_mag(n))) vect_add(norm[i], norm[i], n);
      }
      normalize(norm[i]);
      continue;
    }
    if (vert_classes[v].count == 0) smooth_vertex(v);
    const NormalClass *first = classes + vert_classes[v].first;
    const NormalClass *c = std::partition_point(
        first, first + vert_classes[v].count,
        [&f](const NormalClass &n) { return bits_less(face_normals[n.face], f); });
    norm[i] = c->norm;
  }
}
