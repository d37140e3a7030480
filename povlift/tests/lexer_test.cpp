/*
 * Checks how text is cut into tokens and into lines, and what is reported when that fails. Small
 * texts are written to a file, read to the end and compared as compact strings that carry kind,
 * value and line number. Larger texts are laid out so that tokens and line ends fall across the 64
 * KiB blocks in which the file is read. The tests that drive a lexer directly open it first, take
 * tokens or lines in order and then close it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lexer.h"
#include "lift.h"
#include "testsupport.h"

namespace {

// The static folder is made on the first call and shared by later ones, so a name used again, as
// t.txt is by tokens, overwrites the earlier file.
std::string fixture(const std::string &name, const std::string &text) {
  static std::string dir = make_temp_dir("lexer");
  std::string path = dir + "/" + name;
  write_file(path, text);
  return path;
}

// Every token of a text as "kind:text@line", numbers as their value.
std::vector<std::string> tokens(const std::string &text, LexStyle style = {}) {
  Lexer lx;
  lexer_open(lx, fixture("t.txt", text), style);
  std::vector<std::string> out;
  for (Token t = lex_next(lx); t.kind != TokKind::end; t = lex_next(lx)) {
    // Indexed by the value of TokKind, so the order here must follow that of the enum.
    static const char *kinds[] = {"end", "w", "n", "s", "p"};
    std::string v = t.kind == TokKind::number ? std::to_string(t.value) : std::string(t.text);
    out.push_back(std::string(kinds[static_cast<int>(t.kind)]) + ":" + v + "@" +
                  std::to_string(t.line));
  }
  lexer_close(lx);
  return out;
}

// Hands back the error that tokens throws. If nothing is thrown the caller gets a default
// LiftError, and its own comparison has to notice.
LiftError failure(const std::string &text, LexStyle style = {}) {
  try {
    tokens(text, style);
  } catch (const LiftError &e) {
    return e;
  }
  return {};
}

using V = std::vector<std::string>;

}  // namespace

TEST(Lexer, WordsNumbersStringsAndPunctuation) {
  // A word ends before a sign, so "x-1" gives the word x and the number -1. Numbers show six
  // decimals because std::to_string prints them so.
  EXPECT_EQ(tokens("sphere <.1 -3. 1e6> +2 -.5 \"a b.inc\" end_sphere x-1"),
            (V{"w:sphere@1", "p:<@1", "n:0.100000@1", "n:-3.000000@1", "n:1000000.000000@1",
               "p:>@1", "n:2.000000@1", "n:-0.500000@1", "s:a b.inc@1", "w:end_sphere@1", "w:x@1",
               "n:-1.000000@1"}));
  // A sign or point without a digit is punctuation; an exponent without digits is not taken.
  EXPECT_EQ(tokens("- . 2e 3E-2"), (V{"p:-@1", "p:.@1", "n:2.000000@1", "w:e@1", "n:0.030000@1"}));
}

TEST(Lexer, LinesCountedOverEveryLineEnd) {
  EXPECT_EQ(tokens("a\r\nb\rc\nd\n\r\ne"), (V{"w:a@1", "w:b@2", "w:c@3", "w:d@4", "w:e@6"}));
}

TEST(Lexer, CommentStyles) {
  std::string text = "a // one\nb /* two\n three */ c { four\n } d # five\ne";
  EXPECT_EQ(tokens(text), (V{"w:a@1", "w:b@2", "w:c@3", "p:{@3", "w:four@3", "p:}@4", "w:d@4",
                             "p:#@4", "w:five@4", "w:e@5"}));
  EXPECT_EQ(tokens(text, {true, true, true}), (V{"w:a@1", "w:b@2", "w:c@3", "w:d@4", "w:e@5"}));
  // Without slash comments "//" is two punctuation marks.
  EXPECT_EQ(tokens("a // b", {false, false, false}), (V{"w:a@1", "p:/@1", "p:/@1", "w:b@1"}));
}

TEST(Lexer, HashStartsADirectiveUnlessItIsAComment) {
  EXPECT_EQ(
      tokens("#declare X = 1;\n#include \"f\""),
      (V{"w:#declare@1", "w:X@1", "p:=@1", "n:1.000000@1", "p:;@1", "w:#include@2", "s:f@2"}));
  EXPECT_EQ(tokens("#declare X\nY", {true, false, true}), (V{"w:Y@2"}));
}

TEST(Lexer, FaultsNameTheLineWhereTheyBegin) {
  LiftError e = failure("a\n/* never\nclosed");
  EXPECT_EQ(e.line, 2);
  EXPECT_EQ(e.what, "comment without its end");
  e = failure("a\n{ brace\n", {true, true, false});
  EXPECT_EQ(e.line, 2);
  e = failure("x\n\"no end\nmore\"");
  EXPECT_EQ(e.line, 2);
  EXPECT_EQ(e.what, "string without its closing quote");
  e = failure("ok " + std::string(lex_max_token + 1, 'w'));
  EXPECT_EQ(e.what, "a word longer than 4096 characters");
  EXPECT_EQ(failure("1e999").what, "number out of range: 1e999");
  // The longest word still passes.
  EXPECT_EQ(tokens(std::string(lex_max_token, 'w')).size(), 1u);
}

