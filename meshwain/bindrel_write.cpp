// bindrel's scene writer: an object's colour declarations into the data file, the object
// itself as nested composites with their bounding shapes into the include file.
#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <vector>

#include "bindrel_impl.h"
#include "dostext.h"
#include "fixedtext.h"
#include "memhook.h"
#include "safeout.h"
#include "threads.h"

static FILE *open_append(const char *name) {
  FILE *f = safeout_fopen(name, "a");
  if (f == nullptr) abortmsg("Error opening output file.", 1);
  return f;
}

// What did not all reach the file ends the program, naming the file.
static void close_output(FILE *f, const char *name) {
  if (safeout_fclose(f)) return;
  char message[FNAME_SIZE + 32];
  snprintf(message, sizeof message, "Error writing output file %s.", name);
  abortmsg(message, 1);
}

void opt_write_pov(const char *obj_name) {
  if (!state.initialized || obj.groot->obj_cnt == 0) {
    obj.orig_tpr = 1;
    obj.final_tpr = 0;
    state.tot_bounds = 0;
    return;
  }
  // Up to 63 characters of the name after its leading blanks; "_" may go in front.
  size_t len = 0;
  const char *name = obj_name + strspn(obj_name, " ");
  while (name[len] != '\0' && len < NAME_SIZE - 1) {
    obj.object_name[len] = name[len];
    ++len;
  }
  obj.object_name[len] = '\0';
  cleanup_name(obj.object_name);
  obj.object_name[NAME_SIZE - 1] = '\0';
  ++state.object_cnt;
  // The root is the only bound so far, also when an earlier call found nothing to write.
  state.tot_bounds = 1;

  free_vert_hash();
  if (settings.bound_mode != 2) {
    if (!settings.quiet_mode) dos_printf("Building indexes\n");
    sort_indexes(obj.groot);
  }
  // With bounds the tree's arrays give the root's box when they are filled, faster than
  // its list; a single leaf's cost does not depend on its box.
  if (settings.bound_mode == 2) update_node(obj.groot);
  if (!settings.quiet_mode) {
    dos_printf("Adding bounds (1)\r");
    fflush(stdout);
  }
  obj.orig_tpr = calc_tpr(obj.groot);
  if (settings.bound_mode != 2) optimize_tree(obj.groot);
  obj.final_tpr = calc_tpr(obj.groot);
  // The per-vertex lists take the triangles in the order they were added, so they are
  // built only now, when the tree's work space is freed.
  if (settings.smooth_angle > 0) build_tri_index();
  write_pov();
  if (settings.smooth_angle > 0) dump_tri_index();
  cleanup_object();
}

void opt_finish() {
  if (strcmp(settings.dat_file, settings.inc_file) == 0) return;
  FILE *f = open_append(settings.dat_file);
  dos_fprintf(f, "#include \"%s\"\n", settings.inc_file);
  close_output(f, settings.dat_file);
}

// The output buffer of the file being written.
static DosBuffer out;

// The include file's text written on several threads; a smaller object is written on one.
static void write_tree_parallel(DosBuffer &f, GroupTree *root, unsigned threads);

// The vertices of every leaf, each once, for the ellipsoids: a vertex is measured again at
// every level above its leaf, and the largest measure does not depend on how often a
// vertex is met.
static unsigned *leaf_verts = nullptr;
// Every group's box holds the vertices under it (see the measures below).
static bool boxes_hold = false;

static bool box_within(const Vector &vmin, const Vector &vmax, const Vector &bmin,
                       const Vector &bmax) {
  for (int j = 0; j < 3; ++j)
    if (!(vect_axis(vmin, j) <= vect_axis(bmin, j) && vect_axis(bmax, j) <= vect_axis(vmax, j)))
      return false;
  return true;
}

// The tree as parts for the threads: subtrees of at most limit triangles, or leaves, in
// tree order, which together hold every leaf; the groups above them are few. holds
// becomes false unless each group above them holds its children's boxes.
static std::vector<GroupTree *> tree_parts(GroupTree *root, size_t limit, bool &holds) {
  std::vector<GroupTree *> parts, waiting = {root};
  while (!waiting.empty()) {
    GroupTree *g = waiting.back();
    waiting.pop_back();
    if (g->child == nullptr || g->obj_cnt <= limit) {
      parts.push_back(g);
      continue;
    }
    size_t first = waiting.size();
    for (GroupTree *c = g->child; c != nullptr; c = c->next) {
      holds = holds && box_within(g->vmin, g->vmax, c->vmin, c->vmax);
      waiting.push_back(c);
    }
    std::reverse(waiting.begin() + ptrdiff_t(first), waiting.end());
  }
  return parts;
}

