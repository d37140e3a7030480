// bindrel's vector helpers and smooth normals: the per-vertex triangle lists, the face
// normal and the corner normals averaged over the faces within the smoothing angle.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "bindrel_impl.h"
#include "memhook.h"
#include "threads.h"

// The per-vertex lists of the object being written, in one array: the list of vertex v
// names the triangles that use it, faces[start[v]] up to faces[start[v + 1]], by their
// number, the triangle added last first (the order in which putting each at the front of
// its lists leaves them). Triangles are numbered in the order they were added, the order
// of the root's x list before sorting; face_normals[i] is the face normal of triangle i.
//
// A corner normal depends only on the corner's vertex and on the face normal of its
// triangle. A vertex of more than SHORT_LIST faces gets one corner normal per distinct
// face normal among its faces before the object is written, so that writing only reads;
// its classes lie at classes[first] on, count of them, ordered by the bits of their face
// normal, which is face_normals[face]. A shorter list is walked for each corner, unless
// its face normals lie so close together that each is surely within the angle of every
// other: then all corners of the vertex share the normal of the whole list, worked out
// before writing too.
constexpr unsigned SHORT_LIST = 24;
struct NormalClass {
  unsigned face;
  Vector norm;
};
struct LongVert {
  unsigned vert, first, count;
};
struct TriIndex {
  unsigned *start = nullptr;  // one more than the vertices
  unsigned *faces = nullptr;  // three per triangle
  Vector *face_normals = nullptr;
  unsigned char *close = nullptr;  // per vertex: its faces all within the angle of each other
  Vector *close_norms = nullptr;   // per vertex: the normal of its whole list, when close
  LongVert *long_verts = nullptr;  // the vertices of long lists, in vertex order
  unsigned long_cnt = 0;
  NormalClass *classes = nullptr;
  // Cosines, as vect_angle computes them, from which on a face surely lies within the
  // smoothing angle and below which it surely does not; between them the angle decides.
  float cos_within = 1, cos_outside = -1;
  // The chord between two directions whose cosine, as within_angle computes it, is not
  // below cos_outside, with a margin far beyond its rounding.
  double grid_reach = 2;
  // Directions within this cosine of a third lie, in exact arithmetic, at a cosine of at
  // least cos_within + 1e-5 from each other: half the angle, with a margin far beyond the
  // rounding of the doubles that measure it. Above 1 when no such list is known.
  double cos_half = 2;
};
static TriIndex tri_index;

// A vertex of more than GRID_LIST faces whose normals are not all within the angle sorts
// the directions of its face normals into a grid of cubes over [-1, 1]^3 (grid_cells to
// a side; with fewer than 4 the cubes near a normal are nearly all of them), so that a
// normal is compared only with those in the cubes that reach within grid_reach of it. A
// normal of no length adds nothing to any sum, and one with a component that is not
// finite passes no test (its cosine is not a number), so neither has a cube.
constexpr unsigned GRID_LIST = 256;
// Work space for the long lists of one piece of the vertices, as large as the longest of
// them: the face normals of a list in list order with their lengths, their faces and an
// ordering of them; for the grid, each position's cube (cell_of), the list positions cube
// by cube (by_cell, those of cube c from cell_start[c] on) with their normals and lengths
// in that order, and accepted, marking the positions within the angle of one normal, so
// that they are summed in list order.
struct SmoothWork {
  Vector *ring;
  float *ring_mag;
  unsigned *ring_face, *ring_order;
  unsigned *distinct;  // the list position of each distinct face normal, in their order
  unsigned *cell_of, *by_cell, *cell_start;
  Vector *cell_norm;
  float *cell_mag;
  uint64_t *accepted;
};
// Vertices are looked at for close lists in pieces of this many.
constexpr size_t CLOSE_PIECE = 16384;
// The distinct face normals of a list of more than HUGE_LIST faces are worked out in
// pieces of CLASS_PIECE on the threads.
constexpr unsigned HUGE_LIST = 2048;
constexpr size_t CLASS_PIECE = 64;
// Long lists are worked out in pieces of consecutive vertices of about this many faces.
constexpr size_t PIECE_FACES = 4096;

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
  tri_index.cos_within = rank_float(std::min(hi + 16, float_rank(1.0f)));
  tri_index.cos_outside = rank_float(std::max(hi - 16, float_rank(-1.0f)));
  // The computed cosine lies within a few float steps of the true cosine of the two
  // directions; 1e-5 is far more than that.
  tri_index.grid_reach =
      std::sqrt(std::max(0.0, 2 - 2 * double(tri_index.cos_outside) + 2e-5)) + 1e-6;
  double pair = double(tri_index.cos_within) + 1e-5;
  tri_index.cos_half = pair < 1 ? std::cos(std::acos(pair) / 2) + 1e-9 : 2;
}

