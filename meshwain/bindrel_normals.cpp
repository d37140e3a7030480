// bindrel's vector helpers and smooth normals: the per-vertex triangle lists, the face
// normal and the corner normals averaged over the faces within the smoothing angle.
#include <cmath>

#include "bindrel_impl.h"
#include "memhook.h"

TriList **tri_index = nullptr;
// The nodes of all per-vertex lists, three per triangle, in one block, in the order of
// the root's x list; and the face normal of each triangle in that order, so that node
// tri_nodes[i] names a triangle whose normal is face_normals[i / 3].
static TriList *tri_nodes = nullptr;
static Vector *face_normals = nullptr;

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

float vect_angle(const Vector &v1, const Vector &v2) {
  float mag = vect_mag(v1) * vect_mag(v2);
  if (mag == 0.0f) return 0.0f;
  float cosine = dot_prod(v1, v2) / mag;
  if (cosine <= -1.0f) return 180.0f;
  if (cosine >= 1.0f) return 0.0f;
  return float(acos(cosine) / 3.1415926536 * 180.0);
}

// Divides v by its length, or makes it (0, 0, 0) when it has none.
static void normalize(Vector &v) {
  float mag = vect_mag(v);
  if (mag > 0.0f)
    v = {v.x / mag, v.y / mag, v.z / mag};
  else
    vect_init(v, 0, 0, 0);
}

void build_tri_index() {
  if (vsize == 0) return;
  tri_index = static_cast<TriList **>(mw_malloc(sizeof(TriList *) * size_t(vsize)));
  if (tri_index == nullptr) abortmsg("Insufficient memory for smooth triangles.", 1);
  for (unsigned i = 0; i < vsize; ++i) tri_index[i] = nullptr;
  tri_nodes = static_cast<TriList *>(mw_malloc(sizeof(TriList) * 3 * size_t(groot->obj_cnt)));
  if (tri_nodes == nullptr) abortmsg("Insufficient memory for smooth triangles.\n", 1);
  face_normals = static_cast<Vector *>(mw_malloc(sizeof(Vector) * size_t(groot->obj_cnt)));
  if (face_normals == nullptr) abortmsg("Insufficient memory for smooth triangles.\n", 1);
  TriList *node = tri_nodes;
  Vector *normal = face_normals;
  TriList2 *sentinel = groot->index[0];
  for (TriList2 *p = sentinel->next; p != sentinel; p = p->next) {
    tri_normal(p->tri, *normal++);
    for (unsigned v : p->tri->vert) {
      node->tri = p->tri;
      node->next = tri_index[v];
      tri_index[v] = node++;
    }
  }
}

void dump_tri_index() {
  mw_free(face_normals);
  face_normals = nullptr;
  mw_free(tri_nodes);
  tri_nodes = nullptr;
  mw_free(tri_index);
  tri_index = nullptr;
}

void tri_normal(const Triangle *t, Vector &normal) {
  Vector ab, ac;
  vect_subtr(ab, vtable[t->vert[1]], vtable[t->vert[0]]);
  vect_subtr(ac, vtable[t->vert[2]], vtable[t->vert[0]]);
  cross_prod(normal, ac, ab);
  normalize(normal);
}

void vert_normal(const Triangle *t, Vector norm[3]) {
  Vector f;
  tri_normal(t, f);
  for (int i = 0; i < 3; ++i) {
    vect_init(norm[i], 0, 0, 0);
    for (const TriList *p = tri_index[t->vert[i]]; p != nullptr; p = p->next) {
      const Vector &n = face_normals[(p - tri_nodes) / 3];
      if (vect_angle(f, n) < smooth_angle) vect_add(norm[i], norm[i], n);
    }
    normalize(norm[i]);
  }
}
