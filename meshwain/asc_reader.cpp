#include "asc_reader.h"

#include <cctype>
#include <cfloat>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "bindrel.h"
#include "decimal.h"
#include "dostext.h"
#include "memhook.h"
#include "safeout.h"
#include "threads.h"

// ---- Run state ----

RunState run_state;

const char *close_output() {
  static char message[sizeof run_state.outname + 32];
  bool whole = safeout_fclose(run_state.out_file);
  run_state.out_file = nullptr;
  if (whole) return nullptr;
  snprintf(message, sizeof message, "Error writing output file %s", run_state.outname);
  return message;
}

const char *reopen_output() {
  run_state.out_file = safeout_fopen(run_state.outname, "a");
  return run_state.out_file ? nullptr : "Error opening output file";
}

// ---- Reader state ----

enum { LINE_MAX_LEN = ASC_LINE_MAX, NAME_MAX_LEN = ASC_NAME_MAX, MAX_MATERIALS = 100 };

// What the reader keeps between lines. The mesh being read: the counts its header
// announced, the numbers of the last vertex and face records, and its vertex table;
// entries from coords_set on have not been given by a vertex record yet and read as the
// origin. Then the object's name, the face's material, the camera's lens and the list of
// materials met.
struct ReaderState {
  int vertices = 0, faces = 0;
  int vertex_number = 0, face_number = 0;
  Vector *coords = nullptr;
  long coords_set = 0;
  long vertex_records = 0;     // vertex records stored into the table
  bool expected_told = false;  // bindrel has been told how many vertices to expect
  char object[NAME_MAX_LEN + 1] = "unnamed";
  char mtl[NAME_MAX_LEN + 1] = "";
  float lens = 16;
  char material[MAX_MATERIALS][NAME_MAX_LEN + 1] = {};
  int materials = 0;
  int recent_materials[2] = {MAX_MATERIALS, MAX_MATERIALS};  // last found, none at first
  MtlNames mtl_names;  // the names of the quick reading's faces
};

static ReaderState reader;

// ---- Text helpers ----

// Copies at most LINE_MAX_LEN characters of src[0..n) into a result buffer.
static const char *keep(char *result, const char *src, size_t n) {
  if (n > LINE_MAX_LEN) n = LINE_MAX_LEN;
  memcpy(result, src, n);
  result[n] = '\0';
  return result;
}

const char *after(const char *str, const char *target) {
  static char result[LINE_MAX_LEN + 1];
  const char *p = strstr(str, target);
  if (!p) return keep(result, "", 0);
  p += strlen(target);
  return keep(result, p, strlen(p));
}

// The result of before, and so of between, which is before of after.
static char before_result[LINE_MAX_LEN + 1];

const char *before(const char *str, const char *target) {
  const char *p = strstr(str, target);
  return keep(before_result, str, p ? static_cast<size_t>(p - str) : strlen(str));
}

// before(after(str, target1), target2) without the copy in between: target2 counts only
// where it lies whole within the first LINE_MAX_LEN characters after target1, as in
// after's result.
const char *between(const char *str, const char *target1, const char *target2) {
  const char *p = strstr(str, target1);
  if (!p) return keep(before_result, "", 0);
  p += strlen(target1);
  const char *q = strstr(p, target2);
  size_t n = q && static_cast<size_t>(q - p) + strlen(target2) <= LINE_MAX_LEN
                 ? static_cast<size_t>(q - p)
                 : strnlen(p, LINE_MAX_LEN);
  return keep(before_result, p, n);
}

float read_float(const char *s) {
  double v;
  if (read_decimal(s, SIZE_MAX, DecimalForm{true, false}, &v) == 0 ||
      !(v >= -FLT_MAX && v <= FLT_MAX))
    return 0;
  return static_cast<float>(v);
}

int read_int(const char *s) {
  while (isspace(static_cast<unsigned char>(*s))) ++s;
  bool negative = *s == '-';
  if (*s == '-' || *s == '+') ++s;
  long long v = 0;
  for (; isdigit(static_cast<unsigned char>(*s)); ++s) {
    v = v * 10 + (*s - '0');
    if (v > static_cast<long long>(INT_MAX) + 1) v = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative) v = -v;
  if (v > INT_MAX) v = INT_MAX;
  return static_cast<int>(v);
}

