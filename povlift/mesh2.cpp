// The mesh2 of --fast.
#include "mesh2.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// Hashes the bit patterns, in step with same(): 0.0 and -0.0 differ in both and so get separate
// entries. The shift brings high bits down, because only the low bits choose a slot.
uint64_t hash_of(Vec3 v) {
  uint64_t h = 0xcbf29ce484222325u, bits[3];
  std::memcpy(&bits[0], &v.x, 8);
  std::memcpy(&bits[1], &v.y, 8);
  std::memcpy(&bits[2], &v.z, 8);
  for (uint64_t b : bits) {
    h ^= b;
    h *= 0x100000001b3u;
    h ^= h >> 29;
  }
  return h;
}

bool same(Vec3 a, Vec3 b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Rebuilds the slots for a size that must be a power of two, since size - 1 serves as the mask.
// The values stay in place, so indices already handed out remain valid.
void rehash(VectorSet &s, size_t size) {
  s.slots.assign(size, 0);
  for (size_t i = 0; i < s.values.size(); i++) {
    size_t at = hash_of(s.values[i]) & (size - 1);
    while (s.slots[at] != 0) at = (at + 1) & (size - 1);
    s.slots[at] = static_cast<int32_t>(i + 1);
  }
}

int index_of(VectorSet &s, const std::string &text, Vec3 v) {
  // At least half the slots stay free, so a probe must end at a free one. With 1024 slots, the
  // first call that finds 512 values stored doubles the table to 2048. This has to come before the
  // mask and slot are worked out, as both depend on the size.
  if (s.slots.size() < 2 * (s.values.size() + 1))
    rehash(s, s.slots.empty() ? 1024 : 2 * s.slots.size());
  size_t mask = s.slots.size() - 1, at = hash_of(v) & mask;
  for (; s.slots[at] != 0; at = (at + 1) & mask)
    if (same(s.values[s.slots[at] - 1], v)) return s.slots[at] - 1;
  s.values.push_back(v);
  s.slots[at] = static_cast<int32_t>(s.values.size());
  s.texts += ",\n  ";
  s.texts += text;
  return static_cast<int>(s.values.size() - 1);
}

std::string number(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.7g", v);
  return buf;
}

// The normal of a flat triangle, for a mesh whose other triangles are smooth.
Vec3 face_normal(const Mesh2 &m, const MeshFace &f) {
  const std::vector<Vec3> &p = m.vertices.values;
  Vec3 a = p[f.v[0]], b = p[f.v[1]], c = p[f.v[2]];
  Vec3 u{b.x - a.x, b.y - a.y, b.z - a.z}, w{c.x - a.x, c.y - a.y, c.z - a.z};
  Vec3 n{u.y * w.z - u.z * w.y, u.z * w.x - u.x * w.z, u.x * w.y - u.y * w.x};
  double len = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
  // Corners that coincide or lie in a line have no normal; a fixed unit vector avoids dividing by
  // zero. The negated test catches a NaN length as well.
  if (!(len > 0)) return Vec3{0, 0, 1};
  return Vec3{n.x / len, n.y / len, n.z / len};
}

std::string vector_text(Vec3 v) {
  return "<" + number(v.x) + ", " + number(v.y) + ", " + number(v.z) + ">";
}

// Each item brings its own leading comma, so the count is written without one.
void put_list(PovOut &out, const char *name, size_t count, const std::string &items) {
  out_put(out, std::string("\n ") + name + " { " + std::to_string(count));
  out_put(out, items);
  out_put(out, "\n }");
}

}  // namespace

int mesh_vertex(Mesh2 &m, const std::string &text, Vec3 v) { return index_of(m.vertices, text, v); }

int mesh_normal(Mesh2 &m, const std::string &text, Vec3 v) {
  m.smooth = true;
  return index_of(m.normals, text, v);
}

int mesh_texture(Mesh2 &m, const std::string &texture_text) {
  // The size before insertion is the index a new text will get; a known text keeps its first one.
  auto [it, added] = m.texture_index.try_emplace(texture_text, static_cast<int>(m.textures.size()));
  if (added) m.textures.push_back(texture_text);
  return it->second;
}

void mesh_write(Mesh2 &m, PovOut &out) {
  if (m.faces.empty()) {
    m = Mesh2{};
    return;
  }
  // Flat faces get their normals before anything is written, because this can add to the normal
  // list, whose count goes out ahead of its items.
  if (m.smooth)
    for (MeshFace &f : m.faces)
      if (f.n[0] < 0) {
        Vec3 n = face_normal(m, f);
        f.n[0] = f.n[1] = f.n[2] = mesh_normal(m, vector_text(n), n);
      }
  out_put(out, "mesh2 {");
  put_list(out, "vertex_vectors", m.vertices.values.size(), m.vertices.texts);
  if (m.smooth) put_list(out, "normal_vectors", m.normals.values.size(), m.normals.texts);
  // With one texture and one face at -1, the list form is used so that the bare face does not take
  // the texture.
  bool untextured = false;
  for (const MeshFace &f : m.faces) untextured = untextured || f.texture < 0;
  // One texture for all goes on the mesh; otherwise each face names its own.
  bool listed = m.textures.size() > 1 || (m.textures.size() == 1 && untextured);
  if (listed) {
    std::string items;
    for (const std::string &t : m.textures) items += ",\n  " + t;
    put_list(out, "texture_list", m.textures.size(), items);
  }
  out_put(out, "\n face_indices { " + std::to_string(m.faces.size()));
  std::string line;
  for (const MeshFace &f : m.faces) {
    line = ",\n  <" + std::to_string(f.v[0]) + ", " + std::to_string(f.v[1]) + ", " +
           std::to_string(f.v[2]) + ">";
    if (listed && f.texture >= 0) line += ", " + std::to_string(f.texture);
    out_put(out, line);
  }
  out_put(out, "\n }");
  if (m.smooth) {
    out_put(out, "\n normal_indices { " + std::to_string(m.faces.size()));
    // Same face order as face_indices, since POV-Ray pairs the two lists by position.
    for (const MeshFace &f : m.faces)
      out_put(out, ",\n  <" + std::to_string(f.n[0]) + ", " + std::to_string(f.n[1]) + ", " +
                       std::to_string(f.n[2]) + ">");
    out_put(out, "\n }");
  }
  if (m.textures.size() == 1 && !listed) out_put(out, "\n " + m.textures[0]);
  out_put(out, "\n}");
  // Indices from earlier calls mean nothing after this.
  m = Mesh2{};
}
