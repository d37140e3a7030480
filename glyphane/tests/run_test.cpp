// glyphane as a program: prompts, shown values, checks, the files it opens and removes.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>

#include "testfont.h"

namespace {

// Printed before anything else, even when the command file cannot be opened, so tests that compare
// the whole output start from it.
const std::string banner = "\r\n   glyphane v1.8 -  Raysmith lettering from stroked fonts\r\n";

// A folder holding the geometry font as t.chr, and a scratch folder for the group files.
struct Folder {
  // The scratch folder is handed over as TMPDIR and nothing else is put there, so whatever
  // leftovers() counts was left by the program.
  std::string dir, tmp;
  explicit Folder(const std::string &tag) {
    dir = make_temp_dir(tag);
    tmp = dir + "/tmp";
    mkdir(tmp.c_str(), 0755);
    write_bytes(dir + "/t.chr", geometry_font());
  }
  RunResult run(const std::vector<std::string> &args, const std::string &input = "") const {
    return run_glyphane(dir, args, input, {"TMPDIR=" + tmp});
  }
  // Files left in the scratch folder.
  int leftovers() const {
    // Names that start with a dot are passed over, which drops "." and ".." from the count. A
    // folder that cannot be opened counts as 0.
    int n = 0;
    if (DIR *d = opendir(tmp.c_str())) {
      while (struct dirent *e = readdir(d)) n += e->d_name[0] != '.';
      closedir(d);
    }
    return n;
  }
};

// A command file that settles every parameter; extra lines come after, and replace.
std::string command_file(const std::string &extra = "") {
  return "FONTFILE t.chr OUTPUTFILE out.inc\n"
         "TRACER vivid STYLE square\n"
         "DEPTH 1 HEIGHT 8 WIDTH 8 TRADIUS 0.5 BRADIUS 0.75\n"
         "XOFFSET 1 YOFFSET 2 ZOFFSET 0.25\n"
         "TEXTURE Gold\n"
         "STRING AB\n" +
         extra;
}

TEST(Prompts, EveryPromptInTurnAndBadAnswersAskedAgain) {
  Folder f("prompts");
  // Three answers are refused and asked for again: tracer x, depth -1 and height abc. The width "
  // 8" is accepted in spite of its leading space. Vivid takes no texture, so the string prompt
  // follows the Z offset directly.
  RunResult r =
      f.run({}, "t.chr\nout.v\nx\nvivid\nsquare\n-1\n1\nabc\n8\n 8\n0.5\n0.75\n1\n2\n0.25\nAB\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, banner +
                       "\r\nEnter font filename     : Enter output filename   : "
                       "Enter tracer name       : Enter tracer name       : "
                       "Enter letter style      : "
                       "Enter letter depth      : Enter letter depth      : "
                       "Enter letter height     : Enter letter height     : "
                       "Enter letter width      : Enter radius            : "
                       "Enter bottom radius     : Enter X offset          : "
                       "Enter Y offset          : Enter Z offset          : "
                       "Enter string to convert : "
                       "\r\n                       out.v is ready. Happy Tracing!\r\n\r\n\r\n");
  // The header holds 1, the second answer, so the refused -1 left no trace. The file name typed at
  // a prompt also keeps its lower case, unlike one from a command file.
  EXPECT_NE(read_file(f.dir + "/out.v").find("// Letter depth    : 1.000000\r\n"),
            std::string::npos);
  EXPECT_EQ(f.leftovers(), 0);
}

TEST(Prompts, CommandFileValuesAreShownInPlaceOfPrompts) {
  Folder f("shown");
  // HEIGHT 0 is refused and so becomes the one question, answered by the 8 on standard input,
  // while a negative offset is accepted. With style round neither the depth nor the bottom radius
  // appears in the output, although the command file sets both.
  write_file(f.dir + "/cmd.txt", command_file("TRACER pov STYLE round HEIGHT 0 XOFFSET -3\n"));
  RunResult r = f.run({"cmd.txt"}, "8\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, banner +
                       "\r\nProcessing command file : CMD.TXT\r\n"
                       "\r\nEnter font filename     : T.CHR\r\n"
                       "Enter output filename   : OUT.INC\r\n"
                       "Enter tracer name       : POV\r\n"
                       "Enter letter style      : ROUND\r\n"
                       "Enter letter height     : "
                       "Enter letter width      : 8.000000\r\n"
                       "Enter radius            : 0.500000\r\n"
                       "Enter X offset          : -3.000000\r\n"
                       "Enter Y offset          : 2.000000\r\n"
                       "Enter Z offset          : 0.250000\r\n"
                       "Enter texture name      : Gold\r\n"
                       "Enter string to convert : AB\r\n"
                       "\r\n                       OUT.INC is ready. Happy Tracing!\r\n\r\n\r\n");
}

TEST(Prompts, DepthAndBottomRadiusAskedOnlyWhereTheyCount) {
  struct {
    // The input holds exactly the answers a case should need. One question too many would run out
    // of input and end with status 4 instead of the expected one.
    const char *what, *extra, *input;
    bool depth_asked, bottom_asked;
    int status;
  } cases[] = {
      {"round", "STYLE round\n", "", false, false, 0},
      {"square of depth 0", "STYLE square DEPTH 0\n", "", false, false, 0},
      {"beveled of depth 0", "STYLE bevel DEPTH 0\n", "", false, false, 6},
      {"square with depth", "STYLE square DEPTH 1 BRADIUS -1\n", "0.75\n", false, true, 0},
      {"domed with depth", "STYLE domed DEPTH 1 BRADIUS 0\n", "0.75\n", false, true, 0},
      {"negative depth asked", "STYLE square DEPTH -1\n", "0\n", true, false, 0},
  };
  for (const auto &c : cases) {
    Folder f("asked");
    std::string cmd = command_file(c.extra);
    // Both values are cut from the base lines so that only the case's own lines can supply them.
    // find() returns the first match, which lies in the base text, so a "DEPTH 1 " in the extra
    // line stays. The lengths 8 and 12 must match the texts searched for.
    cmd.replace(cmd.find("DEPTH 1 "), 8, "");
    cmd.replace(cmd.find("BRADIUS 0.75"), 12, "");
    write_file(f.dir + "/cmd.txt", cmd);
    RunResult r = f.run({"cmd.txt"}, c.input);
    EXPECT_EQ(r.status, c.status) << c.what << r.out << r.err;
    // An asked prompt is followed at once by the next one: answers are not echoed.
    EXPECT_EQ(r.out.find("Enter letter depth      : E") != std::string::npos, c.depth_asked)
        << c.what;
    EXPECT_EQ(r.out.find("Enter bottom radius     : E") != std::string::npos, c.bottom_asked)
        << c.what;
  }
}

TEST(Prompts, UnacceptableCommandFileValuesAreAskedFor) {
  struct {
    // The expected text runs on to the value shown for the next prompt. This proves that one
    // answer was enough, since a refused answer would repeat the same prompt, and that asking
    // stopped there. The answers v and s show that one letter is enough for a tracer or a style.
    const char *extra, *input, *asked;
  } cases[] = {
      {"TRACER xyz\n", "v\n", "Enter tracer name       : Enter letter style      : SQUARE\r\n"},
      {"STYLE quad\n", "s\n", "Enter letter style      : Enter letter depth      : 1.000000\r\n"},
      {"WIDTH -2\n", "8\n", "Enter letter width      : Enter radius            : 0.500000\r\n"},
      {"TRADIUS 0\n", "0.5\n", "Enter radius            : Enter bottom radius     : 0.750000\r\n"},
  };
  for (const auto &c : cases) {
    Folder f("unacceptable");
    write_file(f.dir + "/cmd.txt", command_file(c.extra));
    RunResult r = f.run({"cmd.txt"}, c.input);
    EXPECT_EQ(r.status, 0) << c.extra << r.err;
    EXPECT_NE(r.out.find(c.asked), std::string::npos) << c.extra << r.out;
  }
}

TEST(Prompts, TextureOnlyForPolyrayAndPovRay) {
  for (const char *tracer : {"vivid", "polyray", "d"}) {
    Folder f("texture");
    write_file(f.dir + "/cmd.txt", command_file(std::string("TRACER ") + tracer + "\n"));
    RunResult r = f.run({"cmd.txt"});
    ASSERT_EQ(r.status, 0) << tracer << r.err;
    // Of the three names only vivid starts with v, so the right side is true for polyray and d,
    // the two that must show the texture.
    EXPECT_EQ(r.out.find("Enter texture name      : Gold\r\n") != std::string::npos,
              tracer[0] != 'v')
        << tracer;
  }
}

TEST(Prompts, InputRunningOutEndsTheProgram) {
  Folder f("eof");
  // Three answers cover font, output and tracer, so the input ends at the style prompt.
  RunResult r = f.run({}, "t.chr\nout.inc\nvivid\n");
  EXPECT_EQ(r.status, 4);
  EXPECT_EQ(r.err, "\r\nError: No more answers on standard input.\r\n");
}

TEST(Errors, MessagesStreamsAndStatuses) {
  std::vector<uint8_t> unsigned_font = geometry_font(), flat_font = geometry_font();
  // Byte 128 holds the signature '+' and byte 136 the cap height, as make_font lays them out. Each
  // copy spoils one of them and keeps the rest valid, so the message can only come from that byte.
  unsigned_font[128] = 'x';
  flat_font[136] = 0;
  struct {
    const char *what;
    std::string extra;
    // An empty font keeps the good t.chr of the folder. Some errors go to standard output and
    // others to standard error: out_end is compared with the end of the first, err with all of the
    // second, so an empty err also demands silence there.
    std::vector<uint8_t> font;
    int status;
    std::string out_end, err;
  } cases[] = {
      {"font not found",
       "FONTFILE nope.chr\n",
       {},
       1,
       "",
       "\r\nError: Cannot open font file NOPE.CHR.\r\n"},
      {"output cannot be opened",
       "OUTPUTFILE nodir/x.inc\n",
       {},
       1,
       "",
       "\r\nError: Cannot open output file NODIR/X.INC.\r\n"},
      {"invalid signature", "", unsigned_font, 2, "\r\nInvalid file signature.", ""},
      {"cap height 0", "", flat_font, 2,
       "\r\nError: The font's cap height is 0; it must be greater than 0.", ""},
      {"no keyword", "TRACE vivid\n", {}, 1, "\r\nInvalid command in line 7 : TRACE", ""},
      {"not a number", "WIDTH 8,5\n", {}, 1, "\r\nLine 7, expected float, found : 8,5", ""},
      {"domed too shallow",
       "STYLE domed DEPTH 0.25\n",
       {},
       5,
       "\r\nError - Depth must be >= radius",
       ""},
  };
  for (const auto &c : cases) {
    Folder f("errors");
    if (!c.font.empty()) write_bytes(f.dir + "/t.chr", c.font);
    write_file(f.dir + "/cmd.txt", command_file(c.extra));
    RunResult r = f.run({"cmd.txt"});
    EXPECT_EQ(r.status, c.status) << c.what;
    EXPECT_EQ(r.err, c.err) << c.what;
    // Without this check a short output would make the subtraction below wrap round, and substr
    // would throw instead of reporting the case.
    ASSERT_GE(r.out.size(), c.out_end.size()) << c.what;
    EXPECT_EQ(r.out.substr(r.out.size() - c.out_end.size()), c.out_end) << c.what;
    EXPECT_EQ(f.leftovers(), 0) << c.what << ": group files left behind";
  }
}

TEST(Errors, OutputThatCannotBeWrittenIsNoSuccess) {
  Folder f("full");
  // On Linux /dev/full can be opened, but writes to it fail for lack of space, so the error has to
  // be noticed while writing. The device already exists, so the last answer, o, is for the
  // overwrite question. Round needs no depth or bottom radius and vivid no texture, which is why
  // those answers are absent.
  RunResult r = f.run({}, "t.chr\n/dev/full\nvivid\nround\n8\n8\n0.5\n0\n0\n0\nAB\no");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "\r\nError: Cannot write output file /dev/full.\r\n");
  EXPECT_EQ(r.out.find("is ready"), std::string::npos);
  EXPECT_EQ(f.leftovers(), 0);
}

