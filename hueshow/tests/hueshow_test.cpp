// hueshow run headless from input scripts: its screens against golden snapshots, its
// COLORS.NEW against golden files, its sounds, messages and exit statuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "colour_tables.h"
#include "golden.h"
#include "testsupport.h"

namespace fs = std::filesystem;

namespace {

// The bytes C2 B7 are the middle dot in UTF-8, the form in which console_message sends the prompt
// to the console. Line ends there are CR LF.
const std::string CLOSING = "\xC2\xB7 Press any key to return to DOS \xC2\xB7\r\n";

// Each declaration names all four components and has a product of at most 1, so a run over this
// text makes no sound. The first line has no "#declare" and is not counted as skipped.
const std::string THREE_COLOURS =
    "// three colours of our own\r\n"
    "#declare Red = colour red 1.0 green 0.0 blue 0.0 alpha 0.0\r\n"
    "#declare Grey = color red 0.5 green 0.5 blue 0.5 alpha 0.25\r\n"
    "#declare Sea_Green = color red 0.18 green 0.55 blue 0.34 alpha 0.1\r\n";

// What a finished run leaves behind: its status and console texts, and the folder it ran in, whose
// files are read only when a test asks for them.
struct Hueshow {
  RunResult result;
  std::string dir;
  std::string file(const std::string &name) const { return read_file(dir + "/" + name); }
  bool exists(const std::string &name) const { return fs::exists(dir + "/" + name); }
};

// Runs hueshow in a folder of its own holding files, with the script as its input.
Hueshow run_hueshow(const std::vector<std::string> &args,
                    const std::map<std::string, std::string> &files, const std::string &script) {
  // The sound log is asked for on each run made here, and the tests look for it in the run's own
  // folder.
  ScriptedRun run =
      run_scripted("hueshow", args, "hueshow", script, files, {"RAYSMITH_SOUNDLOG=sound.log"});
  Hueshow h;
  h.dir = run.dir;
  h.result = run.result;
  return h;
}

// The snapshot shows what the golden of hueshow/tests/golden shows.
void expect_golden_shot(const Hueshow &h, const std::string &shot, const std::string &golden) {
  expect_golden_snapshot(h.dir + "/" + shot, "hueshow/tests/golden/" + golden);
}

}  // namespace

TEST(HueshowScreen, ColoursShowAsNamedBarsWithTheirValues) {
  // The file is stored as colors.inc while the program asks for COLORS.INC, so this run also
  // depends on the name being found whatever its case.
  Hueshow h = run_hueshow({}, {{"colors.inc", THREE_COLOURS}}, "shot three.png\nkey Enter\n");
  EXPECT_EQ(h.result.status, 0) << h.result.err;
  EXPECT_EQ(h.result.out, CLOSING);
  // There is no log at all when no sound was made, so its absence proves a silent run.
  EXPECT_FALSE(h.exists("sound.log"));
  EXPECT_FALSE(h.exists("COLORS.NEW"));
  expect_golden_shot(h, "three.png", "three.png");
}

// The reader meets the end at once, which is no error: the run goes straight to the closing
// prompt, and any key ends it with status 0.
TEST(HueshowScreen, EmptyFileShowsOnlyTheFrameAndTheClosingPrompt) {
  Hueshow h = run_hueshow({"EMPTY.INC"}, {{"EMPTY.INC", ""}}, "shot empty.png\nkey x\n");
  EXPECT_EQ(h.result.status, 0) << h.result.err;
  expect_golden_shot(h, "empty.png", "empty.png");
}

// The row count is raised before a row is drawn. The fifteenth declaration takes it to 15, above
// the 14 rows of a page, so the pause comes first and that row then opens the second page as row
// 1.
TEST(HueshowScreen, FifteenDeclarationsPauseOnceAfterTheFourteenth) {
  // The first key answers the pause, the second the closing prompt; a second pause would
  // find the script used up.
  Hueshow h = run_hueshow({}, {{"COLORS.INC", shades(15)}},
                          "shot pause.png\nkey Space\nshot second.png\nkey Enter\n");
  EXPECT_EQ(h.result.status, 0) << h.result.err;
  EXPECT_EQ(h.result.out, CLOSING);
  expect_golden_shot(h, "pause.png", "pause.png");
  expect_golden_shot(h, "second.png", "second_page.png");

  Hueshow fourteen = run_hueshow({}, {{"COLORS.INC", shades(14)}}, "key Enter\n");
  EXPECT_EQ(fourteen.result.status, 0) << "fourteen rows fit one page";
  // The only key is spent on the pause, so the closing prompt finds no key left and the run ends
  // with 99. Status 0 here would mean that no pause came.
  Hueshow unanswered = run_hueshow({}, {{"COLORS.INC", shades(15)}}, "key Enter\n");
  EXPECT_EQ(unanswered.result.status, 99) << "the closing prompt came without a pause";
}

