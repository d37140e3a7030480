#include "lexer.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>

#include "dosfile.h"
#include "lift.h"

namespace {

constexpr size_t block_size = 1 << 16;

// Reads more of the file so that n bytes are available from pos, unless the file ends
// first; keeps what is not yet read and drops what is.
[[gnu::noinline]] size_t refill(Lexer &lx, size_t n) {
  lx.buf.erase(0, lx.pos);
  lx.pos = 0;
  while (lx.buf.size() < n && !lx.eof) {
    size_t old = lx.buf.size();
    lx.buf.resize(old + block_size);
    size_t got = fread(lx.buf.data() + old, 1, block_size, lx.f);
    lx.buf.resize(old + got);
    if (got < block_size) {
      if (ferror(lx.f)) lift_fail(lx.file, lx.line, std::string("read error: ") + strerror(errno));
      lx.eof = true;
    }
  }
  return lx.buf.size() - lx.pos;
}

// Makes at least n bytes available from pos, unless the file ends first. Returns the
// bytes available.
inline size_t avail(Lexer &lx, size_t n) {
  if (lx.buf.size() - lx.pos >= n || lx.eof) return lx.buf.size() - lx.pos;
  return refill(lx, n);
}

// The byte at pos + k, or -1 past the end of the file.
inline int at(Lexer &lx, size_t k) {
  if (lx.pos + k < lx.buf.size()) return static_cast<unsigned char>(lx.buf[lx.pos + k]);
  if (avail(lx, k + 1) <= k) return -1;
  return static_cast<unsigned char>(lx.buf[lx.pos + k]);
}

// Steps over a line end at pos (CR, LF or CR LF), counting it.
void skip_line_end(Lexer &lx) {
  int c = at(lx, 0);
  ++lx.pos;
  if (c == '\r' && at(lx, 0) == '\n') ++lx.pos;
  ++lx.line;
}

void skip_to_line_end(Lexer &lx) {
  for (;;) {
    size_t n = avail(lx, 1);
    if (n == 0) return;
    const char *p = lx.buf.data() + lx.pos;
    const char *stop = static_cast<const char *>(memchr(p, '\n', n));
    const char *cr =
        static_cast<const char *>(memchr(p, '\r', stop ? static_cast<size_t>(stop - p) : n));
    if (cr) stop = cr;
    if (stop) {
      lx.pos += static_cast<size_t>(stop - p);
      return;
    }
    lx.pos += n;
  }
}

// Skips a comment up to and including its closing text, counting lines.
void skip_block_comment(Lexer &lx, std::string_view close, long start) {
  for (;;) {
    int c = at(lx, 0);
    if (c < 0) lift_fail(lx.file, start, "comment without its end");
    if (c == '\r' || c == '\n') {
      skip_line_end(lx);
      continue;
    }
    if (c == close[0] && (close.size() == 1 || at(lx, 1) == close[1])) {
      lx.pos += close.size();
      return;
    }
    ++lx.pos;
  }
}

// White space and comments before the next token.
void skip_space(Lexer &lx) {
  for (;;) {
    int c = at(lx, 0);
    if (c == '\r' || c == '\n') {
      skip_line_end(lx);
    } else if (c == ' ' || c == '\t' || c == '\f' || c == '\v' || c == 0x1a) {
      ++lx.pos;  // 0x1a: the DOS end-of-file mark some old editors left
    } else if (c == '/' && lx.style.slash_comments && at(lx, 1) == '/') {
      skip_to_line_end(lx);
    } else if (c == '/' && lx.style.slash_comments && at(lx, 1) == '*') {
      long start = lx.line;
      lx.pos += 2;
      skip_block_comment(lx, "*/", start);
    } else if (c == '{' && lx.style.brace_comments) {
      long start = lx.line;
      ++lx.pos;
      skip_block_comment(lx, "}", start);
    } else if (c == '#' && lx.style.hash_comments) {
      skip_to_line_end(lx);
    } else {
      return;
    }
  }
}

bool is_word_start(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool is_word_char(int c) { return is_word_start(c) || (c >= '0' && c <= '9'); }
bool is_digit(int c) { return c >= '0' && c <= '9'; }

// Takes the run of bytes from pos for which keep holds, at most lex_max_token of them.
template <class Pred>
size_t take_run(Lexer &lx, size_t from, Pred keep, const char *what) {
  size_t n = from;
  for (;;) {
    int c = at(lx, n);
    if (c < 0 || !keep(c)) return n;
    if (++n > lex_max_token)
      lift_fail(
          lx.file, lx.line,
          std::string(what) + " longer than " + std::to_string(lex_max_token) + " characters");
  }
}

Token scan(Lexer &lx) {
  skip_space(lx);
  Token t;
  t.line = lx.line;
  int c = at(lx, 0);
  if (c < 0) return t;
  int c1 = at(lx, 1);
  bool starts_number =
      is_digit(c) || (c == '.' && is_digit(c1)) ||
      ((c == '-' || c == '+') && (is_digit(c1) || (c1 == '.' && is_digit(at(lx, 2)))));
  if (starts_number) {
    // The longest text a number can be; from_chars then says where it really ends.
    size_t n = take_run(
        lx, 0,
        [](int ch) {
          return is_digit(ch) || ch == '.' || ch == 'e' || ch == 'E' || ch == '-' || ch == '+';
        },
        "a number");
    const char *p = lx.buf.data() + lx.pos;
    size_t skip = *p == '+' ? 1 : 0;
    double v = 0;
    auto r = std::from_chars(p + skip, p + n, v);
    if (r.ec == std::errc::result_out_of_range)
      lift_fail(lx.file, lx.line, "number out of range: " + std::string(p, n));
    size_t len = static_cast<size_t>(r.ptr - p);
    t.kind = TokKind::number;
    t.value = v;
    t.text = std::string_view(p, len);
    lx.pos += len;
    return t;
  }
  if (is_word_start(c) || (c == '#' && is_word_start(c1))) {
    size_t n = take_run(lx, 1, is_word_char, "a word");
    t.kind = TokKind::word;
    t.text = std::string_view(lx.buf.data() + lx.pos, n);
    lx.pos += n;
    return t;
  }
  if (c == '"') {
    size_t n = take_run(
        lx, 1, [](int ch) { return ch != '"' && ch != '\r' && ch != '\n'; }, "a string");
    if (at(lx, n) != '"') lift_fail(lx.file, lx.line, "string without its closing quote");
    t.kind = TokKind::string;
    t.text = std::string_view(lx.buf.data() + lx.pos + 1, n - 1);
    lx.pos += n + 1;
    return t;
  }
  t.kind = TokKind::punct;
  t.text = std::string_view(lx.buf.data() + lx.pos, 1);
  ++lx.pos;
  return t;
}

std::string describe(const Token &t) {
  switch (t.kind) {
    case TokKind::end: return "the end of the file";
    case TokKind::string: return "\"" + std::string(t.text) + "\"";
    default: return "'" + std::string(t.text) + "'";
  }
}

}  // namespace

void lexer_open(Lexer &lx, const std::string &path, LexStyle style) {
  lx.style = style;
  if (lx.file.empty()) lx.file = path;
  lx.f = dos_fopen(path.c_str(), "rb");
  if (!lx.f) lift_fail(lx.file, 0, std::string("cannot be read: ") + strerror(errno));
  lx.line = 1;
  lx.buf.clear();
  lx.pos = 0;
  lx.eof = false;
  lx.peeked = false;
}

void lexer_close(Lexer &lx) {
  if (lx.f) fclose(lx.f);
  lx.f = nullptr;
}

Token lex_next(Lexer &lx) {
  if (lx.peeked) {
    lx.peeked = false;
    return lx.peek_tok;
  }
  return scan(lx);
}

Token lex_peek(Lexer &lx) {
  if (!lx.peeked) {
    // Kept as a copy: the buffer may move before the token is taken.
    lx.peek_tok = scan(lx);
    lx.tok_text.assign(lx.peek_tok.text);
    lx.peek_tok.text = lx.tok_text;
    lx.peeked = true;
  }
  return lx.peek_tok;
}

void lex_expect(Lexer &lx, std::string_view text) {
  Token t = lex_next(lx);
  if ((t.kind != TokKind::punct && t.kind != TokKind::word) || t.text != text)
    lift_fail(lx.file, t.line, "expected '" + std::string(text) + "', found " + describe(t));
}

double lex_number(Lexer &lx) {
  Token t = lex_next(lx);
  if (t.kind != TokKind::number)
    lift_fail(lx.file, t.line, "expected a number, found " + describe(t));
  return t.value;
}

bool lex_line(Lexer &lx, std::string_view &line) {
  if (avail(lx, 1) == 0) return false;
  size_t n = 0;  // the line's length once its end is found
  for (;;) {
    size_t have = avail(lx, n + 1);
    if (have <= n) break;  // the file ends without a line end
    const char *p = lx.buf.data() + lx.pos;
    const char *stop = static_cast<const char *>(memchr(p + n, '\n', have - n));
    size_t before = stop ? static_cast<size_t>(stop - p) : have;
    if (const void *cr = memchr(p + n, '\r', before - n)) stop = static_cast<const char *>(cr);
    if (stop) {
      n = static_cast<size_t>(stop - p);
      break;
    }
    n = have;
    if (n > lex_max_token) break;
  }
  if (n > lex_max_token)
    lift_fail(lx.file, lx.line,
              "a line longer than " + std::to_string(lex_max_token) + " characters");
  // The line and its end (up to two bytes) in the buffer at once, so that nothing moves
  // the line once it is handed out.
  size_t have = avail(lx, n + 2);
  line = std::string_view(lx.buf.data() + lx.pos, n);
  lx.pos += n;
  if (have > n) {
    char end = lx.buf[lx.pos++];
    if (end == '\r' && have > n + 1 && lx.buf[lx.pos] == '\n') ++lx.pos;
  }
  ++lx.line;
  return true;
}

int lex_line_numbers(std::string_view line, double *v, int max) {
  int n = 0;
  const char *p = line.data(), *end = p + line.size();
  for (;;) {
    while (p < end && (*p == ' ' || *p == '\t' || *p == '\f' || *p == 0x1a)) ++p;
    if (p == end) return n;
    if (*p == '%') ++p;
    if (p < end && *p == '+') ++p;
    if (p == end || !(is_digit(*p) || *p == '-' || *p == '.')) return -1;
    double x;
    auto r = std::from_chars(p, end, x);
    if (r.ec == std::errc::invalid_argument) return -1;
    if (r.ptr < end && *r.ptr != ' ' && *r.ptr != '\t' && *r.ptr != '\f' && *r.ptr != 0x1a)
      return -1;
    if (r.ec == std::errc::result_out_of_range) x = HUGE_VAL;  // caught by the finite test
    if (n == max) return max + 1;
    v[n++] = x;
    p = r.ptr;
  }
}