// The triangles of a part of the tree for each thread: sixteen parts a thread or more.
static size_t part_limit(const GroupTree *root, unsigned threads) {
  return std::max<size_t>(root->obj_cnt / (16 * size_t(threads)), 1024);
}

// Lists the vertices of each leaf, the parts of the tree on all threads, and finds
// whether every group's box holds the vertices under it, which the measures' bounds rely
// on: each group's box holds its children's, each leaf's box its triangles' extents, and
// these their vertices when no coordinate is NaN (a NaN in the extremes leaves a box
// short).
void list_leaf_vertices(GroupTree *root) {
  size_t slots = 3 * size_t(root->obj_cnt);
  leaf_verts =
      static_cast<unsigned *>(mw_alloc(sizeof(unsigned) * slots, "Insufficient memory for tree."));
  // The leaf that last listed each vertex, as the place of its list plus 1: no two leaves
  // that list a vertex have the same.
  size_t *listed_by = static_cast<size_t *>(
      mw_alloc(sizeof(size_t) * (obj.vsize + 1), "Insufficient memory for tree."));
  memset(listed_by, 0, sizeof(size_t) * obj.vsize);
  bool holds = true;
  for (unsigned i = 0; i < obj.vsize; ++i)
    holds = holds && !std::isnan(obj.vtable[i].x) && !std::isnan(obj.vtable[i].y) &&
            !std::isnan(obj.vtable[i].z);
  unsigned threads = thread_count();
  std::vector<GroupTree *> parts = tree_parts(root, part_limit(root, threads), holds);
  // Each part's leaves take three places a triangle from where the part's begin.
  std::vector<size_t> begin(parts.size() + 1, 0);
  for (size_t k = 0; k < parts.size(); ++k)
    begin[k + 1] = std::min(slots, begin[k] + 3 * size_t(parts[k]->obj_cnt));
  std::atomic<bool> all_hold{holds};
  run_tasks(parts.size(), threads, [&](size_t k) {
    bool part_holds = true;
    unsigned *next = leaf_verts + begin[k], *const end = leaf_verts + begin[k + 1];
    std::vector<GroupTree *> waiting = {parts[k]};
    while (!waiting.empty()) {
      GroupTree *g = waiting.back();
      waiting.pop_back();
      for (GroupTree *c = g->child; c != nullptr; c = c->next) {
        part_holds = part_holds && box_within(g->vmin, g->vmax, c->vmin, c->vmax);
        waiting.push_back(c);
      }
      if (g->index[0] == nullptr) continue;
      // A vertex is listed once a leaf. Parts on other threads may mark it meanwhile, and
      // then it is listed twice, which the largest of the measures does not mind.
      unsigned *first = next;
      size_t leaf = size_t(next - leaf_verts) + 1;
      const TriList2 *sentinel = g->index[0], *ahead = sentinel->next;
      for (int i = 0; i < 4 && ahead != sentinel; ++i, ahead = ahead->next)
        __builtin_prefetch(ahead->tri);
      for (const TriList2 *p = sentinel->next; p != sentinel && end - next >= 3; p = p->next) {
        // The triangles lie anywhere in memory: each is fetched a few ahead.
        if (ahead != sentinel) {
          __builtin_prefetch(ahead->tri);
          ahead = ahead->next;
        }
        const Triangle *tri = p->tri;
        Vector lo = {tri->lo[0], tri->lo[1], tri->lo[2]}, hi = {tri->hi[0], tri->hi[1], tri->hi[2]};
        part_holds = part_holds && box_within(g->vmin, g->vmax, lo, hi);
        for (unsigned v : tri->vert) {
          std::atomic_ref<size_t> mark(listed_by[v]);
          if (mark.load(std::memory_order_relaxed) == leaf) continue;
          mark.store(leaf, std::memory_order_relaxed);
          *next++ = v;
        }
      }
      g->verts = first;
      g->vert_cnt = unsigned(next - first);
    }
    if (!part_holds) all_hold = false;
  });
  mw_free(listed_by);
  boxes_hold = all_hold;
}

void free_leaf_vertices() {
  mw_free(leaf_verts);
  leaf_verts = nullptr;
}

void write_pov() {
  if (!settings.quiet_mode)
    dos_printf("\nWriting files %s and %s\n", settings.dat_file, settings.inc_file);
  FILE *f = open_append(settings.dat_file);
  dos_buf_open(out, f);
  write_header(out);
  dos_buf_flush(out);
  close_output(f, settings.dat_file);
  if (settings.bound_mode == 0) list_leaf_vertices(obj.groot);
  f = open_append(settings.inc_file);
  dos_buf_open(out, f);
  unsigned threads = thread_count();
  if (threads > 1 && obj.groot->obj_cnt > 1024)
    write_tree_parallel(out, obj.groot, threads);
  else
    write_tree(out, obj.groot, 1);
  dos_buf_flush(out);
  close_output(f, settings.inc_file);
  free_leaf_vertices();
  if (!settings.quiet_mode) {
    dos_printf("Triangles: %u, ", obj.groot->obj_cnt);
    dos_printf("vertices: %u, ", obj.vsize);
    dos_printf("Bounding index: %.2f\n\n", double(obj.orig_tpr / obj.final_tpr));
  }
}

