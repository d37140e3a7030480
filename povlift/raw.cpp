// RAW lists: triangles (nine numbers a line, "; name" lines before each object's faces,
// as meshwain -r writes them) become one mesh per object; points (three numbers a line,
// as Wavelace writes them) become small spheres.
#include <charconv>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "lexer.h"
#include "readers.h"

namespace {

struct RawTriangle {
  Vec3 v[3];
};

// The objects of a triangle list, one at a time: its name and its triangles.
struct RawReader {
  Lift &l;
  std::string file;
  std::string name;
  long name_line = 0;
  bool open = false;              // a faithful mesh has been started and not yet closed
  std::vector<RawTriangle> tris;  // --fast: the object's triangles, written at its end
};

bool finite(const double *v, int n) {
  for (int i = 0; i < n; ++i)
    if (!std::isfinite(v[i])) return false;
  return true;
}

// A triangle POV-Ray would refuse: its corners on one line (the normal has no length).
bool degenerate(const RawTriangle &t) {
  double ax = t.v[1].x - t.v[0].x, ay = t.v[1].y - t.v[0].y, az = t.v[1].z - t.v[0].z;
  double bx = t.v[2].x - t.v[0].x, by = t.v[2].y - t.v[0].y, bz = t.v[2].z - t.v[0].z;
  double nx = ay * bz - az * by, ny = az * bx - ax * bz, nz = ax * by - ay * bx;
  double n = std::sqrt(nx * nx + ny * ny + nz * nz);
  double scale = std::sqrt(ax * ax + ay * ay + az * az) * std::sqrt(bx * bx + by * by + bz * bz);
  return !(n > 1e-10) || !(n > 1e-12 * scale);
}

void put_name(RawReader &r) {
  if (r.name.empty()) return;
  lift_put(r.l, "// ");
  lift_put(r.l, r.name);
  lift_put(r.l, "\n");
}

void put_texture(RawReader &r) {
  lift_use(r.l, "DefTexture", NameKind::texture, r.file, r.name_line);
  lift_put(r.l, "  texture { DefTexture }\n}\n");
}

struct VertexKey {
  Vec3 v;
  bool operator==(const VertexKey &o) const { return v.x == o.v.x && v.y == o.v.y && v.z == o.v.z; }
};
struct VertexHash {
  size_t operator()(const VertexKey &k) const {
    std::hash<double> h;
    return h(k.v.x) ^ (h(k.v.y) * 0x9e3779b97f4a7c15ull) ^ (h(k.v.z) * 0xc2b2ae3d27d4eb4full);
  }
};

// --fast: the object as one mesh2, its equal corners shared.
void put_mesh2(RawReader &r) {
  std::unordered_map<VertexKey, size_t, VertexHash> index;
  std::vector<Vec3> vertices;
  std::vector<size_t> faces;
  faces.reserve(r.tris.size() * 3);
  for (const RawTriangle &t : r.tris)
    for (const Vec3 &v : t.v) {
      auto [it, added] = index.emplace(VertexKey{v}, vertices.size());
      if (added) vertices.push_back(v);
      faces.push_back(it->second);
    }
  put_name(r);
  lift_put(r.l, "mesh2 {\n  vertex_vectors {\n    ");
  lift_put(r.l, std::to_string(vertices.size()));
  for (const Vec3 &v : vertices) {
    char line[lift_vector_room + 8] = ",\n    ";
    lift_put(r.l,
             std::string_view(line, static_cast<size_t>(lift_format_vector(line + 6, v) - line)));
  }
  lift_put(r.l, "\n  }\n  face_indices {\n    ");
  lift_put(r.l, std::to_string(r.tris.size()));
  for (size_t i = 0; i < faces.size(); i += 3) {
    char line[80] = ",\n    <";
    char *p = line + 7;
    for (int k = 0; k < 3; ++k) {
      if (k) *p++ = ',', *p++ = ' ';
      p = std::to_chars(p, line + sizeof line, faces[i + k]).ptr;
    }
    *p++ = '>';
    lift_put(r.l, std::string_view(line, static_cast<size_t>(p - line)));
  }
  lift_put(r.l, "\n  }\n");
  put_texture(r);
  r.tris.clear();
}

void end_object(RawReader &r) {
  if (r.l.opt.fast) {
    if (!r.tris.empty()) put_mesh2(r);
  } else if (r.open) {
    put_texture(r);
    r.open = false;
  }
}

void add_triangle(RawReader &r, const RawTriangle &t) {
  if (degenerate(t)) return;  // a line, not a surface: POV-Ray would warn and drop it
  for (const Vec3 &v : t.v) box_add(r.l.box, v);
  if (r.l.opt.fast) {
    r.tris.push_back(t);
    return;
  }
  if (!r.open) {
    put_name(r);
    lift_put(r.l, "mesh {\n");
    r.open = true;
  }
  char line[3 * lift_vector_room + 32];
  char *p = line;
  memcpy(p, "  triangle { ", 13);
  p = lift_format_vector(p + 13, t.v[0]);
  memcpy(p, ", ", 2);
  p = lift_format_vector(p + 2, t.v[1]);
  memcpy(p, ", ", 2);
  p = lift_format_vector(p + 2, t.v[2]);
  memcpy(p, " }\n", 3);
  lift_put(r.l, std::string_view(line, static_cast<size_t>(p + 3 - line)));
}

// The text after "; " of a name line, kept to what is safe in a line comment.
std::string object_name(std::string_view s) {
  s.remove_prefix(1);
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  std::string name;
  for (char c : s) name.push_back(static_cast<unsigned char>(c) < ' ' ? ' ' : c);
  return name;
}

}  // namespace