TEST(HueshowScreen, PromptsOnTheLastRowLeaveTheRowsInPlace) {
  // An alpha of 12.5 overflows its field and wraps its row onto a second line, so that
  // fourteen rows fill rows 5 to 19 and the pause prompt comes on row 20, the window's
  // last; after fourteen plain rows an impossible line puts its error message on row 19
  // and the closing prompt on row 20.
  std::string wrapped = shades(15);
  // The search starts at "Shade03" to reach the third row's own blue value. "blue 0.5" is 8
  // characters long, so the alpha goes in just before the line end.
  size_t third = wrapped.find("blue 0.5\n", wrapped.find("Shade03"));
  wrapped.insert(third + 8, " alpha 12.5");
  std::string error_last = shades(14) + "#declare Broken color red 1 green 0 blue 0\n";
  struct Case {
    const char *what;
    std::string include;
    // The pause prompt starts at column 20 and the closing prompt at column 25. Each column here
    // is two further on, past a dot and a blank: for the closing prompt, 27 to 29 hold "Pre".
    int status, prompt_col;  // the prompt's first letter is on row 20 from this column on
  } cases[] = {
      {"the pause prompt", wrapped, 0, 22},
      {"the closing prompt after an error", error_last, 5, 27},
  };
  // Pixel of the middle of text cell (row, col), and the white pixels of a cell.
  auto cell = [](const Image &image, int row, int col) {
    // Rows and columns count from 1 and a cell is 8 pixels wide and 16 high, so cell (5, 30) is
    // sampled at x = 29 * 8 + 4 = 236 and y = 4 * 16 + 8 = 72.
    return image.pixel((col - 1) * 8 + 4, (row - 1) * 16 + 8);
  };
  auto white_in_cell = [](const Image &image, int row, int col) {
    int count = 0;
    // Each comparison adds 1 for a pixel of exactly full white, the colour of the prompts.
    for (int y = (row - 1) * 16; y < row * 16; ++y)
      for (int x = (col - 1) * 8; x < col * 8; ++x) count += image.pixel(x, y) == 0xFFFFFF;
    return count;
  };
  // The unwrapped first page is the reference for where each row's colour belongs.
  Hueshow plain =
      run_hueshow({}, {{"COLORS.INC", shades(15)}}, "shot pause.png\nkey Space\nkey q\n");
  ASSERT_EQ(plain.result.status, 0) << plain.result.err;
  Image plain_shot;
  ASSERT_TRUE(read_png(plain.dir + "/pause.png", plain_shot));
  for (const Case &c : cases) {
    // With the wrapped include, Space answers the pause and q the closing prompt. The error run
    // has no pause, so Space already ends it and q is left over.
    Hueshow h = run_hueshow({}, {{"COLORS.INC", c.include}}, "shot prompt.png\nkey Space\nkey q\n");
    ASSERT_EQ(h.result.status, c.status) << c.what << h.result.err;
    Image shot;
    ASSERT_TRUE(read_png(h.dir + "/prompt.png", shot)) << c.what;
    // The first row is still on row 5 (its bar in column 30 as on the plain first page)...
    EXPECT_EQ(cell(shot, 5, 30), cell(plain_shot, 5, 30)) << c.what;
    // Each row has a colour of its own. Had the window scrolled by one line, row 5 would show the
    // colour that the plain page has on row 6.
    EXPECT_NE(cell(shot, 5, 30), cell(plain_shot, 6, 30)) << c.what;
    // ...and the prompt is on row 20.
    for (int col = c.prompt_col; col < c.prompt_col + 3; ++col)
      EXPECT_GT(white_in_cell(shot, 20, col), 0) << c.what << ", column " << col;
  }
}