void write_header(DosBuffer &f) {
  if (state.object_cnt == 1) {
    dos_buf_puts(f,
                 "/* Ellipsoid used as bounding shape */\n"
                 "declare Ellipsoid = quadric\n"
                 "    <1 1 1>\n"
                 "    <0 0 0>\n"
                 "    <0 0 0>\n"
                 "    -1\n"
                 "end_quadric\n\n"
                 "/* Default texture for all objects */\n"
                 "declare DefTexture = texture\n"
                 "    ambient 0.2\n"
                 "    diffuse 0.6\n"
                 "    phong 1.0\n"
                 "    phongsize 70.0\n"
                 "end_texture\n\n");
  }
  if (obj.psize >= INLINE_COLORS) {
    dos_buf_puts(f, "/* Too many textures, textures generated in-line */\n\n");
  } else if (obj.psize > 0) {
    dos_buf_printf(f, "/* Texture declarations for object '%s' */\n", obj.object_name);
    for (unsigned i = 0; i < obj.psize; ++i) {
      dos_buf_printf(f, "declare %s_C%u = texture\n", obj.object_name, i + 1);
      dos_buf_puts(f, "    DefTexture\n");
      dos_buf_printf(f, "    color red %.3f green %.3f blue %.3f\n", double(obj.ptable[i].red),
                     double(obj.ptable[i].green), double(obj.ptable[i].blue));
      dos_buf_puts(f, "end_texture\n\n");
    }
  }
}

// Appends a text whose line breaks are CR LF already.
template <size_t N>
static void put(DosBuffer &f, const char (&text)[N]) {
  dos_buf_write(f, text, N - 1);
}

// A leaf has one texture when every triangle has the material of the first.
static bool leaf_one_texture(const GroupTree *leaf) {
  const TriList2 *sentinel = leaf->index[0];
  const Triangle *first = sentinel->next->tri;
  for (const TriList2 *p = sentinel->next; p != sentinel; p = p->next)
    if (p->tri->text_index != first->text_index || p->tri->text_type != first->text_type)
      return false;
  return true;
}

// The opening of a group and, for a leaf of one texture, of its union.
static void write_opening(DosBuffer &f, const GroupTree *gnode, int level, bool one_texture) {
  if (level == 1) dos_buf_printf(f, "\n/* Object '%s' */\n", obj.object_name);
  put(f, "composite\r\n");
  if (gnode->child == nullptr && one_texture) put(f, "\tobject\r\n\t\tunion\r\n");
}

// The closing of a leaf's union of one texture.
static void write_union_end(DosBuffer &f, const GroupTree *leaf) {
  put(f, "\t\tend_union\r\n\r\n\t\t");
  write_texture(f, leaf->index[0]->next->tri);
  put(f, "\r\n\tend_object\r\n");
}

// The text of a group before its children: its opening and, for a leaf, its triangles.
static void write_group_start(DosBuffer &f, const GroupTree *gnode, int level) {
  bool one_texture = gnode->child == nullptr && leaf_one_texture(gnode);
  write_opening(f, gnode, level, one_texture);
  if (gnode->child != nullptr) return;
  const TriList2 *sentinel = gnode->index[0];
  for (const TriList2 *p = sentinel->next; p != sentinel; p = p->next)
    write_triangle(f, p->tri, one_texture);
  if (one_texture) write_union_end(f, gnode);
}

// The text of a group after its children: its bound and its closing.
static void write_group_end(DosBuffer &f, const GroupTree *gnode) {
  write_bound(f, gnode);
  put(f, "end_composite\r\n");
}

void write_tree(DosBuffer &f, const GroupTree *gnode, int level) {
  write_group_start(f, gnode, level);
  for (const GroupTree *c = gnode->child; c != nullptr; c = c->next) write_tree(f, c, level + 1);
  write_group_end(f, gnode);
}

// ---- The include file's text on several threads ----
// The tree's text is cut into pieces of about equal work, each from a place in the text
// to the place where the next begins. The pieces are formatted on all threads, each into
// a buffer of its own, and go to the file in order as soon as they are done, written by
// the thread that finishes the piece next in turn while the others format the pieces
// after it. The file is byte for byte what write_tree writes.

// A place in the tree's text: the start of a group (no node), a leaf's triangles from
// node on, or the end of a group.
struct TextPlace {
  const GroupTree *group;  // none past the end of the text
  const TriList2 *node;
  bool end;
  bool one_texture;  // of the leaf, at its triangles
};

