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

BindrelSettings settings;
BindrelState state;
BindrelObject obj;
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
    if (strlen(name) >= FNAME_SIZE)
      abortmsg("ERROR: Invalid parameter passed to opt_set_fname.", 1);
  }
  strcpy(settings.dat_file, dat_name);
  strcpy(settings.inc_file, name);
  const char *files[] = {settings.dat_file, settings.inc_file};
  for (const char *file : files) {
    FILE *f = safeout_fopen(file, "w");
    if (f != nullptr) safeout_fclose(f);
  }
}

void opt_set_quiet(int quiet) {
  if (quiet < 0 || quiet > 1) abortmsg("ERROR: Invalid parameter passed to opt_set_quiet.", 1);
  settings.quiet_mode = quiet;
}

void opt_set_bound(int bound) {
  if (bound < 0 || bound > 2) abortmsg("ERROR: Invalid parameter passed to opt_set_bound.", 1);
  settings.bound_mode = bound;
}

void opt_set_smooth(float smooth) {
  if (!(smooth >= 0.0f && smooth <= 180.0f))
    abortmsg("ERROR: Invalid parameter passed to opt_set_smooth.", 1);
  settings.smooth_angle = smooth;
}

void opt_set_vert(unsigned vert) { settings.vert_init = vert; }

void opt_set_dec(int dec) {
  if (dec < 0 || dec > 9) abortmsg("ERROR: Invalid parameter passed to opt_set_dec.", 1);
  settings.dec_point = dec;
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
  VertSlot *slots = static_cast<VertSlot *>(
      mw_alloc(sizeof(VertSlot) * size_t(count), "Insufficient memory for hash table."));
  for (unsigned i = 0; i < count; ++i) slots[i].vert = EMPTY_SLOT;
  return slots;
}

void init_object() {
  obj.last_pal = {0, 0, 0};
  obj.last_texture[0] = '\0';
  obj.material_set = 0;
  obj.bound_cost = settings.bound_mode == 0 ? 1.6f : 3.6f;

  obj.ptable =
      static_cast<Palette *>(mw_alloc(sizeof(Palette) * 10, "Insufficient memory for palette."));
  obj.psize = 0;
  obj.pmax = 10;
  obj.ttable =
      static_cast<Texture *>(mw_alloc(sizeof(Texture) * 10, "Insufficient memory for textures."));
  obj.tsize = 0;
  obj.tmax = 10;
  obj.vmax = settings.vert_init == 0 ? 1000 : settings.vert_init;
  obj.vtable = static_cast<Vector *>(
      mw_alloc(sizeof(Vector) * size_t(obj.vmax), "Insufficient memory for vertices."));
  obj.vsize = 0;
  // Slots for the vertices expected, kept at least half free, so that the hash need not
  // grow while they come.
  obj.hash_size = 1024;
  while (obj.hash_size / 2 < settings.vert_init && obj.hash_size <= UINT32_MAX / 4)
    obj.hash_size *= 2;
  obj.vert_hash = new_slots(obj.hash_size);

  obj.groot = create_group();
  state.tot_bounds = 1;
  state.initialized = 1;
}

// Makes room for one more entry in a full table of the palette's kind, or ends with the
// message.
template <class Entry>
static void make_room(Entry *&table, unsigned size, unsigned &max, const char *message) {
  if (size < max) return;
  unsigned cap = grown(max, 10);
  Entry *larger =
      cap == 0 ? nullptr : static_cast<Entry *>(mw_realloc(table, sizeof(Entry) * size_t(cap)));
  if (larger == nullptr) abortmsg(message, 1);
  table = larger;
  max = cap;
}

unsigned pal_lookup(float red, float green, float blue) {
  for (unsigned i = obj.psize; i-- > 0;)
    if (obj.ptable[i].red == red && obj.ptable[i].green == green && obj.ptable[i].blue == blue)
      return i;
  make_room(obj.ptable, obj.psize, obj.pmax, "Insufficient memory to expand palette table.");
  obj.ptable[obj.psize] = {red, green, blue};
  return obj.psize++;
}

unsigned texture_lookup(const char *name) {
  for (unsigned i = obj.tsize; i-- > 0;)
    if (strcmp(obj.ttable[i].name, name) == 0) return i;
  make_room(obj.ttable, obj.tsize, obj.tmax, "Insufficient memory to expand texture table.");
  char *copy =
      static_cast<char *>(mw_alloc(strlen(name) + 1, "Insufficient memory for texture name."));
  strcpy(copy, name);
  obj.ttable[obj.tsize].name = copy;
  return obj.tsize++;
}