TEST(HueshowScreen, EscAtAPauseAbortsToTextMode) {
  // Esc ends the run without a closing prompt, so Enter is never needed and the closing text is
  // missing from the output. An abort is no error, hence status 0.
  Hueshow h = run_hueshow({}, {{"COLORS.INC", shades(20)}}, "key Esc\nkey Enter\n");
  EXPECT_EQ(h.result.status, 0) << h.result.err;
  EXPECT_EQ(h.result.out, "* Aborted by user *\r\n");
  // An extended key at the first pause is taken whole: the Esc answers the second pause.
  Hueshow f1 = run_hueshow({}, {{"COLORS.INC", shades(29)}}, "key F1\nkey Esc\nkey Enter\n");
  EXPECT_EQ(f1.result.status, 0) << f1.result.err;
  EXPECT_EQ(f1.result.out, "* Aborted by user *\r\n");
}

TEST(HueshowErrors, MessagesKeysAndStatuses) {
  struct Case {
    const char *what;
    std::vector<std::string> args;
    std::string include;  // COLORS.INC, or none when empty
    // The exit status is the number of the run-time error, the same number that the general
    // message prints.
    int status;
    std::string message;
    // In "a channel of 76", 1.2 * 63 is 75.6, yet the product 1.2 * 0.5 * 0.5 is only 0.3. The
    // colour is therefore not replaced by white, and the error comes when its row is drawn, after
    // Sky is already on the screen.
    std::string golden;  // screen at the error's prompt, when checked
  } cases[] = {
      {"a missing file",
       {"nope.inc"},
       "",
       53,
       "NOPE.INC not found in current directory, egghead!",
       "not_found.png"},
      {"a missing COLORS.INC",
       {},
       "",
       53,
       "COLORS.INC not found in current directory, egghead!",
       ""},
      {"a channel of 76",
       {},
       "#declare Sky = color red 0.2 green 0.4 blue 0.9\n"
       "#declare Far = color red 1.2 green 0.5 blue 0.5 alpha 0\n",
       5,
       "Error   5 occured! Bummer.",
       "palette_error.png"},
      {"no = after #declare",
       {},
       "#declare Far color red 1 green 0 blue 0\n",
       5,
       "Error   5 occured! Bummer.",
       ""},
      {"a keyword ending the line",
       {},
       "#declare Far = color red 1 green 0 blue 0 alpha\n",
       5,
       "Error   5 occured! Bummer.",
       ""},
      {"a number beyond single precision",
       {},
       "#declare Far = color red 1e39\n",
       6,
       "Error   6 occured! Bummer.",
       ""},
      {"a folder as the input", {"."}, "", 75, "Error  75 occured! Bummer.", ""},
  };
  for (const Case &c : cases) {
    std::map<std::string, std::string> files;
    // An empty include means no file at all, which is how the missing COLORS.INC comes about.
    if (!c.include.empty()) files["COLORS.INC"] = c.include;
    Hueshow h = run_hueshow(c.args, files, "shot error.png\nkey q\n");
    EXPECT_EQ(h.result.status, c.status) << c.what << h.result.err;
    // The error message comes first and the closing text after it. The name in it is in upper
    // case, as the argument was changed before the file was looked for.
    EXPECT_EQ(h.result.out, c.message + "\r\n" + CLOSING) << c.what;
    if (!c.golden.empty()) expect_golden_shot(h, "error.png", c.golden);
  }
}

TEST(HueshowErrors, ColorsNewThatCannotBeCreatedOrWritten) {
  // A folder of that name stops the file from being created, which is error 75. Writes to
  // /dev/full fail for lack of space, so there the file opens and the failure comes as error 61.
  for (auto [make, status, message] : std::vector<std::tuple<std::string, int, std::string>>{
           {"directory", 75, "Error  75 occured! Bummer."},
           {"full disk", 61, "Error  61 occured! Bummer."}}) {
    // The folder is filled by hand because run_hueshow takes only file contents, and these cases
    // need a directory or a link in place before the start.
    std::string folder = make_temp_dir("hueshow-out");
    write_file(folder + "/COLORS.INC", THREE_COLOURS);
    write_file(folder + "/script.txt", "key q\n");
    if (make == "directory")
      fs::create_directory(folder + "/COLORS.NEW");
    else
      fs::create_symlink("/dev/full", folder + "/COLORS.NEW");
    RunOptions options;
    options.cwd = folder;
    options.env = {"RAYSMITH_SCRIPT=" + folder + "/script.txt"};
    RunResult r = run_program("hueshow", {"!"}, options);
    EXPECT_EQ(r.status, status) << make << r.err;
    EXPECT_EQ(r.out, message + "\r\n" + CLOSING) << make;
  }
}

