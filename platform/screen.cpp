// The screen: modes, pages, palette, the drawing primitives and the text cells. Pixels
// hold attribute numbers; the palette turns them into colours only when the screen is
// shown, so changing an attribute's colour recolours what is already drawn, as on the
// real display adapter.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "fonts.h"
#include "platform.h"
#include "screen.h"

namespace {

// The standard 16 colours as the adapter shows them (6 bits a channel, widened to 8).
const uint32_t standard_colours[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

const int cell_width = 8, cell_height = 16, text_columns = 80;

struct Screen {
  PlatMode mode = PLAT_TEXT80;
  int width = 0, height = 0, pages = 0;
  std::vector<uint8_t> page[2];
  int active = 0, visual = 0;
  uint32_t palette[16];
  int vx1 = 0, vy1 = 0, vx2 = 0, vy2 = 0;  // viewport, screen pixels, inclusive
  bool clip = true;
  int row = 1, col = 1, colour = 7;  // text cursor and text colour
  int win_top = 1, win_bottom = 1;   // text window rows
  // Column 80 was just filled. wrapped: the cursor went on to the next row, and a line
  // break right after makes no second one. wrap_owed: the row was the last before a
  // scroll, so the cursor stays on it until more text (or a line break) comes.
  bool wrapped = false, wrap_owed = false;
  bool changed = true;
};

Screen scr;

void start_mode(PlatMode mode) {
  scr.mode = mode;
  scr.width = 640;
  scr.height = mode == PLAT_EGA640x350 ? 350 : mode == PLAT_VGA640x480 ? 480 : 400;
  scr.pages = mode == PLAT_EGA640x350 ? 2 : 1;
  for (int p = 0; p < 2; p++)
    scr.page[p].assign(p < scr.pages ? static_cast<size_t>(scr.width) * scr.height : 0, 0);
  scr.active = scr.visual = 0;
  std::copy(standard_colours, standard_colours + 16, scr.palette);
  scr.vx1 = scr.vy1 = 0;
  scr.vx2 = scr.width - 1;
  scr.vy2 = scr.height - 1;
  scr.clip = true;
  scr.row = scr.col = 1;
  scr.colour = mode == PLAT_TEXT80 ? 7 : 15;
  scr.win_top = 1;
  scr.win_bottom = scr.height / cell_height;
  scr.wrapped = scr.wrap_owed = false;
  scr.changed = true;
}

// Screen set up before main runs, so that drawing before plat_set_mode is harmless.
struct StartText {
  StartText() { start_mode(PLAT_TEXT80); }
} start_text;

int text_rows() { return scr.height / cell_height; }

// A pixel in screen coordinates on the active page; off-screen pixels are dropped.
void set_abs(int x, int y, int colour) {
  if (x < 0 || y < 0 || x >= scr.width || y >= scr.height) return;
  uint8_t &p = scr.page[scr.active][static_cast<size_t>(y) * scr.width + x];
  uint8_t c = static_cast<uint8_t>(colour & 15);
  if (p != c) {
    p = c;
    if (scr.active == scr.visual) scr.changed = true;
  }
}

int get_abs(int x, int y) {
  if (x < 0 || y < 0 || x >= scr.width || y >= scr.height) return 0;
  return scr.page[scr.active][static_cast<size_t>(y) * scr.width + x];
}

// A pixel relative to the viewport, clipped to it when it clips.
void plot(long long x, long long y, int colour) {
  long long ax = scr.vx1 + x, ay = scr.vy1 + y;
  if (scr.clip && (ax < scr.vx1 || ax > scr.vx2 || ay < scr.vy1 || ay > scr.vy2)) return;
  if (ax < 0 || ay < 0 || ax >= scr.width || ay >= scr.height) return;
  set_abs(static_cast<int>(ax), static_cast<int>(ay), colour);
}

// Coordinates are those of a 16-bit graphics kit; a line reaching beyond them is first
// cut at their edge (Liang-Barsky), so that a far-off end point costs no time.
const double coordinate_limit = 32767;

bool cut_to_coordinates(long long &x1, long long &y1, long long &x2, long long &y2) {
  double t0 = 0, t1 = 1, dx = static_cast<double>(x2 - x1), dy = static_cast<double>(y2 - y1);
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x1 + coordinate_limit, coordinate_limit - x1, y1 + coordinate_limit,
                       coordinate_limit - y1};
  for (int i = 0; i < 4; i++) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    double t = q[i] / p[i];
    if (p[i] < 0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
  }
  if (t0 > t1) return false;
  double ox = static_cast<double>(x1), oy = static_cast<double>(y1);
  x1 = std::llround(ox + t0 * dx);
  y1 = std::llround(oy + t0 * dy);
  x2 = std::llround(ox + t1 * dx);
  y2 = std::llround(oy + t1 * dy);
  return true;
}

// True when a figure reaching r pixels across and ry up and down from (x, y), viewport
// relative, can touch the screen.
bool on_screen(long long x, long long y, long long rx, long long ry) {
  long long ax = scr.vx1 + x, ay = scr.vy1 + y;
  return ax + rx >= 0 && ax - rx < scr.width && ay + ry >= 0 && ay - ry < scr.height;
}

void fill_abs(int x1, int y1, int x2, int y2, int colour) {
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, scr.width - 1);
  y2 = std::min(y2, scr.height - 1);
  for (int y = y1; y <= y2; y++)
    for (int x = x1; x <= x2; x++) set_abs(x, y, colour);
}

