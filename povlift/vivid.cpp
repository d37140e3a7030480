// The Vivid 2.0 reader: the files of gyrotorn -v, wavelace's .V, glyphane's .VIV and worm's
// .v with its merge text. Blocks are "name = { ... }"; inside, each entry is a name, an
// optional "=", its values and an optional ";" (gyrotorn writes neither "=" nor ";").
#include <cmath>
#include <string>
#include <vector>

#include "lexer.h"
#include "lift.h"
#include "lookat.h"
#include "readers.h"
#include "shapes.h"
#include "tokens.h"

namespace {

// A surface as Vivid gives it; every object takes the last one read before it.
struct Surface {
  // These values stand for entries that a surface block leaves out; an untouched Surface is also
  // the plain white that shapes get before the first block.
  Vec3 diffuse{1, 1, 1};
  Vec3 ambient{0.1, 0.1, 0.1};
  Vec3 specular{0, 0, 0};  // mirror reflection
  double shine = 0;        // exponent of the highlight, 0 for none
  Vec3 shine_colour{1, 1, 1};
  Vec3 transparent{0, 0, 0};
  double ior = 1;
};

// One of these goes through a whole read, included files too. A surface set in an included file
// therefore still holds for the shapes after the #include, and texture numbers are not used twice.
struct VividRead {
  Lift &l;
  int surfaces = 0;     // textures declared so far
  std::string texture;  // the texture statement of the current surface; "" before the first
  int include_depth = 0;
  int includes = 0;  // files included in all
};

// Includes nest no deeper than this, and no more files are included in all, so that a file
// including itself (once or many times) ends soon.
const int max_include_depth = 16;
const int max_includes = 256;

// The three numbers follow each other without commas. For "center = 1 2;" the third read meets the
// ";" and fails, naming the entry given in what.
Vec3 read_vector(Lexer &lx, const std::string &what) {
  Vec3 v;
  v.x = read_number(lx, what);
  v.y = read_number(lx, what);
  v.z = read_number(lx, what);
  return v;
}

// The colour names Vivid files of the suite use, and the plain ones around them.
bool named_colour(std::string_view name, Vec3 &c) {
  static const struct {
    const char *name;
    Vec3 rgb;
  } names[] = {{"black", {0, 0, 0}},     {"white", {1, 1, 1}},   {"red", {1, 0, 0}},
               {"green", {0, 1, 0}},     {"blue", {0, 0, 1}},    {"yellow", {1, 1, 0}},
               {"cyan", {0, 1, 1}},      {"magenta", {1, 0, 1}}, {"grey", {0.5, 0.5, 0.5}},
               {"gray", {0.5, 0.5, 0.5}}};
  // c is written only when a name matches, so a caller's value survives a miss.
  for (const auto &n : names)
    if (name == n.name) {
      c = n.rgb;
      return true;
    }
  return false;
}

// A colour: three numbers or a colour name.
Vec3 read_colour(Lexer &lx, const std::string &what) {
  Vec3 c;
  // The next token is only looked at, so that a number is still there for read_vector.
  if (lex_peek(lx).kind == TokKind::word) {
    Token t = lex_next(lx);
    if (!named_colour(t.text, c)) lift_fail(lx.file, t.line, what + ": unknown colour " + shown(t));
    return c;
  }
  return read_vector(lx, what);
}

std::string rgb(Vec3 c) { return "rgb " + lift_vector(c); }
// For places where POV-Ray takes one number and Vivid gives a colour: 0.6 0.3 0 becomes 0.3.
double mean(Vec3 c) { return (c.x + c.y + c.z) / 3; }

// Opens a block: an optional "=" and the "{".
void open_block(Lexer &lx, const std::string &name) {
  // Reading the "=" only if it is there lets "sphere = {" and "sphere {" both pass.
  Token t = lex_next(lx);
  if (is_punct(t, "=")) t = lex_next(lx);
  if (!is_punct(t, "{")) lift_fail(lx.file, t.line, name + ": '{' was expected, found " + shown(t));
}

// The next entry name of a block, after any ";"; false at the block's "}". The name's
// text is kept in entry: the token's own text ends with the peek at the "=".
bool next_entry(Lexer &lx, const std::string &block, Token &name, std::string &entry) {
  for (;;) {
    // Any number of ";" is skipped, also none, so entries may be separated by ";" or just follow
    // each other. An end of file is no word and fails here, which keeps an unclosed block from
    // looping.
    name = lex_next(lx);
    if (is_punct(name, ";")) continue;
    if (is_punct(name, "}")) return false;
    if (name.kind != TokKind::word)
      lift_fail(lx.file, name.line, block + ": an entry was expected, found " + shown(name));
    entry = std::string(name.text);
    if (is_punct(lex_peek(lx), "=")) lex_next(lx);
    return true;
  }
}

[[noreturn]] void unknown_entry(Lexer &lx, const std::string &block, long line,
                                const std::string &entry) {
  lift_fail(lx.file, line, block + ": unknown entry '" + entry + "'");
}

std::string surface_texture(const Surface &s) {
  std::string t = "texture {\n  pigment { ";
  // A transparent of .5 .5 .5 gives a transmit of 0.5, the fourth number of rgbt; with 0 the
  // pigment is a plain rgb.
  double transmit = mean(s.transparent);
  if (transmit > 0)
    t += "rgbt <" + lift_number(s.diffuse.x) + ", " + lift_number(s.diffuse.y) + ", " +
         lift_number(s.diffuse.z) + ", " + lift_number(transmit) + ">";
  else
    t += rgb(s.diffuse);
  // The diffuse colour is already in the pigment at full strength, so the factor in the finish has
  // to be 1 or the colour would be dimmed twice.
  t += " }\n  finish { ambient " + rgb(s.ambient) + " diffuse 1";
  if (s.shine > 0)
    t += " phong " + lift_number(mean(s.shine_colour)) + " phong_size " + lift_number(s.shine);
  // One channel above 0 is enough, so a tinted mirror keeps its reflection.
  if (s.specular.x > 0 || s.specular.y > 0 || s.specular.z > 0)
    t += " reflection " + rgb(s.specular);
  t += " }\n}";
  return t;
}

void declare_surface(VividRead &r, const Surface &s) {
  // The count goes up first, so names start at VividSurface1, and a later surface never redefines
  // the name that earlier shapes refer to.
  std::string name = "VividSurface" + std::to_string(++r.surfaces);
  lift_put(r.l, "#declare " + name + " = " + surface_texture(s) + "\n");
  // In POV-Ray the index of refraction belongs to the object's interior, not to its texture, so it
  // cannot be part of the declaration and is repeated with each shape.
  if (mean(s.transparent) > 0)
    r.texture = "texture { " + name + " } interior { ior " + lift_number(s.ior) + " }";
  else
    r.texture = "texture { " + name + " }";
}

// The current surface's texture statement; before any surface, a plain white declared at
// its first use.
const std::string &current_texture(VividRead &r) {
  // May itself write a declaration to the scene. The shape readers call this as an argument of
  // their put function, so it is done before the shape is written and the name is declared before
  // its use.
  if (r.texture.empty()) declare_surface(r, Surface{});
  return r.texture;
}

void read_surface(VividRead &r, Lexer &lx) {
  open_block(lx, "surface");
  Surface s;
  Token name;
  std::string e;
  while (next_entry(lx, "surface", name, e)) {
    if (e == "diffuse")
      s.diffuse = read_colour(lx, "surface diffuse");
    else if (e == "ambient")
      s.ambient = read_colour(lx, "surface ambient");
    else if (e == "specular")
      s.specular = read_colour(lx, "surface specular");
    else if (e == "shine") {
      s.shine = read_number(lx, "surface shine");
      // The colour after the exponent may be missing. A number or a colour name is read as the
      // colour; any other word is the next entry, which can follow without a ";", and is left in
      // place.
      Token t = lex_peek(lx);
      Vec3 named;
      if (t.kind == TokKind::number || (t.kind == TokKind::word && named_colour(t.text, named)))
        s.shine_colour = read_colour(lx, "surface shine");
    } else if (e == "transparent")
      s.transparent = read_colour(lx, "surface transparent");
    else if (e == "ior")
      s.ior = read_number(lx, "surface ior");
    else if (e == "fuzz")
      read_number(lx, "surface fuzz");  // a random tilt of the normals: not carried over
    else
      unknown_entry(lx, "surface", name.line, e);
  }
  // Declared only after the closing brace, since the entries may come in any order.
  declare_surface(r, s);
}

void read_studio(VividRead &r, Lexer &lx, long line) {
  open_block(lx, "studio");
  LookAt c;
  bool has_background = false;
  Vec3 background;
  Token name;
  std::string e;
  while (next_entry(lx, "studio", name, e)) {
    if (e == "from")
      c.from = read_vector(lx, "studio from");
    else if (e == "at")
      c.at = read_vector(lx, "studio at");
    else if (e == "up")
      c.up = read_vector(lx, "studio up");
    else if (e == "angle")
      c.angle = read_number(lx, "studio angle");
    else if (e == "aspect")
      c.aspect = read_number(lx, "studio aspect");
    else if (e == "resolution") {  // the picture size is povlift's --size
      // Both numbers must still be read, or the first would be taken for the next entry name.
      read_number(lx, "studio resolution");
      read_number(lx, "studio resolution");
    } else if (e == "bkg" || e == "background") {
      background = read_colour(lx, "studio " + e);
      has_background = true;
    } else if (e == "ambient")
      read_colour(lx, "studio ambient");  // each surface's ambient gives its own glow
    else
      unknown_entry(lx, "studio", name.line, e);
  }
  // The background goes into the scene only if the block named one.
  if (has_background) lift_put(r.l, "background { " + rgb(background) + " }\n");
  // The view can be judged only when the block is complete, so the line of the word studio is
  // passed along for the message when, say, from and at are the same point.
  set_look_at(r.l, c, true, lx.file, line, "studio");
}

void read_light(VividRead &r, Lexer &lx, long line) {
  open_block(lx, "light");
  // The values for entries that are left out: an empty light block is a white point light at the
  // origin without falloff.
  std::string type = "point";
  Vec3 position{0, 0, 0}, direction{0, 0, 1}, colour{1, 1, 1};
  bool has_at = false;
  Vec3 at;
  double falloff = 0, min_angle = 30, max_angle = 60;
  Token name;
  std::string e;
  while (next_entry(lx, "light", name, e)) {
    if (e == "type") {
      Token t = lex_next(lx);
      if (t.kind != TokKind::word ||
          (t.text != "point" && t.text != "directional" && t.text != "spot"))
        lift_fail(lx.file, t.line, "light type: unknown type " + shown(t));
      // Copied, because the token's text does not outlast the reading of later tokens.
      type = std::string(t.text);
    } else if (e == "position")
      position = read_vector(lx, "light position");
    else if (e == "direction")
      direction = read_vector(lx, "light direction");
    else if (e == "at") {
      at = read_vector(lx, "light at");
      has_at = true;
    } else if (e == "color" || e == "colour")
      colour = read_colour(lx, "light " + e);
    else if (e == "falloff")
      falloff = read_number(lx, "light falloff");
    else if (e == "min_angle")
      min_angle = read_number(lx, "light min_angle");
    else if (e == "max_angle")
      max_angle = read_number(lx, "light max_angle");
    else
      unknown_entry(lx, "light", name.line, e);
  }
  // The value is compared after the block, for all light types, so a directional light with
  // falloff 3 fails as well although it writes no fade.
  if (falloff != 0 && falloff != 1 && falloff != 2)
    lift_fail(lx.file, line, "light: falloff must be 0, 1 or 2");
  std::string text;
  if (type == "directional") {
    // Light from far off along the direction, towards the light.
    double len = std::sqrt(direction.x * direction.x + direction.y * direction.y +
                           direction.z * direction.z);
    // Checked before the division below, which needs a length above 0.
    if (!(len > 0)) lift_fail(lx.file, line, "light: direction of zero length");
    // Scales the direction to a length of 100000: 0 3 4 has length 5, so far is 20000 and the
    // light stands at <0, 60000, 80000>.
    double far = 1e5 / len;
    Vec3 from{direction.x * far, direction.y * far, direction.z * far};
    text = "light_source { " + lift_vector(from) + " color " + rgb(colour) +
           " parallel point_at <0, 0, 0> }\n";
  } else {
    // Vivid dims a light by 1/d or 1/d²; POV-Ray's 2 / (1 + d^n) with half the colour is
    // the same but for a few units around the light.
    Vec3 c = colour;
    // Half the colour times 2 / (1 + d^n) leaves colour / (1 + d^n). At d = 10 with n = 2 that is
    // 1/101 of the colour against Vivid's 1/100; near the light the two differ more.
    if (falloff > 0) c = {c.x / 2, c.y / 2, c.z / 2};
    text = "light_source { " + lift_vector(position) + " color " + rgb(c);
    if (type == "spot") {
      // A given at wins over direction, whatever their order in the block; direction is relative
      // to the position.
      Vec3 target = has_at ? at
                           : Vec3{position.x + direction.x, position.y + direction.y,
                                  position.z + direction.z};
      if (target.x == position.x && target.y == position.y && target.z == position.z)
        lift_fail(lx.file, line, "light: spot pointing nowhere");
      // The smaller angle becomes POV-Ray's radius and the larger its falloff, both measured from
      // the axis, so the order has to hold and the outer one must stay below 90 degrees.
      if (!(min_angle >= 0 && max_angle >= min_angle && max_angle < 90))
        lift_fail(lx.file, line, "light: spot angles out of range");
      text += " spotlight point_at " + lift_vector(target) + " radius " + lift_number(min_angle) +
              " falloff " + lift_number(max_angle);
    }
    if (falloff > 0) text += " fade_distance 1 fade_power " + lift_number(falloff);
    text += " }\n";
  }
  // Lights are gathered apart from the shapes, with their count kept in step.
  r.l.lights += text;
  ++r.l.light_count;
}

void read_sphere(VividRead &r, Lexer &lx) {
  open_block(lx, "sphere");
  Vec3 centre;
  double radius = 1;
  Token name;
  std::string e;
  while (next_entry(lx, "sphere", name, e)) {
    if (e == "center" || e == "centre")
      centre = read_vector(lx, "sphere center");
    else if (e == "radius")
      radius = read_number(lx, "sphere radius");
    else
      unknown_entry(lx, "sphere", name.line, e);
  }
  // The texture is asked for after the block has been read, so a faulty sphere does not cause the
  // default surface to be declared.
  put_sphere(r.l, centre, radius, current_texture(r));
}

void read_cone(VividRead &r, Lexer &lx) {
  open_block(lx, "cone");
  Vec3 base, apex{0, 0, 1};
  double base_radius = 1, apex_radius = 0;
  Token name;
  std::string e;
  while (next_entry(lx, "cone", name, e)) {
    if (e == "base")
      base = read_vector(lx, "cone base");
    else if (e == "apex")
      apex = read_vector(lx, "cone apex");
    else if (e == "base_radius")
      base_radius = read_number(lx, "cone base_radius");
    else if (e == "apex_radius")
      apex_radius = read_number(lx, "cone apex_radius");
    else
      unknown_entry(lx, "cone", name.line, e);
  }
  // Degenerate or cylindrical cases are left to put_cone, so the values go on as read, negative
  // radii included.
  put_cone(r.l, base, base_radius, apex, apex_radius, current_texture(r));
}

void read_ring(VividRead &r, Lexer &lx, long line) {
  open_block(lx, "ring");
  Vec3 centre, normal{0, 0, 1};
  double radius = 1;
  Token name;
  std::string e;
  while (next_entry(lx, "ring", name, e)) {
    if (e == "center" || e == "centre")
      centre = read_vector(lx, "ring center");
    else if (e == "normal")
      normal = read_vector(lx, "ring normal");
    else if (e == "radius")
      radius = read_number(lx, "ring radius");
    else
      unknown_entry(lx, "ring", name.line, e);
  }
  // The 0 is the inner radius: a Vivid ring is a full disc. A false result means that the normal
  // gives no direction, which is reported at the start of the block.
  if (!put_disc(r.l, centre, normal, radius, 0, current_texture(r)))
    lift_fail(lx.file, line, "ring: normal of zero length");
}

void read_polygon(VividRead &r, Lexer &lx, long line) {
  open_block(lx, "polygon");
  long points = -1;
  std::vector<Vec3> corners;
  Token name;
  std::string e;
  while (next_entry(lx, "polygon", name, e)) {
    if (e == "points") {
      double n = read_number(lx, "polygon points");
      // Tested while still a double: 3.5 differs from its floor and fails, and the upper limit
      // keeps the conversion to long in range.
      if (n != std::floor(n) || n < 3 || n > 1e6)
        lift_fail(lx.file, name.line, "polygon points: not a count of 3 or more");
      points = static_cast<long>(n);
    } else if (e == "vertex") {
      // The count has to come before the first vertex, as points is -1 until then. With points = 3
      // the fourth vertex is refused before its numbers are read.
      if (points < 0 || static_cast<long>(corners.size()) == points)
        lift_fail(lx.file, name.line, "polygon: vertex beyond its points");
      corners.push_back(read_vector(lx, "polygon vertex"));
    } else
      unknown_entry(lx, "polygon", name.line, e);
  }
  // Also catches a block without points, and a second points entry that no longer fits the corners
  // already read.
  if (points < 0 || static_cast<long>(corners.size()) != points)
    lift_fail(lx.file, line, "polygon: vertices do not match its points");
  put_polygon(r.l, corners, current_texture(r));
}

// Declared ahead because read_include and read_file call each other.
void read_file(VividRead &r, const std::string &path);

// "#include name": the file is looked for beside the one that includes it.
void read_include(VividRead &r, Lexer &lx, long line) {
  Token t = lex_next(lx);
  if (t.kind != TokKind::string && t.kind != TokKind::word)
    lift_fail(lx.file, t.line, "#include: a file name was expected, found " + shown(t));
  std::string name(t.text);
  if (name.empty()) lift_fail(lx.file, t.line, "#include: the file name is empty");
  // Both limits are tested before the file is opened, so a refused include opens nothing more.
  if (r.include_depth >= max_include_depth) lift_fail(lx.file, line, "#include: nested too deep");
  // Unlike the depth, this count never goes down again, so it also stops wide trees of shallow
  // includes.
  if (++r.includes > max_includes) lift_fail(lx.file, line, "#include: too many files");
  std::string path = name;
  size_t slash = lx.file.find_last_of('/');
  // From "dir/main.v" the name "studio.v" becomes "dir/studio.v". A name that starts with a slash
  // or backslash is used as it stands, and so is any name if the including file's path has no
  // slash.
  if (!name.empty() && name[0] != '/' && name[0] != '\\' && slash != std::string::npos)
    path = lx.file.substr(0, slash + 1) + name;
  ++r.include_depth;
  read_file(r, path);
  --r.include_depth;
}

void read_file(VividRead &r, const std::string &path) {
  // Each file has its own lexer, so after an include the outer file goes on just behind the name,
  // with its own line count. The outer files stay open meanwhile.
  Lexer lx;
  LexStyle style;
  lexer_open(lx, path, style);
  // Made only after the file is open, so that there is something to close on the way out.
  LexerGuard guard{lx};
  for (;;) {
    Token t = lex_next(lx);
    if (t.kind == TokKind::end) break;
    if (is_punct(t, ";")) continue;
    // Copied for the comparisons below, and left empty for other kinds: a quoted "sphere" starts
    // no block but ends as an unknown construct.
    std::string word = t.kind == TokKind::word ? std::string(t.text) : "";
    // Kept now, because the block readers move on through the file and may report a fault at the
    // line where the block began.
    long line = t.line;
    if (word == "studio")
      read_studio(r, lx, line);
    else if (word == "light")
      read_light(r, lx, line);
    else if (word == "surface")
      read_surface(r, lx);
    else if (word == "sphere")
      read_sphere(r, lx);
    else if (word == "cone")
      read_cone(r, lx);
    else if (word == "ring")
      read_ring(r, lx, line);
    else if (word == "polygon")
      read_polygon(r, lx, line);
    else if (word == "#include")
      read_include(r, lx, line);
    else
      lift_fail(lx.file, line, "unknown Vivid construct " + shown(t));
  }
}

}  // namespace

void read_vivid(Lift &l, const std::string &path) {
  // The struct refers to the caller's Lift, so results go straight into it, also those read before
  // a failure. Texture numbers and include counts start anew with each call.
  VividRead r{l, 0, "", 0, 0};
  read_file(r, path);
}
