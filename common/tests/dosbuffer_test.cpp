// The output buffer: what goes through it reaches the stream as printf and dos_fputs
// would have written it, CR LF line breaks included, however large the text.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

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
    expect_as_printf("%d|%5d|%-5d|%u|%i|%x", int(n), int(n), int(n), unsigned(n), int(n), unsigned(n));
    expect_as_printf("%lu %zu %ld", static_cast<unsigned long>(n), static_cast<size_t>(n), static_cast<long>(n));
  }
  expect_as_printf("%s|%10s|%-10s|%.3s|%c%c|100%%\n\n", "text", "right", "left", "cut here", 'a', '\n');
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
