// The keyword and end-keyword form of the old POV-Ray data files, as meshwain writes its
// .dat and bindrel its .inc, and as wavelace writes its PoV .DAT: "composite ...
// end_composite", "declare", "view_point", light spheres marked "light_source", brace
// comments. Everything becomes POV-Ray 3.7 text as it is read, so that a file of a million
// triangles passes through without being held; only --fast gathers the triangles of one
// object of the include file into a mesh2.
#include <cmath>
#include <string>
#include <vector>

#include "mesh2.h"
#include "pov_reader.h"
#include "readers.h"

namespace {

// A sphere this large is a background shell around the scene, not part of what is framed.
constexpr double shell_radius = 1e5;

// A composite of --fast that gathers the triangles inside it into one mesh2: one at the top
// of each file (so one for each object of meshwain's include file).
struct Owner {
  size_t file_level = 0;
  Mesh2 mesh;
};

struct KeywordReader {
  PovReader r;
  std::vector<Owner> owners;
};

// What a written object came to.
struct Written {
  Extent extent = extent_empty();
  int members = 0;  // objects it put into the group around it
};

// A shape being written, open until its modifiers are read.
struct Block {
  long start = 0;
  Extent extent = extent_empty();
  bool group = false;
  bool intersection = false;
  bool difference = false;
  bool empty = false;  // it refers to a declared object that holds nothing
  bool sphere = false;
  std::string centre, radius;
  double radius_value = 0;
  OutGroup g;
};

// What the modifiers of an object said besides what was written.
struct Mods {
  bool light = false;
  std::string colour;      // the object's own colour: a light's colour
  std::string transforms;  // as written
  std::string texture;     // as written
  bool other = false;      // anything else: inverse, no_shadow, a bound or clip
};

bool is_shape(std::string_view w) {
  return w == "sphere" || w == "triangle" || w == "smooth_triangle" || w == "plane" ||
         w == "quadric" || w == "box" || w == "union" || w == "intersection" || w == "difference";
}

bool is_word(const Token &t, std::string_view text) {
  return t.kind == TokKind::word && t.text == text;
}

std::string end_of(const std::string &shape) {
  if (shape == "smooth_triangle") return "end_triangle";
  return "end_" + shape;
}

Written read_object(KeywordReader &k);
Written read_composite(KeywordReader &k);
Block open_shape(KeywordReader &k, const std::string &word, const Token &at);
bool close_block(KeywordReader &k, Block &b);
void read_mods(KeywordReader &k, Block &b, const std::string &end, Mods &m);

// A shape after its word, with its own modifiers up to its end word (a declared object's
// name has none of its own); left open for the modifiers around it.
Block read_shape(KeywordReader &k, const std::string &word, const Token &at, Mods &m) {
  enter_block(k.r);
  Block b = open_shape(k, word, at);
  if (is_shape(word)) read_mods(k, b, end_of(word), m);
  leave_block(k.r);
  return b;
}

Owner *fast_owner(KeywordReader &k) {
  return k.r.l->opt.fast && !k.owners.empty() ? &k.owners.back() : nullptr;
}

// The shapes of a bounded_by or clipped_by, up to end_bound or end_clip; their extent.
Extent read_bound_shapes(KeywordReader &k, const std::string &end) {
  Extent e = extent_empty();
  int count = 0;
  for (;;) {
    Token t = next(k.r);
    if (is_word(t, end)) break;
    if (t.kind != TokKind::word) reader_unexpected(k.r, t, "a bound");
    std::string w(t.text);
    out_put(k.r.out, " ");
    if (w == "object") {
      enter_block(k.r);
      Written o = read_object(k);
      leave_block(k.r);
      extent_union(e, o.extent);
      count += o.members;
      continue;
    }
    if (!is_shape(w)) reader_unexpected(k.r, t, "a bound");
    Mods ignored;
    Block b = read_shape(k, w, t, ignored);
    if (close_block(k, b)) {
      extent_union(e, b.extent);
      count++;
    }
  }
  if (count == 0) reader_fail(k.r, peek(k.r).line, "a bound without a shape");
  return e;
}

// Modifiers up to the word end. With --fast bounds are dropped; POV-Ray 3.7 bounds the
// objects itself. A bounded group is also clipped by its bound, which shows the same
// picture and spares POV-Ray 3.7's warning about bounding a union.
void read_mods(KeywordReader &k, Block &b, const std::string &end, Mods &m) {
  PovReader &r = k.r;
  for (;;) {
    Token t = next(r);
    if (is_word(t, end)) return;
    if (t.kind != TokKind::word) reader_unexpected(r, t, "an object");
    std::string w(t.text);
    if (is_transform(w)) {
      std::string text = read_transform(r, w, b.extent);
      m.transforms += text;
      out_put(r.out, text);
    } else if (w == "texture") {
      std::string text = " " + read_texture(r, "end_texture");
      m.texture += text;
      out_put(r.out, text);
    } else if (w == "color" || w == "colour") {
      m.colour = read_colour(r);
    } else if (w == "light_source") {
      m.light = true;
    } else if (w == "inverse") {
      out_put(r.out, " inverse");
      b.extent = extent_all();
      m.other = true;
    } else if (w == "no_shadow") {
      out_put(r.out, " no_shadow");
      m.other = true;
    } else if (w == "bounded_by" && r.l->opt.fast) {
      r.out.muted++;
      read_bound_shapes(k, "end_bound");
      r.out.muted--;
    } else if (w == "bounded_by" || w == "clipped_by") {
      m.other = true;
      out_put(r.out, "\n " + w + " {");
      Extent e = read_bound_shapes(k, w == "bounded_by" ? "end_bound" : "end_clip");
      extent_intersect(b.extent, e);
      out_put(r.out, " }");
      if (w == "bounded_by" && b.group) out_put(r.out, " clipped_by { bounded_by }");
    } else {
      reader_unexpected(r, t, "an object");
    }
  }
}

// The members of a union, intersection or difference up to its first modifier.
void read_members(KeywordReader &k, Block &b) {
  bool first = true, base_gone = false;
  for (;;) {
    Token t = peek(k.r);
    if (t.kind != TokKind::word || (!is_shape(t.text) && t.text != "object")) break;
    next(k.r);
    std::string w(t.text);
    out_line(k.r.out);
    Extent e;
    bool written;
    if (w == "object") {
      enter_block(k.r);
      Written o = read_object(k);
      leave_block(k.r);
      e = o.extent;
      written = o.members > 0;
    } else {
      Mods ignored;
      Block m = read_shape(k, w, t, ignored);
      written = close_block(k, m);
      e = m.extent;
    }
    if (!written) {
      b.g.lost = true;
      if (first && b.difference) base_gone = true;
      first = false;
      continue;
    }
    b.g.members++;
    if (first || !b.intersection)
      extent_union(b.extent, e);
    else
      extent_intersect(b.extent, e);
    first = false;
  }
  if (base_gone) b.g.members = 0;
}

// A declared object by its name: "object { Name".
Block open_named(KeywordReader &k, const std::string &name, const Token &at) {
  Block b;
  b.start = out_tell(k.r.out);
  Decl *d = find_decl(k.r, name);
  if (d && d->kind != DeclKind::object) reader_unexpected(k.r, at, "an object");
  if (d) {
    d->used = true;
    b.extent = d->extent;
    b.empty = d->empty;
  } else {
    lift_use(*k.r.l, name, NameKind::object, reader_file(k.r), at.line);
    b.extent = extent_all();
  }
  out_put(k.r.out, "object { " + name);
  return b;
}

// Opens a shape after its word; its own modifiers follow, up to its end word.
Block open_shape(KeywordReader &k, const std::string &w, const Token &at) {
  PovReader &r = k.r;
  if (!is_shape(w)) return open_named(k, w, at);
  Block b;
  b.start = out_tell(r.out);
  if (w == "union" || w == "intersection" || w == "difference") {
    b.group = true;
    b.intersection = w == "intersection";
    b.difference = w == "difference";
    out_group_open(r.out, b.g, w);
    read_members(k, b);
  } else if (w == "sphere") {
    Vector c = read_vector(r);
    Number rad = read_number(r);
    b.sphere = true;
    b.centre = c.text;
    b.radius = rad.text;
    b.radius_value = rad.value;
    b.extent = extent_sphere(c.v, rad.value);
    out_put(r.out, "sphere { " + c.text + ", " + rad.text);
  } else if (w == "triangle" || w == "smooth_triangle") {
    int corners = w == "triangle" ? 3 : 6;
    std::string text = w + " { ";
    for (int i = 0; i < corners; i++) {
      Vector v = read_vector(r);
      if (i % (corners / 3) == 0) extent_union(b.extent, extent_box(v.v, v.v));
      if (i) text += ", ";
      text += v.text;
    }
    out_put(r.out, text);
  } else if (w == "plane") {
    Vector n = read_vector(r);
    Number d = read_number(r);
    b.extent = extent_plane(n.v, d.value, false);
    out_put(r.out, "plane { " + n.text + ", " + d.text);
  } else if (w == "box") {
    Vector a = read_vector(r), c = read_vector(r);
    b.extent = extent_box(a.v, c.v);
    out_put(r.out, "box { " + a.text + ", " + c.text);
  } else {  // quadric
    Token t = peek(r);
    if (t.kind == TokKind::word) {
      next(r);
      return open_named(k, std::string(t.text), t);
    }
    double q[10];
    std::string text[3];
    for (int i = 0; i < 3; i++) {
      Vector v = read_vector(r);
      q[3 * i] = v.v.x;
      q[3 * i + 1] = v.v.y;
      q[3 * i + 2] = v.v.z;
      text[i] = v.text;
    }
    Number j = read_number(r);
    q[9] = j.value;
    b.extent = extent_quadric(q, false);
    if (extent_is_finite(b.extent)) {
      // An ellipsoid: the unit sphere scaled, which POV-Ray 3.7 can bound.
      Vec3 s{std::sqrt(-q[9] / q[0]), std::sqrt(-q[9] / q[1]), std::sqrt(-q[9] / q[2])};
      out_put(r.out, "sphere { <0, 0, 0>, 1 scale " + lift_vector(s));
    } else {
      out_put(r.out, "quadric { " + text[0] + ", " + text[1] + ", " + text[2] + ", " + j.text);
    }
  }
  return b;
}

// Closes a shape after its modifiers; false when nothing of it remains written.
bool close_block(KeywordReader &k, Block &b) {
  if (b.empty) {
    out_erase(k.r.out, b.start);
    return false;
  }
  if (b.group && !out_group_settle(k.r.out, b.g, b.intersection)) return false;
  out_put(k.r.out, " }");
  return true;
}

// --fast: a triangle object goes into the mesh2 of the composite around it.
void gather_triangles(KeywordReader &k, Owner &o, const std::string &shape, Written &w) {
  PovReader &r = k.r;
  size_t first_face = o.mesh.faces.size();
  auto add = [&](const std::string &kind) {
    int corners = kind == "triangle" ? 3 : 6;
    MeshFace f;
    for (int i = 0; i < corners; i++) {
      Vector v = read_vector(r);
      if (corners == 3 || i % 2 == 0) {
        int c = corners == 3 ? i : i / 2;
        f.v[c] = mesh_vertex(o.mesh, v.text, v.v);
        f.n[c] = -1;
        extent_union(w.extent, extent_box(v.v, v.v));
      } else {
        f.n[i / 2] = mesh_normal(o.mesh, v.text, v.v);
      }
    }
    o.mesh.faces.push_back(f);
    expect(r, "end_triangle");
  };
  if (shape == "union") {
    for (;;) {
      Token t = next(r);
      if (is_word(t, "end_union")) break;
      if (!is_word(t, "triangle") && !is_word(t, "smooth_triangle"))
        reader_unexpected(r, t, "a union of triangles");
      add(std::string(t.text));
    }
  } else {
    add(shape);
  }
  std::string texture;
  for (;;) {
    Token t = next(r);
    if (is_word(t, "end_object")) break;
    if (is_word(t, "texture")) {
      texture = read_texture(r, "end_texture");
    } else if (is_word(t, "bounded_by")) {
      r.out.muted++;
      read_bound_shapes(k, "end_bound");
      r.out.muted--;
    } else {
      reader_unexpected(r, t, "a triangle object of a mesh (--fast)");
    }
  }
  if (!texture.empty()) {
    int index = mesh_texture(o.mesh, texture);
    for (size_t i = first_face; i < o.mesh.faces.size(); i++) o.mesh.faces[i].texture = index;
  }
}

// An object sphere marked light_source: a light at its centre, which looks like the sphere.
void make_light(KeywordReader &k, const Block &b, const Mods &m, const Token &at) {
  if (!b.sphere) reader_fail(k.r, at.line, "light_source on a shape other than a sphere");
  std::string colour = m.colour.empty() ? "rgb <1, 1, 1>" : m.colour;
  k.r.l->lights += "light_source { <0, 0, 0> color " + colour +
                   "\n  looks_like { sphere { <0, 0, 0>, " + b.radius + m.texture +
                   " } }\n  translate " + b.centre + m.transforms + "\n}\n";
  k.r.l->light_count++;
}

// After the word "object": its shape, modifiers and end_object.
Written read_object(KeywordReader &k) {
  PovReader &r = k.r;
  Written w;
  Token t = next(r);
  if (t.kind != TokKind::word) reader_unexpected(r, t, "an object");
  std::string shape(t.text);
  Owner *o = fast_owner(k);
  if (o && (shape == "triangle" || shape == "smooth_triangle" || shape == "union")) {
    Token after = peek(r);
    if (shape != "union" || is_word(after, "triangle") || is_word(after, "smooth_triangle")) {
      gather_triangles(k, *o, shape, w);
      return w;
    }
  }
  Mods m;
  Block b = read_shape(k, shape, t, m);
  read_mods(k, b, "end_object", m);
  if (m.light) {
    out_erase(r.out, b.start);
    make_light(k, b, m, t);
    return w;
  }
  if (!close_block(k, b)) return w;
  w.extent = b.sphere && std::fabs(b.radius_value) >= shell_radius ? extent_empty() : b.extent;
  w.members = 1;
  return w;
}

// The members of a composite: objects, composites and included files.
void read_composite_members(KeywordReader &k, Written &w) {
  PovReader &r = k.r;
  for (;;) {
    Token t = peek(r);
    if (is_word(t, "#include") || is_word(t, "include")) {
      next(r);
      read_include_statement(r, true, "an include");
      continue;
    }
    if (!is_word(t, "object") && !is_word(t, "composite")) return;
    next(r);
    out_line(r.out);
    enter_block(r);
    Written m = is_word(t, "object") ? read_object(k) : read_composite(k);
    leave_block(r);
    w.members += m.members;
    extent_union(w.extent, m.extent);
  }
}

// After the word "composite". With --fast a composite inside the one that gathers a mesh
// is not written: its members join that one, its bound is dropped.
Written read_composite(KeywordReader &k) {
  PovReader &r = k.r;
  bool fast = r.l->opt.fast;
  Owner *outer = fast_owner(k);
  if (fast && outer && outer->file_level == r.files.size()) {
    Written w;
    read_composite_members(k, w);
    Block b;
    b.extent = w.extent;
    Mods m;
    r.out.muted++;
    read_mods(k, b, "end_composite", m);
    r.out.muted--;
    if (!m.transforms.empty() || !m.texture.empty() || m.other || m.light)
      reader_fail(r, peek(r).line, "--fast cannot merge a composite with modifiers into a mesh");
    w.extent = b.extent;
    return w;
  }
  Block b;
  b.group = true;
  b.start = out_tell(r.out);
  out_group_open(r.out, b.g, "union");
  if (fast) k.owners.push_back(Owner{r.files.size(), {}});
  Written inner;
  read_composite_members(k, inner);
  if (fast) {
    Owner &o = k.owners.back();
    if (!o.mesh.faces.empty()) {
      out_line(r.out);
      mesh_write(o.mesh, r.out);
      inner.members++;
    }
    k.owners.pop_back();
  }
  b.g.members = inner.members;
  b.extent = inner.extent;
  Mods m;
  read_mods(k, b, "end_composite", m);
  Written w;
  if (!close_block(k, b)) return w;
  w.extent = b.extent;
  w.members = 1;
  return w;
}

void read_declare(KeywordReader &k) {
  PovReader &r = k.r;
  Declaration dc = read_declaration_start(r, "a declare");
  const std::string &name = dc.name;
  const Token &t = dc.value;
  long start = dc.start;
  if (read_declared_value(r, dc)) return;
  if (is_word(t, "texture")) {
    next(r);
    std::string text = read_texture(r, "end_texture");
    declare(r, name, DeclKind::texture);
    out_put(r.out, text + "\n");
  } else if (is_word(t, "object") || is_word(t, "composite") ||
             (t.kind == TokKind::word && is_shape(t.text))) {
    next(r);
    Extent e;
    bool written;
    if (is_word(t, "object") || is_word(t, "composite")) {
      std::vector<Owner> outside;
      outside.swap(k.owners);  // a declared object is not part of any mesh around it
      Written w = is_word(t, "object") ? read_object(k) : read_composite(k);
      outside.swap(k.owners);
      e = w.extent;
      written = w.members > 0;
    } else {
      Mods m;
      Block b = read_shape(k, std::string(t.text), t, m);
      written = close_block(k, b);
      e = b.extent;
    }
    Decl &d = declare(r, name, DeclKind::object);
    d.extent = e;
    d.empty = !written;
    if (written)
      out_line(r.out);
    else
      out_erase(r.out, start);
  } else {
    reader_unexpected(r, t, "a declare");
  }
}

void read_statements(KeywordReader &k) {
  PovReader &r = k.r;
  for (;;) {
    Token t = next(r);
    if (t.kind == TokKind::end) return;
    if (t.kind != TokKind::word) reader_unexpected(r, t, "the scene");
    std::string w(t.text);
    if (w == "#include" || w == "include") {
      read_include_statement(r, true, "an include");
    } else if (w == "#declare" || w == "declare") {
      read_declare(k);
    } else if (w == "view_point") {
      read_camera_items(r, "end_view_point");
    } else if (w == "object" || w == "composite") {
      out_line(r.out);
      Written o = w == "object" ? read_object(k) : read_composite(k);
      if (o.members > 0) {
        out_line(r.out);
        place_object(r, o.extent);
      }
    } else {
      reader_unexpected(r, t, "the scene");
    }
  }
}

}  // namespace

void read_pov_keyword(Lift &l, const std::string &path) {
  KeywordReader k;
  LexStyle style;
  style.slash_comments = true;
  style.brace_comments = true;
  reader_read(k.r, l, path, style, [&] { read_statements(k); });
}