static bool same_place(const TextPlace &a, const TextPlace &b) {
  return a.group == b.group && a.node == b.node && a.end == b.end;
}

// The place after the end of a group: the start of its next sibling, or its parent's end.
static TextPlace after_end(const GroupTree *g) {
  if (g->next != nullptr) return {g->next, nullptr, false, false};
  return {g->parent, nullptr, true, false};
}

// The work of the parts of the text, in triangles written: a group's end, with its bound,
// costs about as much as a triangle.
constexpr size_t START_WORK = 1, TRIANGLE_WORK = 4, END_WORK = 4;
// A piece's buffer always has this much room before a step of the text is written:
// more than the longest triangle, bound or opening.
constexpr size_t STEP_ROOM = 16384;
static_assert(STEP_ROOM > 64 + 6 * VECT_TEXT_MAX + 64 + 3 * FIXED_TEXT_MAX + 256 &&
              STEP_ROOM > 6 * (64 + FIXED_TEXT_MAX) + 256);

// The places where the pieces of a part of the tree begin, each piece of about
// piece_work: the part's start, and places in its text.
static void cut_part(const GroupTree *part, size_t piece_work, std::vector<TextPlace> &cuts) {
  TextPlace p = {part, nullptr, false, false};
  size_t work = piece_work;  // a piece begins at the part's start
  for (;;) {
    if (work >= piece_work) {
      cuts.push_back(p);
      work = 0;
    }
    const GroupTree *g = p.group;
    if (p.end) {
      work += END_WORK;
      if (g == part) return;
      p = after_end(g);
    } else if (p.node == nullptr) {
      work += START_WORK;
      if (g->child != nullptr) {
        p = {g->child, nullptr, false, false};
      } else if (work + TRIANGLE_WORK * g->obj_cnt < piece_work) {
        work += TRIANGLE_WORK * g->obj_cnt;
        p = {g, nullptr, true, false};
      } else {
        p = {g, g->index[0]->next, false, leaf_one_texture(g)};
      }
    } else {
      // A leaf larger than what is left of the piece is cut between its triangles.
      const TriList2 *sentinel = g->index[0];
      while (p.node != sentinel && work < piece_work) {
        work += TRIANGLE_WORK;
        p.node = p.node->next;
      }
      if (p.node == sentinel) p = {g, nullptr, true, false};
    }
  }
}

// The places where the pieces begin: the root's start, then those of each part of the
// tree, cut on all threads; the starts and ends of the few groups above the parts go
// with the piece before them.
static std::vector<TextPlace> cut_text(GroupTree *root, size_t piece_work, unsigned threads) {
  bool holds = true;
  std::vector<GroupTree *> parts = tree_parts(root, part_limit(root, threads), holds);
  std::vector<std::vector<TextPlace>> part_cuts(parts.size());
  run_tasks(parts.size(), threads, [&](size_t k) { cut_part(parts[k], piece_work, part_cuts[k]); });
  std::vector<TextPlace> cuts = {{root, nullptr, false, false}};
  for (size_t k = 0; k < parts.size(); ++k)
    cuts.insert(cuts.end(), part_cuts[k].begin() + (k == 0 ? 1 : 0), part_cuts[k].end());
  return cuts;
}

struct ParallelText {
  FILE *file;
  std::vector<TextPlace> cuts;  // piece i runs from cuts[i] to cuts[i + 1], the last to the end
  size_t window;                // pieces begun at most ahead of the next to be written
  std::mutex lock;
  std::condition_variable changed;
  size_t next_write = 0;           // the piece whose text goes to the file next
  bool writing = false;            // a thread is writing to the file
  std::vector<DosBuffer *> done;   // each finished piece's text until it is written
  std::vector<DosBuffer *> spare;  // buffers free for pieces to come
};

// Writes the finished pieces that are next in turn; called with the lock held and the file
// taken, which it gives back.
static void write_done(ParallelText &t, std::unique_lock<std::mutex> &held) {
  while (t.next_write < t.done.size() && t.done[t.next_write] != nullptr) {
    DosBuffer *b = t.done[t.next_write];
    t.done[t.next_write] = nullptr;
    held.unlock();
    fwrite(b->data, 1, b->used, t.file);
    held.lock();
    t.spare.push_back(b);
    ++t.next_write;
    t.changed.notify_all();
  }
  t.writing = false;
  t.changed.notify_all();
}

