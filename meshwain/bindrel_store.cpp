// bindrel's triangle store: settings, the object being collected with its vertex,
// palette and texture tables, vertex welding, and the results kept after each object.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "bindrel_impl.h"
#include "memhook.h"
#include "safeout.h"

int quiet_mode = 0;
int bound_mode = 0;
float smooth_angle = 0;
unsigned vert_init = 0;
int dec_point = 4;
char dat_file[FNAME_SIZE] = "bindrel.dat";
char inc_file[FNAME_SIZE] = "bindrel.inc";

int initialized = 0;
unsigned object_cnt = 0;
unsigned tot_bounds = 0;
Vector gmin = {1e30f, 1e30f, 1e30f};
Vector gmax = {-1e30f, -1e30f, -1e30f};
Vector last_vmin, last_vmax;
unsigned last_vert_cnt = 0, last_tri_cnt = 0, last_bounds = 0;
float last_index = 0;

char object_name[NAME_SIZE + 1];
Vector *vtable = nullptr;
unsigned vsize = 0, vmax = 0;
Palette *ptable = nullptr;
unsigned psize = 0, pmax = 0;
Texture *ttable = nullptr;
unsigned tsize = 0, tmax = 0;
VertSlot *vert_hash = nullptr;
unsigned hash_size = 0;
unsigned texture_index = 0;
char texture_type = 0;
int material_set = 0;
Palette last_pal;
char last_texture[NAME_SIZE];
GroupTree *groot = nullptr;
float bound_cost = 1.6f;
float orig_tpr = 1, final_tpr = 0;
Pool tri_pool = {nullptr, sizeof(Triangle), 0, 0};
Pool node_pool[3] = {{nullptr, sizeof(TriList2), 0, 0},
                     {nullptr, sizeof(TriList2), 0, 0},
                     {nullptr, sizeof(TriList2), 0, 0}};

// ---- Settings ----

void opt_set_fname(const char *dat_name, const char *inc_name) {
  // Room for the longest name plus the ".inc" that may be added to it.
  char name[FNAME_SIZE + 8];
  if (strlen(dat_name) >= FNAME_SIZE || strlen(inc_name) >= FNAME_SIZE)
    abortmsg("ERROR: Invalid parameter passed to opt_set_fname.", 1);
  if (*inc_name != '\0') {
    strcpy(name, inc_name);
  } else {
    strcpy(name, dat_name);
    add_ext(name, "inc", 1);
    if (strlen(name) >= FNAME_SIZE) abortmsg("ERROR: Invalid parameter passed to opt_set_fname.", 1);
  }
  strcpy(dat_file, dat_name);
  strcpy(inc_file, name);
  const char *files[] = {dat_file, inc_file};
  for (const char *file : files) {
    FILE *f = safeout_fopen(file, "w");
    if (f != nullptr) safeout_fclose(f);
  }
}

void opt_set_quiet(int quiet) {
  if (quiet < 0 || quiet > 1) abortmsg("ERROR: Invalid parameter passed to opt_set_quiet.", 1);
  quiet_mode = quiet;
}

void opt_set_bound(int bound) {
  if (bound < 0 || bound > 2) abortmsg("ERROR: Invalid parameter passed to opt_set_bound.", 1);
  bound_mode = bound;
}

void opt_set_smooth(float smooth) {
  if (!(smooth >= 0.0f && smooth <= 180.0f))
    abortmsg("ERROR: Invalid parameter passed to opt_set_smooth.", 1);
  smooth_angle = smooth;
}

void opt_set_vert(unsigned vert) { vert_init = vert; }

void opt_set_dec(int dec) {
  if (dec < 0 || dec > 9) abortmsg("ERROR: Invalid parameter passed to opt_set_dec.", 1);
  dec_point = dec;
}

// ---- Tables ----

// The capacity after growing a table by step entries; past the sizes a 64-kilobyte table
// could hold the table grows by half, so that filling it costs linear time. 0 when the
// capacity no longer fits.
static unsigned grown(unsigned cap, unsigned step) {
  uint64_t next = cap < EXACT_SORT_MAX ? uint64_t(cap) + step : uint64_t(cap) + cap / 2;
  return next > UINT32_MAX ? 0 : unsigned(next);
}

