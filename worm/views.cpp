// The drawing area, the side panel and the preview.
#include "views.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>

#include "model.h"
#include "numforms.h"
#include "picture.h"
#include "platform.h"

namespace {

const int AREA = 479;  // last pixel of the square drawing area, both ways
const float EYE = 1500;

// The status rows as last written, so that an unchanged line is not drawn again.
std::string status_shown[7];

void status_stale() {
  for (std::string &s : status_shown) s.clear();
}

float centre_h(int view) { return plane_h(view, ed.centre.x, ed.centre.y, ed.centre.z); }
float centre_v(int view) { return plane_v(view, ed.centre.x, ed.centre.y, ed.centre.z); }

// Pixel positions are kept to 16-bit screen coordinates, as the graphics kit had them, so
// that a far-off model point still draws (clipped) in bounded time.
int round_pixel(double p) {
  if (std::isnan(p)) return 0;
  return static_cast<int>(std::clamp(std::floor(p + 0.5), -32768.0, 32767.0));
}

// Colour of a grid line at position p: whole multiples of 5 light blue, of 10 cyan, 0 white.
int grid_colour(float p) {
  auto multiple = [p](int k) {
    double whole = std::nearbyint(static_cast<double>(p));
    return static_cast<double>(p) / k == std::trunc(whole / k);
  };
  int colour = 1;
  if (multiple(5)) colour = 9;
  if (multiple(10)) colour = 3;
  if (p == 0) colour = 15;
  return colour;
}

// Calls line(p) for p from c - half up to c + half in grid steps. Far from 0, where a step
// no longer changes a single, the lines end.
template <class Line>
void grid_lines(float c, Line line) {
  for (float p = c - ed.half; p <= c + ed.half;) {
    line(p);
    float next = p + ed.grid_step;
    if (next == p) break;
    p = next;
  }
}

void draw_grid() {
  grid_lines(centre_v(ed.view),
             [](float v) { plat_line(0, pixel_y(v), AREA, pixel_y(v), grid_colour(v)); });
  grid_lines(centre_h(ed.view),
             [](float h) { plat_line(pixel_x(h), 0, pixel_x(h), AREA, grid_colour(h)); });
}

void clear_area() {
  plat_set_viewport(0, 0, AREA, AREA, true);
  plat_clear_viewport();
  plat_rectangle(0, 0, AREA, AREA, 15);
}

}  // namespace

float plane_h(int view, float x, float, float z) { return view == 2 ? z : x; }
float plane_v(int view, float, float y, float z) { return view == 3 ? z : y; }

int pixel_x(float h) {
  double left = static_cast<double>(centre_h(ed.view)) - ed.half;
  return round_pixel((h - left) * AREA / (2.0 * ed.half));
}

int pixel_y(float v) {
  double top = static_cast<double>(centre_v(ed.view)) + ed.half;
  return round_pixel((top - v) * AREA / (2.0 * ed.half));
}

int pixel_length(float r) { return round_pixel(static_cast<double>(r) * AREA / (2.0 * ed.half)); }

void set_view(int view) {
  static const char *const titles[] = {"Front View (X,Y)   ", "Side View (Y,Z)    ",
                                       "Top View (X,Z)     "};
  ed.view = view;
  ed.view_title = titles[view - 1];
}

void redraw() {
  mouse_hide();
  clear_area();
  draw_grid();
  plat_rectangle(0, 0, AREA, AREA, 15);
  if (ed.next > 1 && ed.loading == 0) draw_all_spheres();
  mouse_show();
}

void draw_all_spheres() {
  float kept = ed.radius;
  draw_spheres(1, ed.next - 1);
  ed.colour = table.link[ed.next] == 0 ? 9 : 15;
  ed.radius = kept;
}

void draw_spheres(int first, int last) {
  for (int i = first; i <= last; i++) {
    ed.radius = table.radius[i];
    ed.colour = table.link[i] == 0 ? 9 : 15;
    draw_sphere(table.x[i], table.y[i], table.z[i], ed.radius);
    if (table.link[i] == 1) draw_link(i - 1, table.x[i], table.y[i], table.z[i]);
  }
}

void draw_sphere(float x, float y, float z, float radius) {
  mouse_hide();
  int px = pixel_x(plane_h(ed.view, x, y, z)), py = pixel_y(plane_v(ed.view, x, y, z));
  int r = pixel_length(radius);
  plat_circle(px, py, r, 14);
  plat_flood_fill(px, py, ed.colour, 14);
  plat_circle(px, py, r, 4);
  mouse_show();
}

void draw_link(int a, float x, float y, float z) {
  mouse_hide();
  int v = ed.view;
  plat_line(pixel_x(plane_h(v, table.x[a], table.y[a], table.z[a])),
            pixel_y(plane_v(v, table.x[a], table.y[a], table.z[a])), pixel_x(plane_h(v, x, y, z)),
            pixel_y(plane_v(v, x, y, z)), 4);
  mouse_show();
}

void draw_plane_circle(float h, float v, float radius, int colour) {
  mouse_hide();
  plat_circle(pixel_x(h), pixel_y(v), pixel_length(radius), colour);
  mouse_show();
}

void draw_plane_box(float h1, float v1, float h2, float v2, int colour) {
  mouse_hide();
  plat_rectangle(pixel_x(h1), pixel_y(v1), pixel_x(h2), pixel_y(v2), colour);
  mouse_show();
}

