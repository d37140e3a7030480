// bindrel's scene writer: an object's colour declarations into the data file, the object
// itself as nested composites with their bounding shapes into the include file.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "bindrel_impl.h"
#include "dostext.h"
#include "fixedtext.h"

static FILE *open_append(const char *name) {
  FILE *f = fopen(name, "a");
  if (f == nullptr) abortmsg("Error opening output file.", 1);
  return f;
}

void opt_write_pov(const char *obj_name) {
  if (!initialized || groot->obj_cnt == 0) {
    orig_tpr = 1;
    final_tpr = 0;
    tot_bounds = 0;
    return;
  }
  // Up to 63 characters of the name after its leading blanks; "_" may go in front.
  size_t len = 0;
  const char *name = obj_name + strspn(obj_name, " ");
  while (name[len] != '\0' && len < NAME_SIZE - 1) {
    object_name[len] = name[len];
    ++len;
  }
  object_name[len] = '\0';
  cleanup_name(object_name);
  object_name[NAME_SIZE - 1] = '\0';
  ++object_cnt;
  // The root is the only bound so far, also when an earlier call found nothing to write.
  tot_bounds = 1;

  free_vert_hash();
  if (smooth_angle > 0) build_tri_index();
  if (bound_mode != 2) {
    if (!quiet_mode) dos_printf("Building indexes\n");
    sort_indexes(groot);
  }
  update_node(groot);
  if (!quiet_mode) {
    dos_printf("Adding bounds (1)\r");
    fflush(stdout);
  }
  orig_tpr = calc_tpr(groot);
  if (bound_mode != 2) optimize_tree(groot);
  final_tpr = calc_tpr(groot);
  write_pov();
  if (smooth_angle > 0) dump_tri_index();
  cleanup_object();
}

void opt_finish() {
  if (strcmp(dat_file, inc_file) == 0) return;
  FILE *f = open_append(dat_file);
  dos_fprintf(f, "#include \"%s\"\n", inc_file);
  fclose(f);
}

// The output buffer of the file being written.
static DosBuffer out;

void write_pov() {
  if (!quiet_mode) dos_printf("\nWriting files %s and %s\n", dat_file, inc_file);
  FILE *f = open_append(dat_file);
  dos_buf_open(out, f);
  write_header(out);
  dos_buf_flush(out);
  fclose(f);
  f = open_append(inc_file);
  dos_buf_open(out, f);
  write_tree(out, groot, 1);
  dos_buf_flush(out);
  fclose(f);
  if (!quiet_mode) {
    dos_printf("Triangles: %u, ", groot->obj_cnt);
    dos_printf("vertices: %u, ", vsize);
    dos_printf("Bounding index: %.2f\n\n", double(orig_tpr / final_tpr));
  }
}