static VertSlot *new_slots(unsigned count) {
  VertSlot *slots = static_cast<VertSlot *>(mw_malloc(sizeof(VertSlot) * size_t(count)));
  if (slots == nullptr) abortmsg("Insufficient memory for hash table.", 1);
  for (unsigned i = 0; i < count; ++i) slots[i].vert = EMPTY_SLOT;
  return slots;
}

void init_object() {
  last_pal = {0, 0, 0};
  last_texture[0] = '\0';
  material_set = 0;
  bound_cost = bound_mode == 0 ? 1.6f : 3.6f;

  ptable = static_cast<Palette *>(mw_malloc(sizeof(Palette) * 10));
  if (ptable == nullptr) abortmsg("Insufficient memory for palette.", 1);
  psize = 0;
  pmax = 10;
  ttable = static_cast<Texture *>(mw_malloc(sizeof(Texture) * 10));
  if (ttable == nullptr) abortmsg("Insufficient memory for textures.", 1);
  tsize = 0;
  tmax = 10;
  vmax = vert_init == 0 ? 1000 : vert_init;
  vtable = static_cast<Vector *>(mw_malloc(sizeof(Vector) * size_t(vmax)));
  if (vtable == nullptr) abortmsg("Insufficient memory for vertices.", 1);
  vsize = 0;
  hash_size = 1024;
  vert_hash = new_slots(hash_size);

  groot = create_group();
  tot_bounds = 1;
  initialized = 1;
}

// Makes room for one more entry in a full table of the palette's kind, or ends with the
// message.
template <class Entry>
static void make_room(Entry *&table, unsigned size, unsigned &max, const char *message) {
  if (size < max) return;
  unsigned cap = grown(max, 10);
  Entry *larger = cap == 0 ? nullptr : static_cast<Entry *>(mw_realloc(table, sizeof(Entry) * size_t(cap)));
  if (larger == nullptr) abortmsg(message, 1);
  table = larger;
  max = cap;
}

unsigned pal_lookup(float red, float green, float blue) {
  for (unsigned i = psize; i-- > 0;)
    if (ptable[i].red == red && ptable[i].green == green && ptable[i].blue == blue) return i;
  make_room(ptable, psize, pmax, "Insufficient memory to expand palette table.");
  ptable[psize] = {red, green, blue};
  return psize++;
}

unsigned texture_lookup(const char *name) {
  for (unsigned i = tsize; i-- > 0;)
    if (strcmp(ttable[i].name, name) == 0) return i;
  make_room(ttable, tsize, tmax, "Insufficient memory to expand texture table.");
  char *copy = static_cast<char *>(mw_malloc(strlen(name) + 1));
  if (copy == nullptr) abortmsg("Insufficient memory for texture name.", 1);
  strcpy(copy, name);
  ttable[tsize].name = copy;
  return tsize++;
}

void opt_set_color(float red, float green, float blue) {
  if (!initialized) init_object();
  bool repeat = material_set && texture_type == 0 && last_pal.red == red &&
                last_pal.green == green && last_pal.blue == blue;
  if (!repeat) texture_index = pal_lookup(red, green, blue);
  texture_type = 0;
  material_set = 1;
  last_pal = {red, green, blue};
}

void opt_set_texture(const char *texture_name) {
  if (!initialized) init_object();
  char name[NAME_SIZE];
  size_t len = 0;
  if (texture_name[0] >= '0' && texture_name[0] <= '9') name[len++] = '_';
  for (const char *p = texture_name; *p != '\0' && len < NAME_SIZE - 1; ++p) {
    char c = *p;
    bool alnum = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    name[len++] = alnum ? c : '_';
  }
  name[len] = '\0';
  bool repeat = material_set && texture_type == 1 && strcmp(name, last_texture) == 0;
  if (!repeat) texture_index = texture_lookup(name);
  texture_type = 1;
  material_set = 1;
  strcpy(last_texture, name);
}

// ---- Triangles ----

