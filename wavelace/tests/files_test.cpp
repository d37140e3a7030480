// The six file forms as the program writes them, against golden files, and the dialogs
// that lead to them: names, the PoV colour dialog, cancelling and file errors.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "session.h"

namespace {

// Plays scripts of keys to the program and checks the files and screens left in the session
// folder. A test joins pieces into one script: GENERATE or a figure's parameters, then the file
// helpers, then QUIT. The file helpers begin at the "Finished" prompt with key O and return to it
// with key x, which is what lets them follow one another. A piece that leaves a dialog open puts
// the keys after it out of step, so later checks fail too.
const char *const QUIT = "key Esc\nkey y\n";

// Parameters R 50, A .3, B .7, exponents 2 3 1, radius 5, 12 spheres, view X, method 3; the
// figure is generated, then turned by -20 degrees.
const char *const SMALL_FIGURE =
    "type 50\nkey Enter\ntype .3\nkey Enter\ntype .7\nkey Enter\ntype 2\nkey Enter\n"
    "type 3\nkey Enter\nkey Enter\ntype 5\nkey Enter\ntype 12\nkey Enter\ntype x\nkey Enter\n"
    "type 3\nkey Enter\nkey x\nkey R\ntype -20\nkey Enter\nkey x\n";

// At the "Finished" prompt: the output menu keys that write one file named name.
std::string write(const std::string &keys, const std::string &name) {
  // Stops once Enter has confirmed the name, because what follows differs: PoV goes on to its
  // colour dialog, the other forms show a message that key x leaves. The error tests call it
  // directly to fit a snapshot in before that key.
  return "key O\n" + keys + "type " + name + "\nkey Enter\n";
}
// count is typed at the number prompt and colours answers the name prompts after it, an empty
// string being a bare Enter. The list must match the prompts really shown, not count: "5" goes
// with a single empty name, since that answer ends the dialog.
std::string pov(const std::string &name, const std::vector<std::string> &colours,
                const std::string &count) {
  std::string s = write("key P\n", name) + "type " + count + "\nkey Enter\n";
  for (const std::string &c : colours) s += (c.empty() ? "" : "type " + c + "\n") + "key Enter\n";
  return s + "key x\n";
}
// Both Vivid forms use the extension .V and both RAW forms .RAW, so a script that wants both of a
// pair must name them differently, or the second file replaces the first.
std::string beaded(const std::string &name) { return write("key V\nkey B\n", name) + "key x\n"; }
std::string smooth(const std::string &name) { return write("key V\nkey S\n", name) + "key x\n"; }
std::string ctds(const std::string &name) { return write("key C\n", name) + "key x\n"; }
std::string raw_depth(const std::string &name) { return write("key R\nkey A\n", name) + "key x\n"; }
std::string raw_phase(const std::string &name) { return write("key R\nkey C\n", name) + "key x\n"; }

// Golden files bear the upper-case names the program gives its output, so one string serves both
// sides of a comparison.
std::string golden(const std::string &name) {
  return read_file(source_path("wavelace/tests/golden/files/" + name));
}

// Splits at \n and keeps the \r of CR LF, so whole-line comparisons must include it, as in "
// object\r".
std::vector<std::string> lines(const std::string &text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// Matches anywhere in the text: "Color1" alone would also hit "Color17", so counts for one colour
// put a line end behind the number.
int count_of(const std::string &text, const std::string &what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(Files, EveryFormOfASmallRotatedFigureMatchesItsGoldenFile) {
  Session s = run_wavelace("files-small", std::string(SMALL_FIGURE) +
                                              pov("fig", {"Red", "Green", "Blue"}, "3") +
                                              beaded("fig") + smooth("figs") + ctds("Fig") +
                                              raw_depth("fig") + raw_phase("figc") + QUIT);
  // Checked first and with the program's error text, as a run that broke off would otherwise show
  // up merely as missing files.
  ASSERT_EQ(s.result.status, 0) << s.result.err;
  for (const char *name : {"FIG.DAT", "FIG.V", "FIGS.V", "FIG.CTD", "FIG.RAW", "FIGC.RAW"}) {
    ASSERT_TRUE(s.has(name)) << name;
    EXPECT_EQ(s.file(name), golden(name)) << name;
  }
}

// Keys that type the ten parameters, one field after the other, and draw the figure.
std::string parameters(const std::vector<std::string> &values) {
  // Values go in by position: R, A, B, three exponents, radius, number of spheres, view, method.
  // The m1 row below is thus R 80, exponents 3 2 2, radius 4, 10 spheres, view Y, method 1.
  std::string s;
  for (const std::string &v : values) s += "type " + v + "\nkey Enter\n";
  return s + "key x\n";
}

// Method 3 is not in the table; the small figure of the test above covers it.
TEST(Files, EachMethodWithOddAndEvenExponentsMatchesItsGoldenFiles) {
  // Every method's equations, view axes, exponent parities (and so periods) and a rotation
  // show in the digits of the CTDS and depth-ordered RAW files.
  struct Case {
    const char *name;
    std::vector<std::string> values;
    const char *rotation;
  };
  const Case cases[] = {
      {"m1", {"80", ".45", ".2", "3", "2", "2", "4", "10", "y", "1"}, ""},
      {"m2", {"120", ".35", ".15", "2", "3", "1", "6", "10", "Z", "2"}, "60"},
      {"m4", {"150", "1.5", "2.5", "3", "2", "3", "7", "10", "x", "4"}, "-35"},
      {"m5", {"90", ".6", ".4", "2", "1", "3", "3", "10", "Z", "5"}, ""},
  };
  for (const Case &c : cases) {
    // An empty rotation starts with the terminating zero and adds no keys; "60" adds key R, the
    // angle, Enter and key x.
    std::string turn =
        *c.rotation ? std::string("key R\ntype ") + c.rotation + "\nkey Enter\nkey x\n" : "";
    Session s = run_wavelace("files-method",
                             parameters(c.values) + turn + ctds(c.name) + raw_depth(c.name) + QUIT);
    ASSERT_EQ(s.result.status, 0) << c.name << ": " << s.result.err;
    std::string upper = c.name;
    // The names are m and a digit, so raising the first letter is enough: m2 becomes M2.
    upper[0] = 'M';
    for (const std::string ext : {".CTD", ".RAW"}) {
      ASSERT_TRUE(s.has(upper + ext)) << upper + ext;
      EXPECT_EQ(s.file(upper + ext), golden(upper + ext)) << upper + ext;
    }
  }
}

TEST(Files, DefaultFigureAsCtdsMatchesItsGoldenFile) {
  Session s = run_wavelace("files-default", std::string(GENERATE) + ctds("def") + QUIT);
  ASSERT_EQ(s.result.status, 0) << s.result.err;
  std::string text = s.file("DEF.CTD");
  EXPECT_EQ(text, golden("DEF.CTD"));
  // The marker ends in a space with no line end behind it, so the last bytes of the file are
  // compared.
  std::string end = "\r\n; *** End of DEF.CTD *** ";
  EXPECT_EQ(text.substr(text.size() - end.size()), end);
}

TEST(Files, DefaultPovHasFiveHundredObjectsWithColoursInTurn) {
  Session s =
      run_wavelace("files-pov", std::string(GENERATE) + pov("d", {"A", "B", "C"}, "3") + QUIT);
  ASSERT_EQ(s.result.status, 0) << s.result.err;
  std::vector<std::string> l = lines(s.file("D.DAT"));
  int objects = 0;
  for (size_t i = 0; i < l.size(); ++i) {
    // An object takes eight lines. Its colour stands on the third and, inside the texture, on the
    // sixth, hence the offsets 2, 5 and 7. The colour number is the object's position modulo 3:
    // object 499 gets Color1.
    if (l[i] != "  object\r") continue;
    ASSERT_LT(i + 7, l.size());
    std::string c = "Color" + std::to_string(objects % 3) + "\r";
    EXPECT_EQ(l[i + 2], "    color " + c);
    EXPECT_EQ(l[i + 5], "      color " + c);
    EXPECT_EQ(l[i + 7], "  end_object\r");
    ++objects;
  }
  EXPECT_EQ(objects, 500);
  std::string text = s.file("D.DAT");
  EXPECT_NE(text.find("declare Color0 = color A\r\ndeclare Color1 = color B\r\n"
                      "declare Color2 = color C\r\n\r\n{ Here it is... }\r\ncomposite\r\n"),
            std::string::npos);
}

TEST(Files, PovColourDialogLimitsAndDefaults) {
  // As many names as the dialog takes, c0 to c17; one more would be typed after the dialog had
  // closed and upset the keys that follow.
  std::vector<std::string> eighteen;
  for (int i = 0; i < 18; ++i) eighteen.push_back("c" + std::to_string(i));
  // A count of 25 asks for 18 names; an empty first name gives CRed alone; an empty name
  // later ends the list.
  Session s = run_wavelace("files-colours", std::string(GENERATE) + pov("many", eighteen, "25") +
                                                pov("red", {""}, "5") +
                                                pov("two", {"X", "Y", ""}, "9") + QUIT);
  ASSERT_EQ(s.result.status, 0) << s.result.err;
  std::string many = s.file("MANY.DAT");
  EXPECT_NE(many.find("declare Color17 = color c17\r\n\r\n"), std::string::npos);
  EXPECT_EQ(count_of(many, "declare Color"), 18);
  // The newline and four spaces pick the object's own colour line; the one in the texture is
  // indented by six, and counting both would double the result.
  EXPECT_EQ(count_of(many, "\n    color Color17\r\n"), 27);  // objects 17, 35, ... 485
  std::string red = s.file("RED.DAT");
  EXPECT_EQ(count_of(red, "declare Color"), 1);
  EXPECT_NE(red.find("declare Color0 = color CRed\r\n"), std::string::npos);
  EXPECT_EQ(count_of(red, "\n    color Color0\r\n"), 500);
  std::string two = s.file("TWO.DAT");
  EXPECT_EQ(count_of(two, "declare Color"), 2);
  EXPECT_EQ(count_of(two, "\n    color Color1\r\n"), 250);
}

TEST(Files, CancellingWritesNothing) {
  struct Case {
    // keys start at the "Finished" prompt and must lead back to it, since the next file is
    // requested right after them. file must not appear afterwards; it is empty where no name was
    // typed.
    const char *name, *keys, *file;
  };
  const Case cases[] = {
      {"Esc at the name", "key O\nkey C\ntype abc\nkey Esc\n", "ABC.CTD"},
      {"empty name", "key O\nkey R\nkey A\nkey Enter\n", ".RAW"},
      {"Esc in the menu", "key O\nkey Esc\n", ""},
      {"Esc in the Vivid choice", "key O\nkey V\nkey Esc\n", ""},
      {"colour count 0", "key O\nkey P\ntype none\nkey Enter\ntype 0\nkey Enter\n", "NONE.DAT"},
      {"colour count left with Esc", "key O\nkey P\ntype esc\nkey Enter\nkey Esc\n", "ESC.DAT"},
  };
  for (const Case &c : cases) {
    // Afterwards the program still writes a file of the next choice.
    Session s =
        run_wavelace("files-cancel", std::string(GENERATE) + c.keys + beaded("after") + QUIT);
    EXPECT_EQ(s.result.status, 0) << c.name << ": " << s.result.err;
    if (*c.file) {
      EXPECT_FALSE(s.has(c.file)) << c.name;
    }
    // Appears if the cancelled dialog really returned to the prompt; otherwise the keys for this
    // file would have gone astray.
    EXPECT_TRUE(s.has("AFTER.V")) << c.name;
  }
}

TEST(Files, FileThatCannotBeOpenedShowsErrorOneAndGoesOn) {
  Session s = new_session("files-busy");
  // A folder cannot be opened as a file for writing, so this gives the open error even for root,
  // whom permission bits would not stop.
  mkdir((s.dir + "/BUSY.V").c_str(), 0755);
  // The whole typed path is raised to upper case, "sub/fig" to SUB/FIG.RAW, so the folder must be
  // upper case as well.
  mkdir((s.dir + "/SUB").c_str(), 0755);
  run_in(s, std::string(GENERATE) + write("key V\nkey S\n", "busy") + "shot err1.png\nkey x\n" +
                write("key R\nkey A\n", "sub/fig") + "key x\n" + beaded("after") + QUIT);
  ASSERT_EQ(s.result.status, 0) << s.result.err;
  expect_golden_screen(s.dir + "/err1.png", "err1.png");
  // The typed name is a path, as DOS took it: a folder in it is used.
  EXPECT_TRUE(s.has("SUB/FIG.RAW"));
  EXPECT_TRUE(s.has("AFTER.V"));
}

TEST(Files, FailedWriteShowsErrorTwoInsteadOfSuccess) {
  Session s = new_session("files-full");
  // /dev/full can be opened but writes to it fail for lack of space, so the error comes from
  // writing and not from opening.
  ASSERT_EQ(symlink("/dev/full", (s.dir + "/FULL.RAW").c_str()), 0);
  run_in(s,
         std::string(GENERATE) + write("key R\nkey A\n", "full") + "shot err2.png\nkey x\n" + QUIT);
  ASSERT_EQ(s.result.status, 0) << s.result.err;
  expect_golden_screen(s.dir + "/err2.png", "err2.png");
}

// The sphere lines of a Vivid file.
std::vector<std::string> sphere_lines(const std::string &text) {
  std::vector<std::string> out;
  // rfind from position 0 can match at the start of the line alone, which makes it a prefix test.
  for (const std::string &l : lines(text))
    if (l.rfind("sphere = ", 0) == 0) out.push_back(l);
  return out;
}

TEST(Files, SmoothVividIsAClosedChainAndLeavesTheDepthOrderAlone) {
  // a is written before the smooth file and c after it. Their sphere lines are compared rather
  // than the whole files, because the file name within the text differs.
  Session s = run_wavelace("files-chain",
                           std::string(GENERATE) + beaded("a") + smooth("b") + beaded("c") + QUIT);
  ASSERT_EQ(s.result.status, 0) << s.result.err;
  EXPECT_EQ(sphere_lines(s.file("A.V")), sphere_lines(s.file("C.V")));
  EXPECT_EQ(sphere_lines(s.file("A.V")).size(), 500u);
  std::string b = s.file("B.V");
  std::vector<std::string> spheres = sphere_lines(b);
  ASSERT_EQ(spheres.size(), 500u);
  // A closed chain has as many cones as spheres; an open one would have 499.
  EXPECT_EQ(count_of(b, "cone = { base = "), 500);
  // The last apex is the centre of the first sphere.
  std::string first = spheres[0].substr(20, spheres[0].find(';') - 20);
  // "sphere = { center = " is 20 characters long, so first holds the coordinates up to the
  // semicolon. Nine spaces and "apex = " make the 16 skipped here.
  size_t last_apex = b.rfind("         apex = ");
  ASSERT_NE(last_apex, std::string::npos);
  EXPECT_EQ(b.substr(last_apex + 16, first.size()), first);
  EXPECT_NE(sphere_lines(b), sphere_lines(s.file("A.V")));  // phase order, not depth order
}

TEST(Files, HugeCoordinatesAreWrittenAtTheirTrueSize) {
  // Method 4 with A = 9999 and exponent 9 reaches about 1e38; the preview holds them to
  // 16 bits, the file does not.
  Session s = run_wavelace("files-huge",
                           "type 999\nkey Enter\ntype 9999\nkey Enter\ntype 9999\nkey Enter\n"
                           "type 9\nkey Enter\ntype 9\nkey Enter\nkey Enter\nkey Enter\nkey Enter\n"
                           "key Enter\ntype 4\nkey Enter\nkey x\n" +
                               raw_depth("huge") + QUIT);
  ASSERT_EQ(s.result.status, 0) << s.result.err;
  double biggest = 0;
  int count = 0;
  for (const std::string &l : lines(s.file("HUGE.RAW"))) {
    std::istringstream in(l);
    for (double v; in >> v;) biggest = std::max(biggest, std::abs(v));
    ++count;
  }
  // The number of spheres was left at its default with a bare Enter.
  EXPECT_EQ(count, 500);
  // Values held to 16 bits would stop at 32767.
  EXPECT_GT(biggest, 1e37);
}

}  // namespace

namespace {

TEST(Files, BundledExampleScriptWritesAllSixForms) {
  // The script brings its own closing keys, so no QUIT is added. The six files need only be
  // non-empty here.
  Session s =
      run_wavelace("files-example", read_file(source_path("examples/wavelace/demo.script")));
  ASSERT_EQ(s.result.status, 0) << s.result.err;
  for (const char *name : {"WAVE.DAT", "WAVE.V", "WAVES.V", "WAVE.CTD", "WAVE.RAW", "WAVEC.RAW"})
    EXPECT_FALSE(s.file(name).empty()) << name;
  Image preview;
  ASSERT_TRUE(read_png(s.dir + "/wavelace-preview.png", preview));
  EXPECT_EQ(preview.width, 640);
  EXPECT_EQ(preview.height, 350);
  // Turned by 30 degrees: not the depth order of the unturned figure.
  Session plain =
      run_wavelace("files-example-plain", std::string(GENERATE) +
                                              "key O\nkey R\nkey A\ntype wave\nkey Enter\n"
                                              "key x\nkey Esc\nkey y\n");
  // The second run writes the same form under the same name without the turn; equal contents would
  // mean the rotation had no effect on the file.
  EXPECT_NE(s.file("WAVE.RAW"), plain.file("WAVE.RAW"));
}

}  // namespace
