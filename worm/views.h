// The screen of worm: the drawing area with the model window of the current view, the
// spheres and links, the grid, the side panel with its status lines, and the preview.
#pragma once
#include <string>

// The side panel's text column.
const int PANEL_COL = 62;
const size_t PANEL_WIDTH = 19;  // columns 62 to 80
const int WRITTEN_ROW = 29;     // below every menu and dialog

// The horizontal and vertical coordinates of a model point in a view (1 front, 2 side,
// 3 top).
float plane_h(int view, float x, float y, float z);
float plane_v(int view, float x, float y, float z);
// Pixel column and row of a point of the current view's plane, and a length in pixels.
int pixel_x(float h);
int pixel_y(float v);
int pixel_length(float r);

// Makes view 1, 2 or 3 current with its title.
void set_view(int view);
// Clears the drawing area and draws the grid, the frame and, unless a file is loading,
// all spheres.
void redraw();
// Draws the spheres in use; the current radius stays, the current colour follows the
// next index's link flag.
void draw_all_spheres();
// Draws spheres first to last with their links, each filled by its link flag's colour.
void draw_spheres(int first, int last);
// A sphere in the current view: outline, fill in the current colour, outline again.
void draw_sphere(float x, float y, float z, float radius);
// The link line from sphere a's centre to the point (x, y, z).
void draw_link(int a, float x, float y, float z);
// An outline circle at a point of the view plane (radius 0: a single point).
void draw_plane_circle(float h, float v, float radius, int colour);
// A rectangle between two points of the view plane.
void draw_plane_box(float h1, float v1, float h2, float v2, int colour);
// Rewrites the status lines (rows 5 to 11).
void status_lines();
// The perspective preview, until Enter.
void preview();

// Blanks the panel's rows 12 to 28.
void clear_panel();
// Text at the panel column of a row in a colour.
void panel_text(int row, const char *text, int colour);
// A menu line: the hot part in colour 15, the rest in colour 5.
void panel_hot(int row, const char *hot, const char *rest);
// A number's free form followed by its blank, as the screen shows numbers.
std::string screen_number(float v);
// Input lines at the panel column of a row: a number (empty is 0), a text, a yes (only
// a first letter Y or y).
float ask_number(int row, const char *prompt);
std::string ask_text(int row, const char *prompt);
bool ask_yes(int row, const char *prompt);
// A failure shown in the panel until a key is pressed; file, when given, is named below it.
void panel_message(const char *message, const std::string &file = "");
// The name of a file just written, on the panel's row below the menus, until the next one.
void panel_written(const std::string &file);
// A number typed in, as a single: beyond the range of a single it is the largest one.
float single(double v);
// The leading number of a text, 0 when there is none.
double leading_number(const std::string &text);
