// Numbers and token texts for the readers' messages.
#include "tokens.h"

#include <cmath>

#include "lift.h"

// The kind counts as well as the text: a quoted ";" is a string, not punctuation.
bool is_punct(const Token &t, std::string_view p) {
  return t.kind == TokKind::punct && t.text == p;
}

std::string shown(const Token &t) {
  if (t.kind == TokKind::end) return "the end of the file";
  if (t.kind == TokKind::string) return "\"" + std::string(t.text) + "\"";
  return "'" + std::string(t.text) + "'";
}

double read_number(Lexer &lx, const std::string &what) {
  Token t = lex_next(lx);
  if (t.kind != TokKind::number)
    lift_fail(lx.file, t.line, what + ": a number was expected, found " + shown(t));
  // The comparison is negated so that NaN, which compares false with everything, fails too, along
  // with infinity and large negative numbers.
  if (!(std::fabs(t.value) <= 1e100)) lift_fail(lx.file, t.line, what + ": number out of range");
  return t.value;
}