// Formats piece i and sees it written. Should its text outgrow its buffer, the piece
// waits for its turn and goes on straight into the file.
static void write_piece(ParallelText &t, const GroupTree *root, size_t i) {
  DosBuffer *b;
  {
    std::unique_lock<std::mutex> held(t.lock);
    t.changed.wait(held, [&] { return i < t.next_write + t.window; });
    if (t.spare.empty()) {
      held.unlock();
      b = static_cast<DosBuffer *>(mw_alloc(sizeof(DosBuffer), "Insufficient memory for tree."));
    } else {
      b = t.spare.back();
      t.spare.pop_back();
    }
  }
  dos_buf_open(*b, nullptr);
  bool streaming = false;
  auto make_room = [&] {
    if (DOS_BUFFER_SIZE - b->used >= STEP_ROOM) return;
    if (!streaming) {
      std::unique_lock<std::mutex> held(t.lock);
      t.changed.wait(held, [&] { return t.next_write == i && !t.writing; });
      t.writing = true;
      streaming = true;
      b->f = t.file;
    }
    dos_buf_flush(*b);
  };
  TextPlace p = t.cuts[i];
  const TextPlace to =
      i + 1 < t.cuts.size() ? t.cuts[i + 1] : TextPlace{nullptr, nullptr, true, false};
  while (!same_place(p, to)) {
    make_room();
    const GroupTree *g = p.group;
    if (p.end) {
      write_group_end(*b, g);
      p = after_end(g);
    } else if (p.node == nullptr) {
      bool one_texture = g->child == nullptr && leaf_one_texture(g);
      write_opening(*b, g, g == root ? 1 : 2, one_texture);
      if (g->child != nullptr)
        p = {g->child, nullptr, false, false};
      else
        p = {g, g->index[0]->next, false, one_texture};
    } else {
      const TriList2 *sentinel = g->index[0];
      const TriList2 *stop = to.group == g && to.node != nullptr ? to.node : sentinel;
      for (; p.node != stop; p.node = p.node->next) {
        make_room();
        write_triangle(*b, p.node->tri, p.one_texture);
      }
      if (stop != sentinel) break;
      if (p.one_texture) {
        make_room();
        write_union_end(*b, g);
      }
      p = {g, nullptr, true, false};
    }
  }
  std::unique_lock<std::mutex> held(t.lock);
  if (streaming) {
    held.unlock();
    dos_buf_flush(*b);
    held.lock();
    t.spare.push_back(b);
    ++t.next_write;
    write_done(t, held);
    return;
  }
  t.done[i] = b;
  if (t.writing) return;
  t.writing = true;
  write_done(t, held);
}

static void write_tree_parallel(DosBuffer &f, GroupTree *root, unsigned threads) {
  dos_buf_flush(f);
  ParallelText t;
  t.file = f.f;
  size_t work = TRIANGLE_WORK * size_t(root->obj_cnt) + (START_WORK + END_WORK) * state.tot_bounds;
  // Sixteen pieces a thread or more, each of 128 to 2048 triangles' work.
  size_t piece_work =
      std::clamp<size_t>(work / (16 * size_t(threads)), 128 * TRIANGLE_WORK, 2048 * TRIANGLE_WORK);
  t.cuts = cut_text(root, piece_work, threads);
  t.window = 2 * size_t(threads) + 2;
  t.done.assign(t.cuts.size(), nullptr);
  run_tasks(t.cuts.size(), threads, [&](size_t i) { write_piece(t, root, i); });
  for (DosBuffer *b : t.spare) mw_free(b);
}

// Appends text without line breaks to a line being built.
static char *append(char *p, const char *text) {
  size_t n = strlen(text);
  memcpy(p, text, n);
  return p + n;
}

// The longest texture text: a name of up to 63 characters with its words, or the in-line
// colour with three numbers of the palette's range.
constexpr size_t TEXTURE_TEXT_MAX = 64 + 3 * FIXED_TEXT_MAX + 64;

// write_texture's text at p; returns its end.
static char *texture_text(char *p, const Triangle *tri) {
  if (tri->text_type == 1) {
    p = append(p, "texture ");
    p = append(p, obj.ttable[tri->text_index].name);
  } else if (obj.psize >= INLINE_COLORS) {
    const Palette &c = obj.ptable[tri->text_index];
    p = append(p, "texture DefTexture color red ");
    p = fixed_text_float(p, c.red, 3);
    p = append(p, " green ");
    p = fixed_text_float(p, c.green, 3);
    p = append(p, " blue ");
    p = fixed_text_float(p, c.blue, 3);
  } else {
    p = append(p, "texture ");
    p = append(p, obj.object_name);
    p = append(p, "_C");
    p = std::to_chars(p, p + 16, tri->text_index + 1u).ptr;
  }
  return append(p, " end_texture");
}

