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
  bool eof = false;  // the file has no more to read into buf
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

// The longest word, number, string or line the lexer takes; longer ones fail.
constexpr size_t lex_max_token = 4096;

// Line-by-line reading of the same file, for the list formats: the next line without its
// end (CR, LF or CR LF), valid until the next call. False at the end of the file. The line
// it came from is lx.line - 1 afterwards.
bool lex_line(Lexer &lx, std::string_view &line);

// The numbers of a line of the list formats, separated by blanks or tabs (a '%' before a
// number is allowed: worm marks so a value too wide for its field). Stores at most max of
// them in v and returns their count, max + 1 when there are more, -1 when the line holds
// anything but numbers.
int lex_line_numbers(std::string_view line, double *v, int max);
