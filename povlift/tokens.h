// What the Vivid and Polyray readers read from the tokenizer beyond single tokens: numbers
// in range, tokens named in messages, and a file closed on every way out.
#pragma once
#include <string>
#include <string_view>

#include "lexer.h"

bool is_punct(const Token &t, std::string_view p);
// The token as a message shows it: quoted, or "the end of the file".
std::string shown(const Token &t);
// A number; fails naming `what` otherwise, and for a number beyond 1e100, which no scene
// of the suite holds and whose squares would overflow.
double read_number(Lexer &lx, const std::string &what);

// Closes the lexer's file when the reader ends, also when it fails.
struct LexerGuard {
  Lexer &lx;
  ~LexerGuard() { lexer_close(lx); }
};
