// The output buffer: what goes through it reaches the stream as printf and dos_fputs
// would have written it, CR LF line breaks included, however large the text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "dostext.h"

namespace {

static DosBuffer buffer;

// What the buffered writes of fill leave in a stream.
template <typename Fill>
std::string buffered(Fill fill) {
  FILE *f = tmpfile();
  dos_buf_open(buffer, f);
  fill(buffer);
  dos_buf_flush(buffer);
  rewind(f);
  std::string out;
  for (int c; (c = getc(f)) != EOF;) out.push_back(static_cast<char>(c));
  fclose(f);
  return out;
}

std::string dos(const std::string &s) {
  std::string out;
  for (char c : s) c == '\n' ? out += "\r\n" : out += c;
  return out;
}

template <typename... Args>
void expect_as_printf(const char *fmt, Args... args) {
  std::string want(size_t(snprintf(nullptr, 0, fmt, args...)) + 1, '\0');
  snprintf(want.data(), want.size(), fmt, args...);
  want.pop_back();
  EXPECT_EQ(buffered([&](DosBuffer &b) { dos_buf_printf(b, fmt, args...); }), dos(want)) << fmt;
}

TEST(DosBuffer, FormatsAsPrintfWritesThem) {
  for (double v : {0.0, -0.0, 0.5, 1.5, 2.5, -0.00005, 0.03125, 123456.789, -1e-7, 1e300, -3.4e38,
                   double(INFINITY), double(-INFINITY), double(NAN), 9.2233720368547758e18}) {
    expect_as_printf("%f %lf\n", v, v);
    expect_as_printf("<%11.6f|%-9.2f|%4.2f|%.0f|%.9f|%12.12f>", v, v, v, v, v, v);
    expect_as_printf("%+f % f %08.3f %e %g", v, v, v, v, v);
  }
  for (long long n : {0LL, 7LL, -7LL, 12345LL, -2147483648LL, 9223372036854775807LL}) {
    expect_as_printf("// Line %4lld (%lld)\n", n, n);
    expect_as_printf("%d|%5d|%-5d|%u|%i|%x", int(n), int(n), int(n), unsigned(n), int(n),
                     unsigned(n));
    expect_as_printf("%lu %zu %ld", static_cast<unsigned long>(n), static_cast<size_t>(n),
                     static_cast<long>(n));
  }
  expect_as_printf("%s|%10s|%-10s|%.3s|%c%c|100%%\n\n", "text", "right", "left", "cut here", 'a',
                   '\n');
  expect_as_printf("%s", std::string(3000, 'x').append("\nend\n").c_str());
  expect_as_printf("%300s|%-300d|", "wide", 5);
}

TEST(DosBuffer, LargeTextsReachTheStreamWholeAndInOrder) {
  std::string line = "\tobject triangle <1.0000 2.0000 3.0000> end_triangle\n";
  std::string want;
  std::string got = buffered([&](DosBuffer &b) {
    for (int i = 0; i < 60000; ++i) {
      dos_buf_puts(b, line.c_str());
      dos_buf_printf(b, "%d %.4f\n", i, i * 0.25);
      char *p = dos_buf_room(b, 16);
      p = dos_copy(p, "in place\n", 9);
      dos_buf_commit(b, p);
    }
    std::string huge(3 * DOS_BUFFER_SIZE, 'y');
    huge[DOS_BUFFER_SIZE] = '\n';
    dos_buf_puts(b, huge.c_str());
  });
  char number[64];
  for (int i = 0; i < 60000; ++i) {
    snprintf(number, sizeof number, "%d %.4f\n", i, i * 0.25);
    want += line + number + "in place\n";
  }
  std::string huge(3 * DOS_BUFFER_SIZE, 'y');
  huge[DOS_BUFFER_SIZE] = '\n';
  want += huge;
  EXPECT_GT(want.size(), 3 * DOS_BUFFER_SIZE);
  EXPECT_TRUE(got == dos(want)) << "sizes " << got.size() << " and " << dos(want).size();
}

}  // namespace

