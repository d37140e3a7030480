// glyphane with endless and huge input: long command-file lines, files past the readers'
// limits, numbers beyond a double, and a scratch folder that runs full.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <set>

#include "dostext.h"
#include "fontfile.h"
#include "params.h"
#include "testfont.h"

namespace {

const std::string banner = "\r\n   glyphane v1.8 -  Raysmith lettering from stroked fonts\r\n";

int read_commands(const std::string &text, Params &p, std::string &message) {
  FILE *f = tmpfile();
  fwrite(text.data(), 1, text.size(), f);
  rewind(f);
  int status = read_command_file(f, p, message);
  fclose(f);
  return status;
}

// A folder with the geometry font as t.chr and a scratch folder of its own.
struct Folder {
  std::string dir, tmp;
  explicit Folder(const std::string &tag) : dir(make_temp_dir(tag)), tmp(dir + "/tmp") {
    mkdir(tmp.c_str(), 0755);
    write_bytes(dir + "/t.chr", geometry_font());
  }
  RunResult run(const std::vector<std::string> &args, const std::string &input = "",
                RunOptions options = {}) const {
    options.cwd = dir;
    options.input = input;
    options.env.push_back("TMPDIR=" + tmp);
    return run_program(bin_path("glyphane"), args, options);
  }
};

std::string settled(const std::string &font, const std::string &string = "AB") {
  return "FONTFILE " + font +
         " OUTPUTFILE out.v TRACER vivid STYLE square\n"
         "DEPTH 1 HEIGHT 8 WIDTH 8 TRADIUS 0.5 BRADIUS 0.75 XOFFSET 0 YOFFSET 0 ZOFFSET 0\n"
         "STRING " +
         string + "\n";
}

}  // namespace

TEST(CommandFileLimits, AnyLongLineIsReadAsPiecesOf255) {
  // Three million blanks, then a pair: the pair stands in the last piece of the line,
  // 180 blanks into it, and the lines before it count one per 255 characters.
  std::string blanks(3000000, ' ');
  struct Case {
    std::string text;
    int status;
    std::string message;
  } cases[] = {
      {blanks + "DEPTH x\n", 1, "\nLine 11765, expected float, found : X"},
      {blanks + "HEIGHT 2 BOGUS\nWIDTH 3\n", 1, "\nInvalid command in line 11765 : BOGUS"},
      {std::string(255 * 1000, ' ') + "\nBOGUS\n", 1, "\nInvalid command in line 1001 : BOGUS"},
      {std::string(255 * 1000 + 1, ' ') + "BOGUS\n", 1, "\nInvalid command in line 1001 : BOGUS"},
  };
  for (const Case &c : cases) {
    Params p;
    std::string message;
    EXPECT_EQ(read_commands(c.text, p, message), c.status) << c.message;
    EXPECT_EQ(message, c.message);
  }
  Params p;
  std::string message;
  ASSERT_EQ(read_commands(blanks + "HEIGHT 2 WIDTH 3\n", p, message), 0) << message;
  EXPECT_EQ(p.height, 2);
  EXPECT_EQ(p.width, 3);
}

TEST(CommandFileLimits, AFileLongerThanTheLimitIsRefused) {
  for (uint64_t size : {DOS_FILE_LIMIT, DOS_FILE_LIMIT + 1}) {
    Params p;
    std::string message;
    std::string text = "HEIGHT 2\n";
    while (text.size() < size)
      text += std::string(std::min<uint64_t>(size - text.size(), 255) - 1, ' ') + "\n";
    int status = read_commands(text, p, message);
    if (size == DOS_FILE_LIMIT) {
      EXPECT_EQ(status, 0) << message;
      EXPECT_EQ(p.height, 2);
    } else {
      EXPECT_EQ(status, 1);
      EXPECT_EQ(message, "\nError: The command file is longer than 16777216 bytes.");
    }
  }
}

TEST(NumberLimits, NumbersBeyondADoubleAreNoNumbers) {
  struct Case {
    const char *word;
    bool number;
    double value;
  } cases[] = {
      {"1e308", true, 1e308},
      {"1e309", false, 0},
      {"-1E309", false, 0},
      {"2e308", false, 0},
      {"0.00000000000000000000000000000000000000000000000000000001e365", false, 0},
      {"0.00000000000000000000000000000000000000000000000000000001e363", true, 1e307},
      {"1e-400", true, 0},  // too small is 0, as ever
  };
  for (const Case &c : cases) {
    Params p;
    std::string message;
    int status = read_commands(std::string("XOFFSET ") + c.word + "\n", p, message);
    if (c.number) {
      EXPECT_EQ(status, 0) << c.word;
      EXPECT_EQ(p.xoffset, c.value) << c.word;
    } else {
      std::string shown = c.word;
      for (char &ch : shown) ch = (char)toupper((unsigned char)ch);
      EXPECT_EQ(status, 1) << c.word;
      EXPECT_EQ(message, "\nLine 1, expected float, found : " + shown);
    }
  }
}