// Room before the items of a block for the link to the previous block, keeping the items
// aligned.
constexpr size_t BLOCK_HEAD = alignof(std::max_align_t);

void *pool_alloc(Pool &pool, const char *message) {
  if (pool.used == pool.size) {
    size_t size = pool.size == 0 ? 64 : pool.size < 65536 ? pool.size * 2 : pool.size;
    char *block = static_cast<char *>(mw_malloc(BLOCK_HEAD + size * pool.item_size));
    if (block == nullptr) abortmsg(message, 1);
    *reinterpret_cast<void **>(block) = pool.blocks;
    pool.blocks = block;
    pool.used = 0;
    pool.size = size;
  }
  return static_cast<char *>(pool.blocks) + BLOCK_HEAD + pool.item_size * pool.used++;
}

void pool_free(Pool &pool) {
  while (pool.blocks != nullptr) {
    void *previous = *static_cast<void **>(pool.blocks);
    mw_free(pool.blocks);
    pool.blocks = previous;
  }
  pool.used = pool.size = 0;
}

static float round_dec(float v, double f) { return float(floor(v * f + 0.5) / f); }

int degen_tri(float ax, float ay, float az, float bx, float by, float bz, float cx,
              float cy, float cz) {
  // The scale of the rounding, worked out again only when the decimals change.
  static int f_dec = 0;
  static double f = 1.0;
  if (dec_point != f_dec) {
    f = pow(10.0, dec_point);
    f_dec = dec_point;
  }
  Vector a, b, c, ab, ac, norm;
  vect_init(a, round_dec(ax, f), round_dec(ay, f), round_dec(az, f));
  vect_init(b, round_dec(bx, f), round_dec(by, f), round_dec(bz, f));
  vect_init(c, round_dec(cx, f), round_dec(cy, f), round_dec(cz, f));
  vect_subtr(ab, a, b);
  vect_subtr(ac, a, c);
  cross_prod(norm, ab, ac);
  // Compared in double: the float nearest 1e-8 lies below it and so counts as degenerate.
  return vect_mag(norm) < 1e-8;
}

// Bits of a coordinate for hashing; -0.0 hashes as 0.0, since the two are equal.
static uint32_t coord_bits(float v) {
  if (v == 0.0f) v = 0.0f;
  uint32_t bits;
  memcpy(&bits, &v, sizeof bits);
  return bits;
}

static unsigned vert_slot(float x, float y, float z) {
  uint32_t h = coord_bits(x) * 0x9E3779B1u ^ coord_bits(y) * 0x85EBCA77u ^
               coord_bits(z) * 0xC2B2AE3Du;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  return h & (hash_size - 1);
}

// Doubles the slots once half of them are taken, keeping probes short.
static void grow_vert_hash() {
  unsigned old_size = hash_size;
  VertSlot *old = vert_hash;
  hash_size = old_size * 2;
  vert_hash = new_slots(hash_size);
  for (unsigned i = 0; i < old_size; ++i) {
    if (old[i].vert == EMPTY_SLOT) continue;
    unsigned s = vert_slot(old[i].x, old[i].y, old[i].z);
    while (vert_hash[s].vert != EMPTY_SLOT) s = (s + 1) & (hash_size - 1);
    vert_hash[s] = old[i];
  }
  mw_free(old);
}

unsigned vert_lookup(float x, float y, float z) {
  // Equal coordinates compare equal, so -0.0 finds 0.0; a NaN finds nothing and is a new
  // vertex each time.
  unsigned s = vert_slot(x, y, z);
  for (; vert_hash[s].vert != EMPTY_SLOT; s = (s + 1) & (hash_size - 1)) {
    const VertSlot &slot = vert_hash[s];
    if (slot.x == x && slot.y == y && slot.z == z) return slot.vert;
  }
  if (vsize == vmax) {
    unsigned cap = grown(vmax, 100);
    Vector *table =
        cap == 0 ? nullptr : static_cast<Vector *>(mw_realloc(vtable, sizeof(Vector) * size_t(cap)));
    if (table == nullptr) abortmsg("Insufficient memory for vertices.\n", 1);
    vtable = table;
    vmax = cap;
  }
  if (vsize >= hash_size / 2 && hash_size > UINT32_MAX / 2)
    abortmsg("Insufficient memory for hash table.", 1);
  vect_init(vtable[vsize], x, y, z);
  vert_hash[s] = {x, y, z, vsize};
  ++vsize;
  if (vsize > hash_size / 2) grow_vert_hash();
  return vsize - 1;
}

