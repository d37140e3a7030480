// worm's screen as the user sees it: the side panel read back from headless snapshots as
// text and colours (the cells are matched against the built-in 8 x 16 font), the status
// lines in every view and while marking, and the drawing area's grid, spheres, links and
// preview, checked pixel by pixel.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "golden.h"
#include "platform.h"
#include "testsupport.h"

namespace {

int colour_of(uint32_t rgb) {
  for (int k = 0; k < 16; k++)
    if (standard_rgb(k) == rgb) return k;
  return -1;
}

// A snapshot of the 640 x 480 screen.
struct Screen {
  Image image;

  // The character of the text cell at row, col (from 1): '?' when no glyph matches.
  char cell(int row, int col, int &colour) const {
    unsigned char mask[16];
    colour = -1;
    for (int y = 0; y < 16; y++) {
      mask[y] = 0;
      for (int x = 0; x < 8; x++) {
        uint32_t p = image.pixel((col - 1) * 8 + x, (row - 1) * 16 + y);
        if (p == 0) continue;
        mask[y] = static_cast<unsigned char>(mask[y] | (0x80 >> x));
        colour = colour_of(p);
      }
    }
    for (int c = 32; c < 127; c++) {
      bool same = true;
      for (int y = 0; y < 16 && same; y++) same = plat_glyph_8x16(c)[y] == mask[y];
      if (same) return static_cast<char>(c);
    }
    return '?';
  }
  // The text of a row from column col to column 80.
  std::string text(int row, int col = 62) const {
    std::string s;
    int colour;
    for (int c = col; c <= 80; c++) s += cell(row, c, colour);
    return s;
  }
  // The colour of each character of the row from col, one hex digit a cell (blank: ' ').
  std::string colours(int row, int col = 62) const {
    std::string s;
    int colour;
    for (int c = col; c <= 80; c++) {
      char ch = cell(row, c, colour);
      s += ch == ' ' ? ' ' : colour < 0 ? '?' : "0123456789ABCDEF"[colour];
    }
    return s;
  }
  int pixel(int x, int y) const { return colour_of(image.pixel(x, y)); }
};

struct Session {
  RunResult result;
  std::string dir;
  Screen shot(const std::string &name) const {
    Screen s;
    EXPECT_TRUE(read_png(dir + "/" + name, s.image)) << name;
    return s;
  }
};

// Runs worm headless on a script; the run ends where the script does.
Session run_worm(const std::string &script, const std::map<std::string, std::string> &files = {}) {
  ScriptedRun run = run_scripted("worm", {}, "worm-screen", script, files);
  Session r;
  r.dir = run.dir;
  r.result = run.result;
  EXPECT_EQ(r.result.status, 99) << r.result.err;
  EXPECT_EQ(r.result.err, "input script ended\r\n");
  return r;
}

// The mouse over the model point (h, v) of the start window, -25 to 25 both ways.
std::string mouse(double h, double v) {
  return "mouse " + std::to_string(std::lround((h + 25) * 479 / 50)) + " " +
         std::to_string(std::lround((25 - v) * 479 / 50)) + "\n";
}
std::string answer(const std::string &text) {
  return (text.empty() ? "" : "type " + text + "\n") + "key Enter\n";
}

// Spheres as a WORM file: x, y, z, radius, link flag.
std::string worm_text(const std::vector<std::vector<double>> &spheres) {
  std::string text = std::to_string(spheres.size()) + "\r\n";
  for (const auto &s : spheres) {
    char line[160];
    snprintf(line, sizeof line, "%g,%g,%g,%g,%g\r\n", s[0], s[1], s[2], s[3], s[4]);
    text += line;
  }
  return text;
}
std::string load(const std::string &name) { return "key F\n" + answer("L") + answer(name); }

const std::vector<std::vector<double>> FIVE = {
    {0, 0, 0, .5, 0}, {2, 0, 0, .5, 1}, {4, 0, 0, .5, 1}, {6, 0, 0, .5, 1}, {8, 0, 0, .5, 1}};

// One panel row as it should read: its text from column 62 and, for every character
// that is not blank, its colour (F white, 5 magenta, 7 grey).
struct PanelRow {
  int row;
  std::string text, colours;
};

void expect_rows(const Screen &s, const std::vector<PanelRow> &rows) {
  for (const PanelRow &r : rows) {
    std::string text = r.text + std::string(19 - r.text.size(), ' ');
    std::string colours = r.colours + std::string(19 - r.colours.size(), ' ');
    EXPECT_EQ(s.text(r.row), text) << "row " << r.row;
    EXPECT_EQ(s.colours(r.row), colours) << "row " << r.row;
  }
}

// ---- The panel's texts ----

struct PanelCase {
  const char *name;
  std::string keys;  // the script up to the snapshot "panel.png"
  std::vector<PanelRow> rows;
};

const std::vector<PanelRow> MAIN_MENU = {
    {12, "Main Menu:", "FFFF FFFFF"},
    {13, "sp/cr Sphere", "FFFFF 555555"},
    {14, "1 Front 3 Top", "F 55555 F 555"},
    {15, "2 Side  4 Preview", "F 5555  F 5555555"},
    {16, "    Arc", "    F55"},
    {17, "    Defaults", "    F5555555"},
    {18, "    Edit", "    F555"},
    {19, "    File", "    F555"},
    {20, "    Line", "    F555"},
    {21, "    Move all", "    F555 555"},
    {22, "    New Worm", "    F55 5555"},
    {23, "    Pan", "    F55"},
    {24, "    Quit", "    F555"},
    {25, "    Radius", "    F55555"},
    {26, "    Spiral", "    F55555"},
    {27, "    Undo last edit", "    F555 5555 5555"},
    {28, "    View Size", "    F555 5555"},
};

std::vector<PanelRow> with(std::vector<PanelRow> rows, const std::vector<PanelRow> &more) {
  rows.insert(rows.end(), more.begin(), more.end());
  return rows;
}

TEST(WormPanel, EveryDialogWritesItsTextsInTheirRowsAndColours) {
  const std::string edit = load("five.wrm") + "key E\n";
  const PanelCase cases[] = {
      {"start-up", "",
       with(MAIN_MENU, {{1, "    WORM(v0.4b)", "    77777777777"},
                        {5, "Front View (X,Y)", "FFFFF FFFF FFFFF"},
                        {6, "X-coord:    0.000", "FFFFFFFF    55555"},
                        {7, "Y-coord:    0.000", "FFFFFFFF    55555"},
                        {8, "Z-coord:    0.000", "FFFFFFFF    55555"},
                        {9, "Radius:     0.500", "FFFFFFF     55555"},
                        {10, "Sphere:     1", "FFFFFFF     5"},
                        {11, "Worm:       1", "FFFFF       5"},
                        {29, "", ""},
                        {30, "", ""}})},
      {"edit menu",
       edit,
       {{12, "", ""},
        {15, "Edit Menu:", "FFFF FFFFF"},
        {16, "", ""},
        {17, "  Box", "  F55"},
        {18, "  Delete", "  F55555"},
        {19, " ^Delete last", " FF55555 5555"},
        {20, "  Insert", "  F55555"},
        {21, "  Move", "  F555"},
        {22, "  New Worm", "  F55 5555"},
        {23, "  Pan", "  F55"},
        {24, "  Radius", "  F55555"},
        {25, "  Worm", "  F555"},
        {26, "esc exit", "FFF 5555"},
        {27, "", ""}}},
      {"defaults",
       "key D\n",
       {{15, "Defaults:", "FFFFFFFFF"},
        {17, "  Decimals", "  F5555555"},
        {18, "  Edit Snap", "  F555 5555"},
        {19, "  Mouse Snap", "  F5555 5555"},
        {20, "esc exit", "FFF 5555"},
        {22, "", ""}}},
      {"defaults asking for the decimals", "key D\nkey D\n", {{22, "# Decimals:", "5 555555555"}}},
      {"view size",
       "key V\n",
       {{15, "View Size:", "F555 55555"},
        {16, "", ""},
        {17, "1  -25 to 25", "F  555 55 55"},
        {18, "2  -15 to 15", "F  555 55 55"},
        {19, "3  -10 to 10", "F  555 55 55"},
        {20, "4  -50 to 50", "F  555 55 55"},
        {21, "5  -75 to 75", "F  555 55 55"},
        {22, "6 -100 to 100", "F 5555 55 555"},
        {23, "7 -150 to 150", "F 5555 55 555"},
        {24, "8 -200 to 200", "F 5555 55 555"},
        {25, "Choice:", "5555555"}}},
      {"files",
       "key F\n",
       {{13, "", ""},
        {14, "Files & such:", "FFFFF F FFFFF"},
        {15, "Append file in", "F55555 5555 55"},
        {16, "Clear", "F5555"},
        {17, "Load", "F555"},
        {18, "Quit", "F555"},
        {19, "Save", "F555"},
        {20, "Vivid Formatter", "F5555 555555555"},
        {21, "", ""},
        {22, "Choice:", "5555555"}}},
      {"files, the answer in white", "key F\ntype x\n", {{23, "x", "F"}}},
      {"load",
       "key F\n" + answer("L"),
       {{23, "L", "F"},
        {24, "ENTER only if none.", "55555 5555 55 55555"},
        {25, "WORM filename:", "5555 555555555"}}},
      {"save",
       "key F\n" + answer("S") + answer(""),
       {{23, "ENTER only if none.", "55555 5555 55 55555"},
        {24, "WORM filename:", "5555 555555555"},
        {26, "CTDS filename:", "5555 555555555"}}},
      {"vivid formatter",
       "key F\n" + answer("V") + answer("scene.v") + answer(""),
       {{15, "Vivid formatter:", "FFFFF FFFFFFFFFF"},
        {17, "ENTER only if none.", "55555 5555 55 55555"},
        {18, "VIVID filename:", "55555 555555555"},
        {19, "scene.v", "5555555"},
        {20, "STUDIO Merge file:", "555555 55555 55555"},
        {21, "ENTER only if none", "55555 5555 55 5555"},
        {23, "Connect (Y/n)", "5555555 55555"}}},
      {"pan",
       "key P\n" + answer("1"),
       {{20, "New X center:", "FFF F FFFFFFF"},
        {21, "1", "5"},
        {22, "New Y center:", "FFF F FFFFFFF"}}},
      {"radius",
       "key R\n",
       {{19, "", ""}, {20, "Radius : .5", "555555 5 55"}, {21, "New rad:", "FFF FFFF"}}},
      {"quit", "key Q\n", {{20, "", ""}, {21, "Quit (y/N)", "5555 55555"}}},
      {"quit, then save",
       "key Q\n" + answer("y"),
       {{21, "Quit (y/N) y", "5555 55555 5"}, {22, "Save (y/N)", "FFFF FFFFF"}}},
      {"preview over the main menu",
       "key 4\n",
       {{15, "2 Side  4 Preview", "F 5555  F 5555555"},
        {16, "Preview:", "FFFFFFFF"},
        {17, "    Defaults", "    F5555555"},
        {18, "Press ENTER", "55555 55555"},
        {19, "  to continue.", "  55 555555555"},
        {20, "    Line", "    F555"}}},
      {"the main menu after the preview", "key 4\n" + answer("x"), MAIN_MENU},
      {"box",
       edit + "key B\n",
       {{15, "Box", "FFF"}, {17, "Mark Corner 1", "5555 555555 5"}, {18, "", ""}}},
      {"box, second corner",
       edit + "key B\n" + mouse(-1, -1) + "key x\n",
       {{17, "Mark Corner 1", "5555 555555 5"}, {18, "Mark Corner 2", "5555 555555 5"}}},
      {"box/worm menu",
       edit + "key B\n" + mouse(-1, -1) + "key x\n" + mouse(3, 1) + "key x\n",
       {{13, "", ""},
        {14, "Box/Worm:", "FFFFFFFFF"},
        {15, " 2  Spheres.", " 5  55555555"},
        {16, "1/2/3 View", "FFFFF 5555"},
        {17, "  Copy", "  F555"},
        {18, "  Delete", "  F55555"},
        {19, "  Horz Flip", "  F555 5555"},
        {20, "  Quit", "  F555"},
        {21, "  Move", "  F555"},
        {22, "  Pan", "  F55"},
        {23, "  Radius", "  F55555"},
        {24, "  Scale", "  F5555"},
        {25, "  Turn", "  F555"},
        {26, "  Vert Flip", "  F555 5555"},
        {27, "Choice:", "5555555"},
        {28, "", ""}}},
      {"delete last",
       edit + "key Ctrl-D\n",
       {{14, "", ""}, {15, "Delete last?(y/N)", "555555 5555555555"}, {16, "", ""}}},
      // A picked sphere is named on row 26; its command asks on row 18 over the menu.
      {"delete a picked sphere",
       edit + mouse(4, 0) + "key D\n",
       {{17, "  Box", "  F55"},
        {18, "Delete? (y/N)", "5555555 55555"},
        {26, "Sphere 3", "555555 5"}}},
      {"new worm at a picked sphere",
       edit + mouse(2, 0) + "key N\n",
       {{18, "New Worm? (y/N)", "555 55555 55555"}, {26, "Sphere 2", "555555 5"}}},
      {"insert after a picked sphere",
       edit + mouse(2, 0) + "key I\n" + answer("y"),
       {{18, "Insert? (y/N)y", "5555555 555555"},
        {19, "Mark location", "5555 55555555"},
        {26, "Sphere 2", "555555 5"}}},
      {"move a picked sphere",
       edit + mouse(8, 0) + "key m\n" + answer("Y"),
       {{18, "Move? (y/N)Y", "55555 555555"},
        {19, "Mark location", "5555 55555555"},
        {26, "Sphere 5", "555555 5"}}},
      {"radius of a picked sphere",
       edit + mouse(0, 0) + "key R\n",
       {{18, "Radius: .5", "5555555 55"},
        {19, "New Radius:st", "555 555555555"},
        {26, "Sphere 1", "555555 5"}}},
      // Files: a failure names the file under its message, the end of a long name kept; a
      // file written is named on row 29 until the next one.
      {"a failed load names its file",
       load("missing.wrm"),
       {{20, "Cannot open file", "FFFFFF FFFF FFFF"},
        {21, "missing.wrm", "FFFFFFFFFFF"},
        {22, "Press a key", "55555 5 555"}}},
      {"a long name keeps its end",
       load("folder-of-a-long-name/missing.wrm"),
       {{21, "...name/missing.wrm", "FFFFFFFFFFFFFFFFFFF"}}},
      {"a failed save names its file",
       "key F\n" + answer("S") + answer("no-folder/s.wrm"),
       {{20, "Cannot create file", "FFFFFF FFFFFF FFFF"},
        {21, "no-folder/s.wrm", "FFFFFFFFFFFFFFF"}}},
      {"a saved model names its file",
       "key F\n" + answer("S") + answer("s.wrm"),
       {{26, "CTDS filename:", "5555 555555555"}, {29, "Wrote s.wrm", "77777 77777"}}},
      {"then its CTDS file",
       "key F\n" + answer("S") + answer("s.wrm") + answer("s.ctd"),
       {{12, "Main Menu:", "FFFF FFFFF"}, {29, "Wrote s.ctd", "77777 77777"}}},
      {"a CTDS file alone",
       "key F\n" + answer("S") + answer("") + answer("points.ctd"),
       {{29, "Wrote points.ctd", "77777 7777777777"}}},
      {"a Vivid scene",
       "key F\n" + answer("V") + answer("scene.v") + answer("") + answer(""),
       {{29, "Wrote scene.v", "77777 7777777"}}},
      {"a missing merge file is named",
       "key F\n" + answer("V") + answer("scene.v") + answer("no.mrg") + answer(""),
       {{21, "no.mrg", "FFFFFF"}, {29, "", ""}}},
  };
  for (const PanelCase &c : cases) {
    SCOPED_TRACE(c.name);
    Session r = run_worm(c.keys + "shot panel.png\n", {{"five.wrm", worm_text(FIVE)}});
    expect_rows(r.shot("panel.png"), c.rows);
  }
}

// ---- The status lines ----

struct StatusCase {
  const char *name;
  std::string keys;
  std::vector<PanelRow> rows;
};

TEST(WormPanel, StatusLinesFollowTheCursorOfEachView) {
  const StatusCase cases[] = {
      // Three spheres of worm 1: the next one is sphere 4.
      {"space three times",
       "mouse 400 239\nkey Space\nkey Space\nkey Space\n",
       {{6, "X-coord:   16.750", "FFFFFFFF   555555"},
        {7, "Y-coord:    0.000", "FFFFFFFF    55555"},
        {10, "Sphere:     4", "FFFFFFF     5"},
        {11, "Worm:       1", "FFFFF       5"}}},
      {"a new worm counts on",
       "key Space\nkey N\n",
       {{10, "Sphere:     2", "FFFFFFF     5"}, {11, "Worm:       2", "FFFFF       5"}}},
      {"a new worm before any sphere does nothing",
       "key N\n",
       {{11, "Worm:       1", "FFFFF       5"}}},
      // Without the mouse snap only the two decimals round the start position.
      {"mouse snap 0",
       "key D\nkey M\n" + answer("0") + "key Q\nmouse 400 239\nkey x\n",
       {{6, "X-coord:   16.750", "FFFFFFFF   555555"},
        {7, "Y-coord:    0.050", "FFFFFFFF    55555"}}},
      // The decimals answer 0 or 1 gives one decimal, 3 three; 4 is out of range.
      {"one decimal from 0",
       "key D\nkey M\n" + answer("0") + "key D\n" + answer("0") + "key Q\nmouse 400 239\nkey x\n",
       {{6, "X-coord:   16.800", "FFFFFFFF   555555"},
        {7, "Y-coord:    0.100", "FFFFFFFF    55555"}}},
      {"three decimals",
       "key D\nkey M\n" + answer("0") + "key D\n" + answer("3") + "key Q\nmouse 400 239\nkey x\n",
       {{6, "X-coord:   16.754", "FFFFFFFF   555555"},
        {7, "Y-coord:    0.052", "FFFFFFFF    55555"}}},
      {"four decimals change nothing",
       "key D\nkey M\n" + answer("0") + "key D\n" + answer("4") + "key Q\nmouse 400 239\nkey x\n",
       {{6, "X-coord:   16.750", "FFFFFFFF   555555"},
        {7, "Y-coord:    0.050", "FFFFFFFF    55555"}}},
      {"the far corners",
       "mouse 0 0\nkey x\n",
       {{6, "X-coord:  -25.000", "FFFFFFFF  5555555"},
        {7, "Y-coord:   25.000", "FFFFFFFF   555555"}}},
      // The side view moves z and y; x keeps the value set in the front view.
      {"side view",
       "mouse 479 240\nkey x\nkey 2\nmouse 0 479\nkey x\n",
       {{5, "Side View (Y,Z)", "FFFF FFFF FFFFF"},
        {6, "X-coord:   25.000", "FFFFFFFF   555555"},
        {7, "Y-coord:  -25.000", "FFFFFFFF  5555555"},
        {8, "Z-coord:  -25.000", "FFFFFFFF  5555555"}}},
      {"top view",
       "key 2\nmouse 479 240\nkey x\nkey 3\nmouse 0 0\nkey x\n",
       {{5, "Top View (X,Z)", "FFF FFFF FFFFF"},
        {6, "X-coord:  -25.000", "FFFFFFFF  5555555"},
        {7, "Y-coord:    0.000", "FFFFFFFF    55555"},
        {8, "Z-coord:   25.000", "FFFFFFFF   555555"}}},
      {"back to the front view", "key 3\nkey 1\n", {{5, "Front View (X,Y)", "FFFFF FFFF FFFFF"}}},
      // Marking a point in the side view shows the plane's h as x and v as y.
      {"marking in the side view",
       "key 2\nmouse 240 240\nkey x\nkey L\n" + mouse(7, 3) + "key x\n",
       {{6, "X-coord:    7.000", "FFFFFFFF    55555"},
        {7, "Y-coord:    3.000", "FFFFFFFF    55555"},
        {8, "Z-coord:    0.000", "FFFFFFFF    55555"},
        {15, "Mark Line endpoint", "5555 5555 55555555"}}},
      // The edit mode keeps the depth of the cursor it began with.
      {"edit mode in the side view",
       load("five.wrm") + "key 2\n" + mouse(5, 0) + "key x\nkey 1\n" + mouse(0, 0) +
           "key E\nkey 2\n" + mouse(-3, 4) + "key x\n",
       {{6, "X-coord:    0.000", "FFFFFFFF    55555"},
        {7, "Y-coord:    4.000", "FFFFFFFF    55555"},
        {8, "Z-coord:   -3.000", "FFFFFFFF   555555"}}},
      {"edit mode in the front view",
       load("five.wrm") + "key 2\n" + mouse(5, 0) + "key x\nkey 1\nkey E\n" + mouse(-3, 4) +
           "key x\n",
       {{6, "X-coord:   -3.000", "FFFFFFFF   555555"},
        {7, "Y-coord:    4.000", "FFFFFFFF    55555"},
        {8, "Z-coord:    5.000", "FFFFFFFF    55555"}}},
      {"radius", "key R\n" + answer("1.257"), {{9, "Radius:     1.260", "FFFFFFF     55555"}}},
  };
  for (const StatusCase &c : cases) {
    SCOPED_TRACE(c.name);
    Session r = run_worm(c.keys + "shot status.png\n", {{"five.wrm", worm_text(FIVE)}});
    expect_rows(r.shot("status.png"), c.rows);
  }
}

// ---- The drawing area ----

// The non-black pixels of the drawing area along column x (down) or row y (across).
std::map<int, int> along(const Screen &s, int at, bool down) {
  std::map<int, int> seen;
  for (int p = 0; p <= 479; p++) {
    int c = down ? s.pixel(at, p) : s.pixel(p, at);
    if (c != 0) seen[p] = c;
  }
  return seen;
}

struct GridCase {
  const char *name;
  std::string keys;
  double half, centre;  // both in-plane components of the centre
  int step;
  bool whole;  // lines at whole numbers, coloured by their value
};

TEST(WormDrawing, GridLinesEveryStepColouredByTheirPosition) {
  const GridCase cases[] = {
      {"start", "", 25, 0, 1, true},
      {"half-size 100, a line every 5", "key V\n" + answer("6"), 100, 0, 5, true},
      {"half-size 50 still every unit", "key V\n" + answer("4"), 50, 0, 1, true},
      {"a centre of 2.5: all blue", "key P\n" + answer("2.5") + answer("2.5") + answer(""), 25, 2.5,
       1, false},
  };
  for (const GridCase &c : cases) {
    SCOPED_TRACE(c.name);
    Session r = run_worm(c.keys + "shot grid.png\n");
    Screen s = r.shot("grid.png");
    // The lines from centre - half to centre + half; the frame covers the outer two.
    std::map<int, int> lines;
    int count = 0;
    for (int k = 0; k * c.step <= 2 * c.half; k++, count++) {
      double p = c.centre - c.half + k * c.step;
      int pixel = static_cast<int>(std::lround(k * c.step * 479 / (2 * c.half)));
      long whole = std::lround(p);
      int colour = !c.whole ? 1 : whole == 0 ? 15 : whole % 10 == 0 ? 3 : whole % 5 == 0 ? 9 : 1;
      lines[pixel] = pixel == 0 || pixel == 479 ? 15 : colour;
    }
    EXPECT_EQ(count, c.half == 100 ? 41 : 2 * c.half + 1);
    // Half a step beside the centre lies between two lines each way.
    int between = static_cast<int>(std::lround((c.half + c.step / 2.0) * 479 / (2 * c.half)));
    EXPECT_EQ(along(s, between, true), lines) << "horizontal lines";
    int row = static_cast<int>(std::lround((c.half - c.step / 2.0) * 479 / (2 * c.half)));
    EXPECT_EQ(along(s, row, false), lines) << "vertical lines";
  }
}

struct SphereCase {
  const char *name;
  std::string keys;
};

TEST(WormDrawing, SpheresAreRimmedRedFilledByTheirLinkFlagAndLinkedOverTheirFill) {
  // Sphere 1 at (-10, 0) starts the worm, sphere 2 at (10, 0) goes on; radius 2 is 19
  // pixels. Drawn as they are added, and again by a redraw.
  const std::string two =
      mouse(-10, 0) + "key R\n" + answer("2") + "key Space\n" + mouse(10, 0) + "key Space\n";
  const SphereCase cases[] = {
      {"as added", two}, {"redrawn", two + "key 1\n"}, {"loaded", load("two.wrm")}};
  const int x1 = static_cast<int>(std::lround(15 * 479.0 / 50)),
            x2 = static_cast<int>(std::lround(35 * 479.0 / 50));
  const int y = static_cast<int>(std::lround(25 * 479.0 / 50)), r = 19;
  for (const SphereCase &c : cases) {
    SCOPED_TRACE(c.name);
    Session run = run_worm(c.keys + "shot spheres.png\n",
                           {{"two.wrm", worm_text({{-10, 0, 0, 2, 0}, {10, 0, 0, 2, 1}})}});
    Screen s = run.shot("spheres.png");
    EXPECT_EQ(s.pixel(x1, y - r / 2), 9);
    EXPECT_EQ(s.pixel(x2, y + r / 2), 15);
    for (int x : {x1 - r, x1 + r, x2 - r, x2 + r})
      EXPECT_EQ(s.pixel(x, y - 1), 4) << "rim at " << x;
    EXPECT_EQ(s.pixel(x1, y - r), 4);
    // The link runs from centre to centre over both fills.
    for (int x : {x1 + 1, x1 + r / 2, 240, x2 - r / 2, x2 - 1})
      EXPECT_EQ(s.pixel(x, y), 4) << "link at " << x;
    EXPECT_EQ(s.pixel(x2 + r / 2, y), 15);
    // The yellow of the fill's border is drawn over in red.
    for (int yy = 0; yy < 480; yy++)
      for (int xx = 0; xx < 480; xx++) ASSERT_NE(s.pixel(xx, yy), 14) << xx << "," << yy;
  }
}

TEST(WormDrawing, PreviewSeesSpheresOnTheEyeAxisAtItsCentreWithRoundedRadii) {
  // The window -10 to 10 around (239, 239): the eye axis is the window's centre pixel,
  // 23.95 pixels a unit. Radius 1.0249 previews as 1.02, 24 pixels (unrounded it would
  // be 25).
  const std::string keys = load("axis.wrm") + "key V\n" + answer("3") + "key P\n" + answer("239") +
                           answer("239") + answer("") + "key 2\nkey 4\nshot preview.png\n";
  Session r = run_worm(
      keys,
      {{"axis.wrm",
        worm_text({{239, 239, -1000, 1.0249, 0}, {239, 239, 0, 3, 1}, {239, 239, 3000, 6, 1}})}});
  Screen preview = r.shot("preview.png");
  struct Probe {
    int dx, colour;
  };
  for (const Probe &p :
       std::vector<Probe>{{24, 9}, {25, 0}, {-24, 9}, {72, 15}, {-72, 15}, {144, 15}, {-144, 15}})
    EXPECT_EQ(preview.pixel(240 + p.dx, 240), p.colour) << p.dx;
  EXPECT_EQ(preview.pixel(240, 240 - 24), 9);
  // The links between the three projected centres meet in one point; no grid is drawn,
  // the frame is.
  EXPECT_EQ(preview.pixel(240, 240), 4);
  EXPECT_EQ(preview.pixel(240 + 3, 240 + 2), 0);
  EXPECT_EQ(preview.pixel(10, 10), 0);
  EXPECT_EQ(preview.pixel(0, 10), 15);
  EXPECT_EQ(preview.pixel(479, 10), 15);
  EXPECT_EQ(preview.text(5), "Side View (Y,Z)    ");
}

TEST(WormDrawing, BoxCornersAreMarkedGreyAndTheBoxOutlinedWhite) {
  // Corners (-1, -1) and (3, 1) of the front view; marks of radius 0.25, 2 pixels.
  Session r = run_worm(load("five.wrm") + "key E\nkey B\n" + mouse(-1, -1) +
                           "key x\nshot corner.png\n" + mouse(3, 1) + "key x\nshot box.png\n",
                       {{"five.wrm", worm_text(FIVE)}});
  auto px = [](double h) { return static_cast<int>(std::lround((h + 25) * 479 / 50)); };
  auto py = [](double v) { return static_cast<int>(std::lround((25 - v) * 479 / 50)); };
  Screen corner = r.shot("corner.png"), box = r.shot("box.png");
  for (const auto &[dx, dy] : std::vector<std::pair<int, int>>{{2, 0}, {-2, 0}, {0, 2}, {0, -2}})
    EXPECT_EQ(corner.pixel(px(-1) + dx, py(-1) + dy), 7) << dx << "," << dy;
  EXPECT_EQ(box.pixel(px(-1) - 2, py(-1)), 7);
  EXPECT_EQ(box.pixel(px(3) + 2, py(1)), 7);
  for (const auto &[x, y] : std::vector<std::pair<int, int>>{
           {px(1), py(-1)}, {px(1), py(1)}, {px(-1), py(0.5)}, {px(3), py(-0.5)}})
    EXPECT_EQ(box.pixel(x, y), 15) << x << "," << y;
}

// ---- Answers ----

struct QuitCase {
  const char *answer;
  bool quits;
};

TEST(WormAnswers, AYesIsAFirstLetterYInEitherCase) {
  const QuitCase cases[] = {{"y", true}, {"Yes", true}, {"yup", true}, {"n", false},
                            {"", false}, {" y", false}, {"x", false},  {"N", false}};
  for (const QuitCase &c : cases) {
    SCOPED_TRACE(c.answer);
    std::string dir = make_temp_dir("worm-quit");
    write_file(dir + "/script.txt", "key Q\n" + answer(c.answer) + answer("n"));
    RunOptions options;
    options.cwd = dir;
    options.env = {"RAYSMITH_SCRIPT=" + dir + "/script.txt"};
    options.timeout_seconds = 60;
    // A quit ends at once; a refusal goes back to the main loop, where "n" and Enter are
    // keys, and the script runs out.
    RunResult result = run_program("worm", {}, options);
    EXPECT_EQ(result.status, c.quits ? 0 : 99) << result.err;
  }
}

TEST(WormAnswers, ANumberThatIsNoneAsksAgainAndAnEmptyOneIsZero) {
  // View size: "abc" is asked again below, then 6 makes the window -100 to 100, where no
  // blue line lies between the lines every 5. An empty radius is 0 and keeps the radius.
  Session r = run_worm("key V\n" + answer("abc") + "shot redo.png\n" + answer("6") + "key R\n" +
                       answer("") + "shot after.png\n");
  Screen redo = r.shot("redo.png"), after = r.shot("after.png");
  EXPECT_EQ(redo.text(25), std::string("Choice:abc") + std::string(9, ' '));
  EXPECT_EQ(redo.text(26, 1).substr(0, 15), "Redo from start");
  EXPECT_EQ(redo.text(27, 1).substr(0, 7), "Choice:");
  int row = static_cast<int>(std::lround(97.5 * 479 / 200));
  EXPECT_EQ(after.pixel(static_cast<int>(std::lround(101 * 479.0 / 200)), row), 0);
  EXPECT_EQ(after.pixel(static_cast<int>(std::lround(105 * 479.0 / 200)), row), 9);
  EXPECT_EQ(after.text(9), "Radius:     0.500  ");
}

}  // namespace

// An undo snapshot that cannot be written is named under its message too.
TEST(WormPanel, AnUnwritableSnapshotIsNamed) {
  std::string dir = make_temp_dir("worm-snapshot");
  ASSERT_EQ(symlink("/dev/full", (dir + "/wormtemp.$$$").c_str()), 0);
  write_file(dir + "/five.wrm", worm_text(FIVE));
  write_file(dir + "/script.txt", load("five.wrm") + "key E\nshot panel.png\n");
  RunOptions o;
  o.cwd = dir;
  o.env = {"RAYSMITH_SCRIPT=" + dir + "/script.txt"};
  RunResult r = run_program("worm", {}, o);
  EXPECT_EQ(r.status, 99) << r.err;
  Session s;
  s.dir = dir;
  expect_rows(s.shot("panel.png"), {{20, "Cannot create file", "FFFFFF FFFFFF FFFF"},
                                    {21, "wormtemp.$$$", "FFFFFFFFFFFF"},
                                    {22, "Press a key", "55555 5 555"}});
}