TEST(HueshowWriteMode, ColorsNewHoldsEveryDeclarationInFixedColumns) {
  std::string mixed = read_file(source_path("hueshow/tests/fixtures/mixed.inc"));
  ASSERT_FALSE(mixed.empty());
  // Twenty declarations, yet no key is awaited before the closing prompt.
  Hueshow h = run_hueshow({"!"}, {{"COLORS.INC", mixed}}, "shot written.png\nkey Enter\n");
  EXPECT_EQ(h.result.status, 0) << h.result.err;
  EXPECT_EQ(h.result.out, CLOSING);
  EXPECT_EQ(h.file("COLORS.NEW"), read_file(source_path("hueshow/tests/golden/mixed.new")));
  expect_golden_shot(h, "written.png", "write_mode.png");
}

TEST(HueshowWriteMode, AnOldColorsNewStaysUntilTheNewOneIsWhole) {
  // COLORS.INC is missing, and the output is created before the input is opened. The error thus
  // comes with a new file already begun, which must be thrown away. The blanks before "!" are
  // dropped and do not hinder write mode.
  Hueshow h = run_hueshow({"  !"}, {{"COLORS.NEW", "old lines\r\n"}}, "key q\n");
  EXPECT_EQ(h.result.status, 53);
  EXPECT_EQ(h.file("COLORS.NEW"), "old lines\r\n");
  std::vector<std::string> left;
  for (const auto &e : fs::directory_iterator(h.dir)) left.push_back(e.path().filename());
  std::sort(left.begin(), left.end());
  // The whole folder is compared so that a leftover of the unfinished output would be noticed too.
  EXPECT_EQ(left, (std::vector<std::string>{"COLORS.NEW", "script.txt"}));
  // Without "!" an old COLORS.NEW stays as it was.
  Hueshow shown =
      run_hueshow({}, {{"COLORS.INC", THREE_COLOURS}, {"COLORS.NEW", "old\r\n"}}, "key q\n");
  EXPECT_EQ(shown.file("COLORS.NEW"), "old\r\n");
}

TEST(HueshowWriteMode, ScriptEndingAtTheClosingPromptKeepsTheFile) {
  // With no key in the script the run ends with 99 at the closing prompt. The output was finished
  // before that prompt, so the complete file is already in place.
  Hueshow h = run_hueshow({"!"}, {{"COLORS.INC", THREE_COLOURS}}, "");
  EXPECT_EQ(h.result.status, 99);
  // The last column is the VGA value. For Sea_Green the channels are 11, 35 and 21, and 21 * 65536
  // + 35 * 256 + 11 = 1385227.
  EXPECT_EQ(h.file("COLORS.NEW"),
            "#declare Red              = color red 1.000 green 0.000 blue 0.000 alpha 0.000 \\\\   "
            "  63\r\n"
            "#declare Grey             = color red 0.500 green 0.500 blue 0.500 alpha 0.250 "
            "\\\\2105376\r\n"
            "#declare Sea_Green        = color red 0.180 green 0.550 blue 0.340 alpha 0.100 "
            "\\\\1385227\r\n");
}

TEST(HueshowSounds, BeepForEachMissingComponentAndToneForAnInvalidColour) {
  std::string include =
      "#declare NoAlpha = color red 0.1 green 0.2 blue 0.3\n"      // a beep
      "#declare Hot = color red 1.2 green 1.0 blue 1.0 alpha 0\n"  // the tone
      "#declare = color red 1 green 0\n"                           // two beeps, not shown
      "#declare Bare = color\n"                                    // four beeps
      "#declare Hotter = color red 2 green 2 blue 2\n";            // a beep, then the tone
  Hueshow h = run_hueshow({}, {{"COLORS.INC", include}}, "key q\n");
  EXPECT_EQ(h.result.status, 0) << h.result.err;
  std::string beep = "beep\r\n", tone = "tone 1500 27\r\n";
  // The order is checked as well as the number. After the first tone come 2 + 4 + 1 = 7 beeps from
  // three lines, and Hotter beeps for its missing alpha before its tone.
  EXPECT_EQ(h.file("sound.log"),
            beep + tone + beep + beep + beep + beep + beep + beep + beep + tone);
}

