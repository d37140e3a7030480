// The tokenizer alone over a file, as fast as it reads: the floor of every reader that
// goes token by token. Prints the seconds and the count of tokens.
#include <chrono>
#include <cstdio>

#include "lexer.h"
#include "lift.h"

int main(int argc, char **argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: povlift_lex_bench FILE\n");
    return 2;
  }
  auto start = std::chrono::steady_clock::now();
  Lexer lx;
  long tokens = 0;
  double sum = 0;
  try {
    lexer_open(lx, argv[1], LexStyle{true, false, false});
    for (Token t = lex_next(lx); t.kind != TokKind::end; t = lex_next(lx)) {
      ++tokens;
      sum += t.value;
    }
  } catch (const LiftError &e) {
    fprintf(stderr, "%s:%ld: %s\n", e.file.c_str(), e.line, e.what.c_str());
    return 1;
  }
  lexer_close(lx);
  double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  printf("%.3f %ld %g\n", s, tokens, sum);
  return 0;
}