TEST(Errors, ReaderOfTheSceneGoingAwayLeavesNoGroupFiles) {
  // A scene far longer than a pipe holds, sent to standard output and a reader that stops
  // after ten bytes: the broken pipe ends the program while its group files are open.
  Folder f("pipe");
  // An output name left empty stands for standard output, which is the pipe here.
  write_file(f.dir + "/cmd.txt",
             command_file("TRACER d OUTPUTFILE\n\nSTRING " + std::string(200, 'E') + "\n"));
  RunOptions options;
  options.cwd = f.dir;
  options.env = {"TMPDIR=" + f.tmp};
  // The quotes keep a program path with spaces in one piece. A pipeline's exit status is that of
  // head, so the status of glyphane is not available to check.
  RunResult r = run_program("/bin/sh",
                            {"-c", "'" + bin_path("glyphane") + "' cmd.txt | head -c 10"}, options);
  EXPECT_EQ(r.out.size(), 10u);
  EXPECT_EQ(f.leftovers(), 0);
}

TEST(Errors, CommandFileCannotBeOpened) {
  // A missing file, and a folder, which opens on Linux but is no text to read.
  for (const char *name : {"missing.txt", "tmp"}) {
    // Folder has already made tmp inside the working folder, so the second name does exist but is
    // a directory.
    Folder f("nocmd");
    RunResult r = f.run({name});
    EXPECT_EQ(r.status, 1) << name;
    EXPECT_EQ(r.err, "Cannot open input file.\r\n") << name;
    EXPECT_EQ(r.out, banner) << name;
  }
}