void write_header(DosBuffer &f) {
  if (object_cnt == 1) {
    dos_buf_puts(f, "/* Ellipsoid used as bounding shape */\n"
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
  if (psize >= INLINE_COLORS) {
    dos_buf_puts(f, "/* Too many textures, textures generated in-line */\n\n");
  } else if (psize > 0) {
    dos_buf_printf(f, "/* Texture declarations for object '%s' */\n", object_name);
    for (unsigned i = 0; i < psize; ++i) {
      dos_buf_printf(f, "declare %s_C%u = texture\n", object_name, i + 1);
      dos_buf_puts(f, "    DefTexture\n");
      dos_buf_printf(f, "    color red %.3f green %.3f blue %.3f\n", double(ptable[i].red),
                  double(ptable[i].green), double(ptable[i].blue));
      dos_buf_puts(f, "end_texture\n\n");
    }
  }
}

void write_tree(DosBuffer &f, const GroupTree *gnode, int level) {
  if (level == 1) dos_buf_printf(f, "\n/* Object '%s' */\n", object_name);
  dos_buf_puts(f, "composite\n");
  if (gnode->child != nullptr) {
    for (const GroupTree *c = gnode->child; c != nullptr; c = c->next)
      write_tree(f, c, level + 1);
  } else {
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
  write_bound(f, gnode);
  dos_buf_puts(f, "end_composite\n");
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
    p = append(p, ttable[tri->text_index].name);
  } else if (psize >= INLINE_COLORS) {
    const Palette &c = ptable[tri->text_index];
    p = append(p, "texture DefTexture color red ");
    p = fixed_text(p, double(c.red), 3);
    p = append(p, " green ");
    p = fixed_text(p, double(c.green), 3);
    p = append(p, " blue ");
    p = fixed_text(p, double(c.blue), 3);
  } else {
    p = append(p, "texture ");
    p = append(p, object_name);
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
  if (smooth_angle > 0) {
    vert_normal(tri, norm);
    smooth = !(vect_equal(norm[0], norm[1]) && vect_equal(norm[1], norm[2]));
  }
  if (smooth) {
    p = append(p, "smooth_triangle ");
    for (int i = 0; i < 3; ++i) {
      p = vect_text(p, vtable[tri->vert[i]], dec_point);
      p = vect_text(p, norm[i], dec_point);
    }
  } else {
    p = append(p, "triangle ");
    for (unsigned v : tri->vert) p = vect_text(p, vtable[v], dec_point);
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

void write_bound(DosBuffer &f, const GroupTree *gnode) {
  if (gnode->obj_cnt < 2) return;
  if (bound_mode == 0) {
    Vector bcenter, bsize;
    bound_shape(gnode, bcenter, bsize);
    dos_buf_puts(f, "\n\tbounded_by quadric\n\t\tEllipsoid\n\t\tscale ");
    vect_print(f, bsize, dec_point + 1);
    dos_buf_puts(f, "\n\t\ttranslate ");
    vect_print(f, bcenter, dec_point + 1);
    dos_buf_puts(f, "\n\tend_quadric end_bound\n");
  } else {
    dos_buf_puts(f, "\n\tbounded_by intersection\n");
    dos_buf_printf(f, "\t\tplane <+1 0 0> %.2f end_plane\n", double(gnode->vmax.x));
    dos_buf_printf(f, "\t\tplane <-1 0 0> %.2f end_plane\n", double(-gnode->vmin.x));
    dos_buf_printf(f, "\t\tplane <0 +1 0> %.2f end_plane\n", double(gnode->vmax.y));
    dos_buf_printf(f, "\t\tplane <0 -1 0> %.2f end_plane\n", double(-gnode->vmin.y));
    dos_buf_printf(f, "\t\tplane <0 0 +1> %.2f end_plane\n", double(gnode->vmax.z));
    dos_buf_printf(f, "\t\tplane <0 0 -1> %.2f end_plane\n", double(-gnode->vmin.z));
    dos_buf_puts(f, "\tend_intersection end_bound\n");
  }
}

void bound_shape(const GroupTree *gnode, Vector &bcenter, Vector &bsize) {
  vect_add(bcenter, gnode->vmax, gnode->vmin);
  vect_scale(bcenter, 0.5f);
  Vector dim;
  vect_subtr(dim, gnode->vmax, gnode->vmin);
  float r = calc_radius(gnode, bcenter, dim);
  bsize = dim;
  vect_scale(bsize, r);
}

// The largest squared length of a group's normalised vertex offsets; its root is the
// largest length, since the root is monotonic and exactly rounded.
static float calc_radius2(const GroupTree *gnode, const Vector &bcenter, Vector &dim) {
  float radius2 = 0;
  if (gnode->index[0] != nullptr) {
    const TriList2 *sentinel = gnode->index[0];
    if (sentinel->next == sentinel) return radius2;
    // A flat side is given a small extent, once the group has a vertex to measure.
    for (int j = 0; j < 3; ++j)
      if (vect_axis(dim, j) == 0.0f) vect_axis(dim, j) = 0.01f;
    const Vector d = dim, c = bcenter;
    for (const TriList2 *p = sentinel->next; p != sentinel; p = p->next) {
      for (unsigned v : p->tri->vert) {
        const Vector &w = vtable[v];
        Vector n = {(w.x - c.x) / d.x, (w.y - c.y) / d.y, (w.z - c.z) / d.z};
        float len2 = n.x * n.x + n.y * n.y + n.z * n.z;
        if (len2 > radius2) radius2 = len2;
      }
    }
  } else {
    for (const GroupTree *c = gnode->child; c != nullptr; c = c->next) {
      float r2 = calc_radius2(c, bcenter, dim);
      if (r2 > radius2) radius2 = r2;
    }
  }
  return radius2;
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
