// Triangles gathered into one POV-Ray 3.7 mesh2: vertices and normals shared by their
// values, textures through a texture_list. POV-Ray bounds a mesh2 by itself, which traces
// much faster than the old files' nested composites with their bounding shapes.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "lift.h"
#include "pov_out.h"

struct MeshFace {
  int v[3];
  int n[3];          // -1: a flat triangle
  int texture = -1;  // -1: none
};

// Distinct vectors by value, each kept with the text it was first written in.
struct VectorSet {
  std::vector<Vec3> values;
  std::string texts;           // ",\n  " before each, ready for the mesh2's list
  std::vector<int32_t> slots;  // open addressing: index + 1, 0 when free
};

struct Mesh2 {
  VectorSet vertices, normals;
  std::map<std::string, int> texture_index;
  std::vector<std::string> textures;
  std::vector<MeshFace> faces;
  bool smooth = false;
};

// A corner or a normal by its POV-Ray 3.7 vector text and its value; its index.
int mesh_vertex(Mesh2 &m, const std::string &text, Vec3 v);
int mesh_normal(Mesh2 &m, const std::string &text, Vec3 v);
int mesh_texture(Mesh2 &m, const std::string &texture_text);
// Writes the mesh2 (nothing when it holds no face) and empties it.
void mesh_write(Mesh2 &m, PovOut &out);
