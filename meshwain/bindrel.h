// bindrel: the mesh optimizer of meshwain. It takes the triangles of one object after
// another, each with a colour or a texture name, welds their vertices, optionally smooths
// their normals, arranges them in a tree of nested bounding shapes and writes the objects
// as scene text: declarations into the data file, the objects into the include file.
//
// A caller sets the module up (opt_set_dec, opt_set_bound, opt_set_smooth, opt_set_quiet,
// opt_set_fname), then for every face sets the material (opt_set_texture or opt_set_color)
// and adds the triangle (opt_add_tri); opt_write_pov writes each finished object and
// opt_finish ends the scene. The data and include files are opened only while bindrel
// writes, always for appending, so a caller may write into the data file between objects
// as long as its own handle is closed during opt_write_pov and opt_finish.
//
// Types: coordinates, colours, angles and costs are single-precision floats; counts and
// vertex indices are 32-bit unsigned integers, so objects may hold more than 65535
// vertices, colours and triangles. Texts cross as plain C strings owned by the caller;
// bindrel copies what it keeps. Every fatal error ends the program through abortmsg with
// exit status 1.
#pragma once

// ---- Records ----

struct Vector {
  float x, y, z;
};

struct Triangle {
  unsigned vert[3];     // indices into the vertex table
  unsigned text_index;  // index into the palette or into the texture table
  char text_type;       // 0: text_index is a palette entry, 1: a texture name
  char flag;            // work mark of a group split; 0 when created
  // Smallest and largest coordinate of the three vertices along x, y and z, kept with the
  // triangle for the bounding hierarchy, which asks for them again and again.
  float lo[3], hi[3];
};

struct Palette {
  float red, green, blue;
};

struct Texture {
  char *name;  // owned by the texture table
};

// A slot of the open-addressing vertex hash: the vertex's coordinates, kept beside its
// index so that a lookup reads one slot, and its index in the vertex table.
struct VertSlot {
  float x, y, z;
  unsigned vert;  // EMPTY_SLOT when the slot is free
};
constexpr unsigned EMPTY_SLOT = 0xffffffffu;

// A node of a circular doubly linked triangle list; each list has a sentinel node whose
// tri is empty.
struct TriList2 {
  Triangle *tri;
  TriList2 *prev;
  TriList2 *next;
};

// A group of the bounding tree. A leaf holds its triangles in three lists (sentinels in
// index[0..2]), list k sorted along axis k once the object is being written; an inner
// group has no lists and has children.
struct GroupTree {
  TriList2 *index[3];
  Vector vmin, vmax;  // box of the group's vertices
  float area;         // surface area of that box
  unsigned obj_cnt;   // triangles under the group
  int child_cnt;
  int split_cnt;  // splits into siblings made from this group (decides the next kind)
  int split_off;  // while the tree is built: this group itself split off siblings
  GroupTree *parent;
  GroupTree *next;   // next sibling
  GroupTree *child;  // first child
  // While the object is written: a leaf's vertices, each once, for the bounds that
  // measure them.
  const unsigned *verts;
  unsigned vert_cnt;
};

// ---- Settings (checked; an invalid value ends the program) ----

// Sets the data file and the include file and empties both. An empty inc_name gives the
// data file's name with its extension replaced by "inc". Names of up to 255 characters.
void opt_set_fname(const char *dat_name, const char *inc_name);
void opt_set_quiet(int quiet);      // 0 or 1: 1 suppresses progress and statistics
void opt_set_bound(int bound);      // 0 ellipsoid, 1 box, 2 no nested bounds
void opt_set_smooth(float smooth);  // degrees, 0 to 180; above 0 smooths normals
void opt_set_vert(unsigned vert);   // initial vertex table capacity; 0 means 1000
void opt_set_dec(int dec);          // decimals written, 0 to 9

// ---- Objects ----

// Makes a colour, or a texture name, the material of the triangles added next.
void opt_set_color(float red, float green, float blue);
void opt_set_texture(const char *texture_name);
// Adds one triangle with the current material: 0 when stored, -1 when it is degenerate
// and dropped.
int opt_add_tri(float ax, float ay, float az, float bx, float by, float bz, float cx, float cy,
                float cz);
// Writes the object collected so far under obj_name and frees it; does nothing when no
// triangle has been stored.
void opt_write_pov(const char *obj_name);
// Ends the scene: the data file includes the include file (when they differ).
void opt_finish();

// ---- Results ----

// Box of the last object written, and of all objects written.
void opt_get_limits(float *min_x, float *min_y, float *min_z, float *max_x, float *max_y,
                    float *max_z);
void opt_get_glimits(float *min_x, float *min_y, float *min_z, float *max_x, float *max_y,
                     float *max_z);
unsigned opt_get_vert_cnt();  // vertices of the last object
unsigned opt_get_tri_cnt();   // triangles of the last object
float opt_get_index();        // bounding index of the last object
unsigned opt_get_bounds();    // bounding shapes of the last object

// ---- Helpers shared with the translator ----

// Gives fname the extension ext. Looks for the first "." in fname; when there is none, or
// force is non-zero, everything from that "." on (or the end) is replaced by "." and ext
// ("." only when ext is not empty). fname must have room for strlen(fname) + strlen(ext)
// + 2 characters.
void add_ext(char *fname, const char *ext, int force);
// Turns a name into an identifier, in place: drops leading blanks, then trailing blanks,
// control and non-printable characters; puts "_" in front of a leading digit; turns every
// other character that is not a letter or digit into "_". name must have room for one
// character more than it holds.
void cleanup_name(char *name);
// Writes a line break, msg and a line break to standard output and ends the program with
// exit_code.
[[noreturn]] void abortmsg(const char *msg, int exit_code);