namespace {

// Every line dos_block_line gives, and every line dos_fgets gives, of the same bytes.
std::vector<std::string> lines_of(const std::string &bytes, int size, bool blocks) {
  FILE *f = fmemopen(const_cast<char *>(bytes.data()), bytes.size(), "r");
  static DosBlockReader reader;
  dos_block_open(reader, f);
  std::vector<std::string> lines;
  std::vector<char> buf(size_t(size) + 1);
  // The whole buffer after each line, NUL bytes and the end mark included: the buffer is
  // filled with a mark first.
  for (;;) {
    std::fill(buf.begin(), buf.end(), '\x7f');
    if (!(blocks ? dos_block_line(reader, buf.data(), size) : dos_fgets(buf.data(), size, f)))
      break;
    lines.emplace_back(buf.data(), buf.size());
  }
  fclose(f);
  return lines;
}

TEST(DosBlockReader, ReadsTheLinesDosFgetsReads) {
  // Line ends of every kind, NUL bytes, lines longer than the line buffer, and ends that
  // fall on the edge of a block: a CR as its last byte with the LF in the next.
  std::string line_ends[] = {"\n", "\r", "\r\n", "\n\r", "\r\r", "\r\n\r\n"};
  std::string bytes;
  uint32_t seed = 7;
  auto next = [&] { return seed = seed * 1664525u + 1013904223u, seed >> 8; };
  while (bytes.size() < 2 * DOS_BUFFER_SIZE + 5000) {
    size_t len = next() % 7 == 0 ? next() % 700 : next() % 80;
    for (size_t i = 0; i < len; ++i) bytes += next() % 50 == 0 ? '\0' : char('a' + next() % 26);
    bytes += line_ends[next() % 6];
    if (bytes.size() > DOS_BUFFER_SIZE - 100 && bytes.size() < DOS_BUFFER_SIZE) {
      bytes.resize(DOS_BUFFER_SIZE - 1, 'x');
      bytes += "\r\nafter the edge\n";
    }
  }
  ASSERT_EQ(bytes.substr(DOS_BUFFER_SIZE - 1, 2), "\r\n");
  for (int size : {256, 2, 1, 80}) {
    std::vector<std::string> want = lines_of(bytes, size, false), got = lines_of(bytes, size, true);
    if (size > 1) {
      EXPECT_GT(want.size(), 1000u);
    }
    EXPECT_TRUE(want == got) << "line buffer of " << size << ": " << want.size() << " and "
                             << got.size() << " lines";
  }
  for (const std::string &tail : {std::string("last\r"), std::string("no end"), std::string("\r")})
    EXPECT_EQ(lines_of(tail, 256, true), lines_of(tail, 256, false)) << tail;
}

// The lines dos_text_line gives of bytes cut into pieces of about piece bytes at
// dos_text_cut, each piece read apart, the buffer after each line whole as in lines_of.
std::vector<std::string> lines_of_pieces(const std::string &bytes, int size, size_t piece) {
  std::vector<std::string> lines;
  std::vector<char> buf(size_t(size) + 1);
  for (size_t at = 0; at < bytes.size();) {
    size_t take = std::min(piece, bytes.size() - at), cut = take;
    // A piece too short to hold a line's beginning takes more.
    while (at + take < bytes.size() && (cut = dos_text_cut(bytes.data() + at, take, size)) == 0)
      take = std::min(2 * take, bytes.size() - at), cut = take;
    for (size_t pos = 0;;) {
      std::fill(buf.begin(), buf.end(), '\x7f');
      if (!dos_text_line(bytes.data() + at, cut, &pos, buf.data(), size)) break;
      lines.emplace_back(buf.data(), buf.size());
    }
    at += cut;
  }
  return lines;
}

TEST(DosTextLines, PiecesCutAtLineStartsReadAsTheStream) {
  // Line ends of every kind and long runs without any, so that pieces end on a CR whose
  // LF is in the next, within CR LF, within a long line, and on a NUL.
  std::string line_ends[] = {"\n", "\r", "\r\n", "\n\r", "\r\r", "\r\n\r\n", ""};
  std::string bytes;
  uint32_t seed = 11;
  auto next = [&] { return seed = seed * 1664525u + 1013904223u, seed >> 8; };
  while (bytes.size() < 300000) {
    size_t len = next() % 9 == 0 ? next() % 1200 : next() % 90;
    for (size_t i = 0; i < len; ++i) bytes += next() % 40 == 0 ? '\0' : char('a' + next() % 26);
    bytes += line_ends[next() % 7];
  }
  std::string cr_only(5000, 'c'), no_breaks(70000, 'n');
  for (size_t i = 0; i < cr_only.size(); i += 1 + i % 300) cr_only[i] = '\r';
  for (const std::string &text : {bytes, cr_only, no_breaks, std::string("\r\r\n\n\r")})
    for (int size : {256, 2, 80})
      for (size_t piece : {size_t(1), size_t(3), size_t(255), size_t(256), size_t(257),
                           size_t(1000), size_t(65536), size_t(1) << 20}) {
        std::vector<std::string> want = lines_of(text, size, true);
        std::vector<std::string> got = lines_of_pieces(text, size, piece);
        ASSERT_TRUE(want == got) << "size " << size << ", pieces of " << piece << ": "
                                 << want.size() << " and " << got.size() << " lines";
      }
}

TEST(DosTextLines, CutsWhereTheNextLineSurelyBegins) {
  struct Case {
    std::string bytes;
    int size;
    size_t cut;
  };
  const Case cases[] = {
      {"ab\ncd", 256, 3},          {"ab\rcd", 256, 3},       {"ab\r\ncd", 256, 4},
      {"ab\ncd\r", 256, 3},        {"ab\rcd\r", 256, 3},     {"ab\r", 256, 0},
      {"ab\r\r", 256, 3},          {"abcdefg", 3, 6},        {"abcdefg\r", 3, 6},
      {"a\nbcdefg", 3, 8},         {"a\nbcdefg\r", 3, 8},    {"a\nbcdef\r", 3, 6},
      {std::string("x\0y\nz", 5), 256, 4}, {"", 256, 0}, {"abc", 2, 3},
  };
  for (const Case &c : cases)
    EXPECT_EQ(dos_text_cut(c.bytes.data(), c.bytes.size(), c.size), c.cut) << c.bytes;
}

}  // namespace