TEST(NumberLimits, AnswerBeyondADoubleIsAskedAgainAndTheSceneHasNoInfinity) {
  Folder f("glyphane_inf");
  write_file(f.dir + "/cmd.txt",
             "FONTFILE t.chr OUTPUTFILE out.v TRACER vivid STYLE round\n"
             "HEIGHT 8 WIDTH 8 TRADIUS 0.5 YOFFSET 0 ZOFFSET 0 STRING A\n");
  RunResult r = f.run({"cmd.txt"}, "1e309\n-1E400 \n  2.5e1\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string ask = "Enter X offset          : ";
  EXPECT_NE(r.out.find(ask + ask + ask + "Enter Y offset"), std::string::npos) << r.out;
  std::string scene = read_file(f.dir + "/OUT.V");
  EXPECT_NE(scene.find("// X offset        : 25.000000"), std::string::npos) << scene;
  EXPECT_EQ(scene.find("inf"), std::string::npos);
  EXPECT_EQ(scene.find("nan"), std::string::npos);
  // In the command file such a number is an error, and nothing is written.
  write_file(f.dir + "/big.txt", settled("t.chr") + "ZOFFSET 1e309\n");
  RunResult big = f.run({"big.txt"});
  EXPECT_EQ(big.status, 1);
  EXPECT_EQ(big.out, banner +
                         "\r\nProcessing command file : BIG.TXT\r\n"
                         "\r\nLine 4, expected float, found : 1E309");
}

TEST(FontLimits, EndlessAndOversizedFontsAreRefused) {
  Folder f("glyphane_bigfont");
  // Padding after the stroke data is never read as strokes: up to the limit the font is
  // as good as without it.
  std::vector<uint8_t> font = geometry_font();
  std::vector<uint8_t> longest = font, longer = font;
  longest.resize(FONT_FILE_LIMIT, 0);
  longer.resize(FONT_FILE_LIMIT + 1, 0);
  write_bytes(f.dir + "/longest.chr", longest);
  write_bytes(f.dir + "/longer.chr", longer);
  struct Case {
    std::string font;
    int status;
    std::string out_end;
  } cases[] = {
      {"longest.chr", 0, "OUT.V is ready. Happy Tracing!\r\n\r\n\r\n"},
      {"longer.chr", 2, "\r\nError: The font file is longer than 1048576 bytes."},
      {"/dev/zero", 2, "\r\nError: The font file is longer than 1048576 bytes."},
  };
  for (const Case &c : cases) {
    write_file(f.dir + "/cmd.txt", settled(c.font));
    remove((f.dir + "/OUT.V").c_str());
    RunOptions options;
    // An endless font costs no more memory than the longest one.
    if (address_space_limits_work) options.memory_limit = 64 << 20;
    RunResult r = f.run({"cmd.txt"}, "", options);
    EXPECT_EQ(r.status, c.status) << c.font << r.err;
    ASSERT_GE(r.out.size(), c.out_end.size()) << c.font;
    EXPECT_EQ(r.out.substr(r.out.size() - c.out_end.size()), c.out_end) << c.font;
  }
}

TEST(AnswerLimits, AnEndlessAnswerEndsTheRun) {
  Folder f("glyphane_answers");
  struct Case {
    std::string input;
    std::string err;
  } cases[] = {
      {std::string(DOS_LINE_LIMIT + 1, 'a'),
       "\r\nError: An answer on standard input is longer than 1048576 characters.\r\n"},
      // Bad answers are asked for again and again, but not past the limit.
      {"t.chr\nout.v\n" +
           [] {
             std::string many;
             for (int i = 0; i < 17; ++i) many += std::string(DOS_LINE_LIMIT, 'x') + "\n";
             return many;
           }(),
       "\r\nError: The answers on standard input are longer than 16777216 bytes.\r\n"},
      {"", "\r\nError: No more answers on standard input.\r\n"},
  };
  for (const Case &c : cases) {
    RunResult r = f.run({}, c.input);
    EXPECT_EQ(r.status, 4);
    EXPECT_EQ(r.err, c.err);
  }
  // Nothing but characters that answer no question, at the overwrite question.
  write_file(f.dir + "/cmd.txt", settled("t.chr"));
  write_file(f.dir + "/OUT.V", "old\r\n");
  for (size_t n : {size_t(DOS_FILE_LIMIT) - 1, size_t(DOS_FILE_LIMIT)}) {
    RunResult r = f.run({"cmd.txt"}, std::string(n, 'x') + "E");
    EXPECT_EQ(r.status, n < DOS_FILE_LIMIT ? 3 : 4) << n;
    EXPECT_EQ(r.err,
              n < DOS_FILE_LIMIT
                  ? ""
                  : "\r\nError: The answers on standard input are longer than 16777216 bytes.\r\n");
  }
  EXPECT_EQ(read_file(f.dir + "/OUT.V"), "old\r\n");
}

TEST(ScratchLimits, AFullScratchFolderIsNamedAsSuch) {
  Folder f("glyphane_scratch");
  // Files may grow to 16 KB: the scene's groups outgrow that in the scratch folder long
  // before the output is written.
  write_file(f.dir + "/cmd.txt", settled("t.chr", std::string(200, 'E')));
  RunOptions options;
  options.file_size_limit = 16384;
  RunResult r = f.run({"cmd.txt"}, "", options);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "\r\nError: Cannot write temp file in " + f.tmp + ".\r\n");
  EXPECT_EQ(r.out.find("Happy Tracing"), std::string::npos);
  // Without the limit the same scene is made, over what was left of it.
  RunResult whole = f.run({"cmd.txt"}, "O\n");
  EXPECT_EQ(whole.status, 0) << whole.err;
  EXPECT_GT(read_file(f.dir + "/OUT.V").size(), 16384u);
}

