// The screens by headless snapshots, field editing seen through the parameters a file
// records, the pause, the rotation prompt, quitting and the graphics error.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "session.h"

namespace {

// Written as 0xRRGGBB, the form in which pixel_at and Image::pixel are compared with them.
const uint32_t LIGHT_GREY = 0xAAAAAA, DARK_GREY = 0x555555, WHITE = 0xFFFFFF, YELLOW = 0xFFFF55,
               GREEN = 0x00AA00, MAGENTA = 0xAA00AA, BLUE = 0x0000AA;

// At the "Finished" prompt: leave with Esc and yes.
const char *const QUIT = "key Esc\nkey y\n";
// At the "Finished" prompt: write the figure as beaded Vivid file P.V and go back.
const char *const WRITE_VIVID = "key O\nkey V\nkey B\ntype P\nkey Enter\nkey x\n";
// The same for a RAW file, which the rotation tests read back as R.RAW to compare sphere data
// instead of pixels.
const char *const WRITE_RAW = "key O\nkey R\nkey A\ntype R\nkey Enter\nkey x\n";

std::string repeat(const std::string &line, int times) {
  std::string s;
  for (int i = 0; i < times; ++i) s += line;
  return s;
}

std::string snapshot(const Session &s, const std::string &name) { return s.dir + "/" + name; }

// Region of the preview inside its frame, compared pixel by pixel between two snapshots.
bool same_preview(const std::string &a, const std::string &b) {
  Image ia, ib;
  // An image that cannot be read counts as a difference, so a missing snapshot fails the test
  // instead of passing it.
  if (!read_png(a, ia) || !read_png(b, ib)) return false;
  // These bounds are the viewport wavelace draws spheres in: 187 + 8 to 629 - 8 across and 16 + 8
  // to 299 - 8 down. The bevel and the message line lie outside, so two snapshots match even when
  // their prompts differ.
  for (int y = 24; y <= 291; ++y)
    for (int x = 195; x <= 621; ++x)
      if (ia.pixel(x, y) != ib.pixel(x, y)) return false;
  return true;
}

TEST(Screens, ParameterScreenAtStart) {
  // The shot comes before any key, so it shows the defaults with the first field open. GENERATE
  // and QUIT then only bring the program to a normal end.
  Session s = run_wavelace("param", std::string("shot param.png\n") + GENERATE + QUIT);
  ASSERT_EQ(s.result.status, 0) << s.result.err;
  std::string shot = snapshot(s, "param.png");
  expect_golden_screen(shot, "param.png");
  struct Key {
    int x, y;
    uint32_t colour;
    const char *what;
  };
  // The corners follow from the window values main computes for 640 x 350: the parameter panel
  // spans 8,16 to 180,299 and the preview frame 187,16 to 629,299. A raised panel is lit at its
  // top left, a sunken one at its bottom right, so the two pairs expect opposite colours.
  const Key keys[] = {
      {400, 150, LIGHT_GREY, "colour 0 shows light grey"},
      {8, 16, WHITE, "lit edge of the parameter panel"},
      {180, 299, DARK_GREY, "shadow edge of the parameter panel"},
      {187, 16, DARK_GREY, "sunken preview frame, top left"},
      {629, 299, WHITE, "sunken preview frame, bottom right"},
      {65, 255, GREEN, "first title disc"},
      {90, 255, MAGENTA, "second title disc"},
      {115, 255, BLUE, "third title disc"},
  };
  for (const Key &k : keys) EXPECT_EQ(pixel_at(shot, k.x, k.y), k.colour) << k.what;
  // Labels in yellow: the R of "     R Value = " at column 7, row 3.
  bool yellow = false, white = false;
  Image image;
  // One pixel of the right colour anywhere in a cell is enough below, so these checks do not
  // depend on the shape of the letters. The value cells start at 136 = (2 + 15) * 8 and are three
  // characters wide.
  ASSERT_TRUE(read_png(shot, image));
  for (int y = 32; y < 40; ++y)
    for (int x = 56; x < 64; ++x) yellow |= image.pixel(x, y) == YELLOW;
  // The value being edited in white, 15 columns right of the field origin.
  for (int y = 32; y < 40; ++y)
    for (int x = 136; x < 160; ++x) white |= image.pixel(x, y) == WHITE;
  EXPECT_TRUE(yellow);
  EXPECT_TRUE(white);
}

TEST(Screens, RepairedFieldShowsAtOnce) {
  // 9999 spheres become 2000 as soon as the field is left; a letter is refused.
  Session s = run_wavelace("repaired", repeat("key Down\n", 7) +
                                           "type 9999\nkey Enter\nkey a\nshot repaired.png\n" +
                                           GENERATE + QUIT);
  ASSERT_EQ(s.result.status, 0) << s.result.err;
  expect_golden_screen(snapshot(s, "repaired.png"), "repaired.png");
}

// Expects the rows top .. top + rows - 1 of the snapshot to show what the golden strip of
// wavelace/tests/golden shows.
void expect_golden_strip(const std::string &snapshot, const std::string &strip, int top, int rows) {
  Image got;
  // A fatal failure returns from this helper only; the calling test goes on with its next case.
  ASSERT_TRUE(read_png(snapshot, got)) << snapshot;
  expect_golden_image(image_rows(got, top, rows), "wavelace/tests/golden/" + strip);
}

TEST(Screens, RefusedCharacterShowsTheMessageOfTheInputType) {
  struct Case {
    const char *type;
    std::string keys;
    const char *strip;
  };
  // Each script stops at a field of another input type and presses one key that type refuses.
  // Eight Enters lead from R to the axis field; the angle and the file name are reached only after
  // the figure is drawn.
  const Case cases[] = {
      {"digits (R)", "key a\n", "refused-digits.png"},
      {"digits and point (A)", "key Enter\nkey -\n", "refused-point.png"},
      {"axis letter (view)", repeat("key Enter\n", 8) + "key w\n", "refused-axis.png"},
      {"digits, point, minus (angle)", "key PgDn\nkey x\nkey R\nkey a\n", "refused-minus.png"},
      {"printable (file name)", "key PgDn\nkey x\nkey O\nkey C\nkey \u00e9\n", "refused-any.png"},
  };
  for (const Case &c : cases) {
    // No quitting keys follow, so the run ends when the script is used up.
    Session s = run_wavelace("refused", c.keys + "shot refused.png\n");
    EXPECT_EQ(s.result.status, 99) << c.type;  // the script ends at the next read
    // Failures inside the helper would otherwise not tell which input type they belong to.
    SCOPED_TRACE(c.type);
    // Only the ten rows from 320 that hold the message are compared. The rest of the screen
    // differs from case to case, with a drawn figure in some and an empty preview in others.
    expect_golden_strip(snapshot(s, "refused.png"), c.strip, 320, 10);
  }
}

TEST(Screens, PreviewOutputMenuAndRotationPrompt) {
  // Esc closes the output menu. Esc and n at the rotation prompt decline to quit, which redraws
  // the figure and returns to the "Finished" prompt, where QUIT has to start.
  Session s = run_wavelace("preview", std::string(GENERATE) +
                                          "shot preview.png\nkey O\nshot menu.png\nkey Esc\n"
                                          "key R\nshot rotate.png\nkey Esc\nkey n\n" +
                                          QUIT);
  ASSERT_EQ(s.result.status, 0) << s.result.err;
  expect_golden_screen(snapshot(s, "preview.png"), "preview.png");
  expect_golden_screen(snapshot(s, "menu.png"), "menu.png");
  expect_golden_screen(snapshot(s, "rotate.png"), "rotate.png");
}

TEST(Screens, KeyDuringDrawingPausesAfterTheSphereBeingDrawn) {
  // The fifth key test during drawing finds a key: the question names 5 spheres.
  Session s = run_wavelace("pause",
                           "key PgDn\nahead x 5\nkey q\nshot pause.png\nkey n\n"
                           "key x\nshot stopped.png\n" +
                               std::string(QUIT));
  ASSERT_EQ(s.result.status, 0) << s.result.err;
  expect_golden_screen(snapshot(s, "pause.png"), "pause.png");
  // No leaves the rest undrawn and goes to the "Finished" prompt.
  EXPECT_TRUE(same_preview(snapshot(s, "pause.png"), snapshot(s, "stopped.png")));
  expect_golden_screen(snapshot(s, "stopped.png"), "stopped.png");

  // Yes draws the rest, as if nothing had paused it.
  Session go_on = run_wavelace("pause-yes",
                               "key PgDn\nahead x 5\nkey y\nkey x\n"
                               "shot full.png\n" +
                                   std::string(QUIT));
  ASSERT_EQ(go_on.result.status, 0) << go_on.result.err;
  // The reference is the golden of an uninterrupted run with the same default parameters.
  EXPECT_TRUE(
      same_preview(snapshot(go_on, "full.png"), source_path("wavelace/tests/golden/preview.png")));
}

// The parameter texts recorded in the footer of a Vivid file written after editing.
std::string footer_after(const std::string &tag, const std::string &keys) {
  // GENERATE starts with PgDn, which leaves whatever field the keys ended in, so its text is
  // checked before the figure is made and the footer written.
  Session s = run_wavelace(tag, keys + GENERATE + WRITE_VIVID + QUIT);
  // Not an ASSERT, because those need a function returning void.
  EXPECT_EQ(s.result.status, 0) << tag << ": " << s.result.err;
  std::string v = s.file("P.V");
  size_t at = v.find("  Parameters used");
  // Without a footer the result is empty, so the caller's search for a line fails and reports the
  // case.
  return at == std::string::npos ? "" : v.substr(at);
}

TEST(FieldEditing, KeysChangeTheParameterTextsAsExpected) {
  struct Case {
    const char *name, *keys, *line;
  };
  // A line is only a fragment of the footer, and the start of the next parameter marks where the
  // value ends: "R1 = 5" alone would also match 55. The field numbers follow from the key counts:
  // seven Downs reach the spheres, eight the axis, nine the method. The zero method is left with
  // PgUp because Enter on that last field would end the editing.
  const Case cases[] = {
      {"typing replaces a fresh field", "type 7\n", "    R1 = 7   A = 0.10   B = 0.25"},
      {"characters beyond the length are ignored", "type 12345\n", "    R1 = 123   A"},
      {"refused characters are not stored", "type a.5\n", "    R1 = 5   A"},
      {"backspace first empties, leaving restores the default",
       "type 250\nkey Enter\nkey PgUp\nkey Backspace\nkey Enter\n", "    R1 = 100   A"},
      {"backspace first, then typing", "key Backspace\ntype 5\n", "    R1 = 5   A"},
      {"backspace after typing drops the last character", "type 25\nkey Backspace\ntype 7\n",
       "    R1 = 27   A"},
      {"9999 spheres show as 2000",
       "key Down\nkey Down\nkey Down\nkey Down\nkey Down\n"
       "key Down\nkey Down\ntype 9999\nkey Enter\n",
       "    Number of Spheres generated:  2000"},
      {"a lower-case y shows as Y",
       "key Down\nkey Down\nkey Down\nkey Down\nkey Down\n"
       "key Down\nkey Down\nkey Down\ntype y\nkey Enter\n",
       "    Axis = Y"},
      {"a real with two points is reset", "key Enter\ntype 1.2.3\nkey Enter\n",
       "    R1 = 100   A = 0.10   B"},
      {"F10 restores every default and returns to R",
       "type 7\nkey Enter\ntype 3\nkey Enter\nkey F10\ntype 9\n", "    R1 = 9   A = 0.10   B"},
      {"Tab then D acts as F10", "type 7\nkey Enter\ntype 3\nkey Tab\nkey D\ntype 9\n",
       "    R1 = 9   A = 0.10   B"},
      {"Tab then another key moves on", "key Tab\nkey x\ntype 3\n", "    R1 = 100   A = 3   B"},
      {"Esc then n keeps editing", "key Esc\nkey n\ntype 7\n", "    R1 = 7   A"},
      {"cursor up goes back", "key Enter\nkey Up\ntype 7\n", "    R1 = 7   A = 0.10"},
      {"cursor up stays on the first field", "key Up\ntype 7\n", "    R1 = 7   A"},
      {"page up goes to the first field", "key Enter\nkey Enter\nkey PgUp\ntype 7\n",
       "    R1 = 7   A = 0.10   B = 0.25"},
      {"other extended keys move on", "key Right\ntype 5\n", "    R1 = 100   A = 5   B"},
      {"a zero method is reset",
       "key PgUp\nkey Down\nkey Down\nkey Down\nkey Down\nkey Down\n"
       "key Down\nkey Down\nkey Down\nkey Down\ntype 0\nkey PgUp\n",
       "    Algorithm = #1"},
  };
  for (const Case &c : cases) {
    std::string footer = footer_after("edit", c.keys);
    // Only the first 400 characters are printed on failure; the parameters stand at the start of
    // the footer.
    EXPECT_NE(footer.find(c.line), std::string::npos) << c.name << "\n" << footer.substr(0, 400);
  }
}

TEST(FieldEditing, EscAndYesQuitsWithTheFarewell) {
  Session s = run_wavelace("quit", "type 7\nkey Esc\nkey y\n");
  EXPECT_EQ(s.result.status, 0);
  EXPECT_EQ(s.result.out,
            "Thanks for using Wavelace Ver. 1.5\r\n"
            "Raysmith edition, by the Raysmith project team.\r\n");
  // The other way out: n at the "Finished" prompt declines and keeps the prompt up, then QUIT
  // leaves through the same farewell.
  Session later = run_wavelace("quit-later", std::string(GENERATE) + "key Esc\nkey n\n" + QUIT);
  EXPECT_EQ(later.result.status, 0);
  // 34 is the length of the first line without its line ending.
  EXPECT_EQ(later.result.out.substr(0, 34), "Thanks for using Wavelace Ver. 1.5");
}

TEST(Rotation, EscThenNoRedrawsTheUnrotatedFigure) {
  // The typed 30 must have no effect, since ask_rotation returns before rotating when Esc is
  // declined. The figure is sorted and drawn again all the same, which the preview comparison
  // checks.
  Session s = run_wavelace("rot-esc", std::string(GENERATE) +
                                          "key R\ntype 30\nkey Esc\nkey n\n"
                                          "key x\nshot back.png\n" +
                                          WRITE_RAW + QUIT);
  ASSERT_EQ(s.result.status, 0) << s.result.err;
  EXPECT_TRUE(
      same_preview(snapshot(s, "back.png"), source_path("wavelace/tests/golden/preview.png")));
  Session plain = run_wavelace("rot-plain", std::string(GENERATE) + WRITE_RAW + QUIT);
  EXPECT_EQ(s.file("R.RAW"), plain.file("R.RAW"));
  // Session::file gives "" for a missing file, so without this check two runs that wrote nothing
  // would count as equal.
  EXPECT_FALSE(s.file("R.RAW").empty());
}

TEST(Rotation, EscThenYesEndsAtOnceWithoutFarewell) {
  // The rotation prompt exits on the spot, before main reaches the lines that print the farewell,
  // hence the empty output.
  Session s = run_wavelace("rot-quit", std::string(GENERATE) + "key R\nkey Esc\nkey y\n");
  EXPECT_EQ(s.result.status, 0);
  EXPECT_EQ(s.result.out, "");
}

TEST(Rotation, F10RestoresTheAngleToo) {
  // Rotated by 90, then F10 in the editor: the next rotation prompt offers 45 again.
  Session s = run_wavelace("rot-f10", std::string(GENERATE) +
                                          "key R\ntype 90\nkey Enter\nkey Enter\nkey F10\n" +
                                          GENERATE + "key R\nkey Enter\n" + WRITE_RAW + QUIT);
  Session ref =
      run_wavelace("rot-45", std::string(GENERATE) + "key R\nkey Enter\n" + WRITE_RAW + QUIT);
  ASSERT_EQ(s.result.status, 0) << s.result.err;
  EXPECT_EQ(s.file("R.RAW"), ref.file("R.RAW"));
  Session plain = run_wavelace("rot-none", std::string(GENERATE) + WRITE_RAW + QUIT);
  // Shows that rotating changes the file at all; otherwise the equality above would hold even if
  // no rotation took place.
  EXPECT_NE(ref.file("R.RAW"), plain.file("R.RAW"));
}

TEST(Failures, GraphicsThatCannotStartIsFatalErrorThree) {
  // An unreadable script, and no script with no display to open a window on.
  const std::vector<std::string> settings[] = {
      {"RAYSMITH_SCRIPT=/nonexistent/script.txt"},
      {"RAYSMITH_SCRIPT=", "DISPLAY=", "WAYLAND_DISPLAY="},
  };
  for (const std::vector<std::string> &env : settings) {
    Session s = run_wavelace("nographics", "", env);
    EXPECT_EQ(s.result.status, 3) << env[0];
    size_t at = s.result.err.find("Graphics error: ");
    ASSERT_NE(at, std::string::npos) << s.result.err;
    std::string tail = "\r\nError number:  3\r\nPress any key to halt:";
    // Keeps the subtraction below from wrapping round when the output is shorter than the tail.
    ASSERT_GE(s.result.err.size(), tail.size());
    EXPECT_EQ(s.result.err.substr(s.result.err.size() - tail.size()), tail);
    // The tail starts with a carriage return, so its first line feed is one further on. If that is
    // also the first line feed after "Graphics error: ", the reason took a single line.
    EXPECT_EQ(s.result.err.find('\n', at), s.result.err.size() - tail.size() + 1);  // one line
    EXPECT_EQ(s.result.out, "");
  }
}

TEST(Failures, OutOfMemoryNamesTheProcedureAndEndsWithFour) {
  struct Case {
    const char *fail, *script, *procedure;
  };
  // The word before the colon is the purpose passed to ray_malloc, as "data" is in main. That case
  // needs no keys, because the slots are allocated before the screen opens; the others need the
  // figure drawn or an output started.
  const Case cases[] = {
      {"data:3", "", "data[] init"},
      {"quicksort:1", "key PgDn\nkey x\n", "quicksort"},
      {"quicksort:6", "key PgDn\nkey x\n", "quicksort"},
      {"pv_output:18", "key PgDn\nkey O\nkey P\nkey x\n", "pv_output"},
      {"tree:5", "key PgDn\nkey O\nkey C\ntype t\nkey Enter\nkey x\n", "tree calls: 4"},
  };
  for (const Case &c : cases) {
    // Done in two steps because run_wavelace has no parameter for another program.
    Session s = new_session("nomemory");
    run_in(s, c.script, {std::string("RAYSMITH_FAIL_ALLOC=") + c.fail}, failalloc_program());
    EXPECT_EQ(s.result.status, 4) << c.fail << ": " << s.result.err;
    std::string head =
        std::string("Not enough memmory in procdeure '") + c.procedure + "'.\r\nfarcoreleft()=";
    EXPECT_EQ(s.result.err.substr(0, head.size()), head) << c.fail;
    // The amount of memory is not fixed here: at least one digit must follow the head, and the
    // text after the digits must match exactly.
    size_t digits = s.result.err.find_first_not_of("0123456789", head.size());
    EXPECT_GT(digits, head.size()) << c.fail;
    EXPECT_EQ(s.result.err.substr(digits),
              "\r\nTry running Wavelace with more free memmory.\r\n"
              "Error number:  4\r\nPress any key to halt:")
        << c.fail;
    EXPECT_EQ(s.result.out, "") << c.fail;
  }
}

}  // namespace