void opt_set_color(float red, float green, float blue) {
  if (!state.initialized) init_object();
  bool repeat = obj.material_set && obj.texture_type == 0 && obj.last_pal.red == red &&
                obj.last_pal.green == green && obj.last_pal.blue == blue;
  if (!repeat) obj.texture_index = pal_lookup(red, green, blue);
  obj.texture_type = 0;
  obj.material_set = 1;
  obj.last_pal = {red, green, blue};
}

void opt_set_texture(const char *texture_name) {
  if (!state.initialized) init_object();
  char name[NAME_SIZE];
  size_t len = 0;
  if (texture_name[0] >= '0' && texture_name[0] <= '9') name[len++] = '_';
  for (const char *p = texture_name; *p != '\0' && len < NAME_SIZE - 1; ++p) {
    char c = *p;
    bool alnum = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    name[len++] = alnum ? c : '_';
  }
  name[len] = '\0';
  bool repeat = obj.material_set && obj.texture_type == 1 && strcmp(name, obj.last_texture) == 0;
  if (!repeat) obj.texture_index = texture_lookup(name);
  obj.texture_type = 1;
  obj.material_set = 1;
  strcpy(obj.last_texture, name);
}

// ---- Triangles ----

// Room before the items of a block for the link to the previous block, keeping the items
// aligned.
constexpr size_t BLOCK_HEAD = alignof(std::max_align_t);

// Items of the block after one of the given size (0: of the first block).
static size_t next_block_size(size_t size) {
  return size == 0 ? 64 : size < 65536 ? size * 2 : size;
}

void *pool_alloc(Pool &pool, const char *message) {
  if (pool.used == pool.size) {
    size_t size = next_block_size(pool.size);
    char *block = static_cast<char *>(mw_alloc(BLOCK_HEAD + size * pool.item_size, message));
    *reinterpret_cast<void **>(block) = pool.blocks;
    pool.blocks = block;
    pool.used = 0;
    pool.size = size;
  }
  return static_cast<char *>(pool.blocks) + BLOCK_HEAD + pool.item_size * pool.used++;
}

size_t pool_block_count(const Pool &pool) {
  size_t count = 0;
  for (void *b = pool.blocks; b != nullptr; b = *static_cast<void **>(b)) ++count;
  return count;
}

