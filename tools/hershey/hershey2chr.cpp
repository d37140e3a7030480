// hershey2chr: converts a Hershey font (.jhf) into a stroked font file for glyphane.
//   hershey2chr INPUT.jhf OUTPUT.CHR "description"
// The glyphs are taken to start at character code 32, as in the .jhf files.
#include <cstdio>
#include <fstream>

#include "hershey.h"

int main(int argc, char **argv) {
  if (argc != 4) {
    fprintf(stderr, "usage: hershey2chr INPUT.jhf OUTPUT.CHR \"description\"\n");
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    fprintf(stderr, "hershey2chr: cannot open %s\n", argv[1]);
    return 1;
  }
  std::vector<HersheyGlyph> glyphs;
  std::vector<uint8_t> file;
  std::string error;
  if (!read_jhf(in, glyphs, error) || !make_chr(glyphs, 32, argv[3], file, error)) {
    fprintf(stderr, "hershey2chr: %s: %s\n", argv[1], error.c_str());
    return 1;
  }
  FILE *out = fopen(argv[2], "wb");
  if (!out || fwrite(file.data(), 1, file.size(), out) != file.size() || fclose(out) != 0) {
    fprintf(stderr, "hershey2chr: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