// The vertical radius that makes a circle of horizontal radius r look round: the
// 640 x 350 mode is shown at 4:3, so its pixels are taller than wide.
int vertical_radius(int r) { return scr.mode == PLAT_EGA640x350 ? (r * 35 + 24) / 48 : r; }

// Calls point(dx, dy) for the points of the first quadrant of an ellipse with radii
// rx, ry (midpoint algorithm); the caller mirrors them into the other quadrants.
template <class Point>
void ellipse_quadrant(int rx, int ry, Point point) {
  if (rx == 0 || ry == 0) {
    for (int dx = 0; dx <= rx; dx++)
      for (int dy = 0; dy <= ry; dy++) point(dx, dy);
    return;
  }
  const long long a2 = static_cast<long long>(rx) * rx, b2 = static_cast<long long>(ry) * ry;
  long long x = 0, y = ry;
  // Decision values are kept four times over so that they stay whole numbers.
  long long d = 4 * b2 - 4 * a2 * ry + a2;
  while (b2 * x < a2 * y) {
    point(static_cast<int>(x), static_cast<int>(y));
    if (d >= 0) {
      y--;
      d -= 8 * a2 * y;
    }
    x++;
    d += 4 * b2 * (2 * x + 1);
  }
  d = b2 * (2 * x + 1) * (2 * x + 1) + 4 * a2 * (y - 1) * (y - 1) - 4 * a2 * b2;
  while (y >= 0) {
    point(static_cast<int>(x), static_cast<int>(y));
    if (d <= 0) {
      x++;
      d += 8 * b2 * x;
    }
    y--;
    d += 4 * a2 * (1 - 2 * y);
  }
}

void draw_cell(int row, int col, unsigned char ch, int colour) {
  int x0 = (col - 1) * cell_width, y0 = (row - 1) * cell_height;
  for (int r = 0; r < cell_height; r++) {
    unsigned bits = font_8x16[ch][r];
    for (int c = 0; c < cell_width; c++) set_abs(x0 + c, y0 + r, bits & (0x80 >> c) ? colour : 0);
  }
}

// Moves text rows top+1..bottom up by one row and blanks the bottom row.
void scroll_rows(int top, int bottom) {
  std::vector<uint8_t> &pg = scr.page[scr.active];
  size_t row_bytes = static_cast<size_t>(scr.width) * cell_height;
  size_t from = static_cast<size_t>(top - 1) * row_bytes,
         to = static_cast<size_t>(bottom) * row_bytes;
  std::copy(pg.begin() + static_cast<long>(from + row_bytes), pg.begin() + static_cast<long>(to),
            pg.begin() + static_cast<long>(from));
  std::fill(pg.begin() + static_cast<long>(to - row_bytes), pg.begin() + static_cast<long>(to), 0);
  if (scr.active == scr.visual) scr.changed = true;
}