TEST(Lexer, TokensAcrossTheReadingBlocksStayWhole) {
  // Words and numbers that straddle every possible place of a 64 KiB block boundary.
  std::string text;
  long lines = 0;
  while (text.size() < 3 * 65536) {
    text += "word_" + std::to_string(lines) + " -12.5e-1 \"s\"\r\n";
    ++lines;
  }
  Lexer lx;
  lexer_open(lx, fixture("big.txt", text), {});
  for (long i = 0; i < lines; ++i) {
    Token w = lex_next(lx);
    ASSERT_EQ(w.text, "word_" + std::to_string(i));
    ASSERT_EQ(w.line, i + 1);
    ASSERT_EQ(lex_number(lx), -1.25);
    ASSERT_EQ(lex_next(lx).text, "s");
  }
  EXPECT_EQ(lex_next(lx).kind, TokKind::end);
  lexer_close(lx);
}

TEST(Lexer, ALineEndSplitByTheReadingBlocksCountsOnce) {
  // CR as the last byte of the first 64 KiB block, its LF the first of the next.
  std::string text;
  for (int i = 0; i < 655; ++i) text += std::string(98, ' ') + "\r\n";
  text += std::string(35, 'q');
  ASSERT_EQ(text.size(), 65535u);
  text += "\r\nz\r\n";
  EXPECT_EQ(tokens(text), (V{"w:" + std::string(35, 'q') + "@656", "w:z@657"}));
  Lexer lx;
  lexer_open(lx, fixture("split.txt", text), {});
  std::string_view line;
  long count = 0;
  std::string last;
  while (lex_line(lx, line)) ++count, last = line;
  lexer_close(lx);
  EXPECT_EQ(count, 657);
  EXPECT_EQ(last, "z");
}

TEST(Lexer, PeekExpectAndNumber) {
  Lexer lx;
  lexer_open(lx, fixture("p.txt", "object { 2 }"), {});
  EXPECT_EQ(lex_peek(lx).text, "object");
  EXPECT_EQ(lex_peek(lx).text, "object");
  lex_expect(lx, "object");
  lex_expect(lx, "{");
  EXPECT_EQ(lex_number(lx), 2);
  try {
    lex_number(lx);
    FAIL();
  } catch (const LiftError &e) {
    EXPECT_EQ(e.what, "expected a number, found '}'");
    EXPECT_EQ(e.line, 1);
  }
  try {
    // The failed lex_number above has already taken the brace, so the end of the file is what is
    // found here.
    lex_expect(lx, "}");
    FAIL();
  } catch (const LiftError &e) {
    EXPECT_EQ(e.what, "expected '}', found the end of the file");
  }
  lexer_close(lx);
}

TEST(Lexer, OpensNamesAsTheSuiteDoes) {
  std::string path = fixture("Mixed.Case", "a");
  std::string dir = path.substr(0, path.rfind('/'));
  Lexer lx;
  lexer_open(lx, dir + "/MIXED.CASE", {});
  EXPECT_EQ(lex_next(lx).text, "a");
  lexer_close(lx);
  Lexer missing;
  try {
    lexer_open(missing, dir + "/none.dat", {});
    FAIL();
  } catch (const LiftError &e) {
    EXPECT_EQ(e.file, dir + "/none.dat");
    EXPECT_EQ(e.line, 0);
    EXPECT_EQ(e.what, "cannot be read: No such file or directory");
  }
}

TEST(Lexer, LinesOfTheListFormats) {
  Lexer lx;
  lexer_open(lx, fixture("l.txt", "a b\r\n\rlast"), {});
  std::string_view line;
  std::vector<std::pair<std::string, long>> got;
  while (lex_line(lx, line)) got.push_back({std::string(line), lx.line - 1});
  lexer_close(lx);
  EXPECT_EQ(got, (std::vector<std::pair<std::string, long>>{{"a b", 1}, {"", 2}, {"last", 3}}));

  Lexer big;
  lexer_open(big, fixture("long.txt", "x\n" + std::string(lex_max_token + 1, '1') + "\n"), {});
  ASSERT_TRUE(lex_line(big, line));
  try {
    lex_line(big, line);
    FAIL();
  } catch (const LiftError &e) {
    EXPECT_EQ(e.line, 2);
    EXPECT_EQ(e.what, "a line longer than 4096 characters");
  }
  lexer_close(big);
}

TEST(Lexer, NumbersOfAListLine) {
  struct Case {
    const char *line;
    // max limits what is stored, not what is counted: five numbers with max 4 return 5 and fill
    // four values, so a caller can report the true count. Anything that is not a number, "inf"
    // included, gives -1, and an empty line gives 0.
    int max, count;
    std::vector<double> values;
  } cases[] = {
      {"  1.5\t-2  .25 ", 9, 3, {1.5, -2, 0.25}},
      {"%12345678.00000 +3", 4, 2, {12345678, 3}},
      {"1 2 3 4 5", 4, 5, {1, 2, 3, 4}},
      {"1 2 x", 4, -1, {}},
      {"1 2,3", 4, -1, {}},
      {"1 inf", 4, -1, {}},
      {"-", 4, -1, {}},
      {"", 4, 0, {}},
  };
  for (const Case &c : cases) {
    double v[9];
    int n = lex_line_numbers(c.line, v, c.max);
    EXPECT_EQ(n, c.count) << c.line;
    for (size_t i = 0; i < c.values.size(); ++i) EXPECT_EQ(v[i], c.values[i]) << c.line;
  }
}
