// The command-file reader: words, values, comments, lines and its two messages.
#include <gtest/gtest.h>

#include <cstdio>

#include "params.h"

namespace {

// The order is a contract: each name sits at the index of its KW_ constant, and describe() uses
// one index for the name, the given flag and the value. A keyword added or moved in the middle
// must be moved here and in both tables of describe(), or values print under the wrong name.
const char *const names[KW_COUNT] = {"FONTFILE", "OUTPUTFILE", "TRACER",  "STYLE",   "DEPTH",
                                     "HEIGHT",   "WIDTH",      "TRADIUS", "BRADIUS", "XOFFSET",
                                     "YOFFSET",  "ZOFFSET",    "STRING",  "TEXTURE"};

// The given parameters in table order, texts in brackets.
std::string describe(const Params &p) {
  // A null entry marks a numeric parameter. The first four keywords are texts and are filled by
  // position; STRING and TEXTURE come after the numbers, so they are set by index below.
  const std::string *texts[KW_COUNT] = {&p.fontfile, &p.outputfile, &p.tracer, &p.style};
  texts[KW_STRING] = &p.string;
  texts[KW_TEXTURE] = &p.texture;
  // The four leading zeros only hold the places of the text keywords, so that p.depth lands at
  // index 4, where DEPTH stands in names.
  const double numbers[KW_COUNT] = {0,       0,         0,         0,         p.depth,   p.height,
                                    p.width, p.tradius, p.bradius, p.xoffset, p.yoffset, p.zoffset};
  std::string out;
  for (int kw = 0; kw < KW_COUNT; ++kw) {
    // The flag decides, not the value, so a parameter given without a value still shows: "WIDTH 2
    // DEPTH" yields "DEPTH=0 WIDTH=2", in table order rather than file order.
    if (!p.given[kw]) continue;
    if (!out.empty()) out += ' ';
    out += names[kw];
    out += '=';
    if (texts[kw]) {
      out += "[" + *texts[kw] + "]";
    } else {
      char buf[64];
      // %g drops trailing zeros, so -1.5e1 prints as -15, and it keeps six significant digits;
      // expected results must be written in that form.
      snprintf(buf, sizeof buf, "%g", numbers[kw]);
      out += buf;
    }
  }
  return out;
}

struct Case {
  const char *what;
  std::string file;
  int status;
  std::string result;  // the given parameters, or the message on an error
};

const Case cases[] = {
    {"three pairs on one line", "depth 1.5 height 2 width 1\n", 0, "DEPTH=1.5 HEIGHT=2 WIDTH=1"},
    {"value on the next line counts two lines", "DEPTH\n1.5\nBOGUS\n", 1,
     "\nInvalid command in line 3 : BOGUS"},
    {"number with a tail", "DEPTH 1.5x\n", 1, "\nLine 1, expected float, found : 1.5X"},
    {"number on the next line", "DEPTH\nabc\n", 1, "\nLine 2, expected float, found : ABC"},
    {"hexadecimal is no decimal number", "HEIGHT 0x10\n", 1,
     "\nLine 1, expected float, found : 0X10"},
    {"infinity is no decimal number", "HEIGHT inf\n", 1, "\nLine 1, expected float, found : INF"},
    {"signs, exponents and bare points", "XOFFSET -1.5e1 YOFFSET +.5 ZOFFSET 2.\n", 0,
     "XOFFSET=-15 YOFFSET=0.5 ZOFFSET=2"},
    {"string keeps the space before the comment", "STRING Hello World // greeting\n", 0,
     "STRING=[Hello World ]"},
    {"string keeps case and inner and trailing spaces", "string lower Case  kept  \n", 0,
     "STRING=[lower Case  kept  ]"},
    {"string alone leaves the next line to be read", "STRING\nDEPTH 2\n", 0, "DEPTH=2 STRING=[]"},
    {"texture alone leaves the next line to be read", "TEXTURE\r\nHEIGHT 3\r\n", 0,
     "HEIGHT=3 TEXTURE=[]"},
    {"names are upper-cased", "FONTFILE trip.chr TRACER vivid\n", 0,
     "FONTFILE=[TRIP.CHR] TRACER=[VIVID]"},
    {"last line without a line break", "HEIGHT 1 WIDTH 2 DEPTH 3", 0, "DEPTH=3 HEIGHT=1 WIDTH=2"},
    {"no keyword, last word of its line", "HEIGHT 1\nWIDTH 2\nDEPTH 3 BOGUS\nHEIGHT 4\n", 1,
     "\nInvalid command in line 3 : BOGUS"},
    {"no keyword, words after it", "HEIGHT 1\nWIDTH 2\nbogus WIDTH 1\n", 1,
     "\nInvalid command in line 3 : BOGUS"},
    {"missing value at the end of the file", "WIDTH 2 DEPTH", 0, "DEPTH=0 WIDTH=2"},
    {"a tab belongs to the word", "DEPTH\t1\n", 1, "\nInvalid command in line 1 : DEPTH\t1"},
    {"keywords only whole", "DEP 1\n", 1, "\nInvalid command in line 1 : DEP"},
    {"CR line ends", "HEIGHT 2\rWIDTH 3\r", 0, "HEIGHT=2 WIDTH=3"},
    {"a Ctrl-Z after the last line ends the file", "HEIGHT 2\r\n\x1A", 0, "HEIGHT=2"},
    {"a Ctrl-Z ends the text within its line",
     "HEIGHT 2 WIDTH 3\x1A"
     "BOGUS\nDEPTH 1\n",
     0, "HEIGHT=2 WIDTH=3"},
    {"a value after a Ctrl-Z is missing",
     "DEPTH 1 HEIGHT\n\x1A"
     "2\n",
     0, "DEPTH=1 HEIGHT=0"},
    {"comments, blank lines and leading spaces", "// nothing\n\n   \n   HEIGHT 2// c\n", 0,
     "HEIGHT=2"},
    {"a later pair replaces", "HEIGHT 1 HEIGHT 2\n", 0, "HEIGHT=2"},
    {"texts cut to their capacity", "TRACER ABCDEFGHIJKLMNOP STYLE r\n", 0,
     "TRACER=[ABCDEFGHIJK] STYLE=[R]"},
    {"a line over 255 characters is read as two",
     "STRING " + std::string(248, 'a') + std::string(45, 'b') + "\n", 1,
     "\nInvalid command in line 2 : " + std::string(45, 'B')},
    {"a line of 255 characters is one", "STRING " + std::string(248, 'a') + "\nBOGUS\n", 1,
     "\nInvalid command in line 2 : BOGUS"},
};

TEST(CommandFile, Cases) {
  for (const Case &c : cases) {
    FILE *f = tmpfile();
    // A null file ends the test here, before fwrite and rewind would use it.
    ASSERT_NE(f, nullptr);
    fwrite(c.file.data(), 1, c.file.size(), f);
    // The stream must be repositioned between writing and reading, and the reader has to start at
    // the first byte.
    rewind(f);
    // Fresh for each case, so that no given flag or value carries over from the one before.
    Params p;
    std::string message;
    int status = read_command_file(f, p, message);
    fclose(f);
    EXPECT_EQ(status, c.status) << c.what;
    // On an error only the message is compared, not the parameters read before it; on success only
    // the parameters are.
    EXPECT_EQ(status ? message : describe(p), c.result) << c.what;
  }
}

// The line is 7 + 248 = 255 characters, the longest that is read in one piece. The table's case of
// the same length ends in an error and so never looks at the text itself.
TEST(CommandFile, LongStringIsKeptWhole) {
  std::string text = "STRING " + std::string(248, 'a') + "\n";
  FILE *f = tmpfile();
  fwrite(text.data(), 1, text.size(), f);
  rewind(f);
  Params p;
  std::string message;
  EXPECT_EQ(read_command_file(f, p, message), 0);
  fclose(f);
  EXPECT_EQ(p.string, std::string(248, 'a'));
}

// Case is ignored and only the first character counts: "Vector" selects Vivid, and "povray"
// selects Polyray because p belongs to it, while PovRay answers to D. An empty name is refused,
// and so is " s", since a leading space is not skipped.
TEST(Selection, FirstCharacterOfTracerAndStyle) {
  struct {
    const char *name;
    bool ok;
    Tracer tracer;
  } tracers[] = {{"vivid", true, Vivid}, {"Vector", true, Vivid},   {"p", true, Polyray},
                 {"D", true, PovRay},    {"povray", true, Polyray}, {"x", false, Vivid},
                 {"", false, Vivid}};
  for (const auto &t : tracers) {
    Tracer got = Vivid;
    EXPECT_EQ(tracer_of(t.name, got), t.ok) << t.name;
    // After a refusal the value of got is left unchecked.
    if (t.ok) {
      EXPECT_EQ(got, t.tracer) << t.name;
    }
  }
  struct {
    const char *name;
    bool ok;
    Style style;
  } styles[] = {{"square", true, Square}, {"R", true, Round},   {"bevel", true, Beveled},
                {"dome", true, Domed},    {"x", false, Square}, {" s", false, Square}};
  for (const auto &s : styles) {
    Style got = Square;
    EXPECT_EQ(style_of(s.name, got), s.ok) << s.name;
    if (s.ok) {
      EXPECT_EQ(got, s.style) << s.name;
    }
  }
}

// Both limits are tried at their edge. A bevel needs a bottom radius strictly above the top one,
// so 0.1 with 0.1 fails. A dome needs a depth of at least the top radius: 0.4 fails against 0.5,
// and 0.5 passes. With bottom radius -1 and depth 0 both dome rules are broken, and the expected
// status 6 fixes that the radius is reported first. Square and round pass even with depth 0.
TEST(Checks, BevelAndDomeLimits) {
  struct {
    const char *style;
    double t, b, d;
    int status;
    const char *message;
  } cases[] = {
      {"B", 0.1, 0.1, 1, 6, "\nError: For beveled letters, bottom radius must be > top radius"},
      {"B", 0.1, 0, 0, 6, "\nError: For beveled letters, bottom radius must be > top radius"},
      {"B", 0.1, 0.2, 0, 0, ""},
      {"D", 0.1, 0, 1, 6, "\nError - Bottom Radius must be greater than zero"},
      {"D", 0.1, -1, 0, 6, "\nError - Bottom Radius must be greater than zero"},
      {"D", 0.5, 0.2, 0.4, 5, "\nError - Depth must be >= radius"},
      {"D", 0.5, 0.2, 0.5, 0, ""},
      {"S", 0.5, 0, 0, 0, ""},
      {"R", 0.5, 0, 0, 0, ""},
  };
  for (const auto &c : cases) {
    Params p;
    p.style = c.style;
    p.tradius = c.t;
    p.bradius = c.b;
    p.depth = c.d;
    std::string message;
    EXPECT_EQ(check_parameters(p, message), c.status) << c.style << c.t << c.b << c.d;
    // Compared on success too, where the message must still be empty.
    EXPECT_EQ(message, c.message);
  }
}

}  // namespace