// True when going down from the cursor's row scrolls.
bool on_last_row() { return scr.row == scr.win_bottom || scr.row >= text_rows(); }

void new_line() {
  scr.col = 1;
  scr.wrapped = scr.wrap_owed = false;
  if (scr.row == scr.win_bottom)
    scroll_rows(scr.win_top, scr.win_bottom);
  else if (scr.row >= text_rows())
    scroll_rows(1, text_rows());
  else
    scr.row++;
}

}  // namespace

// ---- Shared with the other files of the layer ----

const std::vector<uint8_t> &screen_shown_page() { return scr.page[scr.visual]; }
uint32_t screen_standard_rgb(int n) { return standard_colours[n & 15]; }

uint32_t screen_colour_rgb(int a) { return scr.palette[a & 15]; }
bool screen_take_changed() {
  bool c = scr.changed;
  scr.changed = false;
  return c;
}

void screen_cursor_back() {
  if (scr.wrap_owed)
    scr.wrap_owed = false;
  else if (scr.col > 1)
    scr.col--;
  else if (scr.row > 1)
    scr.row--, scr.col = text_columns;
  scr.wrapped = false;
}

void screen_put_cell(int row, int col, unsigned char ch) {
  if (row >= 1 && row <= text_rows() && col >= 1 && col <= text_columns)
    draw_cell(row, col, ch, scr.colour);
}

// ---- Modes, pages, palette ----

void plat_set_mode(PlatMode mode) { start_mode(mode); }
int plat_width() { return scr.width; }
int plat_height() { return scr.height; }

void plat_set_active_page(int page) {
  if (page >= 0 && page < scr.pages) scr.active = page;
}

void plat_set_visual_page(int page) {
  if (page >= 0 && page < scr.pages && page != scr.visual) {
    scr.visual = page;
    scr.changed = true;
  }
}

void plat_set_palette(int attr, int ega) {
  scr.palette[attr & 15] = standard_colours[ega & 15];
  scr.changed = true;
}

bool plat_set_rgb(int attr, int r6, int g6, int b6) {
  for (int v : {r6, g6, b6})
    if (v < 0 || v > 63) return false;
  auto widen = [](int v) { return static_cast<uint32_t>(v << 2 | v >> 4); };
  scr.palette[attr & 15] = widen(r6) << 16 | widen(g6) << 8 | widen(b6);
  scr.changed = true;
  return true;
}

// ---- Drawing ----

void plat_clear_screen() {
  std::fill(scr.page[scr.active].begin(), scr.page[scr.active].end(), 0);
  if (scr.active == scr.visual) scr.changed = true;
  scr.vx1 = scr.vy1 = 0;
  scr.vx2 = scr.width - 1;
  scr.vy2 = scr.height - 1;
}

void plat_set_viewport(int x1, int y1, int x2, int y2, bool clip) {
  scr.vx1 = std::clamp(std::min(x1, x2), 0, scr.width - 1);
  scr.vy1 = std::clamp(std::min(y1, y2), 0, scr.height - 1);
  scr.vx2 = std::clamp(std::max(x1, x2), 0, scr.width - 1);
  scr.vy2 = std::clamp(std::max(y1, y2), 0, scr.height - 1);
  scr.clip = clip;
}

void plat_clear_viewport() { fill_abs(scr.vx1, scr.vy1, scr.vx2, scr.vy2, 0); }

void plat_put_pixel(int x, int y, int colour) { plot(x, y, colour); }
int plat_get_pixel(int x, int y) {
  long long ax = scr.vx1 + static_cast<long long>(x), ay = scr.vy1 + static_cast<long long>(y);
  if (ax < 0 || ay < 0 || ax >= scr.width || ay >= scr.height) return 0;
  return get_abs(static_cast<int>(ax), static_cast<int>(ay));
}