void pool_blocks(const Pool &pool, PoolBlock *blocks) {
  size_t count = pool_block_count(pool), i = count;
  for (void *b = pool.blocks; b != nullptr; b = *static_cast<void **>(b))
    blocks[--i].items = static_cast<char *>(b) + BLOCK_HEAD;
  size_t size = 0;
  for (i = 0; i < count; ++i) {
    size = next_block_size(size);
    blocks[i].count = i + 1 < count ? size : pool.used;
  }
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

int degen_tri(float ax, float ay, float az, float bx, float by, float bz, float cx, float cy,
              float cz) {
  // The scale of the rounding, worked out again only when the decimals change.
  static int f_dec = 0;
  static double f = 1.0;
  if (settings.dec_point != f_dec) {
    f = pow(10.0, settings.dec_point);
    f_dec = settings.dec_point;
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
  uint32_t h =
      coord_bits(x) * 0x9E3779B1u ^ coord_bits(y) * 0x85EBCA77u ^ coord_bits(z) * 0xC2B2AE3Du;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  return h & (obj.hash_size - 1);
}

// Doubles the slots once half of them are taken, keeping probes short.
static void grow_vert_hash() {
  unsigned old_size = obj.hash_size;
  VertSlot *old = obj.vert_hash;
  obj.hash_size = old_size * 2;
  obj.vert_hash = new_slots(obj.hash_size);
  for (unsigned i = 0; i < old_size; ++i) {
    if (old[i].vert == EMPTY_SLOT) continue;
    unsigned s = vert_slot(old[i].x, old[i].y, old[i].z);
    while (obj.vert_hash[s].vert != EMPTY_SLOT) s = (s + 1) & (obj.hash_size - 1);
    obj.vert_hash[s] = old[i];
  }
  mw_free(old);
}

unsigned vert_lookup(float x, float y, float z) {
  // Equal coordinates compare equal, so -0.0 finds 0.0; a NaN finds nothing and is a new
  // vertex each time.
  unsigned s = vert_slot(x, y, z);
  for (; obj.vert_hash[s].vert != EMPTY_SLOT; s = (s + 1) & (obj.hash_size - 1)) {
    const VertSlot &slot = obj.vert_hash[s];
    if (slot.x == x && slot.y == y && slot.z == z) return slot.vert;
  }
  if (obj.vsize == obj.vmax) {
    unsigned cap = grown(obj.vmax, 100);
    Vector *table =
        cap == 0 ? nullptr
                 : static_cast<Vector *>(mw_realloc(obj.vtable, sizeof(Vector) * size_t(cap)));
    if (table == nullptr) abortmsg("Insufficient memory for vertices.\n", 1);
    obj.vtable = table;
    obj.vmax = cap;
  }
  if (obj.vsize >= obj.hash_size / 2 && obj.hash_size > UINT32_MAX / 2)
    abortmsg("Insufficient memory for hash table.", 1);
  vect_init(obj.vtable[obj.vsize], x, y, z);
  obj.vert_hash[s] = {x, y, z, obj.vsize};
  ++obj.vsize;
  if (obj.vsize > obj.hash_size / 2) grow_vert_hash();
  return obj.vsize - 1;
}

void free_vert_hash() {
  if (obj.vert_hash == nullptr) return;
  mw_free(obj.vert_hash);
  obj.vert_hash = nullptr;
  obj.hash_size = 0;
}

int opt_add_tri(float ax, float ay, float az, float bx, float by, float bz, float cx, float cy,
                float cz) {
  if (degen_tri(ax, ay, az, bx, by, bz, cx, cy, cz)) return -1;
  if (!state.initialized) init_object();
  // A triangle added before any material gets the colour black.
  if (!obj.material_set) opt_set_color(0, 0, 0);

  // The three slots are fetched together, so that their cache misses overlap.
  __builtin_prefetch(&obj.vert_hash[vert_slot(ax, ay, az)]);
  __builtin_prefetch(&obj.vert_hash[vert_slot(bx, by, bz)]);
  __builtin_prefetch(&obj.vert_hash[vert_slot(cx, cy, cz)]);
  Triangle *tri =
      static_cast<Triangle *>(pool_alloc(tri_pool, "Insufficient memory for new triangles."));
  tri->vert[0] = vert_lookup(ax, ay, az);
  tri->vert[1] = vert_lookup(bx, by, bz);
  tri->vert[2] = vert_lookup(cx, cy, cz);
  tri->text_index = obj.texture_index;
  tri->text_type = obj.texture_type;
  tri->flag = 0;
  set_extents(tri);

  for (int k = 0; k < 3; ++k) {
    TriList2 *sentinel = obj.groot->index[k];
    TriList2 *node =
        static_cast<TriList2 *>(pool_alloc(node_pool[k], "Insufficient memory for triangles."));
    node->tri = tri;
    node->next = sentinel;
    node->prev = sentinel->prev;
    sentinel->prev->next = node;
    sentinel->prev = node;
  }
  ++obj.groot->obj_cnt;
  return 0;
}

// ---- After an object is written ----

void cleanup_object() {
  state.last_vert_cnt = obj.vsize;
  state.last_tri_cnt = obj.groot->obj_cnt;
  state.last_index = obj.orig_tpr / obj.final_tpr;
  state.last_bounds = state.tot_bounds;
  state.last_vmin = obj.groot->vmin;
  state.last_vmax = obj.groot->vmax;
  widen_box(state.gmin, state.gmax, state.last_vmin, state.last_vmax);

  mw_free(obj.ptable);
  obj.ptable = nullptr;
  mw_free(obj.vtable);
  obj.vtable = nullptr;
  for (unsigned i = 0; i < obj.tsize; ++i) mw_free(obj.ttable[i].name);
  mw_free(obj.ttable);
  obj.ttable = nullptr;
  obj.psize = obj.pmax = obj.vsize = obj.vmax = obj.tsize = obj.tmax = 0;
  free_vert_hash();
  delete_tree(obj.groot);
  obj.groot = nullptr;
  for (Pool &pool : node_pool) pool_free(pool);
  pool_free(tri_pool);
  state.initialized = 0;
}

// ---- Results ----

void opt_get_limits(float *min_x, float *min_y, float *min_z, float *max_x, float *max_y,
                    float *max_z) {
  *min_x = state.last_vmin.x;
  *min_y = state.last_vmin.y;
  *min_z = state.last_vmin.z;
  *max_x = state.last_vmax.x;
  *max_y = state.last_vmax.y;
  *max_z = state.last_vmax.z;
}

void opt_get_glimits(float *min_x, float *min_y, float *min_z, float *max_x, float *max_y,
                     float *max_z) {
  *min_x = state.gmin.x;
  *min_y = state.gmin.y;
  *min_z = state.gmin.z;
  *max_x = state.gmax.x;
  *max_y = state.gmax.y;
  *max_z = state.gmax.z;
}

unsigned opt_get_vert_cnt() { return state.last_vert_cnt; }
unsigned opt_get_tri_cnt() { return state.last_tri_cnt; }
float opt_get_index() { return state.last_index; }
unsigned opt_get_bounds() { return state.last_bounds; }