void write_triangle(DosBuffer &f, const Triangle *tri, int one_texture) {
  // The triangle is built whole in the output buffer: the prefix, at most six vectors, the
  // closing word, the texture and the line break.
  char *p = dos_buf_room(f, 32 + 6 * VECT_TEXT_MAX + TEXTURE_TEXT_MAX + 32);
  p = append(p, one_texture ? "\t\t" : "\tobject ");
  Vector norm[3];
  bool smooth = false;
  if (settings.smooth_angle > 0) {
    vert_normal(tri, norm);
    smooth = !(vect_equal(norm[0], norm[1]) && vect_equal(norm[1], norm[2]));
  }
  if (smooth) {
    p = append(p, "smooth_triangle ");
    for (int i = 0; i < 3; ++i) {
      p = vect_text(p, obj.vtable[tri->vert[i]], settings.dec_point);
      p = vect_text(p, norm[i], settings.dec_point);
    }
  } else {
    p = append(p, "triangle ");
    for (unsigned v : tri->vert) p = vect_text(p, obj.vtable[v], settings.dec_point);
  }
  if (one_texture) {
    p = append(p, "end_triangle\r\n");
  } else {
    p = append(p, "end_triangle ");
    p = texture_text(p, tri);
    p = append(p, " end_object\r\n");
  }
  dos_buf_commit(f, p);
}

void write_texture(DosBuffer &f, const Triangle *tri) {
  dos_buf_commit(f, texture_text(dos_buf_room(f, TEXTURE_TEXT_MAX), tri));
}

// Decimals as vect_text writes them.
static int vect_decimals(int dec) { return dec < 0 ? 0 : dec > 9 ? 9 : dec; }

static const double tens[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};

// The nearest integer to y, halves to even, as nearbyint gives it in the default rounding
// but without a library call: from 2^52 on every double is an integer already.
static double round_even(double y) {
  const double big = 4503599627370496.0;
  if (!(std::fabs(y) < big)) return y;
  return std::copysign(y >= 0 ? (y + big) - big : (y - big) + big, y);  // -0.4 gives -0
}

// v in units of the last of dec decimals (0 to 9) as vect_text writes it: the product with
// the power of ten is exact for a float, and is rounded to the nearest, halves to even.
static double written_units(float v, int dec) { return round_even(double(v) * tens[dec]); }

// v as vect_text writes it with dec decimals, read back.
static double written(float v, int dec) { return written_units(v, dec) / tens[dec]; }

// The whole number h of hundredths, below 2^45 in size, as fixed_text writes h / 100 with
// two decimals, "-" of a negative zero included: whether h / 100 is exact or rounded to
// the nearest double, it lies far closer to h hundredths than half a hundredth.
static char *hundredths_text(char *p, double h) {
  *p = '-';
  p += std::signbit(h);
  uint64_t n = uint64_t(std::fabs(h));
  p = std::to_chars(p, p + 20, n / 100).ptr;
  *p++ = '.';
  *p++ = char('0' + n % 100 / 10);
  *p++ = char('0' + n % 10);
  return p;
}

// One plane of a box bound at the distance d from the origin, written as the least
// number of two decimals that is not below d, nor below d as the vertices are written:
// rounded to the nearest, a plane could cut up to half a unit of its last decimal off
// the triangles it bounds.
static void write_plane(DosBuffer &f, const char *normal, float d) {
  char *p = dos_buf_room(f, 64 + FIXED_TEXT_MAX);
  p = append(p, "\t\tplane ");
  p = append(p, normal);
  *p++ = ' ';
  double at = double(d), hundredths = at * 100;  // exact for a float
  int dec = vect_decimals(settings.dec_point);
  if (dec < 2 && written(d, dec) > at)
    p = fixed_text(p, written(d, dec), 2);
  else if (std::fabs(hundredths) < 0x1p45)
    p = hundredths_text(p, std::ceil(hundredths));
  else if (!std::isfinite(hundredths) || hundredths == std::ceil(hundredths))
    p = fixed_text(p, at, 2);
  else
    p = fixed_text(p, std::ceil(hundredths) / 100, 2);
  dos_buf_commit(f, append(p, " end_plane\r\n"));
}

void write_bound(DosBuffer &f, const GroupTree *gnode) {
  if (gnode->obj_cnt < 2) return;
  if (settings.bound_mode == 0) {
    Vector bcenter, bsize;
    bound_shape(gnode, bcenter, bsize);
    put(f, "\r\n\tbounded_by quadric\r\n\t\tEllipsoid\r\n\t\tscale ");
    vect_print(f, bsize, settings.dec_point + 1);
    put(f, "\r\n\t\ttranslate ");
    vect_print(f, bcenter, settings.dec_point + 1);
    put(f, "\r\n\tend_quadric end_bound\r\n");
  } else {
    put(f, "\r\n\tbounded_by intersection\r\n");
    write_plane(f, "<+1 0 0>", gnode->vmax.x);
    write_plane(f, "<-1 0 0>", -gnode->vmin.x);
    write_plane(f, "<0 +1 0>", gnode->vmax.y);
    write_plane(f, "<0 -1 0>", -gnode->vmin.y);
    write_plane(f, "<0 0 +1>", gnode->vmax.z);
    write_plane(f, "<0 0 -1>", -gnode->vmin.z);
    put(f, "\tend_intersection end_bound\r\n");
  }
}

