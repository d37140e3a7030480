// The tokenizer every reader of povlift shares: words, numbers, strings and punctuation,
// with the comment styles of the old scene dialects, lines counted for messages.
#pragma once
#include <cstdio>
#include <string>
#include <string_view>

enum class TokKind { end, word, number, string, punct };

struct Token {
  TokKind kind = TokKind::end;
  std::string_view text;  // valid until the next lex_next or lex_peek
  double value = 0;       // of a number
  long line = 0;
};

struct LexStyle {
  bool slash_comments = true;   // // to the end of the line, and /* ... */
  bool brace_comments = false;  // { ... } is a comment (the keyword dialect's data files)
  bool hash_comments = false;   // # to the end of the line (Polyray); otherwise '#' starts
                                // a directive word such as "#declare"
};

struct Lexer {
  std::string file;  // as named in messages
  FILE *f = nullptr;
  LexStyle style;
  long line = 1;
  // The reading buffer and the peeked token live here; see lexer.cpp.
  std::string buf;
  size_t pos = 0;
  bool peeked = false;
  Token peek_tok;
  std::string tok_text;
};

// Opens a file by the suite's rules (exact name, else ignoring case, '\' as separator).
// Fails through lift_fail when it cannot be read.
void lexer_open(Lexer &lx, const std::string &path, LexStyle style);
void lexer_close(Lexer &lx);
Token lex_next(Lexer &lx);
Token lex_peek(Lexer &lx);
// The next token must be this punctuation or word; otherwise lift_fail names it.
void lex_expect(Lexer &lx, std::string_view text);
double lex_number(Lexer &lx);  // the next token must be a number