void plat_line(int from_x, int from_y, int to_x, int to_y, int colour) {
  long long x1 = from_x, y1 = from_y, x2 = to_x, y2 = to_y;
  auto beyond = [](long long v) { return v < -coordinate_limit || v > coordinate_limit; };
  if ((beyond(x1) || beyond(y1) || beyond(x2) || beyond(y2)) && !cut_to_coordinates(x1, y1, x2, y2))
    return;
  long long dx = std::llabs(x2 - x1), dy = -std::llabs(y2 - y1);
  long long sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  long long err = dx + dy;
  for (;;) {
    plot(x1, y1, colour);
    if (x1 == x2 && y1 == y2) break;
    long long e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x1 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y1 += sy;
    }
  }
}

void plat_rectangle(int x1, int y1, int x2, int y2, int colour) {
  plat_line(x1, y1, x2, y1, colour);
  plat_line(x2, y1, x2, y2, colour);
  plat_line(x2, y2, x1, y2, colour);
  plat_line(x1, y2, x1, y1, colour);
}

void plat_bar(int x1, int y1, int x2, int y2, int colour) {
  // Only the part on the screen (and in the viewport, when it clips) is visited, a row
  // at a time.
  long long left = scr.vx1 + static_cast<long long>(std::min(x1, x2));
  long long right = scr.vx1 + static_cast<long long>(std::max(x1, x2));
  long long top = scr.vy1 + static_cast<long long>(std::min(y1, y2));
  long long bottom = scr.vy1 + static_cast<long long>(std::max(y1, y2));
  left = std::max<long long>(left, scr.clip ? scr.vx1 : 0);
  right = std::min<long long>(right, scr.clip ? scr.vx2 : scr.width - 1);
  top = std::max<long long>(top, scr.clip ? scr.vy1 : 0);
  bottom = std::min<long long>(bottom, scr.clip ? scr.vy2 : scr.height - 1);
  if (left > right || top > bottom) return;
  uint8_t c = static_cast<uint8_t>(colour & 15);
  for (long long y = top; y <= bottom; y++) {
    uint8_t *row = scr.page[scr.active].data() + static_cast<size_t>(y) * scr.width;
    std::fill(row + left, row + right + 1, c);
  }
  if (scr.active == scr.visual) scr.changed = true;
}

// Radii are those of the 16-bit graphics kit.
int radius_of(int radius) {
  return std::min(radius < 0 ? -static_cast<long long>(radius) : radius, 32767LL);
}

void plat_circle(int x, int y, int radius, int colour) {
  int rx = radius_of(radius);
  if (!on_screen(x, y, rx, vertical_radius(rx))) return;
  ellipse_quadrant(rx, vertical_radius(rx), [&](int dx, int dy) {
    plot(x + dx, y + dy, colour);
    plot(x - dx, y + dy, colour);
    plot(x + dx, y - dy, colour);
    plot(x - dx, y - dy, colour);
  });
}

void plat_disc(int x, int y, int radius, int colour) {
  int rx = radius_of(radius), ry = vertical_radius(rx);
  if (!on_screen(x, y, rx, ry)) return;
  // The widest outline point of each row gives that row's span, so the fill meets the
  // outline exactly.
  std::vector<int> half(static_cast<size_t>(ry) + 1, -1);
  ellipse_quadrant(rx, ry, [&](int dx, int dy) { half[dy] = std::max(half[dy], dx); });
  for (int dy = 0; dy <= ry; dy++)
    for (int sign : {1, -1}) {
      if (sign < 0 && dy == 0) continue;
      long long row = static_cast<long long>(y) + sign * dy;
      plat_bar(x - half[dy], static_cast<int>(row), x + half[dy], static_cast<int>(row), colour);
    }
}

