// The 3D Studio ASCII reader of meshwain: reads the exported scene line by line and turns
// background, camera and lights into scene text at once, hands every mesh face by face to
// bindrel (or writes it as a RAW triangle line), and keeps the list of material names.
#pragma once
#include <cstdio>

// ---- Run state shared by the driver and the reader ----

// Everything one run of meshwain knows beyond bindrel: the command line's settings, the
// output file and the count of meshes. A fresh record is a new run.
struct RunState {
  char inname[259] = "";     // input file name; 251 characters and its extension
  char outname[264] = "";    // output file name (the data file in scene mode)
  FILE *out_file = nullptr;  // the output file; closed while bindrel writes into it
  int format = 0;            // 0 scene data file, 1 RAW triangles
  int bound = 0;             // bindrel's bounding mode: 0 ellipsoid, 1 box, 2 none
  float smooth = 0;          // smoothing angle in degrees, 0 for none
  int verbose = 0;           // 1: bindrel's progress messages
  int objects = 0;           // meshes handed to bindrel
  // Largest vertex table a mesh header may ask for; more ends with the coordinates
  // message. 16M vertices: a mesh of that size takes some gigabytes in bindrel; the limit
  // keeps a corrupt header from reserving a table the machine cannot fill.
  long max_mesh_vertices = 16777216;
};
extern RunState run_state;

// Closes the output file, checked; reopens it for appending. Each returns null, or the
// fatal message naming the file when what was written did not all reach it.
const char *close_output();
const char *reopen_output();

// A line of the input holds at most 255 characters; a name at most 63.
enum { ASC_LINE_MAX = 255, ASC_NAME_MAX = 63 };

// ---- Text helpers; each returns its own static result of at most 255 characters ----

const char *after(const char *str, const char *target);
const char *before(const char *str, const char *target);
const char *between(const char *str, const char *target1, const char *target2);

// A record's numbers: 0 when there are no digits; a real out of float range is also 0,
// an integer out of int range is cut to the nearest int.
float read_float(const char *s);
int read_int(const char *s);

// ---- Vertex and face records ----

// The fields of a vertex record ("Vertex N:  X: .. Y: .. Z: ..") and of a face record
// ("Face N:    A:.. B:.. C:.. .. Mtl:.."); mtl is the text after "Mtl:", not yet a name.
struct VertexFields {
  int number;
  float x, y, z;
};
struct FaceFields {
  int number, a, b, c;
  const char *mtl;
};
// Read the fields of a line that is such a record, or answer false for a line the reader
// ignores. The general readings search and copy as the records' rules say (a face's mtl
// is after's result); the quick ones read in place and give the same for every line of at
// most ASC_LINE_MAX characters (a face's mtl points into the line).
bool read_vertex_general(const char *line, VertexFields &v);
bool read_face_general(const char *line, FaceFields &f);
bool read_vertex_quick(const char *line, VertexFields &v);
bool read_face_quick(const char *line, FaceFields &f);

// The names made of the last two material texts met, since the faces of a mesh mostly
// take turns among a few materials.
struct MtlNames {
  char text[2][ASC_LINE_MAX + 1];
  char name[2][ASC_NAME_MAX + 1];
  int filled = 0, next = 0;
  bool made = false;  // the last call made its entry anew
};
// The name a material text makes (cleaned, cut to ASC_NAME_MAX), kept in names; made
// tells whether it took an entry anew.
const char *mtl_name(MtlNames &names, const char *text);

// ---- Reading ----

// Empties the mesh state and the material list, forgets the object name and sets the lens
// to 16, ready for a new input.
void reset_reader();
// Translates one line (at most 255 characters). Returns the fatal message that must end
// the run, or nullptr.
const char *translate_line(const char *line);
// translate_line with the quick reading of vertex and face records.
const char *translate_quick(const char *line);
// Reads and translates the whole input; a fatal message ends the program through
// abortmsg.
void read_asc(FILE *in);
// Adds a material name unless the list holds it already. Returns "Too many materials"
// when a 101st name does not fit, else nullptr.
const char *update_materials(const char *new_material);
// Writes the declarations of the materials met, in order of first appearance, and
// empties the list.
void write_materials(FILE *f);
// Frees the vertex table of the mesh being read, if any.
void free_coords();
