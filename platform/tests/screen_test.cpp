// Modes, pages, palette, the drawing primitives, the fonts and the text cells, checked
// pixel by pixel on the headless screen.
#include <sys/stat.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "platform_testing.h"
#include "screen_text.h"

namespace {

// Both corners are included. Coordinates count from the viewport's origin, as in the drawing
// calls, so tests that move the viewport set it back to the whole screen before they count.
int count_colour(int x1, int y1, int x2, int y2, int colour) {
  int n = 0;
  for (int y = y1; y <= y2; y++)
    for (int x = x1; x <= x2; x++) n += plat_get_pixel(x, y) == colour;
  return n;
}

// Goes through a PNG file, so it sees the shown page in its final RGB colours, where
// plat_get_pixel gives colour numbers of the active page. A failure is recorded but does not stop
// the test that called it.
Image snapshot() {
  std::string file = make_temp_dir("snap") + "/s.png";
  EXPECT_TRUE(plat_snapshot(file.c_str()));
  Image image;
  EXPECT_TRUE(read_png(file, image));
  return image;
}

struct ModeCase {
  PlatMode mode;
  int width, height;
};

void PrintTo(const ModeCase &c, std::ostream *os) { *os << c.width << 'x' << c.height; }

class Modes : public testing::TestWithParam<ModeCase> {};

TEST_P(Modes, SizeAndClearedScreen) {
  plat_set_mode(PLAT_VGA640x480);
  // Paints part of the screen in another mode first, so that the check for colour 0 shows that the
  // mode switch clears the screen.
  plat_bar(0, 0, 639, 349, 5);
  plat_set_mode(GetParam().mode);
  EXPECT_EQ(plat_width(), GetParam().width);
  EXPECT_EQ(plat_height(), GetParam().height);
  EXPECT_EQ(count_colour(0, 0, plat_width() - 1, plat_height() - 1, 0),
            plat_width() * plat_height());
  Image image = snapshot();
  EXPECT_EQ(image.width, GetParam().width);
  EXPECT_EQ(image.height, GetParam().height);
}

INSTANTIATE_TEST_SUITE_P(Screen, Modes,
                         testing::Values(ModeCase{PLAT_TEXT80, 640, 400},
                                         ModeCase{PLAT_EGA640x350, 640, 350},
                                         ModeCase{PLAT_VGA640x480, 640, 480}),
                         [](const testing::TestParamInfo<ModeCase> &info) {
                           // The height alone makes a unique name, because all three modes are 640
                           // pixels wide.
                           return std::to_string(info.param.height);
                         });

TEST(Screen, LineSetsOnePixelPerStepFromEndToEnd) {
  struct LineCase {
    int x1, y1, x2, y2;
  } lines[] = {{0, 0, 10, 0},  {5, 5, 5, 20}, {0, 0, 9, 3},
               {20, 3, 2, 17}, {7, 7, 7, 7},  {30, 40, 10, 0}};
  for (const LineCase &l : lines) {
    // Setting the mode again clears the screen, so each line is counted by itself.
    plat_set_mode(PLAT_VGA640x480);
    plat_line(l.x1, l.y1, l.x2, l.y2, 9);
    // A line has one pixel per step along its longer axis, both ends included: from 30, 40 to 10,
    // 0 the spans are 20 and 40, which makes 41 pixels.
    int steps = std::max(std::abs(l.x2 - l.x1), std::abs(l.y2 - l.y1)) + 1;
    EXPECT_EQ(count_colour(0, 0, 50, 50, 9), steps)
        << l.x1 << "," << l.y1 << " to " << l.x2 << "," << l.y2;
    EXPECT_EQ(plat_get_pixel(l.x1, l.y1), 9);
    EXPECT_EQ(plat_get_pixel(l.x2, l.y2), 9);
  }
}

TEST(Screen, RectangleIsAnOutlineAndBarIsFilled) {
  plat_set_mode(PLAT_VGA640x480);
  plat_rectangle(10, 20, 30, 25, 15);
  // The outline is 21 pixels wide and 6 high: two full rows of 21, and two sides with the 4 pixels
  // between those rows, 50 in all. The 19 x 4 pixels inside must stay 0.
  EXPECT_EQ(count_colour(0, 0, 60, 60, 15), 2 * 21 + 2 * 4);
  EXPECT_EQ(count_colour(11, 21, 29, 24, 0), 19 * 4);
  plat_bar(40, 30, 35, 33, 6);  // corners in any order
  // Columns 35 to 40 and rows 30 to 33, both ends included, make 6 x 4 pixels.
  EXPECT_EQ(count_colour(0, 0, 60, 60, 6), 6 * 4);
  EXPECT_EQ(plat_get_pixel(34, 30), 0);
  EXPECT_EQ(plat_get_pixel(41, 33), 0);
}

TEST(Screen, ColoursAreTakenModulo16) {
  plat_set_mode(PLAT_VGA640x480);
  // 62 is 3 * 16 + 14 and 20 is 16 + 4, so 14 and 4 are read back.
  plat_put_pixel(1, 1, 62);
  plat_put_pixel(2, 1, 20);
  EXPECT_EQ(plat_get_pixel(1, 1), 14);
  EXPECT_EQ(plat_get_pixel(2, 1), 4);
}

TEST(Screen, CircleOutlineLiesOnTheRadius) {
  plat_set_mode(PLAT_VGA640x480);
  plat_circle(100, 100, 20, 14);
  for (auto [x, y] : {std::pair{120, 100}, {80, 100}, {100, 120}, {100, 80}})
    EXPECT_EQ(plat_get_pixel(x, y), 14);
  int n = 0;
  for (int y = 70; y <= 130; y++)
    for (int x = 70; x <= 130; x++)
      if (plat_get_pixel(x, y) == 14) {
        n++;
        double d = std::hypot(x - 100, y - 100);
        // A pixel on the grid can seldom lie exactly on the circle, so its distance from the
        // centre may differ from 20 by up to 0.75.
        EXPECT_NEAR(d, 20, 0.75) << x << "," << y;
      }
  // Rules out an outline with large gaps, which the distance check alone would accept; the
  // circumference is about 126.
  EXPECT_GT(n, 100);
  EXPECT_EQ(plat_get_pixel(100, 100), 0);
}

TEST(Screen, CirclesLookRoundIn640x350) {
  // Shown at 4:3, the mode's pixels are 35/48 as wide as high: a circle of radius 48
  // is 35 pixels high.
  plat_set_mode(PLAT_EGA640x350);
  plat_circle(200, 100, 48, 2);
  // The radius holds across: 200 + 48 and 200 - 48. Downwards it shrinks to 48 * 35 / 48 = 35, so
  // the top is row 65 and the bottom row 135.
  EXPECT_EQ(plat_get_pixel(248, 100), 2);
  EXPECT_EQ(plat_get_pixel(152, 100), 2);
  EXPECT_EQ(plat_get_pixel(200, 65), 2);
  EXPECT_EQ(plat_get_pixel(200, 135), 2);
  EXPECT_EQ(count_colour(200, 0, 200, 64, 2), 0);
}

TEST(Screen, DiscFillsUpToItsOutline) {
  for (int r : {0, 1, 3, 8, 25}) {
    plat_set_mode(PLAT_VGA640x480);
    plat_disc(60, 60, r, 4);
    plat_circle(60, 60, r, 4);  // the outline adds nothing
    // Counts disc and circle together. The disc is then drawn alone on a cleared screen and must
    // give the same count; an outline pixel outside the disc would make this first count larger.
    int inside = count_colour(0, 0, 120, 120, 4);
    plat_set_mode(PLAT_VGA640x480);
    plat_disc(60, 60, r, 4);
    EXPECT_EQ(count_colour(0, 0, 120, 120, 4), inside) << r;
    EXPECT_EQ(plat_get_pixel(60, 60), 4);
    EXPECT_EQ(plat_get_pixel(60 + r + 1, 60), 0);
    // The expected area takes half a pixel more than the radius, because the disc includes the
    // pixels its outline runs through. For radius 25 that is about 2043 pixels, give or take 39.5;
    // the fixed 2 in the tolerance serves the smallest discs.
    EXPECT_NEAR(inside, M_PI * (r + 0.5) * (r + 0.5), 2 + 1.5 * r) << r;
    // Every row of the disc is one unbroken run.
    for (int y = 60 - r; y <= 60 + r; y++) {
      int runs = 0;
      // A run is counted at its left end, where the pixel is set and the one before it is not.
      // Starting at 30 leaves room to the left of the largest disc, which begins at 35.
      for (int x = 30; x <= 90; x++)
        runs += plat_get_pixel(x, y) == 4 && plat_get_pixel(x - 1, y) != 4;
      EXPECT_EQ(runs, 1) << "radius " << r << " row " << y;
    }
  }
}

TEST(Screen, FarOffCoordinatesDrawOnlyWhatIsOnTheScreen) {
  const int big = 2000000000, huge = std::numeric_limits<int>::max(),
            least = std::numeric_limits<int>::min();
  plat_set_mode(PLAT_VGA640x480);
  plat_line(10, 10, big, 10, 1);
  // The visible part runs from column 10 to 639, which is 630 pixels.
  EXPECT_EQ(count_colour(0, 10, 639, 10, 1), 630);
  // The span from -big to big is 4,000,000,000 and does not fit an int, so the clipping has to
  // calculate in a wider type to keep the line on the diagonal.
  plat_line(-big, -big, big, big, 2);
  EXPECT_EQ(plat_get_pixel(100, 100), 2);
  EXPECT_EQ(plat_get_pixel(479, 479), 2);
  plat_line(0, 0, 100000, 50000, 3);  // a slope kept when the far end is cut
  EXPECT_EQ(plat_get_pixel(100, 50), 3);
  EXPECT_EQ(plat_get_pixel(600, 300), 3);
  plat_line(least, least, huge, least, 4);  // wholly off the screen
  // All four sides lie beyond the screen's edges, so nothing shows although the rectangle encloses
  // the whole screen.
  plat_rectangle(least, least, huge, huge, 4);
  EXPECT_EQ(count_colour(0, 0, 639, 479, 4), 0);
  plat_bar(-big, 20, big, 21, 5);
  EXPECT_EQ(count_colour(0, 20, 639, 21, 5), 1280);
  // These calls put positions and sizes at the ends of int, where huge + 10 or the negation of
  // least no longer fits. What counts is that they return.
  plat_circle(huge, 0, 10, 6);
  plat_circle(100, 100, least, 6);
  plat_disc(least, least, huge, 6);
  plat_put_pixel(huge, least, 6);
  plat_flood_fill(huge, huge, 6, 15);
  // The first character, 8 pixels wide, already runs past the largest int.
  plat_text_xy(huge - 3, 0, "abc", 6);
  // A read outside the screen answers 0.
  EXPECT_EQ(plat_get_pixel(least, huge), 0);
  plat_set_mode(PLAT_VGA640x480);
  plat_disc(320, 240, big, 7);  // a disc larger than the screen covers it
  EXPECT_EQ(count_colour(0, 0, 639, 479, 7), 640 * 480);
}

TEST(Screen, CirclesAreClosedAndAFilledCircleIsTheDisc) {
  for (PlatMode mode : {PLAT_VGA640x480, PLAT_EGA640x350})
    for (int r = 2; r <= 40; r += 3) {
      plat_set_mode(mode);
      plat_circle(100, 100, r, 14);
      // Closed: every outline pixel touches at least two others.
      for (int y = 100 - r; y <= 100 + r; y++)
        for (int x = 100 - r; x <= 100 + r; x++) {
          if (plat_get_pixel(x, y) != 14) continue;
          // Counts the 3 x 3 block around the pixel and takes off the pixel itself. With fewer
          // than two neighbours the outline would have a loose end there.
          int neighbours = count_colour(x - 1, y - 1, x + 1, y + 1, 14) - 1;
          EXPECT_GE(neighbours, 2) << "mode " << mode << " radius " << r << " at " << x << "," << y;
        }
      // Fills with the outline's own colour. If the outline leaked, the fill would spread over the
      // outside and the comparison with the disc would fail.
      plat_flood_fill(100, 100, 14, 14);
      std::vector<int> filled;
      for (int y = 50; y <= 150; y++)
        for (int x = 50; x <= 150; x++) filled.push_back(plat_get_pixel(x, y));
      // Clears the filled circle away, so that the second picture holds the disc alone.
      plat_set_mode(mode);
      plat_disc(100, 100, r, 14);
      std::vector<int> disc;
      for (int y = 50; y <= 150; y++)
        for (int x = 50; x <= 150; x++) disc.push_back(plat_get_pixel(x, y));
      EXPECT_EQ(filled, disc) << "mode " << mode << " radius " << r;
    }
}

TEST(Screen, FloodFillStopsAtTheBorderColour) {
  plat_set_mode(PLAT_VGA640x480);
  plat_rectangle(10, 10, 20, 20, 4);
  plat_put_pixel(15, 15, 2);     // a pixel of the fill colour inside is no wall
  plat_line(12, 18, 18, 18, 9);  // nor is another colour
  plat_flood_fill(13, 13, 2, 4);
  // The inside is 9 x 9 pixels. All 81 must turn to colour 2, those of the line in colour 9
  // included.
  EXPECT_EQ(count_colour(11, 11, 19, 19, 2), 81);
  // The border of an 11 x 11 square has 4 * 11 - 4 = 40 pixels, and the fill leaves them as they
  // are.
  EXPECT_EQ(count_colour(0, 0, 30, 30, 4), 40);
  EXPECT_EQ(plat_get_pixel(9, 9), 0);
  EXPECT_EQ(plat_get_pixel(21, 15), 0);
}

TEST(Screen, FloodFillOutsideGoesAroundAndSeedOnBorderDoesNothing) {
  plat_set_mode(PLAT_VGA640x480);
  plat_circle(320, 240, 30, 14);
  plat_flood_fill(320, 240, 14, 14);  // from the centre: fill colour equals border
  plat_flood_fill(350, 240, 3, 14);   // on the border itself
  EXPECT_EQ(plat_get_pixel(320, 240), 14);
  EXPECT_EQ(count_colour(0, 0, 639, 479, 3), 0);
  // The two corners are on opposite sides of the circle, so the far one is reached by going around
  // it.
  plat_flood_fill(0, 0, 3, 14);
  EXPECT_EQ(plat_get_pixel(639, 479), 3);
  EXPECT_EQ(plat_get_pixel(300, 240), 14);  // inside the circle: the fill of the first call
}

TEST(Screen, ViewportMovesTheOriginAndClips) {
  plat_set_mode(PLAT_VGA640x480);
  plat_set_viewport(100, 50, 109, 59, true);
  plat_put_pixel(0, 0, 7);
  plat_put_pixel(20, 0, 7);  // outside: clipped
  // The viewport is 10 pixels wide. Of the line from -5 to 30, the part from 0 to 9 remains, on
  // screen row 50 + 5 = 55.
  plat_line(-5, 5, 30, 5, 8);
  EXPECT_EQ(plat_get_pixel(0, 0), 7);
  // Puts the origin back at the screen's corner, so that the checks below can use screen
  // coordinates.
  plat_set_viewport(0, 0, 639, 479, false);
  EXPECT_EQ(plat_get_pixel(100, 50), 7);
  EXPECT_EQ(plat_get_pixel(120, 50), 0);
  EXPECT_EQ(count_colour(0, 55, 639, 55, 8), 10);
  plat_set_viewport(100, 50, 109, 59, false);
  plat_put_pixel(20, 0, 7);  // not clipped
  plat_set_viewport(0, 0, 639, 479, true);
  EXPECT_EQ(plat_get_pixel(120, 50), 7);
}

TEST(Screen, ClearViewportAndClearScreen) {
  plat_set_mode(PLAT_VGA640x480);
  plat_bar(0, 0, 639, 479, 1);
  plat_set_viewport(10, 10, 19, 14, true);
  plat_clear_viewport();
  plat_set_viewport(0, 0, 639, 479, true);
  // The viewport spans columns 10 to 19 and rows 10 to 14, so clearing it leaves 10 x 5 pixels of
  // colour 0.
  EXPECT_EQ(count_colour(0, 0, 639, 479, 0), 50);
  EXPECT_EQ(plat_get_pixel(10, 10), 0);
  EXPECT_EQ(plat_get_pixel(20, 10), 1);
  plat_set_viewport(10, 10, 19, 14, true);
  plat_clear_screen();  // also resets the viewport
  // Had the small viewport stayed in force, this point would be clipped and would read back as 0.
  plat_put_pixel(30, 30, 5);
  EXPECT_EQ(plat_get_pixel(30, 30), 5);
  EXPECT_EQ(count_colour(0, 0, 639, 479, 0), 640 * 480 - 1);
}

TEST(Screen, TwoPagesIn640x350) {
  plat_set_mode(PLAT_EGA640x350);
  plat_put_pixel(5, 5, 2);
  // Drawing and plat_get_pixel follow the active page, while the snapshot follows the visual page.
  // The two are switched separately, so page 1 can be drawn while page 0 is still shown.
  plat_set_active_page(1);
  EXPECT_EQ(plat_get_pixel(5, 5), 0);
  plat_put_pixel(6, 6, 4);
  EXPECT_EQ(snapshot().pixel(6, 6), 0x000000u);  // page 0 is shown
  plat_set_visual_page(1);
  Image one = snapshot();
  EXPECT_EQ(one.pixel(6, 6), 0xAA0000u);
  EXPECT_EQ(one.pixel(5, 5), 0x000000u);
  plat_set_active_page(0);
  EXPECT_EQ(plat_get_pixel(5, 5), 2);
  // 640 x 480 has one page: page 1 is not there.
  plat_set_mode(PLAT_VGA640x480);
  plat_set_active_page(1);
  plat_put_pixel(1, 1, 3);
  // The request for page 1 had no effect: the pixel went to the page that is shown.
  EXPECT_EQ(snapshot().pixel(1, 1), 0x00AAAAu);
}

TEST(Screen, PaletteColoursAreAppliedWhenShown) {
  plat_set_mode(PLAT_VGA640x480);
  for (int a = 0; a < 16; a++) plat_put_pixel(a, 0, a);
  const uint32_t standard[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                 0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  Image image = snapshot();
  for (int a = 0; a < 16; a++) EXPECT_EQ(image.pixel(a, 0), standard[a]) << a;
  EXPECT_TRUE(plat_set_rgb(1, 63, 0, 0));
  // Levels run from 0 to 63 and are stretched to 0 to 255, so 63 gives 0xFF. 32 gives 0x82, or
  // 130, where multiplying by 4 would give 128.
  EXPECT_TRUE(plat_set_rgb(2, 32, 32, 32));
  EXPECT_TRUE(plat_set_rgb(3, 0, 21, 42));
  // One level outside 0 to 63 refuses the whole call, and colour 4 keeps its standard red.
  EXPECT_FALSE(plat_set_rgb(4, 64, 0, 0));
  EXPECT_FALSE(plat_set_rgb(4, 0, -1, 0));
  plat_set_palette(0, 7);
  plat_set_palette(5, 62);  // taken modulo 16: yellow
  // Nothing is drawn again: the same pixels take the new colours because the snapshot looks them
  // up when it is taken.
  image = snapshot();
  EXPECT_EQ(image.pixel(1, 0), 0xFF0000u);
  EXPECT_EQ(image.pixel(2, 0), 0x828282u);
  EXPECT_EQ(image.pixel(3, 0), 0x0055AAu);
  EXPECT_EQ(image.pixel(4, 0), 0xAA0000u);  // unchanged
  EXPECT_EQ(image.pixel(0, 0), 0xAAAAAAu);
  EXPECT_EQ(image.pixel(5, 0), 0xFFFF55u);
  plat_set_mode(PLAT_VGA640x480);  // a mode switch restores the colours
  plat_put_pixel(1, 0, 1);
  EXPECT_EQ(snapshot().pixel(1, 0), 0x0000AAu);
}

// The pixels of a glyph cell as rows of '#' and '.'.
std::string cell_picture(int x0, int y0, int h) {
  std::string s;
  for (int r = 0; r < h; r++) {
    for (int c = 0; c < 8; c++) s += plat_get_pixel(x0 + c, y0 + r) ? '#' : '.';
    s += '\n';
  }
  return s;
}

TEST(Fonts, CodePage437GlyphsIn8x8) {
  plat_set_mode(PLAT_VGA640x480);
  plat_text_xy(16, 8, "\xDB\xB3\xFA", 15);
  EXPECT_EQ(cell_picture(16, 8, 8),
            "########\n########\n########\n########\n########\n########\n########\n########\n");
  std::string bar = cell_picture(24, 8, 8), dot = cell_picture(32, 8, 8);
  // A row of the picture is 8 marks and a line end, so substr(9) is everything below the top row.
  // This pins the top row, and the count below adds two marks for each of the 8 rows.
  EXPECT_EQ(bar, std::string("...##...\n").append(bar.substr(9)));
  EXPECT_EQ(std::count(bar.begin(), bar.end(), '#'), 16);  // a vertical line, two wide
  EXPECT_EQ(std::count(dot.begin(), dot.end(), '#'), 2);   // a small centred dot
  EXPECT_EQ(plat_get_pixel(16, 7), 0);
  EXPECT_EQ(plat_get_pixel(40, 8), 0);
}

TEST(Fonts, TextAtPixelsIsTransparentAndClipped) {
  plat_set_mode(PLAT_VGA640x480);
  plat_bar(0, 0, 50, 20, 1);
  plat_text_xy(2, 2, " ", 15);
  // A blank draws no pixels here, so all 51 x 21 pixels of the bar keep their colour.
  EXPECT_EQ(count_colour(0, 0, 50, 20, 1), 51 * 21);
  plat_set_viewport(0, 0, 11, 20, true);
  // The first block covers columns 4 to 11 and just fits the viewport; the second would start at
  // 12 and is clipped away.
  plat_text_xy(4, 4, "\xDB\xDB", 12);
  EXPECT_EQ(count_colour(0, 0, 50, 20, 12), 8 * 8);
}

TEST(Fonts, CodePage437GlyphsIn8x16Cells) {
  plat_set_mode(PLAT_VGA640x480);
  plat_bar(0, 0, 639, 479, 9);
  // Row 2, column 3 starts at pixel (3 - 1) * 8 = 16 across and (2 - 1) * 16 = 16 down, which
  // gives the areas counted below.
  plat_locate(2, 3);
  plat_text_colour(14);
  plat_print("\xDB\xB3\xFA A");
  EXPECT_EQ(count_colour(16, 16, 23, 31, 14), 128);  // full block
  EXPECT_EQ(count_colour(24, 16, 31, 31, 14), 32);   // vertical line, all 16 rows
  EXPECT_EQ(count_colour(27, 16, 28, 31, 14), 32);
  int dot = count_colour(32, 16, 39, 31, 14);
  EXPECT_GE(dot, 2);
  EXPECT_LE(dot, 4);
  EXPECT_EQ(count_colour(40, 16, 47, 31, 0), 128);  // a blank cell is opaque
  EXPECT_EQ(row_text(2, 7, 1), "A");
  EXPECT_EQ(plat_get_pixel(16, 15), 9);  // the row above is untouched
  EXPECT_EQ(plat_cursor_row(), 2);
  EXPECT_EQ(plat_cursor_col(), 8);
}

TEST(TextCells, NewLineWrapAndCursor) {
  plat_set_mode(PLAT_VGA640x480);
  plat_locate(3, 78);
  // "abc" fills columns 78 to 80 and "d" wraps to row 4. After the line break, the return goes
  // back to column 1, where "-" replaces "x" and leaves "-y".
  plat_print("abcd\nxy\r-");
  EXPECT_EQ(row_text(3, 78, 3), "abc");
  EXPECT_EQ(row_trimmed(4), "d");
  EXPECT_EQ(row_trimmed(5), "-y");
  EXPECT_EQ(plat_cursor_row(), 5);
  EXPECT_EQ(plat_cursor_col(), 2);
  plat_locate(99, 0);  // kept on the screen
  EXPECT_EQ(plat_cursor_row(), 30);
  EXPECT_EQ(plat_cursor_col(), 1);
}

// Text reaching column 80, in a text window of rows 5 to 7 that holds "one" and "two"
// on its first rows (plus "top" on screen row 1, outside it), or on the whole screen.
struct ColumnEightyCase {
  const char *what;
  bool in_window;
  int row, col;
  std::string text;
  std::vector<std::pair<int, std::string>> rows;  // screen row, its text without end blanks
  int cursor_row, cursor_col;
};

void PrintTo(const ColumnEightyCase &c, std::ostream *os) { *os << c.what; }

const std::string eighty(80, 'x'), spaced_digits = std::string(70, ' ') + "0123456789";

// Filling a row above the last one moves the cursor to the next row at once, and a line break
// right after it adds no further row. On the last row the cursor waits in column 80, and the
// scroll comes with the next character or line break. With rows "one", "two" and the digits, "z"
// therefore pushes "one" out.
const ColumnEightyCase column_eighty_cases[] = {
    {"a row ending in column 80 and a line break take one row",
     false,
     3,
     1,
     eighty + "\ny",
     {{3, eighty}, {4, "y"}},
     4,
     2},
    {"two line breaks after column 80 leave one blank row",
     false,
     3,
     1,
     eighty + "\n\ny",
     {{3, eighty}, {4, ""}, {5, "y"}},
     5,
     2},
    {"text beyond column 80 goes on in the next row",
     false,
     3,
     75,
     "0123456789",
     {{3, std::string(74, ' ') + "012345"}, {4, "6789"}},
     4,
     5},
    {"a return after column 80 stays in the next row",
     false,
     3,
     79,
     "ab\rc",
     {{3, std::string(78, ' ') + "ab"}, {4, "c"}},
     4,
     2},
    {"filling the window's last row does not scroll yet",
     true,
     7,
     71,
     "0123456789",
     {{1, "top"}, {5, "one"}, {6, "two"}, {7, spaced_digits}},
     7,
     80},
    {"the next character scrolls the window and starts its last row",
     true,
     7,
     71,
     "0123456789z",
     {{1, "top"}, {5, "two"}, {6, spaced_digits}, {7, "z"}},
     7,
     2},
    {"a line break then scrolls it once",
     true,
     7,
     71,
     "0123456789\n",
     {{1, "top"}, {5, "two"}, {6, spaced_digits}, {7, ""}},
     7,
     1},
    {"a backspace then stays on column 80",
     true,
     7,
     71,
     "0123456789\bZ",
     {{5, "one"}, {6, "two"}, {7, std::string(70, ' ') + "012345678Z"}},
     7,
     80},
    {"the bottom right corner of the screen does not scroll it",
     false,
     30,
     79,
     "ab",
     {{1, "top"}, {29, ""}, {30, std::string(78, ' ') + "ab"}},
     30,
     80},
};

class ColumnEighty : public testing::TestWithParam<ColumnEightyCase> {};

TEST_P(ColumnEighty, AsTheConsoleOfABasicProgram) {
  const ColumnEightyCase &c = GetParam();
  plat_set_mode(PLAT_VGA640x480);
  // "top" is printed before the window is set. A window that scrolls must leave it alone, and on
  // the whole screen it would vanish if the corner caused a scroll.
  plat_locate(1, 1);
  plat_print("top");
  if (c.in_window) {
    plat_text_window(5, 7);
    plat_print("one\ntwo");
  }
  plat_locate(c.row, c.col);
  plat_print(c.text.c_str());
  // Rows the case does not list are not checked.
  for (const auto &[row, text] : c.rows) EXPECT_EQ(row_trimmed(row), text) << "row " << row;
  EXPECT_EQ(plat_cursor_row(), c.cursor_row);
  EXPECT_EQ(plat_cursor_col(), c.cursor_col);
}

INSTANTIATE_TEST_SUITE_P(TextCells, ColumnEighty, testing::ValuesIn(column_eighty_cases),
                         [](const testing::TestParamInfo<ColumnEightyCase> &info) {
                           return test_name(info.param.what);
                         });

TEST(TextCells, TextWindowScrollsOnlyItsRows) {
  plat_set_mode(PLAT_VGA640x480);
  plat_locate(4, 1);
  plat_print("above");
  plat_locate(8, 1);
  plat_print("below");
  plat_text_window(5, 7);
  EXPECT_EQ(plat_cursor_row(), 5);
  // Four lines in a window of three rows: the break after "three" scrolls once and "one" is lost.
  plat_print("one\ntwo\nthree\nfour");
  EXPECT_EQ(row_trimmed(4), "above");
  EXPECT_EQ(row_trimmed(5), "two");
  EXPECT_EQ(row_trimmed(6), "three");
  EXPECT_EQ(row_trimmed(7), "four");
  EXPECT_EQ(row_trimmed(8), "below");
  EXPECT_EQ(plat_cursor_row(), 7);
  plat_print("\n");
  EXPECT_EQ(row_trimmed(5), "three");
  EXPECT_EQ(row_trimmed(7), "");
  plat_clear_text_window();
  EXPECT_EQ(row_trimmed(5), "");
  EXPECT_EQ(row_trimmed(6), "");
  EXPECT_EQ(row_trimmed(4), "above");
  EXPECT_EQ(row_trimmed(8), "below");
  EXPECT_EQ(plat_cursor_row(), 5);
  EXPECT_EQ(plat_cursor_col(), 1);
}

TEST(TextCells, WholeScreenScrollsPastTheLastRow) {
  plat_set_mode(PLAT_TEXT80);
  plat_locate(1, 1);
  plat_print("top");
  // The mode has 400 / 16 = 25 rows, so the line break after "last" scrolls the whole screen and
  // takes "top" with it.
  plat_locate(25, 1);
  plat_print("last\n");
  EXPECT_EQ(row_trimmed(24), "last");
  EXPECT_EQ(row_trimmed(1), "");
  EXPECT_EQ(plat_cursor_row(), 25);
}

TEST(TextCells, TextModeSnapshotIs640x400WithCells) {
  plat_set_mode(PLAT_TEXT80);
  plat_text_colour(12);
  plat_locate(24, 80);
  plat_print("\xDB");
  Image image = snapshot();
  ASSERT_EQ(image.height, 400);
  // Row 24, column 80 covers pixels 632 to 639 across and 368 to 383 down. The checks take two
  // opposite corners of the block and the pixels just outside it.
  EXPECT_EQ(image.pixel(639, 383), 0xFF5555u);
  EXPECT_EQ(image.pixel(632, 368), 0xFF5555u);
  EXPECT_EQ(image.pixel(631, 383), 0x000000u);
  EXPECT_EQ(image.pixel(639, 384), 0x000000u);
  // Row 24 is not the last, so filling its column 80 has already moved the cursor on.
  EXPECT_EQ(plat_cursor_row(), 25);
}

TEST(Snapshot, TheTextFormIsWrittenBesideThePicture) {
  struct Case {
    const char *what;
    void (*draw)();
    const char *expected;  // in the text form
  } cases[] = {
      {"text cells",
       [] {
         plat_set_mode(PLAT_TEXT80);
         plat_text_colour(12);
         plat_locate(2, 3);
         plat_print("Hello, shot");
       },
       "\n   2|  Hello, shot "},
      {"pixels of a changed colour",
       [] {
         plat_set_mode(PLAT_VGA640x480);
         plat_set_rgb(3, 63, 0, 0);  // no standard colour
         // Columns 10 to 19 of row 5 are set, which the text form gives as runs of 10, 10 and 620
         // pixels, 640 in all. The equal rows 0 to 4 share one line.
         for (int x = 10; x < 20; x++) plat_put_pixel(x, 5, 3);
       },
       "\n  G FF0000\npixels\n   0-4: 0*640\n   5: 0*10 G*10 0*620\n"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    c.draw();
    std::string dir = make_temp_dir("snap-text");
    ASSERT_TRUE(plat_snapshot((dir + "/s.png").c_str()));
    std::string dos = read_file(dir + "/s.txt"), text;
    // Checks that each LF follows a CR, then drops the CRs, because screen_text builds its text
    // with plain line ends.
    for (size_t i = 0; i < dos.size(); i++) {
      if (dos[i] == '\n') {
        EXPECT_TRUE(i > 0 && dos[i - 1] == '\r') << "line break at " << i << " is not CR LF";
      }
      if (dos[i] != '\r') text += dos[i];
    }
    Image image;
    ASSERT_TRUE(read_png(dir + "/s.png", image));
    EXPECT_EQ(text, screen_text(image.width, image.height, image.rgb.data()));
    EXPECT_NE(text.find(c.expected), std::string::npos) << text.substr(0, 2000);
  }
  // A text form that cannot be written fails the snapshot.
  std::string dir = make_temp_dir("snap-text");
  // A folder that has the name of the text file makes the final rename fail. The PNG has been
  // written by then, yet the snapshot as a whole must answer false.
  ASSERT_EQ(mkdir((dir + "/s.txt").c_str(), 0700), 0);
  EXPECT_FALSE(plat_snapshot((dir + "/s.png").c_str()));
}

}  // namespace