TEST(Errors, GroupFilesCannotBeMade) {
  Folder f("notmp");
  write_file(f.dir + "/cmd.txt", command_file());
  // Folder's run() would set TMPDIR to a folder that exists, so the helper is called directly with
  // one that does not.
  RunResult r = run_glyphane(f.dir, {"cmd.txt"}, "", {"TMPDIR=" + f.dir + "/missing"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "\r\nError: Cannot open temp file.\r\n");
}

TEST(OutputFile, OverwriteAppendOrExit) {
  const std::string question = "\r\nOutput file already exists (Overwrite, Append, Exit) : ";
  struct {
    const char *answer;
    int status;
    // Append is the case where both are true. Exit and running out of input must both leave the
    // old file as it was, but they differ in status, 3 against 4. Wrong answers and empty lines
    // are passed over, and either letter case counts.
    bool keeps_old, has_new;
  } cases[] = {{"x\nO", 0, false, true},
               {"xyz\na\n", 0, true, true},
               {"\nE", 3, true, false},
               {"x\n", 4, true, false}};  // no answer before the input runs out
  for (const auto &c : cases) {
    Folder f("overwrite");
    write_file(f.dir + "/cmd.txt", command_file("OUTPUTFILE old.inc\n"));
    write_file(f.dir + "/old.inc", "old text\r\n");
    RunResult r = f.run({"cmd.txt"}, c.answer);
    EXPECT_EQ(r.status, c.status) << c.answer;
    EXPECT_NE(r.out.find(question), std::string::npos) << c.answer;
    // The command file upper-cases the name; the old file is still the one written.
    std::string now = read_file(f.dir + "/old.inc");
    // Searching backwards from position 0 can only match at the very start, so this asks whether
    // the file still begins with the old text.
    EXPECT_EQ(now.rfind("old text\r\n", 0) == 0, c.keeps_old) << c.answer;
    EXPECT_EQ(now.find("// Style           : Square") != std::string::npos, c.has_new) << c.answer;
    EXPECT_EQ(f.leftovers(), 0) << c.answer;
  }
}

TEST(OutputFile, EmptyNameWritesTheSceneToStandardOutputWithoutControlCodes) {
  Folder f("stdout");
  // The second answer is an empty line, the output name. A texture is asked for after the offsets
  // because the tracer is d.
  RunResult r = f.run({}, "t.chr\n\nd\nround\n8\n8\n0.5\n0\n0\n0\nGold\nA\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("\r\n// Output file     : \r\n"), std::string::npos);
  EXPECT_NE(r.out.find("object { Top_Cylinder"), std::string::npos);
  EXPECT_EQ(r.out.find('\033'), std::string::npos);
  // The name in this message is empty, so only the padding and the space before "is" remain. It
  // must end the output, after the whole scene.
  const std::string ready = "\r\n                        is ready. Happy Tracing!\r\n\r\n\r\n";
  EXPECT_EQ(r.out.substr(r.out.size() - ready.size()), ready);
}

TEST(FontLookup, CurrentFolderWithoutCaseThenTheFontsFolder) {
  Folder f("lookup");
  // t.chr is found as T.CHR; SIMPLEX.CHR is not in the folder but in the suite's fonts.
  int run = 0;
  for (const char *font : {"t.chr", "simplex.chr", "Simplex.Chr"}) {
    // Every run gets its own output name. A name used twice would bring up the overwrite question,
    // and with no input the run would end with status 4.
    write_file(f.dir + "/cmd.txt", command_file(std::string("FONTFILE ") + font + " OUTPUTFILE o" +
                                                std::to_string(++run) + ".inc\n"));
    RunResult r = f.run({"cmd.txt"});
    EXPECT_EQ(r.status, 0) << font << r.err;
  }
  // A name with a folder is not looked for elsewhere.
  write_file(f.dir + "/cmd.txt", command_file("FONTFILE ./simplex.chr\n"));
  EXPECT_EQ(f.run({"cmd.txt"}).status, 1);
  // A folder is no font: one of the font's name does not hide the font of the suite, and
  // one named with its path cannot be opened as a font.
  mkdir((f.dir + "/SIMPLEX.CHR").c_str(), 0755);
  write_file(f.dir + "/cmd.txt", command_file("FONTFILE simplex.chr OUTPUTFILE o4.inc\n"));
  EXPECT_EQ(f.run({"cmd.txt"}).status, 0);
  write_file(f.dir + "/cmd.txt", command_file("FONTFILE ./simplex.chr OUTPUTFILE o5.inc\n"));
  RunResult r = f.run({"cmd.txt"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "\r\nError: Cannot open font file ./SIMPLEX.CHR.\r\n");
}

// A font named without its extension is found with ".CHR" wherever the name as given
// would be; a name that has an extension, or that is found as given, is taken as it is.
TEST(FontLookup, ANameWithoutExtensionIsTriedWithChr) {
  Folder f("lookup-chr");
  write_bytes(f.dir + "/T.CHR", geometry_font());
  mkdir((f.dir + "/fonts.d").c_str(), 0755);
  write_bytes(f.dir + "/fonts.d/MINE.CHR", geometry_font());
  // The dot in fonts.d belongs to the folder, so mine still counts as having no extension, while
  // "t." counts as having one and is not tried as T.CHR. The command file upper-cases the whole
  // path, so fonts.d/mine also shows that folders are matched without case.
  struct {
    const char *name;
    int status;
  } cases[] = {
      {"t", 0},  {"simplex", 0}, {"fonts.d/mine", 0}, {"./t", 0},
      {"t.", 1}, {"t.fnt", 1},   {"fonts.d/", 1},     {"nope", 1},
  };
  int run = 0;
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    write_file(f.dir + "/cmd.txt",
               command_file(std::string("FONTFILE ") + c.name + " OUTPUTFILE o" +
                            std::to_string(++run) + ".inc\n"));
    RunResult r = f.run({"cmd.txt"});
    EXPECT_EQ(r.status, c.status) << r.err;
    if (c.status == 0) {
      EXPECT_EQ(r.err, "");
    } else {
      // The name reaches glyphane in capitals, so the expected message needs them too. The cast to
      // unsigned char is needed because toupper is undefined for negative values.
      std::string upper = c.name;
      for (char &ch : upper) ch = static_cast<char>(toupper(static_cast<unsigned char>(ch)));
      // The message names the font as it was given.
      EXPECT_EQ(r.err, "\r\nError: Cannot open font file " + upper + ".\r\n");
    }
  }
  // A file of the name as given comes first, even when the name with ".CHR" exists too.
  write_file(f.dir + "/T", "no font");
  write_file(f.dir + "/cmd.txt", command_file("FONTFILE t OUTPUTFILE o9.inc\n"));
  // Status 2 means that a font was opened and rejected for its content. Had T.CHR been taken
  // instead, the run would have ended with 0.
  EXPECT_EQ(f.run({"cmd.txt"}).status, 2);
}

}  // namespace

namespace {

TEST(FontLookup, InstalledFontsBesideTheProgram) {
  // An installed layout: PREFIX/bin/glyphane and PREFIX/share/raysmith/fonts.
  Folder f("installed");
  std::string prefix = f.dir + "/prefix";
  // The empty entry makes the prefix itself. mkdir creates one level at a time, so each parent
  // must come before its child.
  for (const char *d : {"", "/bin", "/share", "/share/raysmith", "/share/raysmith/fonts"})
    mkdir((prefix + d).c_str(), 0755);
  write_file(prefix + "/bin/glyphane", read_file(bin_path("glyphane")));
  // The copy was written as plain data, so it is given execute permission before it is run.
  chmod((prefix + "/bin/glyphane").c_str(), 0755);
  write_bytes(prefix + "/share/raysmith/fonts/ONLYHERE.CHR", geometry_font());
  write_file(f.dir + "/cmd.txt", command_file("FONTFILE onlyhere.chr\n"));
  RunOptions options;
  options.cwd = f.dir;
  options.env = {"TMPDIR=" + f.tmp};
  RunResult r = run_program(prefix + "/bin/glyphane", {"cmd.txt"}, options);
  EXPECT_EQ(r.status, 0) << r.err;
  // The same command file fails when the program runs from its usual place. So the success above
  // came from the fonts beside the copy, not from the current folder or the suite's fonts.
  EXPECT_EQ(run_glyphane(f.dir, {"cmd.txt"}, "", {"TMPDIR=" + f.tmp}).status, 1);
}

}  // namespace