TEST(HueshowInput, ArgumentIsUpperCasedAndFoundWithoutRegardToCase) {
  Hueshow h = run_hueshow(
      {"  my.inc"}, {{"my.inc", "#declare X = color red 2 green 1 blue 1 alpha 0\n"}}, "key q\n");
  EXPECT_EQ(h.result.status, 0) << h.result.err;
  // The product 2 * 1 * 1 is above 1, so the tone proves that this very file was read.
  EXPECT_EQ(h.file("sound.log"), "tone 1500 27\r\n");
}

TEST(HueshowInput, OnlyTheExclamationMarkAloneSetsWriteMode) {
  struct Case {
    std::vector<std::string> args;
    bool writes;
    // Arguments are joined with one blank and put in upper case, so "!" and "x" become the name "!
    // X". COLORS.INC is present in each run, so error 53 can only come from that other name.
    std::string missing;  // the input name reported as not found, when not writing
  } cases[] = {
      {{"!"}, true, ""},          {{"   !"}, true, ""},  {{"!!"}, false, "!!"},
      {{"!", "x"}, false, "! X"}, {{"x!"}, false, "X!"},
  };
  for (const Case &c : cases) {
    Hueshow h = run_hueshow(c.args, {{"COLORS.INC", THREE_COLOURS}}, "key q\n");
    EXPECT_EQ(h.exists("COLORS.NEW"), c.writes) << c.args[0];
    if (c.writes) {
      EXPECT_EQ(h.result.status, 0) << c.args[0] << h.result.err;
    } else {
      EXPECT_EQ(h.result.status, 53) << c.args[0];
      EXPECT_EQ(h.result.out,
                c.missing + " not found in current directory, egghead!\r\n" + CLOSING);
    }
  }
}

TEST(HueshowInput, AnyLineEndsAndHugeOrBinaryLines) {
  // Taken as one line, this text would give a single tone. Two tones show that a CR alone ends a
  // line.
  std::string cr_only =
      "#declare A = color red 2 green 1 blue 1 alpha 0\r#declare B = color red 3 green 1 blue 1 "
      "alpha 0\r";
  std::string binary(1 << 20, '\0');
  // 251 is prime and does not divide 7919, so each stretch of 251 bytes holds every value from 0
  // to 250 once, zero bytes and line ends included.
  for (size_t i = 0; i < binary.size(); ++i) binary[i] = static_cast<char>(i * 7919 % 251);
  // The line comes after the binary part, so its tone shows that none of those bytes ended the
  // reading early, and that a name of 100000 letters is still accepted.
  binary += "\n#declare " + std::string(100000, 'n') + " = colour red 9 green 1 blue 1 alpha 0\n";
  struct Case {
    const char *what;
    std::string include;
    std::string sounds;
  } cases[] = {
      {"CR line ends", cr_only, "tone 1500 27\r\ntone 1500 27\r\n"},
      {"binary then a huge name", binary, "tone 1500 27\r\n"},
  };
  for (const Case &c : cases) {
    Hueshow h = run_hueshow({}, {{"COLORS.INC", c.include}}, "key q\n");
    EXPECT_EQ(h.result.status, 0) << c.what << h.result.err;
    EXPECT_EQ(h.file("sound.log"), c.sounds) << c.what;
  }
}

TEST(HueshowErrors, NoScreenEndsWithTheReasonOnTheErrorStream) {
  struct Case {
    const char *what;
    // Either setting makes plat_open fail, before the input is opened or anything is drawn.
    std::vector<std::string> env;
  } cases[] = {
      {"no display", {"DISPLAY=", "SDL_VIDEODRIVER=x11"}},
      {"an unreadable script", {"RAYSMITH_SCRIPT=/nonexistent/script.txt"}},
  };
  for (const Case &c : cases) {
    RunOptions options;
    options.cwd = make_temp_dir("hueshow-noscreen");
    options.env = c.env;
    RunResult r = run_program("hueshow", {}, options);
    EXPECT_EQ(r.status, 1) << c.what;
    // Only the program's prefix is checked, as the reason after it is the platform's text.
    // Standard output stays empty because the closing text is not reached.
    EXPECT_NE(r.err.find("hueshow: "), std::string::npos) << c.what << ": " << r.err;
    EXPECT_EQ(r.out, "") << c.what;
  }
}

