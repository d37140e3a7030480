// bindrel's scene writer: an object's colour declarations into the data file, the object
// itself as nested composites with their bounding shapes into the include file.
#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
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
  update_node(obj.groot);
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

// Steps of the tree's text written on the threads at a time, and the writer that does so;
// a smaller object is written on one thread.
constexpr size_t BATCH_STEPS = 4096;
static void write_tree_parallel(DosBuffer &f, const GroupTree *root, unsigned threads);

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

// Lists the vertices of each leaf, the leaves on all threads, and finds whether every
// group's box holds its children's boxes and every leaf's box its vertices (NaN
// coordinates leave the boxes short), which the measures' bounds rely on.
void list_leaf_vertices(GroupTree *root) {
  size_t slots = 3 * size_t(root->obj_cnt);
  leaf_verts = static_cast<unsigned *>(mw_malloc(sizeof(unsigned) * slots));
  if (leaf_verts == nullptr) abortmsg("Insufficient memory for tree.", 1);
  // The leaves, each with room for three vertices a triangle from its place on.
  std::vector<GroupTree *> leaves, waiting = {root};
  bool holds = true;
  size_t used = 0;
  while (!waiting.empty()) {
    GroupTree *g = waiting.back();
    waiting.pop_back();
    for (GroupTree *c = g->child; c != nullptr; c = c->next) {
      holds = holds && box_within(g->vmin, g->vmax, c->vmin, c->vmax);
      waiting.push_back(c);
    }
    if (g->index[0] == nullptr) continue;
    size_t room = std::min(3 * size_t(g->obj_cnt), slots - used);
    g->verts = leaf_verts + used;
    g->vert_cnt = unsigned(room);
    used += room;
    leaves.push_back(g);
  }
  constexpr size_t LEAVES_A_PIECE = 1024;
  std::atomic<bool> all_hold{holds};
  run_tasks((leaves.size() + LEAVES_A_PIECE - 1) / LEAVES_A_PIECE, thread_count(), [&](size_t i) {
    bool piece_holds = true;
    size_t end = std::min(leaves.size(), (i + 1) * LEAVES_A_PIECE);
    for (size_t k = i * LEAVES_A_PIECE; k < end; ++k) {
      GroupTree *g = leaves[k];
      unsigned *first = const_cast<unsigned *>(g->verts), *next = first, *last = first + g->vert_cnt;
      for (const TriList2 *p = g->index[0]->next; p != g->index[0] && next != last; p = p->next)
        for (unsigned v : p->tri->vert) *next++ = v;
      std::sort(first, next);
      next = std::unique(first, next);
      g->vert_cnt = unsigned(next - first);
      for (const unsigned *v = first; v != next; ++v)
        piece_holds = piece_holds && box_within(g->vmin, g->vmax, obj.vtable[*v], obj.vtable[*v]);
    }
    if (!piece_holds) all_hold = false;
  });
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

// The text of a group before its children: its opening and, for a leaf, its triangles.
static void write_group_start(DosBuffer &f, const GroupTree *gnode, int level) {
  if (level == 1) dos_buf_printf(f, "\n/* Object '%s' */\n", obj.object_name);
  dos_buf_puts(f, "composite\n");
  if (gnode->child != nullptr) return;
  const TriList2 *sentinel = gnode->index[0];
  const Triangle *first = sentinel->next->tri;
  bool one_texture = true;
  for (const TriList2 *p = sentinel->next; p != sentinel; p = p->next)
    if (p->tri->text_index != first->text_index || p->tri->text_type != first->text_type)
      one_texture = false;
  if (one_texture) {
    dos_buf_puts(f, "\tobject\n\t\tunion\n");
    for (const TriList2 *p = sentinel->next; p != sentinel; p = p->next)
      write_triangle(f, p->tri, 1);
    dos_buf_puts(f, "\t\tend_union\n\n\t\t");
    write_texture(f, first);
    dos_buf_puts(f, "\n\tend_object\n");
  } else {
    for (const TriList2 *p = sentinel->next; p != sentinel; p = p->next)
      write_triangle(f, p->tri, 0);
  }
}

// The text of a group after its children: its bound and its closing.
static void write_group_end(DosBuffer &f, const GroupTree *gnode) {
  write_bound(f, gnode);
  dos_buf_puts(f, "end_composite\n");
}

void write_tree(DosBuffer &f, const GroupTree *gnode, int level) {
  write_group_start(f, gnode, level);
  for (const GroupTree *c = gnode->child; c != nullptr; c = c->next) write_tree(f, c, level + 1);
  write_group_end(f, gnode);
}

// ---- The include file's text on several threads ----
// The tree's text is the sequence of its groups' starts and ends in tree order. Batches of
// that sequence are cut into pieces, the pieces are written on all threads into texts of
// their own, and the texts go to the file in order: the file is byte for byte what
// write_tree writes.

struct WriteStep {
  const GroupTree *group;
  int level;  // 0 for the group's end
};

struct ParallelWriter {
  unsigned threads;
  std::vector<std::unique_ptr<DosBuffer>> buffers;  // one for each thread
  std::vector<WriteStep> batch;
  std::vector<std::string> texts;  // one for each piece of a batch
};

static void write_steps(DosBuffer &f, const WriteStep *step, const WriteStep *end) {
  for (; step != end; ++step) {
    if (step->level > 0)
      write_group_start(f, step->group, step->level);
    else
      write_group_end(f, step->group);
  }
}

static void write_batch(DosBuffer &f, ParallelWriter &w) {
  size_t n = w.batch.size(), pieces = std::min<size_t>(n, 8 * size_t(w.threads));
  w.texts.assign(pieces, std::string());
  std::atomic<size_t> next{0};
  auto work = [&](unsigned t) {
    DosBuffer &b = *w.buffers[t];
    for (size_t i; (i = next++) < pieces;) {
      dos_buf_open_text(b, w.texts[i]);
      write_steps(b, w.batch.data() + n * i / pieces, w.batch.data() + n * (i + 1) / pieces);
      dos_buf_flush(b);
    }
  };
  std::vector<std::thread> helpers;
  for (unsigned t = 1; t < w.threads; ++t) helpers.emplace_back(work, t);
  work(0);
  for (std::thread &h : helpers) h.join();
  for (const std::string &text : w.texts) dos_buf_write(f, text.data(), text.size());
  w.batch.clear();
}

static void write_tree_parallel(DosBuffer &f, const GroupTree *root, unsigned threads) {
  ParallelWriter w;
  w.threads = threads;
  for (unsigned t = 0; t < threads; ++t) w.buffers.push_back(std::make_unique<DosBuffer>());
  w.batch.reserve(BATCH_STEPS);
  // The groups entered and not yet ended, each with the child to enter next.
  struct Open {
    const GroupTree *group;
    const GroupTree *next_child;
    int level;
  };
  // A leaf of more triangles than a batch has steps (an unbounded object is one leaf) is
  // written here, after the batch before it, so that no text held in memory grows with
  // the object.
  auto start = [&](const GroupTree *g, int level) {
    if (g->child == nullptr && g->obj_cnt > BATCH_STEPS) {
      if (!w.batch.empty()) write_batch(f, w);
      write_group_start(f, g, level);
    } else {
      w.batch.push_back({g, level});
    }
  };
  std::vector<Open> open = {{root, root->child, 1}};
  start(root, 1);
  while (!open.empty()) {
    Open &top = open.back();
    if (top.next_child != nullptr) {
      const GroupTree *c = top.next_child;
      top.next_child = c->next;
      int level = top.level + 1;
      open.push_back({c, c->child, level});
      start(c, level);
    } else {
      w.batch.push_back({top.group, 0});
      open.pop_back();
    }
    if (w.batch.size() == BATCH_STEPS) write_batch(f, w);
  }
  if (!w.batch.empty()) write_batch(f, w);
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
    p = fixed_text(p, double(c.red), 3);
    p = append(p, " green ");
    p = fixed_text(p, double(c.green), 3);
    p = append(p, " blue ");
    p = fixed_text(p, double(c.blue), 3);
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
    dos_buf_puts(f, "\n\tbounded_by quadric\n\t\tEllipsoid\n\t\tscale ");
    vect_print(f, bsize, settings.dec_point + 1);
    dos_buf_puts(f, "\n\t\ttranslate ");
    vect_print(f, bcenter, settings.dec_point + 1);
    dos_buf_puts(f, "\n\tend_quadric end_bound\n");
  } else {
    dos_buf_puts(f, "\n\tbounded_by intersection\n");
    write_plane(f, "<+1 0 0>", gnode->vmax.x);
    write_plane(f, "<-1 0 0>", -gnode->vmin.x);
    write_plane(f, "<0 +1 0>", gnode->vmax.y);
    write_plane(f, "<0 -1 0>", -gnode->vmin.y);
    write_plane(f, "<0 0 +1>", gnode->vmax.z);
    write_plane(f, "<0 0 -1>", -gnode->vmin.z);
    dos_buf_puts(f, "\tend_intersection end_bound\n");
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
  bool written;  // the coordinate as written, in units of the ellipsoid's last decimal
  int vdec;      // the vertices' decimals, for written coordinates
  double vunit;  // the vertices' last decimal in the ellipsoid's units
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
  if (!zero_scale && !(largest_measure(gnode, by_scale, inside, inside, measure(by_scale)) > inside))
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
    if (vect_axis(dim, j) == 0.0f || written(vect_axis(dim, j), dec) == 0) vect_axis(dim, j) = 0.01f;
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
  p = fixed_text(p, double(v.x), dec);
  *p++ = ' ';
  p = fixed_text(p, double(v.y), dec);
  *p++ = ' ';
  p = fixed_text(p, double(v.z), dec);
  *p++ = '>';
  *p++ = ' ';
  return p;
}

void vect_print(DosBuffer &f, const Vector &v, int dec) {
  dos_buf_commit(f, vect_text(dos_buf_room(f, VECT_TEXT_MAX), v, dec));
}
