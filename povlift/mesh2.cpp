// The mesh2 of --fast.
#include "mesh2.h"

#include <cmath>
#include <cstdio>

namespace {

int index_of(std::unordered_map<std::string, int> &index, std::vector<std::string> &list,
             const std::string &text) {
  auto [it, added] = index.try_emplace(text, static_cast<int>(list.size()));
  if (added) list.push_back(text);
  return it->second;
}

std::string number(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.7g", v);
  return buf;
}

// The normal of a flat triangle, for a mesh whose other triangles are smooth.
std::string face_normal(const Mesh2 &m, const MeshFace &f) {
  Vec3 a = m.vertex_values[f.v[0]], b = m.vertex_values[f.v[1]], c = m.vertex_values[f.v[2]];
  Vec3 u{b.x - a.x, b.y - a.y, b.z - a.z}, w{c.x - a.x, c.y - a.y, c.z - a.z};
  Vec3 n{u.y * w.z - u.z * w.y, u.z * w.x - u.x * w.z, u.x * w.y - u.y * w.x};
  double len = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
  if (!(len > 0)) return "<0, 0, 1>";
  return "<" + number(n.x / len) + ", " + number(n.y / len) + ", " + number(n.z / len) + ">";
}

void put_list(PovOut &out, const char *name, const std::vector<std::string> &items) {
  out_put(out, std::string("\n ") + name + " { " + std::to_string(items.size()));
  for (const std::string &s : items) {
    out_put(out, ",\n  ");
    out_put(out, s);
  }
  out_put(out, "\n }");
}

}  // namespace

int mesh_vertex(Mesh2 &m, const std::string &text, Vec3 v) {
  int i = index_of(m.vertex_index, m.vertices, text);
  if (i == static_cast<int>(m.vertex_values.size())) m.vertex_values.push_back(v);
  return i;
}

int mesh_normal(Mesh2 &m, const std::string &text) {
  m.smooth = true;
  return index_of(m.normal_index, m.normals, text);
}

int mesh_texture(Mesh2 &m, const std::string &texture_text) {
  return index_of(m.texture_index, m.textures, texture_text);
}

void mesh_write(Mesh2 &m, PovOut &out) {
  if (m.faces.empty()) {
    m = Mesh2{};
    return;
  }
  if (m.smooth)
    for (MeshFace &f : m.faces)
      if (f.n[0] < 0) f.n[0] = f.n[1] = f.n[2] = mesh_normal(m, face_normal(m, f));
  out_put(out, "mesh2 {");
  put_list(out, "vertex_vectors", m.vertices);
  if (m.smooth) put_list(out, "normal_vectors", m.normals);
  bool untextured = false;
  for (const MeshFace &f : m.faces) untextured = untextured || f.texture < 0;
  // One texture for all goes on the mesh; otherwise each face names its own.
  bool listed = m.textures.size() > 1 || (m.textures.size() == 1 && untextured);
  if (listed) put_list(out, "texture_list", m.textures);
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
    for (const MeshFace &f : m.faces)
      out_put(out, ",\n  <" + std::to_string(f.n[0]) + ", " + std::to_string(f.n[1]) + ", " +
                       std::to_string(f.n[2]) + ">");
    out_put(out, "\n }");
  }
  if (m.textures.size() == 1 && !listed) out_put(out, "\n " + m.textures[0]);
  out_put(out, "\n}");
  m = Mesh2{};
}
