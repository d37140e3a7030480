// Reads every line of arbitrary text both ways, the quick reading of vertex and face
// records and the general one, and stops at the first line where they differ.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "asc_reader.h"
#include "dostext.h"

static bool same(float a, float b) { return memcmp(&a, &b, sizeof a) == 0; }

static void check(const char *line) {
  VertexFields gv{}, qv{};
  bool g = read_vertex_general(line, gv), q = read_vertex_quick(line, qv);
  if (g != q || (g && (gv.number != qv.number || !same(gv.x, qv.x) || !same(gv.y, qv.y) ||
                       !same(gv.z, qv.z)))) {
    fprintf(stderr, "vertex records differ: %s\n", line);
    abort();
  }
  FaceFields gf{}, qf{};
  g = read_face_general(line, gf);
  q = read_face_quick(line, qf);
  if (g != q || (g && (gf.number != qf.number || gf.a != qf.a || gf.b != qf.b || gf.c != qf.c ||
                       strcmp(gf.mtl, qf.mtl) != 0))) {
    fprintf(stderr, "face records differ: %s\n", line);
    abort();
  }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size == 0) return 0;
  FILE *in = fmemopen(const_cast<uint8_t *>(data), size, "r");
  if (!in) return 0;
  static DosBlockReader reader;
  dos_block_open(reader, in);
  char line[ASC_LINE_MAX + 1];
  while (dos_block_line(reader, line, sizeof line)) check(line);
  fclose(in);
  return 0;
}