// The console tells at the end how many declarations were shown and how many lines with a
// "#declare" were skipped, and in which form declarations are read when any were.
TEST(HueshowMessages, TheCountsOfShownAndSkippedDeclarationsAtTheEnd) {
  // Shown are Red, Blue and Grey; Grey has the word "color" but no readable component and appears
  // black. Skipped are Green and Size, which lack that word, and the line without a blank after
  // "#declare". The last line has no "#declare" and counts as neither.
  const std::string mixed =
      "// POV-Ray 1.0 and 3 forms mixed\r\n"
      "#declare Red = color red 1.0 green 0.0 blue 0.0\r\n"
      "#declare Green = rgb <0, 1, 0>;\r\n"
      "#declare Blue = colour red 0 green 0 blue 1\r\n"
      "#declare Size = 5;\r\n"
      "#declare=color red 1 green 1 blue 1\r\n"
      "#declare Grey = color rgb <0.5, 0.5, 0.5>;\r\n"
      "a color line without a declaration\r\n";
  const std::string form =
      " (only the form \"#declare NAME = color red R green G blue B\" is read)";
  struct Case {
    const char *what;
    std::vector<std::string> args;
    std::string input, script;
    // The whole error stream is compared. The hint about the form appears only when something was
    // skipped, and a count of 1 takes the singular. In the aborted run the fifteenth row had not
    // been drawn at the pause, so 14 are counted.
    std::string err;
  } cases[] = {
      {"three of the old form",
       {},
       THREE_COLOURS,
       "key Enter\n",
       "hueshow: 3 declarations shown, 0 skipped\r\n"},
      {"old and new forms mixed",
       {},
       mixed,
       "key Enter\n",
       "hueshow: 3 declarations shown, 3 skipped" + form + "\r\n"},
      {"written to COLORS.NEW",
       {"!"},
       "#declare Red = color red 1 green 0 blue 0\r\n#declare Z = 0;\r\n",
       "key Enter\n",
       "hueshow: 1 declaration shown, 1 skipped" + form + "\r\n"},
      {"an empty file", {}, "", "key Enter\n", "hueshow: 0 declarations shown, 0 skipped\r\n"},
      {"aborted at the first pause",
       {},
       shades(20),
       "key Esc\n",
       "hueshow: 14 declarations shown, 0 skipped\r\n"},
  };
  for (const Case &c : cases) {
    Hueshow h = run_hueshow(c.args, {{"COLORS.INC", c.input}}, c.script);
    EXPECT_EQ(h.result.status, 0) << c.what << h.result.err;
    EXPECT_EQ(h.result.err, c.err) << c.what;
  }
}

TEST(HueshowErrors, AnyFailedWriteOfColorsNewIsErrorSixtyOneAndKeepsTheOldOne) {
  std::string mixed = read_file(source_path("hueshow/tests/fixtures/mixed.inc"));
  const std::string old = "old lines\r\n";
  // A run without failures gives the reference content, and it also shows that an old COLORS.NEW
  // is replaced on success.
  Hueshow whole = run_hueshow({"!"}, {{"COLORS.INC", mixed}, {"COLORS.NEW", old}}, "key q\n");
  ASSERT_EQ(whole.result.status, 0) << whole.result.err;
  const std::string written = whole.file("COLORS.NEW");
  // Guards against a sweep over an almost empty output, which would prove little.
  ASSERT_GT(written.size(), 1000u);
  SweepEnd end = sweep_write_failures(
      [&](const std::vector<std::string> &env) {
        ScriptedRun run = run_scripted(failwrite_path("hueshow"), {"!"}, "hueshow-sweep", "key q\n",
                                       {{"COLORS.INC", mixed}, {"COLORS.NEW", old}}, env);
        return std::make_pair(run.result, run.dir);
      },
      [&](int n, const RunResult &r, const std::string &dir) {
        EXPECT_EQ(r.status, 61) << "write " << n;
        EXPECT_EQ(r.out, "Error  61 occured! Bummer.\r\n" + CLOSING) << "write " << n;
        std::map<std::string, std::string> files = folder_files(dir);
        // Comparing the full folder shows three things at once: the input is unchanged, the old
        // output is kept, and nothing half-written stays behind.
        EXPECT_EQ(files,
                  (std::map<std::string, std::string>{
                      {"COLORS.INC", mixed}, {"COLORS.NEW", old}, {"script.txt", "key q\n"}}))
            << "write " << n;
      });
  ASSERT_EQ(end.result.status, 0);
  // The sweep's last run got through with status 0, and its output must be the same as that of the
  // ordinary run.
  EXPECT_EQ(read_file(end.dir + "/COLORS.NEW"), written);
  // Each line is flushed as it is written, then the close and the rename.
  EXPECT_GE(end.failed_runs, 20);
}