TEST(MemoryLimits, NoMemoryForTheFontOrAnAnswerIsReported) {
  if (!address_space_limits_work)
    GTEST_SKIP() << "address-space limits need a build without AddressSanitizer";
  Folder f("glyphane_memory");
  write_file(f.dir + "/cmd.txt", settled("t.chr"));
  RunOptions options;
  options.cwd = f.dir;
  options.input = "O\n";
  long long least = least_address_space("glyphane", {"cmd.txt"}, options);
  ASSERT_GT(least, 0);
  // A megabyte more holds neither the longest font nor the longest answer.
  std::vector<uint8_t> font = geometry_font();
  font.resize(FONT_FILE_LIMIT, 0);
  write_bytes(f.dir + "/big.chr", font);
  write_file(f.dir + "/font.txt", settled("big.chr"));
  struct Case {
    std::vector<std::string> args;
    std::string input, err;
  } cases[] = {
      {{"font.txt"}, "O\n", "FontDisplay: Not Enough Memory to load Font.\r\n\r\n"},
      {{}, std::string(DOS_LINE_LIMIT, 'a') + "\n", "\r\nError: Not enough memory.\r\n"},
  };
  for (const Case &c : cases) {
    RunOptions limited;
    limited.cwd = f.dir;
    limited.input = c.input;
    limited.memory_limit = (least + 1) << 20;
    RunResult r = run_program(bin_path("glyphane"), c.args, limited);
    EXPECT_EQ(r.status, 1) << c.err;
    EXPECT_EQ(r.err, c.err);
  }
}

// The build with the allocation hook: a failed allocation for the font file, for a stroke
// list, or for any other text or table, each ends the run with its own message and status;
// none crashes the program or passes for success.
TEST(MemoryLimits, EveryFailedAllocationEndsWithItsMessage) {
  Folder f("glyphane_failalloc");
  write_file(f.dir + "/cmd.txt", settled("t.chr"));
  struct Outcome {
    int status;
    std::string err;
  };
  const Outcome font_file{1, "FontDisplay: Not Enough Memory to load Font.\r\n\r\n"},
      strokes{100, "Out of memory decoding font\r\n"},
      other{1, "\r\nError: Not enough memory.\r\n"},
      // The output file's buffer is taken when the file is opened.
      output{1, "\r\nError: Cannot open output file OUT.V.\r\n"};
  auto run = [&](const std::string &fail) {
    RunOptions o;
    o.cwd = f.dir;
    o.input = "O\n";
    o.env = {"RAYSMITH_FAIL_ALLOC=" + fail};
    return run_program(bin_path("glyphane_failalloc"), {"cmd.txt"}, o);
  };
  struct Case {
    std::string fail;
    Outcome want;
  } cases[] = {{"font:1", font_file}, {"strokes:1", strokes}, {"strokes:3", strokes}};
  for (const Case &c : cases) {
    RunResult r = run(c.fail);
    EXPECT_EQ(r.status, c.want.status) << c.fail;
    EXPECT_EQ(r.err, c.want.err) << c.fail;
  }
  // Every allocation of the run made to fail in turn, until the run passes its last one.
  std::set<std::string> seen;
  int n = 1;
  for (; n < 5000; ++n) {
    RunResult r = run("new:" + std::to_string(n));
    if (r.status == 0 && r.err.empty()) break;
    bool known = false;
    for (const Outcome &o : {font_file, strokes, other, output})
      if (r.status == o.status && r.err == o.err) known = true;
    ASSERT_TRUE(known) << "allocation " << n << ": status " << r.status << " " << r.err;
    seen.insert(r.err);
  }
  ASSERT_LT(n, 5000);
  EXPECT_TRUE(seen.count(font_file.err));
  EXPECT_TRUE(seen.count(strokes.err));
  EXPECT_TRUE(seen.count(other.err));
  // The run that no failure reached wrote what the program itself writes.
  std::string hooked = read_file(f.dir + "/OUT.V");
  RunOptions o;
  o.cwd = f.dir;
  o.input = "O\n";
  ASSERT_EQ(run_program(bin_path("glyphane"), {"cmd.txt"}, o).status, 0);
  EXPECT_EQ(hooked, read_file(f.dir + "/OUT.V"));
  EXPECT_GT(hooked.size(), 1000u);
}
