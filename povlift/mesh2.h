// Triangles gathered into one POV-Ray 3.7 mesh2: vertices and normals shared by their
// text, textures through a texture_list. POV-Ray bounds a mesh2 by itself, which traces
// much faster than the old files' nested composites with their bounding shapes.
#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "lift.h"
#include "pov_out.h"

struct MeshFace {
  int v[3];
  int n[3];         // -1: a flat triangle
  int texture = -1; // -1: none
};

struct Mesh2 {
  std::unordered_map<std::string, int> vertex_index, normal_index, texture_index;
  std::vector<std::string> vertices, normals, textures;
  std::vector<Vec3> vertex_values;
  std::vector<MeshFace> faces;
  bool smooth = false;
};

// A corner as its POV-Ray 3.7 vector text and its value.
int mesh_vertex(Mesh2 &m, const std::string &text, Vec3 v);
int mesh_normal(Mesh2 &m, const std::string &text);
int mesh_texture(Mesh2 &m, const std::string &texture_text);
// Writes the mesh2 (nothing when it holds no face) and empties it.
void mesh_write(Mesh2 &m, PovOut &out);