// ---- The quick reading of vertex and face records ----
// The general reading searches every keyword from the start of the line and copies the
// text between keywords before reading a number from it. The copy changes nothing: a
// number read where the text begins ends at the same place in the line, since every
// keyword that ends such a text begins with a character no number holds (a letter other
// than e or E, or ":"), and a line of at most 255 characters is never cut. So the quick
// reading finds each keyword's first occurrence and reads in place. Each keyword but
// "Vertex" and "Face" ends in ":", and the first colon preceded by a keyword's other
// characters is the keyword's first occurrence.

static bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Powers of ten that a double holds exactly.
static const double exact_pow10[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                     1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// read_float for the usual numbers of at most 15 digits without an exponent: the
// integer of their digits and a power of ten are exact in a double, so their quotient is
// the correctly rounded value read_decimal gives. Any other text goes to read_float.
static float quick_float(const char *s) {
  const char *p = s;
  while (isspace(static_cast<unsigned char>(*p))) ++p;
  bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  uint64_t m = 0;
  int digits = 0, decimals = 0;
  for (; is_digit(*p) && digits <= 15; ++p, ++digits) m = m * 10 + uint64_t(*p - '0');
  if (*p == '.')
    for (++p; is_digit(*p) && digits <= 15; ++p, ++digits, ++decimals)
      m = m * 10 + uint64_t(*p - '0');
  if (digits == 0 || digits > 15 || is_digit(*p) || *p == 'e' || *p == 'E') return read_float(s);
  double v = double(m) / exact_pow10[decimals];
  return static_cast<float>(negative ? -v : v);
}

// A line's own keyword at its start, or its first occurrence.
static const char *keyword(const char *line, const char *word, size_t len) {
  return strncmp(line, word, len) == 0 ? line : strstr(line, word);
}

bool read_vertex_quick(const char *line, VertexFields &v) {
  const char *word = keyword(line, "Vertex", 6);
  if (!word) return false;
  const char *x = nullptr, *y = nullptr, *z = nullptr;
  for (const char *p = strchr(line + 1, ':'); p && !(x && y && z); p = strchr(p + 1, ':')) {
    if (p[-1] == 'X' && !x) x = p + 1;
    if (p[-1] == 'Y' && !y) y = p + 1;
    if (p[-1] == 'Z' && !z) z = p + 1;
  }
  if (!x) return false;
  v.number = read_int(word + 6);
  v.x = quick_float(x);
  v.y = y ? quick_float(y) : 0;
  v.z = z ? quick_float(z) : 0;
  return true;
}

bool read_face_quick(const char *line, FaceFields &f) {
  const char *word = keyword(line, "Face", 4);
  if (!word) return false;
  const char *a = nullptr, *b = nullptr, *c = nullptr, *mtl = nullptr;
  for (const char *p = strchr(line + 1, ':'); p && !(a && b && c && mtl); p = strchr(p + 1, ':')) {
    if (p[-1] == 'A' && !a) a = p + 1;
    if (p[-1] == 'B' && !b) b = p + 1;
    if (p[-1] == 'C' && !c) c = p + 1;
    if (p[-1] == 'l' && !mtl && p - line >= 3 && p[-3] == 'M' && p[-2] == 't') mtl = p + 1;
  }
  if (!mtl && !strstr(line, "Mtl")) return false;
  f.number = read_int(word + 4);
  f.a = a ? read_int(a) : 0;
  f.b = b ? read_int(b) : 0;
  f.c = c ? read_int(c) : 0;
  f.mtl = mtl ? mtl : "";
  return true;
}

// A name taken from a record, made an identifier and cut to the 63 characters its field
// holds.
static void take_name(char *field, const char *text) {
  char name[LINE_MAX_LEN + 2];
  strcpy(name, text);
  cleanup_name(name);
  name[NAME_MAX_LEN] = '\0';
  strcpy(field, name);
}

const char *mtl_name(MtlNames &names, const char *text) {
  names.made = false;
  for (int i = 0; i < names.filled; ++i)
    if (strcmp(names.text[i], text) == 0) return names.name[i];
  names.made = true;
  int i = names.next;
  names.next ^= 1;
  if (names.filled < 2) ++names.filled;
  strcpy(names.text[i], text);
  take_name(names.name[i], text);
  return names.name[i];
}

// ---- Materials ----

const char *update_materials(const char *new_material) {
  // Faces of a mesh mostly repeat the material of a face shortly before: the last names
  // found are tried first. The names in the list differ, so where one is found does not
  // matter.
  for (int i : reader.recent_materials)
    if (i < reader.materials && strcmp(reader.material[i], new_material) == 0) return nullptr;
  for (int i = 0; i < reader.materials; ++i)
    if (strcmp(reader.material[i], new_material) == 0) {
      reader.recent_materials[1] = reader.recent_materials[0];
      reader.recent_materials[0] = i;
      return nullptr;
    }
  if (reader.materials == MAX_MATERIALS) return "Too many materials";
  strcpy(reader.material[reader.materials++], new_material);
  return nullptr;
}

void write_materials(FILE *f) {
  for (int i = 0; i < reader.materials; ++i) {
    dos_fprintf(f, "#declare %s = texture\n", reader.material[i]);
    dos_fputs("    DefTexture\n", f);
    dos_fputs("    color White\n", f);
    dos_fputs("end_texture\n\n", f);
  }
  reader.materials = 0;
}

// ---- Records ----

static void read_colour(const char *line, float *red, float *green, float *blue) {
  *red = read_float(between(line, "Red=", "Green="));
  *green = read_float(between(line, "Green=", "Blue="));
  *blue = read_float(after(line, "Blue="));
}

// Reads the three numbers of "X: .. Y: .. Z: ..".
static void read_xyz(const char *line, float *x, float *y, float *z) {
  *x = read_float(between(line, "X:", "Y:"));
  *y = read_float(between(line, "Y:", "Z:"));
  *z = read_float(after(line, "Z:"));
}

static void background(const char *line) {
  float red, green, blue;
  read_colour(line, &red, &green, &blue);
  if (!(red > 0 || green > 0 || blue > 0)) return;
  dos_fputs("/* Background colour */\n", run_state.out_file);
  dos_fputs("object\n", run_state.out_file);
  dos_fputs("   sphere <0.0 0.0 0.0> 1e6 end_sphere\n", run_state.out_file);
  dos_fputs("   texture\n", run_state.out_file);
  dos_fputs("      ambient 1.0 diffuse 0.0\n", run_state.out_file);
  dos_fprintf(run_state.out_file, "      colour red %4.2f green %4.2f blue %4.2f\n", red, green,
              blue);
  dos_fputs("   end_texture\n", run_state.out_file);
  dos_fputs("end_object\n\n", run_state.out_file);
}

static void camera_start(const char *line) {
  reader.lens = read_float(between(line, "(", "mm)"));
  if (!(reader.lens > 0)) reader.lens = 16;
  dos_fputs("view_point\n", run_state.out_file);
  dos_fputs("   location <0.0 0.0 0.0>\n", run_state.out_file);
}

static void light_start() {
  dos_fputs("object\n", run_state.out_file);
  dos_fputs("   sphere <0.0 0.0 0.0> 1.0 end_sphere\n", run_state.out_file);
}

static void position(const char *line) {
  float x, y, z;
  read_xyz(line, &x, &y, &z);
  dos_fprintf(run_state.out_file, "   translate <%11.6f %11.6f %11.6f>\n", x, y, z);
}

static void light_colour(const char *line) {
  float red, green, blue;
  read_colour(line, &red, &green, &blue);
  dos_fprintf(run_state.out_file, "   colour red %4.2f green %4.2f blue %4.2f\n", red, green, blue);
  dos_fputs("   texture\n", run_state.out_file);
  dos_fputs("       ambient 1.0\n", run_state.out_file);
  dos_fputs("       diffuse 0.0\n", run_state.out_file);
  dos_fprintf(run_state.out_file, "       colour red %4.2f green %4.2f blue %4.2f\n", red, green,
              blue);
  dos_fputs("   end_texture\n", run_state.out_file);
  dos_fputs("   light_source\n", run_state.out_file);
  dos_fputs("end_object\n\n", run_state.out_file);
}

static void camera_aim(const char *line) {
  float tx, ty, tz;
  read_xyz(line, &tx, &ty, &tz);
  dos_fprintf(run_state.out_file, "   direction <0 %6.2f 0>\n", reader.lens / 35);
  dos_fputs("   up <0 0 1>\n", run_state.out_file);
  dos_fputs("   sky  <0 0 1>\n", run_state.out_file);
  dos_fputs("   right <1.33 0 0>\n", run_state.out_file);
  dos_fprintf(run_state.out_file, "   look_at <%11.6f %11.6f %11.6f>\n", tx, ty, tz);
  dos_fputs("end_view_point\n\n", run_state.out_file);
}

static void object_name(const char *line) {
  take_name(reader.object, after(line, ":"));
  dos_printf("Working on: %s\n", reader.object);
  if (run_state.format == 1) dos_fprintf(run_state.out_file, "; %s\n", reader.object);
}

void free_coords() {
  mw_free(reader.coords);
  reader.coords = nullptr;
}

// A table larger than any mesh that could be optimized in memory is refused before it is
// allocated: with overcommitting kernels a huge allocation succeeds, and the process would
// be killed later, while the table is filled.
static const char *mesh_header(const char *line) {
  reader.vertices = read_int(between(line, "Vertices:", "Faces:"));
  reader.faces = read_int(after(line, "Faces:"));
  free_coords();
  reader.coords_set = 0;
  reader.vertex_records = 0;
  reader.expected_told = false;
  long entries = reader.vertices > 0 ? reader.vertices : 0;
  if (entries > run_state.max_mesh_vertices ||
      !(reader.coords =
            static_cast<Vector *>(mw_malloc(static_cast<size_t>(entries) * sizeof(Vector)))))
    return "Insufficient memory for coordinates.";
  return nullptr;
}

bool read_vertex_general(const char *line, VertexFields &v) {
  if (!(strstr(line, "Vertex") && strstr(line, "X:"))) return false;
  v.number = read_int(between(line, "Vertex", ":"));
  read_xyz(line, &v.x, &v.y, &v.z);
  return true;
}

static void apply_vertex(const VertexFields &v) {
  reader.vertex_number = v.number;
  if (!reader.coords || reader.vertex_number < 0 || reader.vertex_number >= reader.vertices) return;
  for (; reader.coords_set < reader.vertex_number; ++reader.coords_set)
    reader.coords[reader.coords_set] = Vector{0, 0, 0};
  if (reader.coords_set == reader.vertex_number) ++reader.coords_set;
  reader.coords[reader.vertex_number] = Vector{v.x, v.y, v.z};
  ++reader.vertex_records;
}

// A corner inside the table; entries that no vertex record has given are the origin.
static Vector corner(int i) { return i < reader.coords_set ? reader.coords[i] : Vector{0, 0, 0}; }

static bool in_mesh(int i) { return i >= 0 && i < reader.vertices; }

// Writes the finished mesh through bindrel, which appends to the output file while the
// reader's own handle is closed.
static const char *complete_mesh() {
  if (const char *fatal = close_output()) return fatal;
  opt_write_pov(reader.object);
  if (const char *fatal = reopen_output()) return fatal;
  ++run_state.objects;
  free_coords();
  return nullptr;
}

bool read_face_general(const char *line, FaceFields &f) {
  if (!(strstr(line, "Face") && strstr(line, "Mtl"))) return false;
  f.number = read_int(between(line, "Face", ":"));
  f.a = read_int(between(line, "A:", "B:"));
  f.b = read_int(between(line, "B:", "C:"));
  f.c = read_int(between(line, "C:", "Mtl:"));
  f.mtl = after(line, "Mtl:");
  return true;
}

// Applies a face record whose material, made a name, is mtl; *fatal gets the message that
// must end the run, if any. True when the face completes its mesh, which is then to be
// written.
static bool apply_face(const FaceFields &f, const char *mtl, const char **fatal) {
  reader.face_number = f.number;
  int a = f.a, b = f.b, c = f.c;
  strcpy(reader.mtl, mtl);
  // A scene lists the material of every face record, also of a face dropped below.
  if (run_state.format == 0)
    if ((*fatal = update_materials(reader.mtl))) return false;
  // Faces outside any mesh, after its last face, or with corners outside its table, are
  // dropped.
  if (!reader.coords) return false;
  bool inside = in_mesh(a) && in_mesh(b) && in_mesh(c);
  Vector va{}, vb{}, vc{};
  if (inside) va = corner(a), vb = corner(b), vc = corner(c);
  if (run_state.format == 1) {
    if (inside)
      dos_fprintf(run_state.out_file, "%f %f %f   %f %f %f   %f %f %f\n", va.x, va.y, va.z, vb.x,
                  vb.y, vb.z, vc.x, vc.y, vc.z);
    return false;
  }
  if (inside) {
    // The mesh's vertex records tell bindrel how many vertices to expect, before its
    // first triangle makes the tables: no more than the records the input holds, whatever
    // the header says, nor than the entries they have filled.
    if (!reader.expected_told) {
      long expected =
          reader.vertex_records < reader.coords_set ? reader.vertex_records : reader.coords_set;
      opt_set_vert(static_cast<unsigned>(expected));
      reader.expected_told = true;
    }
    opt_set_texture(reader.mtl);
    opt_add_tri(va.x, va.y, va.z, vb.x, vb.y, vb.z, vc.x, vc.y, vc.z);
  }
  return static_cast<long long>(reader.face_number) == static_cast<long long>(reader.faces) - 1;
}

// A face record applied, and its mesh written when it is complete.
static const char *face(const FaceFields &f, const char *mtl) {
  const char *fatal = nullptr;
  if (apply_face(f, mtl, &fatal)) return complete_mesh();
  return fatal;
}

// ---- Dispatch ----

void reset_reader() {
  free_coords();
  reader = ReaderState{};
}

const char *translate_line(const char *line) {
  bool scene = run_state.format == 0;
  switch (line[0]) {
    case 'B':
      if (scene && strstr(line, "Background solid")) background(line);
      break;
    case 'C':
      if (scene && strstr(line, "Camera")) camera_start(line);
      break;
    case 'D':
      if (scene && strstr(line, "Direct")) light_start();
      break;
    case 'F': {
      FaceFields f;
      if (!read_face_general(line, f)) break;
      char name[NAME_MAX_LEN + 1];
      take_name(name, f.mtl);
      return face(f, name);
    }
    case 'L':
      if (scene && strstr(line, "Light color")) light_colour(line);
      break;
    case 'N':
      if (strstr(line, "Named")) object_name(line);
      break;
    case 'P':
      if (scene && strstr(line, "Position")) position(line);
      break;
    case 'T':
      if (strstr(line, "Target:")) {
        if (scene) camera_aim(line);
      } else if (strstr(line, "Tri-mesh")) {
        return mesh_header(line);
      }
      break;
    case 'V': {
      VertexFields v;
      if (read_vertex_general(line, v)) apply_vertex(v);
      break;
    }
  }
  return nullptr;
}

const char *translate_quick(const char *line) {
  if (line[0] == 'V') {
    VertexFields v;
    if (read_vertex_quick(line, v)) apply_vertex(v);
    return nullptr;
  }
  if (line[0] == 'F') {
    FaceFields f;
    if (!read_face_quick(line, f)) return nullptr;
    return face(f, mtl_name(reader.mtl_names, f.mtl));
  }
  return translate_line(line);
}

// ---- Reading in chunks on the threads ----
// The input is cut into chunks of whole lines. While the calling thread applies the
// records of one batch of chunks in order, the other threads read the lines of the next
// batch into records: vertex and face records with their fields, the other lines the
// reader acts on as text, the lines it ignores not at all. A chunk's records and texts
// have room for the usual lines; when they are full, the rest of the chunk is translated
// line by line as it is applied. The threads allocate nothing, so that every allocation
// comes in the order of the input.

enum {
  CHUNK_SIZE = 1 << 18,             // bytes of input
  CHUNK_RECORDS = CHUNK_SIZE / 16,  // records; lines are rarely shorter
  CHUNK_TEXTS = CHUNK_SIZE / 8,     // bytes of names and lines
  MAX_BATCH = 8,                    // chunks read at a time
};

enum RecordKind : uint8_t { VERTEX_RECORD, FACE_RECORD, LINE_RECORD };

struct AscRecord {
  RecordKind kind;
  int number;  // the vertex's or the face's number
  union {
    int corner[3];  // a face's corners
    float xyz[3];   // a vertex's coordinates
  };
  uint32_t text;  // where a face's material name, or a line, begins in the chunk's texts
};

struct AscChunk {
  char *input;
  size_t len;
  AscRecord *records;
  size_t count;
  char *texts;
  size_t texts_used;
  size_t rest;  // where the lines not read into records begin; len when there are none
};

// A batch of chunks and how far it has been applied.
struct AscBatch {
  AscChunk chunk[MAX_BATCH];
  int chunks;
  int applied;    // chunks applied whole
  size_t record;  // records applied of the next chunk
};

// The input still to cut: the end of the last block read, which begins a line.
struct AscInput {
  FILE *in;
  char carry[LINE_MAX_LEN + 1];
  size_t carried;
  bool end;
};

static uint32_t keep_text(AscChunk &c, const char *text) {
  uint32_t at = static_cast<uint32_t>(c.texts_used);
  size_t n = strlen(text) + 1;
  memcpy(c.texts + at, text, n);
  c.texts_used += n;
  return at;
}

// Reads the lines of a chunk into records.
static void read_chunk(AscChunk &c) {
  c.count = c.texts_used = 0;
  c.rest = c.len;
  MtlNames names;
  uint32_t kept[2] = {0, 0};  // where the names of names' two entries are kept
  char line[LINE_MAX_LEN + 1];
  for (size_t pos = 0, start = 0; dos_text_line(c.input, c.len, &pos, line, sizeof line);
       start = pos) {
    if (c.count == CHUNK_RECORDS || c.texts_used + sizeof line > CHUNK_TEXTS) {
      c.rest = start;
      return;
    }
    AscRecord &r = c.records[c.count];
    if (line[0] == 'V') {
      VertexFields v;
      if (!read_vertex_quick(line, v)) continue;
      r.kind = VERTEX_RECORD;
      r.number = v.number;
      r.xyz[0] = v.x, r.xyz[1] = v.y, r.xyz[2] = v.z;
    } else if (line[0] == 'F') {
      FaceFields f;
      if (!read_face_quick(line, f)) continue;
      r.kind = FACE_RECORD;
      r.number = f.number;
      r.corner[0] = f.a, r.corner[1] = f.b, r.corner[2] = f.c;
      const char *name = mtl_name(names, f.mtl);
      int k = name == names.name[1];
      if (names.made) kept[k] = keep_text(c, name);
      r.text = kept[k];
    } else if (line[0] != '\0' && strchr("BCDLNPT", line[0])) {
      r.kind = LINE_RECORD;
      r.text = keep_text(c, line);
    } else {
      continue;
    }
    ++c.count;
  }
}

// Why applying a batch stopped.
enum ApplyStop { BATCH_APPLIED, MESH_COMPLETE, REST_LINES, FATAL_RECORD };

// Applies the records of a batch in order, as far as the next point that needs the
// calling thread alone: a complete mesh to write, a chunk's rest to translate, a fatal
// message.
static ApplyStop apply_batch(AscBatch &b, const char **fatal) {
  for (; b.applied < b.chunks; ++b.applied, b.record = 0) {
    const AscChunk &c = b.chunk[b.applied];
    while (b.record < c.count) {
      const AscRecord &r = c.records[b.record++];
      if (r.kind == VERTEX_RECORD) {
        apply_vertex(VertexFields{r.number, r.xyz[0], r.xyz[1], r.xyz[2]});
      } else if (r.kind == FACE_RECORD) {
        FaceFields f{r.number, r.corner[0], r.corner[1], r.corner[2], nullptr};
        if (apply_face(f, c.texts + r.text, fatal)) return MESH_COMPLETE;
        if (*fatal) return FATAL_RECORD;
      } else if ((*fatal = translate_line(c.texts + r.text))) {
        return FATAL_RECORD;
      }
    }
    if (c.rest < c.len) return REST_LINES;
  }
  return BATCH_APPLIED;
}

// Fills up to count chunks of the batch from the input, each cut where a line begins.
static void fill_batch(AscBatch &b, int count, AscInput &input) {
  b.chunks = b.applied = 0;
  b.record = 0;
  while (b.chunks < count && !(input.end && input.carried == 0)) {
    AscChunk &c = b.chunk[b.chunks++];
    memcpy(c.input, input.carry, input.carried);
    size_t len = input.carried;
    if (!input.end) {
      size_t want = CHUNK_SIZE - len, got = fread(c.input + len, 1, want, input.in);
      len += got;
      input.end = got < want;
    }
    c.len = input.end ? len : dos_text_cut(c.input, len, LINE_MAX_LEN + 1);
    input.carried = len - c.len;
    memcpy(input.carry, c.input + c.len, input.carried);
  }
}

// Translates the lines of the chunk's rest; a fatal message ends the program.
static void translate_rest(const AscChunk &c) {
  char line[LINE_MAX_LEN + 1];
  for (size_t pos = c.rest; dos_text_line(c.input, c.len, &pos, line, sizeof line);)
    if (const char *fatal = translate_quick(line)) abortmsg(fatal, 1);
}

static void read_in_chunks(FILE *in, unsigned threads) {
  int per_batch = threads - 1 < MAX_BATCH ? static_cast<int>(threads - 1) : MAX_BATCH;
  static AscBatch batch[2];
  for (AscBatch &b : batch)
    for (int i = 0; i < per_batch; ++i) {
      b.chunk[i].input =
          static_cast<char *>(mw_alloc(CHUNK_SIZE, "Insufficient memory for input."));
      b.chunk[i].records = static_cast<AscRecord *>(
          mw_alloc(CHUNK_RECORDS * sizeof(AscRecord), "Insufficient memory for input."));
      b.chunk[i].texts =
          static_cast<char *>(mw_alloc(CHUNK_TEXTS, "Insufficient memory for input."));
    }
  static AscInput input;
  input.in = in;
  input.carried = 0;
  input.end = false;
  AscBatch *now = &batch[0], *next = &batch[1];
  fill_batch(*now, per_batch, input);
  run_tasks(now->chunks, threads, [&](size_t i) { read_chunk(now->chunk[i]); });
  while (now->chunks > 0) {
    fill_batch(*next, per_batch, input);
    ApplyStop stop = BATCH_APPLIED;
    const char *fatal = nullptr;
    run_tasks(1 + next->chunks, threads, [&](size_t i) {
      if (i == 0)
        stop = apply_batch(*now, &fatal);
      else
        read_chunk(next->chunk[i - 1]);
    });
    for (; stop != BATCH_APPLIED; stop = apply_batch(*now, &fatal)) {
      if (stop == FATAL_RECORD) abortmsg(fatal, 1);
      if (stop == MESH_COMPLETE && (fatal = complete_mesh())) abortmsg(fatal, 1);
      if (stop == REST_LINES) {
        translate_rest(now->chunk[now->applied]);
        ++now->applied;
        now->record = 0;
      }
    }
    std::swap(now, next);
  }
  for (AscBatch &b : batch)
    for (int i = 0; i < per_batch; ++i) {
      mw_free(b.chunk[i].input);
      mw_free(b.chunk[i].records);
      mw_free(b.chunk[i].texts);
    }
}

void read_asc(FILE *in) {
  unsigned threads = thread_count();
  if (threads > 1) {
    read_in_chunks(in, threads);
    return;
  }
  static DosBlockReader reader;
  dos_block_open(reader, in);
  char line[LINE_MAX_LEN + 1];
  while (dos_block_line(reader, line, sizeof line))
    if (const char *fatal = translate_quick(line)) abortmsg(fatal, 1);
}
