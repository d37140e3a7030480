// The reading both POV-Ray dialects share.
#include "pov_reader.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "dosfile.h"

namespace {

// Files including files: a file that includes itself must end somewhere.
constexpr size_t max_include_depth = 16;
// Blocks inside blocks; meshwain's deepest trees of bounds are far shallower.
constexpr int max_block_depth = 500;

// At least one file must be open. The lexers live on the heap, so this reference outlasts a push
// onto the list, but not the pop of its own file.
Lexer &top(PovReader &r) { return *r.files.back(); }

// The folder of a file name, with its separator ("" for the current folder).
std::string folder_of(const std::string &path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

bool is_sign(const Token &t) {
  return t.kind == TokKind::punct && (t.text == "-" || t.text == "+");
}

// A zero scale component widened to ten units of its last written decimal, at most 1
// (what POV-Ray 3.7 itself puts there): "0.000000" becomes 0.00001.
std::string widened_zero(const std::string &text) {
  // "0.00" has 2 decimals and gives "0.1"; "0", "0.0" and a name without a dot have fewer than 2
  // and give "1". A minus sign is dropped on the way.
  size_t dot = text.find('.');
  size_t decimals = 0;
  if (dot != std::string::npos)
    while (dot + 1 + decimals < text.size() &&
           std::isdigit(static_cast<unsigned char>(text[dot + 1 + decimals])))
      decimals++;
  if (decimals < 2) return "1";
  return "0." + std::string(decimals - 2, '0') + "1";
}

Vec3 vec_of(double x, double y, double z) { return Vec3{x, y, z}; }

}  // namespace

void reader_open(PovReader &r, Lift &l, const std::string &path, LexStyle style) {
  r.l = &l;
  r.style = style;
  auto lx = std::make_unique<Lexer>();
  lexer_open(*lx, path, style);
  r.files.push_back(std::move(lx));
  out_begin(r.out, l, path);
}

void reader_finish(PovReader &r) {
  out_end(r.out, *r.l);
  // out_end has left no output open, so only the lexers remain to be closed here.
  reader_abandon(r);
}

void reader_abandon(PovReader &r) {
  out_discard(r.out);
  while (!r.files.empty()) {
    lexer_close(top(r));
    r.files.pop_back();
  }
}

const std::string &reader_file(const PovReader &r) { return r.files.back()->file; }

void reader_fail(PovReader &r, long line, const std::string &what) {
  lift_fail(reader_file(r), line, what);
}

void reader_unexpected(PovReader &r, const Token &t, const std::string &where) {
  if (t.kind == TokKind::end) reader_fail(r, t.line, "the file ends inside " + where);
  std::string shown(t.text);
  if (t.kind == TokKind::string) shown = "\"" + shown + "\"";
  reader_fail(r, t.line, "unknown construct '" + shown + "' in " + where);
}

void enter_block(PovReader &r) {
  // Block 500 is still allowed and block 501 fails. Each enter_block needs its leave_block, or
  // blocks that merely follow one another would add up as if nested.
  if (++r.depth > max_block_depth)
    reader_fail(r, lex_peek(top(r)).line, "blocks nested too deeply");
}

void leave_block(PovReader &r) { --r.depth; }

Token peek(PovReader &r) {
  for (;;) {
    Token t = lex_peek(top(r));
    // The end of an included file is swallowed here and the loop looks on in its includer. The
    // first file is never popped, so its end does reach the caller and reader_file still has a
    // name to give.
    if (t.kind != TokKind::end || r.files.size() == 1) return t;
    lexer_close(top(r));
    r.files.pop_back();
  }
}

Token next(PovReader &r) {
  peek(r);  // leaves the included files that have ended
  return lex_next(top(r));
}

bool peek_is(PovReader &r, std::string_view text) {
  // Only words and punctuation can match, so a quoted "}" is not taken for a closing brace.
  Token t = peek(r);
  return (t.kind == TokKind::word || t.kind == TokKind::punct) && t.text == text;
}

void expect(PovReader &r, std::string_view text) {
  Token t = next(r);
  if ((t.kind != TokKind::word && t.kind != TokKind::punct) || t.text != text)
    reader_unexpected(r, t, "place of '" + std::string(text) + "'");
}

bool reader_include(PovReader &r, const std::string &name, long line) {
  std::string path = name;
  for (char &c : path)
    if (c == '\\') c = '/';
  // A relative name is looked up from the including file's folder: "inc\b.inc" in "scenes/a.pov"
  // becomes "scenes/inc/b.inc".
  if (path.empty() || path[0] != '/') path = folder_of(reader_file(r)) + path;
  std::string found = dos_find_file(path);
  // The file is tried first so that a missing one comes back as false, which lets
  // read_include_statement turn to its other choice or fail with its own message.
  FILE *probe = std::fopen(found.c_str(), "rb");
  if (!probe) return false;
  std::fclose(probe);
  if (r.files.size() >= max_include_depth)
    reader_fail(r, line, "includes nested too deeply at \"" + name + "\"");
  auto lx = std::make_unique<Lexer>();
  lexer_open(*lx, found, r.style);
  r.files.push_back(std::move(lx));
  return true;
}

void read_include_statement(PovReader &r, bool supplied_first, const std::string &where) {
  Token name = next(r);
  if (name.kind != TokKind::string) reader_unexpected(r, name, where);
  std::string file(name.text);
  // The second choice is tried only when the first fails. With supplied_first, a file of a
  // supplied name beside the scene is not opened; otherwise that file wins. A supplied name adds
  // no tokens to the reading.
  bool found = supplied_first ? supplied_include(file) || reader_include(r, file, name.line)
                              : reader_include(r, file, name.line) || supplied_include(file);
  if (!found) reader_fail(r, name.line, "include file not found \"" + file + "\"");
}

bool supplied_include(const std::string &name) {
  std::string lower;
  for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  static const char *const names[] = {"colors.dat", "shapes.dat", "textures.dat",
                                      "colors.inc", "shapes.inc", "textures.inc"};
  for (const char *n : names)
    if (lower == n) return true;
  return false;
}

namespace {

// The number that begins with token t.
Number number_at(PovReader &r, Token t) {
  if (t.kind == TokKind::word) {
    std::string name(t.text);
    Decl *d = find_decl(r, name);
    if (!d || d->kind != DeclKind::number) reader_unexpected(r, t, "place of a number");
    // The name itself goes into the output, while the value serves the reader's own sums.
    return Number{d->value, name};
  }
  std::string sign;
  if (is_sign(t)) {
    sign = std::string(t.text);
    // One sign at most, and only before a written number: a second sign or a name after it fails
    // below. "- 5" is written as "-5", and a plus is dropped.
    t = next(r);
  }
  if (t.kind != TokKind::number) reader_unexpected(r, t, "place of a number");
  Number n;
  n.value = sign == "-" ? -t.value : t.value;
  if (!std::isfinite(n.value))
    reader_fail(r, t.line, "number out of range '" + std::string(t.text) + "'");
  if (sign == "-") n.text = "-";
  n.text += t.text;
  return n;
}

}  // namespace

Number read_number(PovReader &r) { return number_at(r, next(r)); }

Vector read_vector(PovReader &r) {
  Token t = next(r);
  if (t.kind == TokKind::word) {
    std::string name(t.text);
    Decl *d = find_decl(r, name);
    if (!d || d->kind != DeclKind::vector) reader_unexpected(r, t, "place of a vector");
    return Vector{d->v, name};
  }
  if (t.kind != TokKind::punct || t.text != "<") reader_unexpected(r, t, "place of a vector");
  Vector v;
  v.text.reserve(48);
  v.text = "<";
  double c[3];
  for (int i = 0; i < 3; i++) {
    t = next(r);
    if (i > 0) {
      // Commas are optional in the input but always written in the output: "<1 -2 3>" becomes "<1,
      // -2, 3>".
      if (t.kind == TokKind::punct && t.text == ",") t = next(r);
      v.text += ", ";
    }
    Number n = number_at(r, t);
    c[i] = n.value;
    v.text += n.text;
  }
  expect(r, ">");
  v.text += ">";
  v.v = vec_of(c[0], c[1], c[2]);
  return v;
}

Vector read_scale(PovReader &r) {
  Number c[3];
  Token t = peek(r);
  // The name is only looked up here, not consumed, so that the branch chosen can read it itself.
  // An undeclared name goes to read_vector, which rejects it.
  Decl *named = t.kind == TokKind::word ? find_decl(r, std::string(t.text)) : nullptr;
  if (t.kind == TokKind::number || is_sign(t) || (named && named->kind == DeclKind::number)) {
    c[0] = read_number(r);
    c[1] = c[2] = c[0];
  } else if (t.kind == TokKind::word) {
    Vector v = read_vector(r);
    // A named vector is written out by its components, since a zero among them has to be replaced
    // in the text without touching the others.
    c[0] = {v.v.x, lift_number(v.v.x)};
    c[1] = {v.v.y, lift_number(v.v.y)};
    c[2] = {v.v.z, lift_number(v.v.z)};
  } else {
    expect(r, "<");
    for (int i = 0; i < 3; i++) {
      if (i > 0 && peek_is(r, ",")) next(r);
      c[i] = read_number(r);
    }
    expect(r, ">");
  }
  for (Number &n : c)
    if (n.value == 0) {
      // The value is read back from the new text, so the extent is scaled by the same factor as
      // the output: "<1 0.00 2>" gives "<1, 0.1, 2>" and a y of 0.1.
      n.text = widened_zero(n.text);
      n.value = std::strtod(n.text.c_str(), nullptr);
    }
  return Vector{vec_of(c[0].value, c[1].value, c[2].value),
                "<" + c[0].text + ", " + c[1].text + ", " + c[2].text + ">"};
}

bool is_transform(std::string_view w) { return w == "translate" || w == "rotate" || w == "scale"; }

std::string read_transform(PovReader &r, std::string_view word, Extent &e) {
  Vector v = word == "scale" ? read_scale(r) : read_vector(r);
  if (word == "translate")
    extent_translate(e, v.v);
  else if (word == "rotate")
    extent_rotate(e, v.v);
  else
    extent_scale(e, v.v);
  return " " + std::string(word) + " " + v.text;
}

std::string read_colour(PovReader &r) {
  Token t = peek(r);
  if (t.kind == TokKind::word && t.text != "red" && t.text != "green" && t.text != "blue" &&
      t.text != "alpha") {
    next(r);
    std::string name(t.text);
    Decl *d = find_decl(r, name);
    if (d && d->kind != DeclKind::colour) reader_unexpected(r, t, "place of a colour");
    // A name the file has not declared is passed on as a use of a colour, with its file and line;
    // one declared as another kind has already failed.
    if (!d) lift_use(*r.l, name, NameKind::colour, reader_file(r), t.line);
    return name;
  }
  // Parts may come in any order, a missing one stays "0" and a repeated one keeps its last value:
  // "blue 0.5 red 1" gives "rgb <1, 0, 0.5>". Writing alpha, even as 0, selects rgbf.
  std::string part[4] = {"0", "0", "0", "0"};
  bool alpha = false, any = false;
  for (;;) {
    t = peek(r);
    if (t.kind != TokKind::word) break;
    int i = t.text == "red"     ? 0
            : t.text == "green" ? 1
            : t.text == "blue"  ? 2
            : t.text == "alpha" ? 3
                                : -1;
    if (i < 0) break;
    next(r);
    part[i] = read_number(r).text;
    alpha = alpha || i == 3;
    any = true;
  }
  if (!any) reader_unexpected(r, peek(r), "a colour");
  if (alpha) return "rgbf <" + part[0] + ", " + part[1] + ", " + part[2] + ", " + part[3] + ">";
  return "rgb <" + part[0] + ", " + part[1] + ", " + part[2] + ">";
}

// Texture items of the old tracers that povlift does not translate; a word of these is
// never taken for the name of a texture.
bool untranslated_texture_item(std::string_view w) {
  // Without this list read_texture would take such a word, standing first, for a texture's name
  // and write it out instead of failing.
  static const char *const items[] = {
      "refraction", "ior",          "checker", "checker_texture", "tiles",        "bozo",
      "marble",     "wood",         "agate",   "granite",         "gradient",     "spotted",
      "onion",      "leopard",      "ripples", "waves",           "wrinkles",     "bumps",
      "dents",      "turbulence",   "octaves", "color_map",       "colour_map",   "image_map",
      "bump_map",   "material_map", "once",    "interpolate",     "map_type",     "crand",
      "frequency",  "phase",        "tile2",   "quick_color",     "quick_colour", "mortar"};
  for (const char *item : items)
    if (w == item) return true;
  return false;
}

std::string read_texture(PovReader &r, std::string_view end) {
  std::string base, pigment, finish, transforms;
  // read_transform needs an extent to move, but a texture's transforms do not move its object, so
  // this one is not looked at again.
  Extent ignored = extent_all();
  for (;;) {
    Token t = next(r);
    if ((t.kind == TokKind::word || t.kind == TokKind::punct) && t.text == end) break;
    if (t.kind != TokKind::word) reader_unexpected(r, t, "a texture");
    std::string w(t.text);
    if (w == "color" || w == "colour") {
      // A later colour replaces an earlier one, whereas finish items add up in the order read.
      pigment = " pigment { color " + read_colour(r) + " }";
    } else if (w == "ambient" || w == "diffuse" || w == "brilliance" || w == "phong" ||
               w == "specular" || w == "roughness" || w == "reflection") {
      finish += " " + w + " " + read_number(r).text;
    } else if (w == "phongsize" || w == "phong_size") {
      finish += " phong_size " + read_number(r).text;
    } else if (w == "metallic") {
      finish += " metallic";
    } else if (is_transform(w)) {
      // Transforms are gathered apart and written after the pigment and finish, so they act on the
      // whole texture wherever they stood among its items.
      transforms += read_transform(r, w, ignored);
    } else if (base.empty() && pigment.empty() && finish.empty() && !untranslated_texture_item(w)) {
      // A texture of the file or of povlift's own, which the items after it modify.
      Decl *d = find_decl(r, w);
      if (d && d->kind != DeclKind::texture) reader_unexpected(r, t, "a texture");
      if (!d) lift_use(*r.l, w, NameKind::texture, reader_file(r), t.line);
      base = " " + w;
    } else {
      reader_unexpected(r, t, "a texture");
    }
  }
  // The parts bring their own leading spaces: "color red 1 phong 0.8" gives "texture { pigment {
  // color rgb <1, 0, 0> } finish { phong 0.8 } }".
  std::string text = "texture {" + base + pigment;
  if (!finish.empty()) text += " finish {" + finish + " }";
  return text + transforms + " }";
}

void read_camera_items(PovReader &r, std::string_view end) {
  struct Item {
    std::string word, text;
  };
  std::vector<Item> items;
  Vec3 location, look_at;
  bool aimed = false;
  for (;;) {
    Token t = next(r);
    if ((t.kind == TokKind::word || t.kind == TokKind::punct) && t.text == end) break;
    if (t.kind != TokKind::word) reader_unexpected(r, t, "a camera");
    std::string w(t.text);
    if (w == "location" || w == "direction" || w == "up" || w == "right" || w == "sky" ||
        w == "look_at") {
      Vector v = read_vector(r);
      if (w == "location") location = v.v;
      if (w == "look_at") {
        look_at = v.v;
        aimed = true;
      }
      items.push_back({w, v.text});
    } else if (w == "translate") {
      Vector v = read_vector(r);
      location = Vec3{location.x + v.v.x, location.y + v.v.y, location.z + v.v.z};
      // Only a look_at already read is shifted. With location <0, 1, -5>, translate <1, 0, 0>,
      // look_at <0, 0, 0>, the location becomes <1, 1, -5> and the look_at stays as written.
      if (aimed) look_at = Vec3{look_at.x + v.v.x, look_at.y + v.v.y, look_at.z + v.v.z};
      for (Item &i : items) {
        if (i.word == "location") i.text = lift_vector(location);
        if (i.word == "look_at") i.text = lift_vector(look_at);
      }
      // A translate with no location before it has no item to update, so the moved location is put
      // in as the first one.
      if (std::none_of(items.begin(), items.end(),
                       [](const Item &i) { return i.word == "location"; }))
        items.insert(items.begin(), {"location", lift_vector(location)});
    } else {
      reader_unexpected(r, t, "a camera");
    }
  }
  // The block has been read and checked by now, so an ignored camera still consumes its tokens and
  // still reports its errors.
  if (r.l->opt.auto_camera) return;
  std::string text = "camera {";
  for (const Item &i : items) text += "\n  " + i.word + " " + i.text;
  r.l->has_camera = true;
  r.l->camera = text + "\n}\n";
  r.l->camera_location = location;
}

Declaration read_declaration_start(PovReader &r, const std::string &where) {
  Declaration d;
  Token name = next(r);
  if (name.kind != TokKind::word) reader_unexpected(r, name, where);
  d.name = std::string(name.text);
  expect(r, "=");
  d.value = peek(r);
  // Taken before the declaration's text goes out, so out_erase can drop all of it, name included.
  d.start = out_tell(r.out);
  out_put(r.out, "\n#declare " + d.name + " = ");
  return d;
}

bool read_declared_value(PovReader &r, const Declaration &d) {
  const Token &t = d.value;
  if (t.kind == TokKind::punct && t.text == "<") {
    Vector v = read_vector(r);
    // The value is read before the name is declared, so "<A 0 0>" can still use the number A while
    // A itself is being redeclared.
    declare(r, d.name, DeclKind::vector).v = v.v;
    out_put(r.out, v.text + ";\n");
  } else if (t.kind == TokKind::number ||
             (t.kind == TokKind::punct && (t.text == "-" || t.text == "+"))) {
    Number n = read_number(r);
    declare(r, d.name, DeclKind::number).value = n.value;
    out_put(r.out, n.text + ";\n");
  } else if (t.kind == TokKind::word && (t.text == "color" || t.text == "colour")) {
    next(r);
    std::string text = read_colour(r);
    declare(r, d.name, DeclKind::colour);
    out_put(r.out, "color " + text + ";\n");
  } else {
    // The opening "#declare NAME = " is already in the output, so the caller has to write a value
    // after it or erase back to d.start.
    return false;
  }
  return true;
}

Decl &declare(PovReader &r, const std::string &name, DeclKind kind) {
  lift_declare(*r.l, name);
  Decl &d = r.decls[name];
  // A redeclared name starts afresh, without the old extent or its used and empty marks. The map
  // does not move its entries, so the returned reference stays good while others are added.
  d = Decl{};
  d.kind = kind;
  if (kind == DeclKind::object &&
      std::find(r.object_order.begin(), r.object_order.end(), name) == r.object_order.end())
    r.object_order.push_back(name);
  return d;
}

Decl *find_decl(PovReader &r, const std::string &name) {
  auto it = r.decls.find(name);
  return it == r.decls.end() ? nullptr : &it->second;
}

void place_object(PovReader &r, const Extent &e) {
  r.placed++;
  extent_add_to_scene(*r.l, e);
}

void place_unused_declarations(PovReader &r) {
  if (r.placed > 0) return;
  for (const std::string &name : r.object_order) {
    Decl *d = find_decl(r, name);
    // A name keeps its place in object_order even when redeclared as another kind, hence the test
    // of the kind. An empty object was not written, so naming it would refer to nothing.
    if (!d || d->kind != DeclKind::object || d->used || d->empty) continue;
    out_put(r.out, "\nobject { " + name + " }\n");
    place_object(r, d->extent);
  }
}