void free_vert_hash() {
  if (vert_hash == nullptr) return;
  mw_free(vert_hash);
  vert_hash = nullptr;
  hash_size = 0;
}

int opt_add_tri(float ax, float ay, float az, float bx, float by, float bz, float cx,
                float cy, float cz) {
  if (degen_tri(ax, ay, az, bx, by, bz, cx, cy, cz)) return -1;
  if (!initialized) init_object();
  // A triangle added before any material gets the colour black.
  if (!material_set) opt_set_color(0, 0, 0);

  // The three slots are fetched together, so that their cache misses overlap.
  __builtin_prefetch(&vert_hash[vert_slot(ax, ay, az)]);
  __builtin_prefetch(&vert_hash[vert_slot(bx, by, bz)]);
  __builtin_prefetch(&vert_hash[vert_slot(cx, cy, cz)]);
  Triangle *tri = static_cast<Triangle *>(pool_alloc(tri_pool, "Insufficient memory for new triangles."));
  tri->vert[0] = vert_lookup(ax, ay, az);
  tri->vert[1] = vert_lookup(bx, by, bz);
  tri->vert[2] = vert_lookup(cx, cy, cz);
  tri->text_index = texture_index;
  tri->text_type = texture_type;
  tri->flag = 0;
  set_extents(tri);

  for (int k = 0; k < 3; ++k) {
    TriList2 *sentinel = groot->index[k];
    TriList2 *node = static_cast<TriList2 *>(pool_alloc(node_pool[k], "Insufficient memory for triangles."));
    node->tri = tri;
    node->lo = tri->lo[k];
    node->hi = tri->hi[k];
    node->next = sentinel;
    node->prev = sentinel->prev;
    sentinel->prev->next = node;
    sentinel->prev = node;
  }
  ++groot->obj_cnt;
  return 0;
}

// ---- After an object is written ----

void cleanup_object() {
  last_vert_cnt = vsize;
  last_tri_cnt = groot->obj_cnt;
  last_index = orig_tpr / final_tpr;
  last_bounds = tot_bounds;
  last_vmin = groot->vmin;
  last_vmax = groot->vmax;
  widen_box(gmin, gmax, last_vmin, last_vmax);

  mw_free(ptable);
  ptable = nullptr;
  mw_free(vtable);
  vtable = nullptr;
  for (unsigned i = 0; i < tsize; ++i) mw_free(ttable[i].name);
  mw_free(ttable);
  ttable = nullptr;
  psize = pmax = vsize = vmax = tsize = tmax = 0;
  free_vert_hash();
  delete_tree(groot);
  groot = nullptr;
  for (Pool &pool : node_pool) pool_free(pool);
  free_split_buffer();
  pool_free(tri_pool);
  initialized = 0;
}

// ---- Results ----

void opt_get_limits(float *min_x, float *min_y, float *min_z, float *max_x, float *max_y,
                    float *max_z) {
  *min_x = last_vmin.x;
  *min_y = last_vmin.y;
  *min_z = last_vmin.z;
  *max_x = last_vmax.x;
  *max_y = last_vmax.y;
  *max_z = last_vmax.z;
}

void opt_get_glimits(float *min_x, float *min_y, float *min_z, float *max_x, float *max_y,
                     float *max_z) {
  *min_x = gmin.x;
  *min_y = gmin.y;
  *min_z = gmin.z;
  *max_x = gmax.x;
  *max_y = gmax.y;
  *max_z = gmax.z;
}

unsigned opt_get_vert_cnt() { return last_vert_cnt; }
unsigned opt_get_tri_cnt() { return last_tri_cnt; }
float opt_get_index() { return last_index; }
unsigned opt_get_bounds() { return last_bounds; }