// Cubes to a side of the grid of a vertex of len faces: about a quarter of the reach
// wide, and no more cubes than faces.
static unsigned grid_cells(unsigned len) {
  unsigned side = unsigned(std::cbrt(double(len)));
  double fine = std::floor(8 / tri_index.grid_reach);
  if (fine < side) side = unsigned(std::max(1.0, fine));
  return side;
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
  if (cosine >= tri_index.cos_within) return true;
  if (cosine < tri_index.cos_outside) return false;
  return cosine_angle(cosine) < settings.smooth_angle;
}

// The list's normals lie within a cone of the given axis and half-angle, in radians;
// false when no such cone is known (normals that are not numbers, or that cancel).
static bool normals_cone(const SmoothWork &w, unsigned k, double axis[3], double &spread) {
  double s[3] = {0, 0, 0};
  for (unsigned j = 0; j < k; ++j) {
    const Vector &n = w.ring[j];
    if (!std::isfinite(n.x) || !std::isfinite(n.y) || !std::isfinite(n.z)) return false;
    if (w.ring_mag[j] == 0.0f) continue;
    s[0] += n.x / double(w.ring_mag[j]);
    s[1] += n.y / double(w.ring_mag[j]);
    s[2] += n.z / double(w.ring_mag[j]);
  }
  double len = std::sqrt(s[0] * s[0] + s[1] * s[1] + s[2] * s[2]);
  if (!(len > 1e-3 * k)) return false;
  for (int c = 0; c < 3; ++c) axis[c] = s[c] / len;
  double least = 1;
  for (unsigned j = 0; j < k; ++j) {
    if (w.ring_mag[j] == 0.0f) continue;
    const Vector &n = w.ring[j];
    double cosine = (axis[0] * n.x + axis[1] * n.y + axis[2] * n.z) / double(w.ring_mag[j]);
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
  return widest < M_PI && std::cos(widest) >= double(tri_index.cos_within) + 1e-5;
}

// The direction of a face normal of finite, non-zero length, in double.
static bool direction(const Vector &n, double u[3]) {
  if (!std::isfinite(n.x) || !std::isfinite(n.y) || !std::isfinite(n.z)) return false;
  double len = std::sqrt(double(n.x) * n.x + double(n.y) * n.y + double(n.z) * n.z);
  if (!(len > 0)) return false;
  u[0] = n.x / len, u[1] = n.y / len, u[2] = n.z / len;
  return true;
}

// Every face normal of the list lies within the cosine cos_half of the first one's
// direction, so that each pair of them lies surely within the smoothing angle (their
// cosine, as vect_angle computes it, stays within far less than 1e-5 of the exact one).
// Normals that are not finite, or of no length, are left to the walk.
static bool close_list(unsigned v) {
  const TriIndex &x = tri_index;
  const unsigned *list = x.faces + x.start[v], *end = x.faces + x.start[v + 1];
  double u[3];
  if (list == end || !direction(x.face_normals[*list], u)) return false;
  const double c2 = x.cos_half * x.cos_half;
  for (; list != end; ++list) {
    const Vector &n = x.face_normals[*list];
    if (!std::isfinite(n.x) || !std::isfinite(n.y) || !std::isfinite(n.z)) return false;
    double d = u[0] * n.x + u[1] * n.y + u[2] * n.z;
    double len2 = double(n.x) * n.x + double(n.y) * n.y + double(n.z) * n.z;
    if (!(len2 > 0 && d > 0 && d * d >= c2 * len2)) return false;
  }
  return true;
}

// The cube, along one axis, of a direction's component t.
static int grid_index(double t, unsigned side) {
  double i = std::floor((t + 1) * side / 2);
  return i < 0 ? 0 : i >= side ? int(side) - 1 : int(i);
}

// Sorts the k normals of the ring into the grid of the given side.
static void build_grid(SmoothWork &w, unsigned k, unsigned side) {
  unsigned cells = side * side * side, placed = 0;
  for (unsigned c = 0; c <= cells; ++c) w.cell_start[c] = 0;
  for (unsigned j = 0; j < k; ++j) {
    double u[3];
    unsigned cell = cells;  // none
    if (direction(w.ring[j], u))
      cell =
          (grid_index(u[0], side) * side + grid_index(u[1], side)) * side + grid_index(u[2], side);
    w.cell_of[j] = cell;
    if (cell < cells) ++w.cell_start[cell], ++placed;
  }
  // Each start first counts up to the end of its cube; filling from the back brings it
  // down to the cube's first position.
  for (unsigned c = 1; c < cells; ++c) w.cell_start[c] += w.cell_start[c - 1];
  w.cell_start[cells] = placed;
  for (unsigned j = k; j-- > 0;)
    if (w.cell_of[j] < cells) w.by_cell[--w.cell_start[w.cell_of[j]]] = j;
  for (unsigned i = 0; i < placed; ++i) {
    w.cell_norm[i] = w.ring[w.by_cell[i]];
    w.cell_mag[i] = w.ring_mag[w.by_cell[i]];
  }
}

// The sum, in list order, of the ring's normals within the smoothing angle of f, whose
// direction is u, from the grid's candidates.
static Vector grid_sum(const SmoothWork &w, uint64_t *accepted, const Vector &f, float f_mag,
                       const double u[3], unsigned side) {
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
  const double reach = tri_index.grid_reach, width = 2.0 / side, r2 = reach * reach;
  // Distance along one axis from t to cube i, whose outer cubes reach on without end.
  auto gap = [&](double t, int i) {
    double lo = i == 0 ? -HUGE_VAL : -1 + i * width;
    double hi = i == int(side) - 1 ? HUGE_VAL : -1 + (i + 1) * width;
    return t < lo ? lo - t : t > hi ? t - hi : 0.0;
  };
  int x1 = grid_index(u[0] + reach, side), y1 = grid_index(u[1] + reach, side);
  for (int x = grid_index(u[0] - reach, side); x <= x1; ++x) {
    double dx = gap(u[0], x);
    for (int y = grid_index(u[1] - reach, side); y <= y1; ++y) {
      double dy = gap(u[1], y), rest = r2 - dx * dx - dy * dy;
      if (rest < 0) continue;
      double dz = std::sqrt(rest);
      unsigned row = (unsigned(x) * side + unsigned(y)) * side;
      unsigned from = w.cell_start[row + grid_index(u[2] - dz, side)];
      unsigned to = w.cell_start[row + grid_index(u[2] + dz, side) + 1];
      for (unsigned i = from; i < to; ++i)
        if (within_angle(f, f_mag, w.cell_norm[i], w.cell_mag[i])) mark(w.by_cell[i]);
    }
  }
  flush();
  Vector sum{0, 0, 0};
  for (unsigned at = lo_word; at <= hi_word && lo_word != ~0u; ++at) {
    for (uint64_t set = accepted[at]; set != 0; set &= set - 1)
      vect_add(sum, sum, w.ring[at * 64 + unsigned(__builtin_ctzll(set))]);
    accepted[at] = 0;
  }
  return sum;
}

// What the corner normals of one long list share: the cone of its normals, the sum of
// them all and the grid, the last two worked out when first needed.
struct ListShape {
  unsigned k, side;
  bool cone, have_all, have_grid;
  double axis[3], spread;
  Vector all;
};

// The sum, in list order, of the list's face normals within the smoothing angle of f.
static Vector class_sum(SmoothWork &w, ListShape &s, uint64_t *accepted, const Vector &f,
                        float f_mag) {
  if (s.cone && all_within(f, f_mag, s.axis, s.spread)) {
    if (!s.have_all) {
      for (unsigned j = 0; j < s.k; ++j) vect_add(s.all, s.all, w.ring[j]);
      s.have_all = true;
    }
    return s.all;
  }
  if (double u[3]; s.side >= 4 && direction(f, u)) {
    if (!s.have_grid) {
      build_grid(w, s.k, s.side);
      s.have_grid = true;
    }
    return grid_sum(w, accepted, f, f_mag, u, s.side);
  }
  Vector sum{0, 0, 0};
  for (unsigned j = 0; j < s.k; ++j)
    if (within_angle(f, f_mag, w.ring[j], w.ring_mag[j])) vect_add(sum, sum, w.ring[j]);
  return sum;
}

// Works out the corner normals of a vertex of a long list, one for each distinct face
// normal of its faces: the sum, in list order, of the face normals within the smoothing
// angle of it, divided by its length. A list of more than HUGE_LIST faces shares its
// normals out among up to threads threads, in pieces of CLASS_PIECE.
static void smooth_vertex(SmoothWork &w, LongVert &lv, unsigned threads) {
  const TriIndex &x = tri_index;
  unsigned k = 0;
  for (unsigned at = x.start[lv.vert]; at < x.start[lv.vert + 1]; ++at, ++k) {
    w.ring_face[k] = x.faces[at];
    w.ring[k] = x.face_normals[w.ring_face[k]];
    w.ring_mag[k] = vect_mag(w.ring[k]);
    w.ring_order[k] = k;
  }
  std::sort(w.ring_order, w.ring_order + k,
            [&w](unsigned a, unsigned b) { return bits_less(w.ring[a], w.ring[b]); });
  ListShape s;
  s.k = k;
  s.cone = normals_cone(w, k, s.axis, s.spread);
  s.have_all = s.have_grid = false;
  s.all = {0, 0, 0};
  s.side = k > GRID_LIST ? grid_cells(k) : 0;
  // The first place in the order of each distinct face normal.
  unsigned count = 0;
  for (unsigned i = 0; i < k; ++i)
    if (i == 0 || bits_less(w.ring[w.ring_order[i - 1]], w.ring[w.ring_order[i]]))
      w.distinct[count++] = w.ring_order[i];
  NormalClass *classes = x.classes + lv.first;
  auto work_out = [&](size_t from, size_t to, uint64_t *accepted) {
    for (size_t c = from; c < to; ++c) {
      unsigned j = w.distinct[c];
      Vector sum = class_sum(w, s, accepted, w.ring[j], w.ring_mag[j]);
      normalize(sum);
      classes[c] = {w.ring_face[j], sum};
    }
  };
  lv.count = count;
  if (k <= HUGE_LIST || threads <= 1) {
    work_out(0, count, w.accepted);
    return;
  }
  // The threads only read what the normals share.
  if (s.cone) {
    for (unsigned j = 0; j < k; ++j) vect_add(s.all, s.all, w.ring[j]);
    s.have_all = true;
  }
  if (s.side >= 4) {
    build_grid(w, k, s.side);
    s.have_grid = true;
  }
  size_t words = (size_t(k) + 63) / 64;
  run_tasks((count + CLASS_PIECE - 1) / CLASS_PIECE, threads, [&](size_t p) {
    uint64_t *accepted = static_cast<uint64_t *>(
        mw_alloc(sizeof(uint64_t) * words, "Insufficient memory for smooth triangles.\n"));
    for (size_t i = 0; i < words; ++i) accepted[i] = 0;
    work_out(p * CLASS_PIECE, std::min<size_t>(count, (p + 1) * CLASS_PIECE), accepted);
    mw_free(accepted);
  });
}

// The long lists of the vertices long_verts[from] up to long_verts[to], with work space
// of their own.
static void smooth_piece(unsigned from, unsigned to, unsigned threads) {
  const TriIndex &x = tri_index;
  unsigned longest = 0;
  for (unsigned i = from; i < to; ++i) {
    unsigned v = x.long_verts[i].vert;
    longest = std::max(longest, x.start[v + 1] - x.start[v]);
  }
  size_t n = longest, words = 0, cells = 0;
  if (longest > GRID_LIST) {
    unsigned side = grid_cells(longest);
    words = (n + 63) / 64;
    cells = size_t(side) * side * side + 1;
  }
  const bool grid = longest > GRID_LIST;
  const size_t grid_n = grid ? n : 0;
  size_t size = sizeof(uint64_t) * words + (sizeof(Vector) + sizeof(float)) * (n + grid_n) +
                sizeof(unsigned) * (3 * n + 2 * grid_n + cells);
  char *block = static_cast<char *>(mw_alloc(size, "Insufficient memory for smooth triangles.\n"));
  // The arrays one after the other, each of them aligned for its items.
  char *p = block;
  auto take = [&p](size_t bytes) {
    char *at = p;
    p += bytes;
    return at;
  };
  SmoothWork w;
  w.accepted = reinterpret_cast<uint64_t *>(take(sizeof(uint64_t) * words));
  w.ring = reinterpret_cast<Vector *>(take(sizeof(Vector) * n));
  w.cell_norm = grid ? reinterpret_cast<Vector *>(take(sizeof(Vector) * n)) : nullptr;
  w.ring_mag = reinterpret_cast<float *>(take(sizeof(float) * n));
  w.cell_mag = grid ? reinterpret_cast<float *>(take(sizeof(float) * n)) : nullptr;
  w.ring_face = reinterpret_cast<unsigned *>(take(sizeof(unsigned) * n));
  w.ring_order = reinterpret_cast<unsigned *>(take(sizeof(unsigned) * n));
  w.distinct = reinterpret_cast<unsigned *>(take(sizeof(unsigned) * n));
  w.cell_of = grid ? reinterpret_cast<unsigned *>(take(sizeof(unsigned) * n)) : nullptr;
  w.by_cell = grid ? reinterpret_cast<unsigned *>(take(sizeof(unsigned) * n)) : nullptr;
  w.cell_start = grid ? reinterpret_cast<unsigned *>(take(sizeof(unsigned) * cells)) : nullptr;
  for (size_t i = 0; i < words; ++i) w.accepted[i] = 0;
  for (unsigned i = from; i < to; ++i) smooth_vertex(w, x.long_verts[i], threads);
  mw_free(block);
}

void build_tri_index() {
  if (obj.vsize == 0) return;
  TriIndex &x = tri_index;
  const size_t verts = obj.vsize;
  x.start = static_cast<unsigned *>(
      mw_alloc(sizeof(unsigned) * (verts + 1), "Insufficient memory for smooth triangles."));
  const char *message = "Insufficient memory for smooth triangles.\n";
  // The triangles in the order they were added, block by block, numbered on.
  size_t block_cnt = pool_block_count(tri_pool);
  PoolBlock *blocks = static_cast<PoolBlock *>(mw_alloc(sizeof(PoolBlock) * block_cnt, message));
  pool_blocks(tri_pool, blocks);
  size_t *block_first = static_cast<size_t *>(mw_alloc(sizeof(size_t) * (block_cnt + 1), message));
  block_first[0] = 0;
  for (size_t b = 0; b < block_cnt; ++b) block_first[b + 1] = block_first[b] + blocks[b].count;
  const size_t tris = block_first[block_cnt];
  // Every corner's place in the lists must have a number.
  if (3 * tris > UINT32_MAX) abortmsg(message, 1);
  x.faces = static_cast<unsigned *>(mw_alloc(sizeof(unsigned) * 3 * tris, message));
  x.face_normals = static_cast<Vector *>(mw_alloc(sizeof(Vector) * tris, message));
  auto triangle = [&blocks](size_t b, size_t j) {
    return reinterpret_cast<const Triangle *>(blocks[b].items + sizeof(Triangle) * j);
  };
  unsigned threads = thread_count();
  run_tasks(block_cnt, threads, [&](size_t b) {
    for (size_t j = 0; j < blocks[b].count; ++j)
      tri_normal(triangle(b, j), x.face_normals[block_first[b] + j]);
  });
  // Each start first counts up to the end of its list; putting the triangles in from the
  // back brings it down to the list's first place.
  for (size_t v = 0; v <= verts; ++v) x.start[v] = 0;
  for (size_t b = 0; b < block_cnt; ++b)
    for (size_t j = 0; j < blocks[b].count; ++j)
      for (unsigned v : triangle(b, j)->vert) ++x.start[v];
  unsigned placed = 0;
  for (size_t v = 0; v < verts; ++v) x.start[v] = placed += x.start[v];
  x.start[verts] = placed;
  for (size_t b = 0; b < block_cnt; ++b)
    for (size_t j = 0; j < blocks[b].count; ++j)
      for (unsigned v : triangle(b, j)->vert) x.faces[--x.start[v]] = unsigned(block_first[b] + j);
  mw_free(block_first);
  mw_free(blocks);
  // Classes for the long lists only, at most one per face of each.
  x.long_cnt = 0;
  size_t long_faces = 0;
  for (size_t v = 0; v < verts; ++v) {
    unsigned len = x.start[v + 1] - x.start[v];
    if (len <= SHORT_LIST) continue;
    ++x.long_cnt;
    long_faces += len;
  }
  x.long_verts = static_cast<LongVert *>(mw_alloc(sizeof(LongVert) * x.long_cnt, message));
  x.classes = static_cast<NormalClass *>(mw_alloc(sizeof(NormalClass) * long_faces, message));
  unsigned *piece_at =
      static_cast<unsigned *>(mw_alloc(sizeof(unsigned) * (x.long_cnt + 1), message));
  unsigned i = 0, pieces = 0;
  size_t first = 0, piece_faces = 0;
  for (size_t v = 0; v < verts; ++v) {
    unsigned len = x.start[v + 1] - x.start[v];
    if (len <= SHORT_LIST) continue;
    if (piece_faces == 0) piece_at[pieces++] = i;
    piece_faces = piece_faces + len >= PIECE_FACES ? 0 : piece_faces + len;
    x.long_verts[i++] = {unsigned(v), unsigned(first), 0};
    first += len;
  }
  piece_at[pieces] = x.long_cnt;
  find_cosine_bounds();
  // A piece of one long list alone shares its normals out among the threads the other
  // pieces leave.
  unsigned inner = std::max(1u, threads / std::max(1u, std::min(pieces, threads)));
  run_tasks(pieces, threads,
            [piece_at, inner](size_t p) { smooth_piece(piece_at[p], piece_at[p + 1], inner); });
  mw_free(piece_at);
  // The short lists whose faces are all close together, and their normals.
  x.close = static_cast<unsigned char *>(mw_alloc(verts, message));
  x.close_norms = static_cast<Vector *>(mw_alloc(sizeof(Vector) * verts, message));
  run_tasks((verts + CLOSE_PIECE - 1) / CLOSE_PIECE, threads, [&x, verts](size_t p) {
    for (size_t v = p * CLOSE_PIECE; v < std::min(verts, (p + 1) * CLOSE_PIECE); ++v) {
      x.close[v] = x.start[v + 1] - x.start[v] <= SHORT_LIST && close_list(unsigned(v));
      if (!x.close[v]) continue;
      Vector sum{0, 0, 0};
      for (unsigned at = x.start[v]; at < x.start[v + 1]; ++at)
        vect_add(sum, sum, x.face_normals[x.faces[at]]);
      normalize(sum);
      x.close_norms[v] = sum;
    }
  });
}

void dump_tri_index() {
  TriIndex &x = tri_index;
  for (void *p : {static_cast<void *>(x.close), static_cast<void *>(x.close_norms),
                  static_cast<void *>(x.classes), static_cast<void *>(x.long_verts),
                  static_cast<void *>(x.face_normals), static_cast<void *>(x.faces),
                  static_cast<void *>(x.start)})
    mw_free(p);
  x.close = nullptr;
  x.close_norms = nullptr;
  x.classes = nullptr;
  x.long_verts = nullptr;
  x.long_cnt = 0;
  x.face_normals = nullptr;
  x.faces = x.start = nullptr;
}

void vert_normal(const Triangle *t, Vector norm[3]) {
  const TriIndex &x = tri_index;
  Vector f;
  float f_mag = 0;
  bool have_f = false;
  for (int i = 0; i < 3; ++i) {
    unsigned v = t->vert[i];
    if (x.close[v]) {
      norm[i] = x.close_norms[v];
      continue;
    }
    if (!have_f) {
      tri_normal(t, f);
      f_mag = vect_mag(f);
      have_f = true;
    }
    const unsigned *at = x.faces + x.start[v], *end = x.faces + x.start[v + 1];
    if (end - at <= SHORT_LIST) {
      vect_init(norm[i], 0, 0, 0);
      for (; at != end; ++at) {
        const Vector &n = x.face_normals[*at];
        if (within_angle(f, f_mag, n, vect_mag(n))) vect_add(norm[i], norm[i], n);
      }
      normalize(norm[i]);
      continue;
    }
    const LongVert *lv = std::partition_point(x.long_verts, x.long_verts + x.long_cnt,
                                              [v](const LongVert &l) { return l.vert < v; });
    const NormalClass *first = x.classes + lv->first;
    const NormalClass *c = std::partition_point(
        first, first + lv->count,
        [&](const NormalClass &n) { return bits_less(x.face_normals[n.face], f); });
    norm[i] = c->norm;
  }
}