static void fit_written(const GroupTree *gnode, const Vector &bcenter, const Vector &dim,
                        Vector &bsize);

void bound_shape(const GroupTree *gnode, Vector &bcenter, Vector &bsize) {
  vect_add(bcenter, gnode->vmax, gnode->vmin);
  vect_scale(bcenter, 0.5f);
  Vector dim;
  vect_subtr(dim, gnode->vmax, gnode->vmin);
  float r = calc_radius(gnode, bcenter, dim);
  bsize = dim;
  vect_scale(bsize, r);
  fit_written(gnode, bcenter, dim, bsize);
}

// ---- The largest measure of a group's vertices ----
// Each measure of a vertex here is a sum over the axes of its offset from a centre times a
// factor, squared, and grows with the offset's size along each axis; a group's box holds
// its vertices (list_leaf_vertices checks this for every object). The measure of the box's
// farthest corner along each axis, with a margin far beyond the rounding of the per-vertex
// sums, so bounds every vertex under the group: a subtree whose bound is not above the
// largest measure found so far holds no vertex that could change it and is skipped, and
// of the children the one of the largest bound is searched first. The largest of the
// measures does not depend on the order the vertices are met in.

// How a vertex is measured: per axis its coordinate as the measure takes it (as written,
// or as stored), the centre in the same units and the factor.
struct Measure {
  double c[3], factor[3];
  bool written;   // the coordinate as written, in units of the ellipsoid's last decimal
  int vdec;       // the vertices' decimals, for written coordinates
  double vunit;   // the vertices' last decimal in the ellipsoid's units
  double margin;  // relative margin of the bound over the per-vertex sums
};

static double measured_coordinate(const Measure &m, float v) {
  return m.written ? written_units(v, m.vdec) * m.vunit : double(v);
}

// An upper bound of the measure of every vertex in the group's box; NaN when the box
// holds what cannot be measured, which no comparison skips.
static double box_bound(const Measure &m, const GroupTree *g) {
  double sum = 0;
  for (int j = 0; j < 3; ++j) {
    double lo = measured_coordinate(m, vect_axis(g->vmin, j)) - m.c[j];
    double hi = measured_coordinate(m, vect_axis(g->vmax, j)) - m.c[j];
    double a = std::max(std::fabs(lo), std::fabs(hi)) * m.factor[j];
    sum += a * a;
  }
  return sum * (1 + m.margin) + 1e-37;
}

// The largest of best and vertex(w) over the vertices under gnode, where bound is m's
// bound of vertex; it returns as soon as the largest is above stop.
template <class Vertex>
static double largest_measure(const GroupTree *gnode, const Measure &m, double best, double stop,
                              const Vertex &vertex) {
  struct Waiting {
    const GroupTree *group;
    double bound;
  };
  thread_local std::vector<Waiting> waiting;
  waiting.clear();
  waiting.push_back({gnode, box_bound(m, gnode)});
  while (!waiting.empty()) {
    Waiting w = waiting.back();
    waiting.pop_back();
    if (boxes_hold && w.bound <= best) continue;
    const GroupTree *g = w.group;
    if (g->index[0] != nullptr) {
      for (unsigned i = 0; i < g->vert_cnt; ++i) {
        double v = vertex(obj.vtable[g->verts[i]]);
        if (v > best) best = v;
      }
      if (best > stop) return best;
      continue;
    }
    size_t first = waiting.size();
    for (const GroupTree *c = g->child; c != nullptr; c = c->next)
      waiting.push_back({c, box_bound(m, c)});
    // The largest bound last, to be searched first; a NaN bound counts as the largest.
    std::sort(waiting.begin() + ptrdiff_t(first), waiting.end(),
              [](const Waiting &a, const Waiting &b) {
                return a.bound < b.bound || (std::isnan(b.bound) && !std::isnan(a.bound));
              });
  }
  return best;
}

