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
}

void dump_tri_index() {
  for (void *p : {static_cast<void *>(ring_order), static_cast<void *>(ring_face),
                  static_cast<void *>(ring_mag), static_cast<void *>(ring),
                  static_cast<void *>(classes), static_cast<void *>(vert_classes),
                  static_cast<void *>(face_normals), static_cast<void *>(tri_nodes),
                  static_cast<void *>(obj.tri_index)})
    mw_free(p);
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
static bool within_angle(const Vector &f, float f_mag, const Vector &n, float n_mag) {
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
