// bindrel's internals: the module's state and the steps of collecting, smoothing,
// bounding and writing an object, shared by the module's sources and its tests.
#pragma once
#include <cstdio>

#include "bindrel.h"
#include "dostext.h"

constexpr int FNAME_SIZE = 256;  // file names of up to 255 characters
constexpr int NAME_SIZE = 64;    // object and texture names of up to 63 characters

// ---- Settings ----
// Module-wide, kept across objects; set by the opt_set_ operations.
struct BindrelSettings {
  int quiet_mode = 0;      // 1: no progress or statistics messages
  int bound_mode = 0;      // 0 ellipsoid, 1 box, 2 no nested bounds
  float smooth_angle = 0;  // degrees; above 0 smooths normals
  unsigned vert_init = 0;  // initial vertex table capacity; 0 means 1000
  int dec_point = 4;       // decimals written and rounding of the degenerate test
  char dat_file[FNAME_SIZE] = "bindrel.dat";
  char inc_file[FNAME_SIZE] = "bindrel.inc";
};
extern BindrelSettings settings;

// ---- State across objects ----
struct BindrelState {
  int initialized = 0;                  // an object is being collected
  unsigned object_cnt = 0;              // objects written so far
  unsigned tot_bounds = 0;              // bounding shapes (groups) of the current object
  Vector gmin = {1e30f, 1e30f, 1e30f};  // box of all objects written
  Vector gmax = {-1e30f, -1e30f, -1e30f};
  Vector last_vmin = {0, 0, 0}, last_vmax = {0, 0, 0};
  unsigned last_vert_cnt = 0, last_tri_cnt = 0, last_bounds = 0;
  float last_index = 0;
};
extern BindrelState state;

// ---- The object being collected ----
struct BindrelObject {
  char object_name[NAME_SIZE + 1] = "";  // one spare character for cleanup_name's "_"
  Vector *vtable = nullptr;
  unsigned vsize = 0, vmax = 0;
  Palette *ptable = nullptr;
  unsigned psize = 0, pmax = 0;
  Texture *ttable = nullptr;
  unsigned tsize = 0, tmax = 0;
  // Vertex hash: hash_size slots (a power of two), linear probing, kept at least half
  // free as the vertex table grows.
  VertSlot *vert_hash = nullptr;
  unsigned hash_size = 0;
  unsigned texture_index = 0;
  char texture_type = 0;
  int material_set = 0;  // a colour or texture has been set for this object
  Palette last_pal = {0, 0, 0};
  char last_texture[NAME_SIZE] = "";
  GroupTree *groot = nullptr;
  float bound_cost = 1.6f;            // cost of testing one bounding shape
  float orig_tpr = 1, final_tpr = 0;  // tree cost before and after optimisation
};
extern BindrelObject obj;

// A palette of this many colours or more is written in-line.
constexpr unsigned INLINE_COLORS = 110;
// Objects that 16-bit tables and counts could hold, up to this many vertices and this
// many triangles, are sorted exactly as they always were; larger ones with a stable
// merge sort.
constexpr unsigned EXACT_SORT_MAX = 5461;
constexpr unsigned EXACT_SORT_TRIS = 65535;