// Vertices are written with dec_point decimals and the ellipsoid with one more, so an
// ellipsoid that holds the vertices exactly may miss them as written, by up to half a
// unit of their last decimal. When one of them, as written, lies outside the ellipsoid as
// written (or a scale is written as 0), the scale becomes dim times the largest
// normalised distance of the written vertices from the written centre, with a margin far
// beyond the rounding of these sums, rounded up at its decimals. Inverses stand for the
// divisions: they move the sums by a unit of their last place, which the margins cover.
// All is measured in units of the ellipsoid's last decimal: the sum over the axes of
// ((v - c) / scale) squared decides whether the ellipsoid misses a vertex, and that of
// ((v - c) / extent) squared gives the new scale.
static void fit_written(const GroupTree *gnode, const Vector &bcenter, const Vector &dim,
                        Vector &bsize) {
  int dec = vect_decimals(settings.dec_point + 1);
  Measure by_scale, by_dim;
  by_scale.written = true;
  by_scale.vdec = vect_decimals(settings.dec_point);
  by_scale.vunit = tens[dec] / tens[by_scale.vdec];
  by_scale.margin = 1e-9;
  bool zero_scale = false;
  double d[3];
  for (int j = 0; j < 3; ++j) {
    double s = written_units(vect_axis(bsize, j), dec);
    by_scale.c[j] = written_units(vect_axis(bcenter, j), dec);
    d[j] = vect_axis(dim, j);
    if (!std::isfinite(by_scale.c[j]) || !std::isfinite(s) || !(d[j] > 0 && d[j] < HUGE_VAL))
      return;
    zero_scale = zero_scale || !(s > 0);
    by_scale.factor[j] = 1 / s;
  }
  by_dim = by_scale;
  for (int j = 0; j < 3; ++j) by_dim.factor[j] = 1 / (d[j] * tens[dec]);
  auto measure = [](const Measure &m) {
    return [&m](const Vector &w) {
      double sum = 0;
      for (int j = 0; j < 3; ++j) {
        double a = (written_units(vect_axis(w, j), m.vdec) * m.vunit - m.c[j]) * m.factor[j];
        sum += a * a;
      }
      return sum;
    };
  };
  // With a scale written as 0 the ellipsoid is refitted whatever the vertices.
  const double inside = 1 - 1e-12;
  if (!zero_scale &&
      !(largest_measure(gnode, by_scale, inside, inside, measure(by_scale)) > inside))
    return;
  double r = std::sqrt(largest_measure(gnode, by_dim, 0, HUGE_VAL, measure(by_dim))) * (1 + 1e-7);
  for (int j = 0; j < 3; ++j) {
    // The least scale of dec decimals not below d r, at least one unit of the last
    // decimal; a shortfall in the last place of these doubles is covered by the margin.
    double want = std::max(d[j] * r, 1 / tens[dec]);
    float size = float(std::ceil(want * tens[dec] * (1 - 1e-12)) / tens[dec]);
    while (written(size, dec) < want * (1 - 1e-9)) size = std::nextafter(size, HUGE_VALF);
    vect_axis(bsize, j) = size;
  }
}

// The largest squared length of a group's normalised vertex offsets; its root is the
// largest length, since the root is monotonic and exactly rounded.
static float calc_radius2(const GroupTree *gnode, const Vector &bcenter, Vector &dim) {
  if (gnode->obj_cnt == 0) return 0;
  // A flat side is given a small extent, once the group has a vertex to measure; so is
  // a side thinner than the vertices' written decimals show, which else could get an
  // ellipsoid scale written as 0.
  int dec = vect_decimals(settings.dec_point);
  for (int j = 0; j < 3; ++j)
    if (vect_axis(dim, j) == 0.0f || written(vect_axis(dim, j), dec) == 0)
      vect_axis(dim, j) = 0.01f;
  const Vector d = dim, c = bcenter;
  // The float sums of the vertices, each within a few units of 2^-24 of the exact sum,
  // against a bound in double with a margin of 1e-5.
  Measure m;
  m.written = false;
  m.margin = 1e-5;
  for (int j = 0; j < 3; ++j) {
    m.c[j] = vect_axis(c, j);
    m.factor[j] = 1 / std::fabs(double(vect_axis(d, j)));
  }
  return float(largest_measure(gnode, m, 0, HUGE_VAL, [&](const Vector &w) {
    Vector n = {(w.x - c.x) / d.x, (w.y - c.y) / d.y, (w.z - c.z) / d.z};
    return double(n.x * n.x + n.y * n.y + n.z * n.z);
  }));
}

float calc_radius(const GroupTree *gnode, const Vector &bcenter, Vector &dim) {
  return std::sqrt(calc_radius2(gnode, bcenter, dim));
}

char *vect_text(char *p, const Vector &v, int dec) {
  if (dec < 0) dec = 0;
  if (dec > 9) dec = 9;
  // Each component as printf's %.*f would write it; a float has at most 39 digits before
  // the point, so sign, digits, point and 9 decimals fit in 64 characters.
  *p++ = '<';
  p = fixed_text_float(p, v.x, dec);
  *p++ = ' ';
  p = fixed_text_float(p, v.y, dec);
  *p++ = ' ';
  p = fixed_text_float(p, v.z, dec);
  *p++ = '>';
  *p++ = ' ';
  return p;
}

void vect_print(DosBuffer &f, const Vector &v, int dec) {
  dos_buf_commit(f, vect_text(dos_buf_room(f, VECT_TEXT_MAX), v, dec));
}