void status_lines() {
  const std::string rows[7] = {
      ed.view_title,
      "X-coord:" + picture_form(ed.cursor.x, 5, 3),
      "Y-coord:" + picture_form(ed.cursor.y, 5, 3),
      "Z-coord:" + picture_form(ed.cursor.z, 5, 3),
      "Radius: " + picture_form(ed.radius, 5, 3),
      "Sphere:  " + picture_form(static_cast<float>(ed.next), 4, 0),
      "Worm:    " + picture_form(static_cast<float>(ed.worm_number), 4, 0),
  };
  static const int label_length[7] = {0, 8, 8, 8, 8, 9, 9};
  for (int k = 0; k < 7; k++) {
    if (rows[k] == status_shown[k]) continue;
    status_shown[k] = rows[k];
    plat_locate(5 + k, PANEL_COL);
    plat_text_colour(15);
    if (k == 0) {
      plat_print(rows[k].c_str());
      continue;
    }
    plat_print(rows[k].substr(0, static_cast<size_t>(label_length[k])).c_str());
    plat_text_colour(5);
    plat_print(rows[k].substr(static_cast<size_t>(label_length[k])).c_str());
  }
  plat_text_colour(5);
}

void preview() {
  mouse_hide();
  int kept_view = ed.view;
  ed.view = 1;  // the preview draws in the front view's model window
  clear_area();
  panel_text(16, "Preview:", 15);
  // Each centre seen from the eye point (239, 239, -1500) on the plane z = 0; the circles
  // keep the sphere's radius. A sphere at the eye's depth has no projection: skipped.
  float last_h = 0, last_v = 0;
  for (int i = 1; i < ed.next; i++) {
    double dz = static_cast<double>(table.z[i]) + EYE;
    if (dz == 0) continue;
    float h = static_cast<float>(239 + (table.x[i] - 239.0) * EYE / dz);
    float v = static_cast<float>(239 + (table.y[i] - 239.0) * EYE / dz);
    float r = static_cast<float>(std::floor(table.radius[i] * 100.0 + 0.5) / 100);
    plat_circle(pixel_x(h), pixel_y(v), pixel_length(r), table.link[i] == 0 ? 9 : 15);
    if (table.link[i] == 1) plat_line(pixel_x(last_h), pixel_y(last_v), pixel_x(h), pixel_y(v), 4);
    last_h = h;
    last_v = v;
  }
  ed.view = kept_view;
  panel_text(18, "Press ENTER", 5);
  ask_text(19, "  to continue.");
  redraw();
  mouse_show();
}

void clear_panel() {
  plat_text_colour(5);
  for (int row = 12; row <= 28; row++) {
    plat_locate(row, PANEL_COL);
    plat_print("                   ");
  }
  status_stale();
}

void panel_text(int row, const char *text, int colour) {
  plat_locate(row, PANEL_COL);
  plat_text_colour(colour);
  plat_print(text);
}

void panel_hot(int row, const char *hot, const char *rest) {
  panel_text(row, hot, 15);
  plat_text_colour(5);
  plat_print(rest);
}

std::string screen_number(float v) { return free_form(v) + " "; }

float single(double v) {
  const double largest = FLT_MAX;
  return static_cast<float>(std::clamp(v, -largest, largest));
}

float ask_number(int row, const char *prompt) {
  plat_locate(row, PANEL_COL);
  float value = single(plat_input_number(prompt));
  status_stale();
  return value;
}

std::string ask_text(int row, const char *prompt) {
  plat_locate(row, PANEL_COL);
  std::string text = plat_input_line(prompt);
  status_stale();
  return text;
}

bool ask_yes(int row, const char *prompt) {
  std::string answer = ask_text(row, prompt);
  return !answer.empty() && (answer[0] == 'Y' || answer[0] == 'y');
}

// text in at most width columns: a longer one keeps its end, where a file's own name is.
static std::string panel_fit(const std::string &text, size_t width) {
  if (text.size() <= width) return text;
  return "..." + text.substr(text.size() - (width - 3));
}

void panel_message(const char *message, const std::string &file) {
  clear_panel();
  panel_text(20, message, 15);
  if (!file.empty()) panel_text(21, panel_fit(file, PANEL_WIDTH).c_str(), 15);
  panel_text(22, "Press a key", 5);
  if (plat_read_key() == 0) plat_read_key();  // an extended key's scan code
}

void panel_written(const std::string &file) {
  std::string text = "Wrote " + panel_fit(file, PANEL_WIDTH - 6);
  text.resize(PANEL_WIDTH, ' ');
  panel_text(WRITTEN_ROW, text.c_str(), 7);
}

double leading_number(const std::string &text) {
  // Blanks, a sign, digits with one point, an exponent: as far as the text goes so.
  size_t i = text.find_first_not_of(' ');
  if (i == std::string::npos) return 0;
  std::string number;
  auto digits = [&] {
    while (i < text.size() && isdigit(static_cast<unsigned char>(text[i]))) number += text[i++];
  };
  if (text[i] == '+' || text[i] == '-') number += text[i++];
  digits();
  if (i < text.size() && text[i] == '.') number += text[i++], digits();
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    size_t mark = i, length = number.size();
    number += 'e';
    i++;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) number += text[i++];
    size_t before = number.size();
    digits();
    if (number.size() == before) i = mark, number.resize(length);
  }
  double value = strtod(number.c_str(), nullptr);
  return std::isfinite(value) ? value : 0;
}
