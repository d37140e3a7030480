/*
 * Maintains the scene record that the readers fill: text is appended to the body, boxes grow point
 * by point, and identifiers are sorted into declared, queued or unknown. A name that is used but
 * not declared is queued once, with its kind at the same index. Failures leave as a thrown
 * LiftError.
 */
#include "lift.h"

#include <algorithm>
#include <charconv>

#include "dostext.h"
#include "supplied.h"

// The negated test makes a NaN bound count as empty too; a single point, with lo equal to hi, is
// not empty.
bool box_empty(const Box &b) { return !(b.lo.x <= b.hi.x && b.lo.y <= b.hi.y && b.lo.z <= b.hi.z); }

void box_add(Box &b, Vec3 p) {
  b.lo = {std::min(b.lo.x, p.x), std::min(b.lo.y, p.y), std::min(b.lo.z, p.z)};
  b.hi = {std::max(b.hi.x, p.x), std::max(b.hi.y, p.y), std::max(b.hi.z, p.z)};
}

void box_add_sphere(Box &b, Vec3 c, double r) {
  r = r < 0 ? -r : r;
  box_add(b, {c.x - r, c.y - r, c.z - r});
  box_add(b, {c.x + r, c.y + r, c.z + r});
}

void box_add_box(Box &b, const Box &other) {
  // The corners of an empty box are infinities, and adding them would stretch b to infinity on
  // every axis.
  if (box_empty(other)) return;
  box_add(b, other.lo);
  box_add(b, other.hi);
}

void lift_fail(const std::string &file, long line, const std::string &what) {
  throw LiftError{file, line, what};
}

void lift_put(Lift &l, std::string_view text) {
  // A failed write shows in ferror of the body; the driver checks it before finishing.
  dos_fwrite(text.data(), text.size(), l.body);
  l.body_bytes += static_cast<long>(text.size());
}

std::string lift_number(double v) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v == 0 ? 0.0 : v);  // no "-0"
  return std::string(buf, static_cast<size_t>(r.ptr - buf));
}

char *lift_format_vector(char *p, Vec3 v) {
  // to_chars never writes more than 24 characters of a double in its shortest form.
  *p++ = '<';
  p = std::to_chars(p, p + 24, v.x == 0 ? 0.0 : v.x).ptr;
  *p++ = ',';
  *p++ = ' ';
  p = std::to_chars(p, p + 24, v.y == 0 ? 0.0 : v.y).ptr;
  *p++ = ',';
  *p++ = ' ';
  p = std::to_chars(p, p + 24, v.z == 0 ? 0.0 : v.z).ptr;
  *p++ = '>';
  return p;
}

std::string lift_vector(Vec3 v) {
  // Three numbers of up to 24 characters and six characters of punctuation make 78, within the 80
  // of lift_vector_room.
  char buf[lift_vector_room];
  return std::string(buf, lift_format_vector(buf, v));
}

void lift_put_number(Lift &l, double v) { lift_put(l, lift_number(v)); }

namespace {

const char *kind_name(NameKind k) {
  return k == NameKind::colour ? "colour" : k == NameKind::texture ? "texture" : "shape";
}

}  // namespace

void lift_declare(Lift &l, const std::string &name) { l.declared.insert(name); }

void lift_use(Lift &l, const std::string &name, NameKind kind, const std::string &file, long line) {
  if (l.declared.count(name)) return;
  if (l.queued.count(name)) {
    // POV-Ray has one meaning for a name: the one it was first supplied with stands.
    size_t i = 0;
    while (l.needed[i] != name) ++i;
    if (l.needed_kind[i] != kind)
      lift_fail(
          file, line,
          name + " named as a " + kind_name(kind) + " and as a " + kind_name(l.needed_kind[i]));
    return;
  }
  const Supplied *s = supplied_find(name, kind);
  if (!s && kind != NameKind::texture)
    lift_fail(file, line,
              std::string(kind == NameKind::colour ? "unknown colour " : "unknown object ") + name);
  // These three grow together: the search above relies on a queued name being in needed, and on
  // needed_kind sharing its index.
  l.queued.insert(name);
  l.needed.push_back(name);
  l.needed_kind.push_back(kind);
}