void read_raw(Lift &l, const std::string &path) {
  Lexer lx;
  lexer_open(lx, path, LexStyle{});
  RawReader r{l, lx.file, {}, 0, false, {}};
  std::vector<Vec3> points;
  int count = 0;  // 9 for triangles, 3 for points, from the first line of numbers
  std::string_view line;
  try {
    while (lex_line(lx, line)) {
      long at = lx.line - 1;
      size_t first = line.find_first_not_of(" \t\f\x1a");
      if (first == std::string_view::npos) continue;
      line.remove_prefix(first);
      if (line[0] == ';') {
        if (count != 3) {
          end_object(r);
          r.name = object_name(line);
          r.name_line = at;
        }
        continue;
      }
      double v[9];
      int n = lex_line_numbers(line, v, 9);
      if (count == 0 && (n == 9 || n == 3)) count = n;
      if (n != count || count == 0)
        lift_fail(lx.file, at,
                  n < 0 ? "a line that is not a list of numbers"
                        : "a line of " + std::to_string(n) + " numbers in a list of " +
                              (count == 3 ? "points (3 a line)" : "triangles (9 a line)"));
      if (!finite(v, n)) lift_fail(lx.file, at, "a number out of range");
      if (count == 9) {
        add_triangle(r, RawTriangle{{{v[0], v[1], v[2]}, {v[3], v[4], v[5]}, {v[6], v[7], v[8]}}});
      } else {
        points.push_back({v[0], v[1], v[2]});
        box_add(l.box, points.back());
      }
    }
  } catch (...) {
    lexer_close(lx);
    throw;
  }
  lexer_close(lx);
  end_object(r);

  if (points.empty()) return;
  // Points become spheres of one radius: a hundredth of the diagonal of their box, or 1
  // when all points are one.
  double dx = l.box.hi.x - l.box.lo.x, dy = l.box.hi.y - l.box.lo.y, dz = l.box.hi.z - l.box.lo.z;
  double radius = std::sqrt(dx * dx + dy * dy + dz * dz) / 100;
  if (!(radius > 0)) radius = 1;
  for (const Vec3 &p : points) box_add_sphere(l.box, p, radius);
  lift_use(l, "DefTexture", NameKind::texture, lx.file, 0);
  lift_put(l, "// Points of the list, as spheres of one radius\n#declare Point_Radius = ");
  lift_put_number(l, radius);
  lift_put(l, ";\n");
  bool one = points.size() == 1;  // a union of one object would draw a warning
  if (!one) lift_put(l, "union {\n");
  for (const Vec3 &p : points) {
    lift_put(l, "  sphere { ");
    lift_put(l, lift_vector(p));
    lift_put(l, one ? ", Point_Radius\n" : ", Point_Radius }\n");
  }
  lift_put(l, "  texture { DefTexture }\n}\n");
}