void plat_flood_fill(int x, int y, int fill_colour, int border_colour) {
  // The fill stays inside the viewport when it clips, else inside the screen.
  int left = scr.clip ? scr.vx1 : 0, top = scr.clip ? scr.vy1 : 0;
  int right = scr.clip ? scr.vx2 : scr.width - 1, bottom = scr.clip ? scr.vy2 : scr.height - 1;
  long long seed_x = scr.vx1 + static_cast<long long>(x),
            seed_y = scr.vy1 + static_cast<long long>(y);
  int border = border_colour & 15;
  if (seed_x < left || seed_x > right || seed_y < top || seed_y > bottom) return;
  int sx = static_cast<int>(seed_x), sy = static_cast<int>(seed_y);
  if (get_abs(sx, sy) == border) return;
  int w = right - left + 1;
  std::vector<uint8_t> done(static_cast<size_t>(w) * (bottom - top + 1), 0);
  auto open = [&](int px, int py) {
    return !done[static_cast<size_t>(py - top) * w + (px - left)] && get_abs(px, py) != border;
  };
  std::vector<std::pair<int, int>> stack{{sx, sy}};
  while (!stack.empty()) {
    auto [px, py] = stack.back();
    stack.pop_back();
    if (!open(px, py)) continue;
    int l = px, r = px;
    while (l > left && open(l - 1, py)) l--;
    while (r < right && open(r + 1, py)) r++;
    for (int i = l; i <= r; i++) {
      done[static_cast<size_t>(py - top) * w + (i - left)] = 1;
      set_abs(i, py, fill_colour);
    }
    for (int ny : {py - 1, py + 1}) {
      if (ny < top || ny > bottom) continue;
      for (int i = l; i <= r; i++)
        if (open(i, ny) && (i == l || !open(i - 1, ny))) stack.push_back({i, ny});
    }
  }
}

void plat_text_xy(int x, int y, const char *text, int colour) {
  for (int n = 0; text[n]; n++) {
    const unsigned char *glyph = font_8x8[static_cast<unsigned char>(text[n])];
    for (int r = 0; r < 8; r++)
      for (int c = 0; c < 8; c++)
        if (glyph[r] & (0x80 >> c))
          plot(static_cast<long long>(x) + 8 * n + c, static_cast<long long>(y) + r, colour);
  }
}

// ---- Text cells ----

void plat_locate(int row, int col) {
  scr.row = std::clamp(row, 1, text_rows());
  scr.col = std::clamp(col, 1, text_columns);
  scr.wrapped = scr.wrap_owed = false;
}

int plat_cursor_row() { return scr.row; }
int plat_cursor_col() { return scr.col; }
void plat_text_colour(int colour) { scr.colour = colour & 15; }

// As the console of a BASIC program: text that ends in column 80 followed by a line
// break takes one row, not two, and filling column 80 of the last row scrolls only
// when more comes.
void plat_print(const char *text) {
  for (; *text; text++) {
    unsigned char ch = static_cast<unsigned char>(*text);
    switch (ch) {
      case '\n':
        if (scr.wrapped)
          scr.wrapped = false;
        else
          new_line();
        break;
      case '\r':
        if (scr.wrap_owed) new_line();
        scr.col = 1;
        scr.wrapped = false;
        break;
      case '\a': plat_beep(); break;
      case '\b':
        if (scr.wrap_owed)
          scr.wrap_owed = false;
        else if (scr.col > 1)
          scr.col--;
        scr.wrapped = false;
        break;
      default:
        if (scr.wrap_owed) new_line();
        draw_cell(scr.row, scr.col, ch, scr.colour);
        scr.wrapped = false;
        if (scr.col < text_columns)
          scr.col++;
        else if (on_last_row())
          scr.wrap_owed = true;
        else {
          new_line();
          scr.wrapped = true;
        }
    }
  }
}

void plat_text_window(int top, int bottom) {
  top = std::clamp(top, 1, text_rows());
  bottom = std::clamp(bottom, top, text_rows());
  scr.win_top = top;
  scr.win_bottom = bottom;
  scr.row = top;
  scr.col = 1;
  scr.wrapped = scr.wrap_owed = false;
}

void plat_clear_text_window() {
  fill_abs(0, (scr.win_top - 1) * cell_height, scr.width - 1, scr.win_bottom * cell_height - 1, 0);
  scr.row = scr.win_top;
  scr.col = 1;
  scr.wrapped = scr.wrap_owed = false;
}

const unsigned char *plat_glyph_8x16(int c) { return font_8x16[c & 255]; }
