// The POV-Ray 1.0 brace form, as gyrotorn and glyphane write it and as the scenes around
// their objects use it: vectors without commas, "composite", quadrics by their
// coefficients, textures of flat items. Everything becomes POV-Ray 3.7 text as it is read.
#include <string>

#include "pov_reader.h"
#include "readers.h"

namespace {

bool is_shape(std::string_view w) {
  return w == "object" || w == "composite" || w == "union" || w == "intersection" ||
         w == "difference" || w == "sphere" || w == "box" || w == "plane" || w == "triangle" ||
         w == "smooth_triangle" || w == "quadric";
}

// What a written object came to: where it lies, and whether anything of it was written.
struct Written {
  Extent extent = extent_empty();
  bool empty = false;
};

Written read_shape(PovReader &r, const std::string &kind);

// The shapes of a bounded_by or clipped_by block, up to its closing brace; their extent.
Extent read_shape_list(PovReader &r, const std::string &where) {
  Extent e = extent_empty();
  int count = 0;
  for (;;) {
    Token t = next(r);
    if (t.kind == TokKind::punct && t.text == "}") break;
    if (t.kind != TokKind::word || !is_shape(t.text)) reader_unexpected(r, t, where);
    out_put(r.out, " ");
    Written w = read_shape(r, std::string(t.text));
    if (!w.empty) count++;
    extent_union(e, w.extent);
  }
  if (count == 0) reader_fail(r, peek(r).line, where + " without a shape");
  return e;
}

// The modifiers of a block up to its closing brace, written as they come; a bound or clip
// narrows the extent. A bounded union is also clipped by its bound, which shows the same
// picture and spares POV-Ray 3.7's warning about bounding a union.
void read_modifiers(PovReader &r, Extent &e, bool group) {
  for (;;) {
    Token t = next(r);
    if (t.kind == TokKind::punct && t.text == "}") break;
    if (t.kind != TokKind::word) reader_unexpected(r, t, "an object");
    std::string w(t.text);
    if (is_transform(w)) {
      out_put(r.out, read_transform(r, w, e));
    } else if (w == "inverse") {
      out_put(r.out, " inverse");
      e = extent_all();
    } else if (w == "texture") {
      expect(r, "{");
      out_put(r.out, " " + read_texture(r, "}"));
    } else if (w == "color" || w == "colour") {
      read_colour(r);  // an object's own colour only ever coloured a light source
    } else if (w == "bounded_by" || w == "clipped_by") {
      expect(r, "{");
      out_put(r.out, "\n " + w + " {");
      extent_intersect(e, read_shape_list(r, w));
      out_put(r.out, " }");
      if (w == "bounded_by" && group) out_put(r.out, " clipped_by { bounded_by }");
    } else if (w == "no_shadow") {
      out_put(r.out, " no_shadow");
    } else {
      reader_unexpected(r, t, "an object");
    }
  }
}

// union, intersection, difference and composite: members, then modifiers.
Written read_group(PovReader &r, const std::string &kind) {
  expect(r, "{");
  OutGroup g;
  std::string keyword = kind == "composite" ? "union" : kind;
  out_group_open(r.out, g, keyword);
  Written w;
  bool first = true, base_gone = false;
  for (;;) {
    Token t = peek(r);
    if (t.kind != TokKind::word || !is_shape(t.text)) break;
    next(r);
    if (kind == "composite" && t.text != "object" && t.text != "composite")
      reader_unexpected(r, t, "a composite");
    out_line(r.out);
    Written m = read_shape(r, std::string(t.text));
    if (m.empty) {
      // An empty first part leaves nothing of a difference; an empty part of an
      // intersection leaves nothing of it (settled below).
      g.lost = true;
      if (kind == "difference" && first) base_gone = true;
      first = false;
      continue;
    }
    g.members++;
    if (first || kind == "composite" || kind == "union")
      extent_union(w.extent, m.extent);
    else if (kind == "intersection")
      extent_intersect(w.extent, m.extent);
    first = false;
  }
  if (base_gone) g.members = 0;
  read_modifiers(r, w.extent, keyword == "union");
  if (!out_group_settle(r.out, g, kind == "intersection")) return Written{extent_empty(), true};
  out_put(r.out, " }");
  return w;
}

// A name where an object stands: an object the file declared (now used), or one the scene
// around the file declares, which may lie anywhere. Any other declared name fails.
Written use_object_name(PovReader &r, const Token &t, const std::string &where) {
  std::string name(t.text);
  Written w;
  Decl *d = find_decl(r, name);
  if (d && d->kind != DeclKind::object) reader_unexpected(r, t, where);
  if (d) {
    d->used = true;
    w.extent = d->extent;
    w.empty = d->empty;
  } else {
    lift_use(*r.l, name, NameKind::object, reader_file(r), t.line);
    w.extent = extent_all();
  }
  return w;
}

// "object { shape modifiers }" or "object { Name modifiers }".
Written read_object(PovReader &r) {
  expect(r, "{");
  long start = out_tell(r.out);
  out_put(r.out, "object { ");
  Token t = next(r);
  Written w;
  if (t.kind == TokKind::word && is_shape(t.text)) {
    w = read_shape(r, std::string(t.text));
  } else if (t.kind == TokKind::word) {
    w = use_object_name(r, t, "an object");
    out_put(r.out, std::string(t.text));
  } else {
    reader_unexpected(r, t, "an object");
  }
  read_modifiers(r, w.extent, false);
  if (w.empty) {
    out_erase(r.out, start);
    return w;
  }
  out_put(r.out, " }");
  return w;
}

// "quadric { <A B C> <D E F> <G H I> J ... }", or a declared quadric by its name.
Written read_quadric(PovReader &r) {
  expect(r, "{");
  Written w;
  Token t = peek(r);
  if (t.kind == TokKind::word) {
    next(r);
    w = use_object_name(r, t, "a quadric");
    out_put(r.out, "object { " + std::string(t.text));
  } else {
    double q[10];
    std::string text[4];
    for (int i = 0; i < 3; i++) {
      Vector v = read_vector(r);
      q[3 * i] = v.v.x;
      q[3 * i + 1] = v.v.y;
      q[3 * i + 2] = v.v.z;
      text[i] = v.text;
    }
    Number j = read_number(r);
    q[9] = j.value;
    w.extent = extent_quadric(q, false);
    out_put(r.out, "quadric { " + text[0] + ", " + text[1] + ", " + text[2] + ", " + j.text);
  }
  read_modifiers(r, w.extent, false);
  out_put(r.out, " }");
  return w;
}

Written read_primitive(PovReader &r, const std::string &kind) {
  expect(r, "{");
  Written w;
  out_put(r.out, kind + " { ");
  if (kind == "sphere") {
    Vector c = read_vector(r);
    Number rad = read_number(r);
    w.extent = extent_sphere(c.v, rad.value);
    out_put(r.out, c.text + ", " + rad.text);
  } else if (kind == "box") {
    Vector a = read_vector(r), b = read_vector(r);
    w.extent = extent_box(a.v, b.v);
    out_put(r.out, a.text + ", " + b.text);
  } else if (kind == "plane") {
    Vector n = read_vector(r);
    Number d = read_number(r);
    bool inverse = peek_is(r, "inverse");
    w.extent = extent_plane(n.v, d.value, inverse);
    if (inverse) {
      next(r);
      out_put(r.out, n.text + ", " + d.text + " inverse");
    } else {
      out_put(r.out, n.text + ", " + d.text);
    }
  } else {
    int corners = kind == "triangle" ? 3 : 6;
    for (int i = 0; i < corners; i++) {
      Vector v = read_vector(r);
      if (kind == "triangle" || i % 2 == 0) extent_union(w.extent, extent_box(v.v, v.v));
      out_put(r.out, (i ? ", " : "") + v.text);
    }
  }
  read_modifiers(r, w.extent, false);
  out_put(r.out, " }");
  return w;
}

Written read_shape(PovReader &r, const std::string &kind) {
  enter_block(r);
  Written w;
  if (kind == "object")
    w = read_object(r);
  else if (kind == "composite" || kind == "union" || kind == "intersection" || kind == "difference")
    w = read_group(r, kind);
  else if (kind == "quadric")
    w = read_quadric(r);
  else
    w = read_primitive(r, kind);
  leave_block(r);
  return w;
}

void read_light(PovReader &r) {
  expect(r, "{");
  Vector at = read_vector(r);
  std::string text = "light_source { " + at.text;
  Extent ignored = extent_all();
  for (;;) {
    Token t = next(r);
    if (t.kind == TokKind::punct && t.text == "}") break;
    if (t.kind != TokKind::word) reader_unexpected(r, t, "a light_source");
    std::string w(t.text);
    if (w == "color" || w == "colour")
      text += " color " + read_colour(r);
    else if (is_transform(w))
      text += read_transform(r, w, ignored);
    else
      reader_unexpected(r, t, "a light_source");
  }
  r.l->lights += text + " }\n";
  r.l->light_count++;
}

void read_declare(PovReader &r) {
  Declaration dc = read_declaration_start(r, "a #declare");
  const std::string &name = dc.name;
  const Token &t = dc.value;
  long start = dc.start;
  if (read_declared_value(r, dc)) return;
  if (t.kind == TokKind::word && t.text == "texture") {
    next(r);
    expect(r, "{");
    std::string text = read_texture(r, "}");
    declare(r, name, DeclKind::texture);
    out_put(r.out, text + "\n");
  } else if (t.kind == TokKind::word && is_shape(t.text)) {
    next(r);
    Written w = read_shape(r, std::string(t.text));
    Decl &d = declare(r, name, DeclKind::object);
    d.extent = w.extent;
    d.empty = w.empty;
    if (w.empty)
      out_erase(r.out, start);
    else
      out_line(r.out);
  } else {
    reader_unexpected(r, t, "a #declare");
  }
}

void read_statements(PovReader &r) {
  for (;;) {
    Token t = next(r);
    if (t.kind == TokKind::end) return;
    if (t.kind != TokKind::word) reader_unexpected(r, t, "the scene");
    std::string w(t.text);
    if (w == "#version") {
      read_number(r);
      if (peek_is(r, ";")) next(r);
    } else if (w == "#include") {
      read_include_statement(r, false, "an #include");
    } else if (w == "#declare") {
      read_declare(r);
    } else if (w == "camera") {
      expect(r, "{");
      read_camera_items(r, "}");
    } else if (w == "light_source") {
      read_light(r);
    } else if (is_shape(w)) {
      out_line(r.out);
      Written o = read_shape(r, w);
      if (!o.empty) {
        out_line(r.out);
        place_object(r, o.extent);
      }
    } else {
      reader_unexpected(r, t, "the scene");
    }
  }
}

}  // namespace

void read_pov_brace(Lift &l, const std::string &path) {
  PovReader r;
  LexStyle style;
  style.slash_comments = true;
  reader_read(r, l, path, style, [&] { read_statements(r); });
}
