// The tokenizer on any bytes, in the comment style the first byte picks; the second
// half of the style byte reads the file by lines instead.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "lexer.h"
#include "lift.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static std::string dir = [] {
    char name[] = "/tmp/povlift-fuzz-XXXXXX";
    if (!mkdtemp(name)) abort();
    return std::string(name);
  }();
  if (size == 0) return 0;
  std::string path = dir + "/input.txt";
  LexStyle style{(data[0] & 1) != 0, (data[0] & 2) != 0, (data[0] & 4) != 0};
  bool lines = data[0] & 8;
  FILE *f = fopen(path.c_str(), "wb");
  if (!f || fwrite(data + 1, 1, size - 1, f) != size - 1 || fclose(f) != 0) abort();
  Lexer lx;
  try {
    lexer_open(lx, path, style);
    if (lines) {
      std::string_view line;
      double v[9];
      while (lex_line(lx, line)) lex_line_numbers(line, v, 9);
    } else {
      long last = 0;
      for (Token t = lex_peek(lx); t.kind != TokKind::end; t = lex_next(lx)) {
        if (t.line < last || t.text.size() > lex_max_token) abort();
        last = t.line;
      }
    }
  } catch (const LiftError &) {
  }
  lexer_close(lx);
  return 0;
}
