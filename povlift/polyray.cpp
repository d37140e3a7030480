// The Polyray reader: glyphane's .PI lettering. '#' starts a comment line (the suggested
// viewpoint stands there as comments); each primitive is "object { SHAPE TEXTURE }" with
// the texture named by the user, and a viewpoint the user has taken out of its comments
// becomes the camera. Polyray's space is left-handed, as POV-Ray's is.
#include <cmath>
#include <string>
#include <vector>

#include "lexer.h"
#include "lift.h"
#include "lookat.h"
#include "povwords.h"
#include "readers.h"
#include "shapes.h"
#include "tokens.h"

namespace {

// Texture of objects that name none: a plain white.
const char *const plain_texture = "PolyrayPlain";

// State for reading one file: the scene being filled, and whether plain_texture has already been
// declared, so that many untextured objects share one declaration.
struct PolyrayRead {
  Lift &l;
  bool plain_declared = false;
};

void expect_punct(Lexer &lx, std::string_view p, const std::string &what) {
  Token t = lex_next(lx);
  if (!is_punct(t, p))
    lift_fail(lx.file, t.line, what + ": '" + std::string(p) + "' was expected, found " + shown(t));
}

// Both commas are required: "<1 2 3>" fails at the 2, with the construct named by what.
Vec3 read_vector(Lexer &lx, const std::string &what) {
  Vec3 v;
  expect_punct(lx, "<", what);
  v.x = read_number(lx, what);
  expect_punct(lx, ",", what);
  v.y = read_number(lx, what);
  expect_punct(lx, ",", what);
  v.z = read_number(lx, what);
  expect_punct(lx, ">", what);
  return v;
}

// The texture word that ends an object, if any, and the object's closing brace.
std::string read_texture(PolyrayRead &r, Lexer &lx) {
  // This token is either the texture word or already the closing brace. Only after a word is
  // another token read, so the check at the end covers both cases.
  Token t = lex_next(lx);
  std::string texture;
  if (t.kind == TokKind::word) {
    // A name POV-Ray keeps for itself (such as marble or wood) takes a suffix.
    std::string name(t.text);
    if (pov_reserved(name)) name += "_texture";
    lift_use(r.l, name, NameKind::texture, lx.file, t.line);
    texture = "texture { " + name + " }";
    t = lex_next(lx);
  } else {
    // Declared when the first untextured object turns up. The callers put their shape only after
    // this function returns, so the declaration stands in the body ahead of the object that uses
    // it.
    if (!r.plain_declared) {
      lift_put(r.l, std::string("#declare ") + plain_texture +
                        " = texture { pigment { rgb 1 } finish { ambient 0.1 diffuse 0.9 } }\n");
      r.plain_declared = true;
    }
    texture = std::string("texture { ") + plain_texture + " }";
  }
  if (!is_punct(t, "}")) lift_fail(lx.file, t.line, "object: '}' was expected, found " + shown(t));
  return texture;
}

// Reads the shape's own parameters, then leaves the rest of the object, closing brace included, to
// read_texture. That call is an argument of the put function, so the whole object has been parsed
// before its shape is put.
void read_object(PolyrayRead &r, Lexer &lx) {
  expect_punct(lx, "{", "object");
  Token shape = lex_next(lx);
  // A copy, because shape.text does not outlive the next token. Anything but a word gives an empty
  // kind, which matches no shape and ends in the failure below.
  std::string kind = shape.kind == TokKind::word ? std::string(shape.text) : "";
  if (kind == "sphere") {
    Vec3 c = read_vector(lx, "sphere");
    expect_punct(lx, ",", "sphere");
    double radius = read_number(lx, "sphere");
    put_sphere(r.l, c, radius, read_texture(r, lx));
  } else if (kind == "cone") {
    Vec3 base = read_vector(lx, "cone");
    expect_punct(lx, ",", "cone");
    double base_radius = read_number(lx, "cone");
    expect_punct(lx, ",", "cone");
    Vec3 apex = read_vector(lx, "cone");
    expect_punct(lx, ",", "cone");
    double apex_radius = read_number(lx, "cone");
    put_cone(r.l, base, base_radius, apex, apex_radius, read_texture(r, lx));
  } else if (kind == "cylinder") {
    Vec3 base = read_vector(lx, "cylinder");
    expect_punct(lx, ",", "cylinder");
    Vec3 apex = read_vector(lx, "cylinder");
    expect_punct(lx, ",", "cylinder");
    double radius = read_number(lx, "cylinder");
    // A cylinder is put as a cone with the same radius at both ends.
    put_cone(r.l, base, radius, apex, radius, read_texture(r, lx));
  } else if (kind == "disc") {
    Vec3 c = read_vector(lx, "disc");
    expect_punct(lx, ",", "disc");
    Vec3 n = read_vector(lx, "disc");
    expect_punct(lx, ",", "disc");
    double radius = read_number(lx, "disc");
    if (!put_disc(r.l, c, n, radius, 0, read_texture(r, lx)))
      lift_fail(lx.file, shape.line, "disc: normal of zero length");
  } else if (kind == "polygon") {
    double n = read_number(lx, "polygon");
    // Accepts whole numbers from 3 to 1000000, so 3.5 and 2 both fail. The upper limit also keeps
    // the conversion to long exact and bounds the corners gathered.
    if (n != std::floor(n) || n < 3 || n > 1e6)
      lift_fail(lx.file, shape.line, "polygon: not a count of 3 or more corners");
    std::vector<Vec3> corners;
    // A comma comes before every corner, the first included, as in "polygon 3, <0, 0, 0>, <1, 0,
    // 0>, <0, 1, 0>".
    for (long i = 0; i < static_cast<long>(n); ++i) {
      expect_punct(lx, ",", "polygon");
      corners.push_back(read_vector(lx, "polygon"));
    }
    put_polygon(r.l, corners, read_texture(r, lx));
  } else {
    lift_fail(lx.file, shape.line, "unknown Polyray shape " + shown(shape));
  }
}

// Entries may come in any order. A repeated one replaces the earlier value, and one left out keeps
// its LookAt default, such as an angle of 45.
void read_viewpoint(PolyrayRead &r, Lexer &lx, long line) {
  expect_punct(lx, "{", "viewpoint");
  LookAt c;
  for (;;) {
    Token t = lex_next(lx);
    if (is_punct(t, "}")) break;
    // The end of the file also gives an empty word here, so a viewpoint without its closing brace
    // fails as an unknown entry instead of looping.
    std::string e = t.kind == TokKind::word ? std::string(t.text) : "";
    if (e == "from")
      c.from = read_vector(lx, "viewpoint from");
    else if (e == "at")
      c.at = read_vector(lx, "viewpoint at");
    else if (e == "up")
      c.up = read_vector(lx, "viewpoint up");
    else if (e == "angle")
      c.angle = read_number(lx, "viewpoint angle");
    else if (e == "aspect")
      c.aspect = read_number(lx, "viewpoint aspect");
    else if (e == "hither")
      read_number(lx, "viewpoint hither");  // POV-Ray has no near clipping plane
    else if (e == "resolution") {           // the picture size is povlift's --size
      // Both numbers are read and dropped, so that the loop resumes at the next entry.
      read_number(lx, "viewpoint resolution");
      expect_punct(lx, ",", "viewpoint resolution");
      read_number(lx, "viewpoint resolution");
    } else
      lift_fail(lx.file, t.line, "viewpoint: unknown entry " + shown(t));
  }
  // The camera is checked only once all entries are in, since from, at and up are judged together.
  // A fault is reported at the line of the viewpoint word. A second viewpoint replaces the first.
  set_look_at(r.l, c, false, lx.file, line, "viewpoint");
}

}  // namespace

// Takes objects and viewpoints in file order until the end of the file; any other token at this
// level stops the reading with a failure.
void read_polyray(Lift &l, const std::string &path) {
  PolyrayRead r{l, false};
  Lexer lx;
  LexStyle style;
  // With this set, '#' hides the rest of its line, so "#declare" is skipped here and not read as a
  // word. The slash comments stay on by default.
  style.hash_comments = true;
  lexer_open(lx, path, style);
  LexerGuard guard{lx};
  for (;;) {
    Token t = lex_next(lx);
    if (t.kind == TokKind::end) break;
    std::string word = t.kind == TokKind::word ? std::string(t.text) : "";
    if (word == "object")
      read_object(r, lx);
    else if (word == "viewpoint")
      read_viewpoint(r, lx, t.line);
    else
      lift_fail(lx.file, t.line, "unknown Polyray construct " + shown(t));
  }
}