// Component of a vector along axis 0, 1 or 2 (x, y, z).
inline float &vect_axis(Vector &v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }
inline float vect_axis(const Vector &v, int axis) {
  return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

// ---- Triangle store ----
// Triangles and list nodes come from blocks that hold many and are freed together with
// the object; each block is twice the size of the one before, up to 65536 items. Each
// axis has its own pool of list nodes, so that a list's nodes lie in memory in list order:
// sorting and splitting move the triangles between the nodes, the nodes stay in place.
struct Pool {
  void *blocks;       // the newest block; each begins with a pointer to the one before
  size_t item_size;   // bytes of one item
  size_t used, size;  // items used and held in the newest block
};
extern Pool tri_pool, node_pool[3];
// One item of the pool; without memory ends the program with message.
void *pool_alloc(Pool &pool, const char *message);
// The items of a pool lie block by block in the order they were handed out: tri_pool
// holds the triangles in the order they were added, the order of the root's lists
// before they are sorted. pool_blocks fills blocks, room for pool_block_count of them,
// oldest first.
struct PoolBlock {
  char *items;
  size_t count;
};
size_t pool_block_count(const Pool &pool);
void pool_blocks(const Pool &pool, PoolBlock *blocks);
void pool_free(Pool &pool);

void init_object();
unsigned pal_lookup(float red, float green, float blue);
unsigned texture_lookup(const char *name);
int degen_tri(float ax, float ay, float az, float bx, float by, float bz, float cx, float cy,
              float cz);
unsigned vert_lookup(float x, float y, float z);
void free_vert_hash();
void cleanup_object();

// ---- Vectors and smooth normals ----
void vect_init(Vector &v, float x, float y, float z);
void vect_copy(Vector &v1, const Vector &v2);
int vect_equal(const Vector &v1, const Vector &v2);
void vect_add(Vector &v1, const Vector &v2, const Vector &v3);
void vect_subtr(Vector &v1, const Vector &v2, const Vector &v3);
void vect_scale(Vector &v, float k);
float vect_mag(const Vector &v);
float dot_prod(const Vector &v1, const Vector &v2);
void cross_prod(Vector &v1, const Vector &v2, const Vector &v3);
float vect_angle(const Vector &v1, const Vector &v2);
void build_tri_index();
void dump_tri_index();
void tri_normal(const Triangle *t, Vector &normal);
void vert_normal(const Triangle *t, Vector norm[3]);

// ---- Bounding hierarchy ----
GroupTree *create_group();
void sort_indexes(GroupTree *gnode);
void quick_sort(TriList2 *start, TriList2 *end, int axis);
void update_node(GroupTree *gnode);
float calc_tpr(const GroupTree *gnode);
void optimize_tree(GroupTree *gnode);
// While the tree is built, each axis's triangles are held in an array in the order of
// that axis's list; every group's triangles are one stretch of each array, beginning at
// the same place in all three. The leaves get their lists back from the root's nodes.
struct TreeLoad {
  Triangle *tri;
  float lo, hi;  // the triangle's extent along the array's axis
};
struct TreeWork {
  TreeLoad *item[3];
  TreeLoad *spare;  // room for the smaller part of a split
  size_t count;
  bool one_order;   // a coordinate is not a number: the tree grows in the one order
};
// Fills the arrays from the root's lists.
void load_tree(TreeWork &work, GroupTree *root);
void free_tree_work(TreeWork &work);
// The cost of the best split of the group whose triangles begin at begin, along axis;
// best_at is the number of triangles of its first part, 0 when there is none.
void test_split(const TreeWork &work, const GroupTree *gnode, size_t begin, int axis,
                float *best_rtpr, size_t *best_at);
// Splits the group into its first split_at triangles along axis and the rest.
void split_group(TreeWork &work, GroupTree *gnode, size_t begin, int axis, size_t split_at,
                 GroupTree **group_a, GroupTree **group_b);
void delete_tree(GroupTree *gnode);
float surf_area(float a, float b, float c);
// Fills lo and hi of a triangle from its vertices.
void set_extents(Triangle *tri);
float min_vertex(const Triangle *tri, int axis);
float max_vertex(const Triangle *tri, int axis);
float avg_vertex(const Triangle *tri, int axis);
// Widens the box vmin..vmax to hold the box bmin..bmax.
void widen_box(Vector &vmin, Vector &vmax, const Vector &bmin, const Vector &bmax);

// ---- Scene writer ----
// The writers gather their text in an output buffer over the file being written.
void write_pov();
void write_header(DosBuffer &f);
void write_tree(DosBuffer &f, const GroupTree *gnode, int level);
void write_triangle(DosBuffer &f, const Triangle *tri, int one_texture);
void write_texture(DosBuffer &f, const Triangle *tri);
void write_bound(DosBuffer &f, const GroupTree *gnode);
// While an ellipsoid-bounded object is written, each leaf holds its vertices, each once
// (verts, vert_cnt), for bound_shape to measure; free_leaf_vertices frees them.
void list_leaf_vertices(GroupTree *root);
void free_leaf_vertices();
void bound_shape(const GroupTree *gnode, Vector &bcenter, Vector &bsize);
float calc_radius(const GroupTree *gnode, const Vector &bcenter, Vector &dim);
// Formats v as "<x y z> " with dec decimals (0 to 9) at p, without an end mark; returns
// the end of the text, at most VECT_TEXT_MAX characters on.
constexpr int VECT_TEXT_MAX = 3 * 64 + 4;
char *vect_text(char *p, const Vector &v, int dec);
void vect_print(DosBuffer &f, const Vector &v, int dec);
