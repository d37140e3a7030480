// Reads every line of arbitrary text both ways, the quick reading of vertex and face
// records and the general one, and stops at the first line where they differ; and reads
// the same text cut into pieces, as the reader's threads do, stopping at the first line
// that is not the stream's.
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
  if (size < 2) return 0;
  // The first byte sets the length of the pieces: from just above the line's limit.
  size_t piece = ASC_LINE_MAX + 1 + data[0] * 7;
  const char *text = reinterpret_cast<const char *>(data + 1);
  size_t len = size - 1;
  FILE *in = fmemopen(const_cast<char *>(text), len, "r");
  if (!in) return 0;
  static DosBlockReader reader;
  dos_block_open(reader, in);
  char line[ASC_LINE_MAX + 1], piece_line[ASC_LINE_MAX + 1];
  size_t at = 0, cut = 0, pos = 0;
  while (dos_block_line(reader, line, sizeof line)) {
    check(line);
    while (!dos_text_line(text + at, cut, &pos, piece_line, sizeof piece_line)) {
      at += cut;
      if (at >= len) {
        fprintf(stderr, "the pieces end before the stream\n");
        abort();
      }
      size_t take = len - at < piece ? len - at : piece;
      cut = at + take < len ? dos_text_cut(text + at, take, sizeof piece_line) : take;
      pos = 0;
    }
    if (strcmp(line, piece_line) != 0) {
      fprintf(stderr, "a piece's line differs: %s\n", line);
      abort();
    }
  }
  if (dos_text_line(text + at, cut, &pos, piece_line, sizeof piece_line) || at + cut < len) {
    fprintf(stderr, "the pieces go on after the stream\n");
    abort();
  }
  fclose(in);
  return 0;
}
