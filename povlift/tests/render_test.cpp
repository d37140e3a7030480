// Scenes of the list formats rendered by the real POV-Ray 3.7.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "testsupport.h"

namespace {

struct Render {
  std::string scene;       // the translated scene
  std::string complaints;  // povray's warnings and errors
  Mask mask;
};

// Translates text (a file of the given name) with povlift and the options, and renders the
// scene with povray at 160 x 120.
Render render(const std::string &name, const std::string &text,
              std::vector<std::string> options = {}) {
  std::string dir = make_temp_dir("render");
  write_file(dir + "/" + name, text);
  std::vector<std::string> args{name, "-o", "scene.pov"};
  args.insert(args.end(), options.begin(), options.end());
  RunOptions o;
  o.cwd = dir;
  RunResult t = run_program("povlift", args, o);
  EXPECT_EQ(t.status, 0) << t.err;
  Render r;
  r.scene = read_file(dir + "/scene.pov");
  RunResult p = povray_render(dir + "/scene.pov", dir + "/scene.png", 160, 120);
  EXPECT_EQ(p.status, 0) << p.err;
  r.complaints = povray_complaints(p);
  Image image;
  EXPECT_TRUE(read_png(dir + "/scene.png", image)) << p.err;
  r.mask = object_mask(image);
  return r;
}

// Parsed without a word of complaint, and the object fills a sensible part of the frame.
void expect_clean_and_present(const Render &r, const std::string &what) {
  EXPECT_EQ(r.complaints, "") << what;
  EXPECT_GT(r.mask.share(), 0.03) << what;
  EXPECT_LT(r.mask.share(), 0.9) << what;
}

// A closed pyramid of two objects, as meshwain -r writes it, with a light's empty object
// and a degenerate face.
const char *pyramid_raw =
    "; _KeyLight_\r\n"
    "; _Pyramid_\r\n"
    "-1.000000 -1.000000 1.000000   1.000000 -1.000000 1.000000   0.000000 0.000000 3.000000\r\n"
    "1.000000 -1.000000 1.000000   1.000000 1.000000 1.000000   0.000000 0.000000 3.000000\r\n"
    "1.000000 1.000000 1.000000   -1.000000 1.000000 1.000000   0.000000 0.000000 3.000000\r\n"
    "-1.000000 1.000000 1.000000   -1.000000 -1.000000 1.000000   0.000000 0.000000 3.000000\r\n"
    "0.000000 0.000000 3.000000   0.000000 0.000000 3.000000   1.000000 1.000000 1.000000\r\n"
    "; _Base_\r\n"
    "-1.000000 -1.000000 1.000000   1.000000 1.000000 1.000000   1.000000 -1.000000 1.000000\r\n"
    "-1.000000 -1.000000 1.000000   -1.000000 1.000000 1.000000   1.000000 1.000000 1.000000\r\n";

// An "L" of spheres in the xy plane: a stem up the y axis and a foot along x.
std::string letter_l(double scale, double dx, double dy, double dz) {
  std::string text = ";    X           Y           Z       R\r\n";
  char line[128];
  for (int i = 0; i <= 8; ++i) {
    snprintf(line, sizeof line, "%10f  %10f  %10f  %f\r\n", dx, dy + scale * i * 0.5, dz,
             scale * 0.3);
    text += line;
    if (i == 0) continue;
    snprintf(line, sizeof line, "%10f  %10f  %10f  %f\r\n", dx + scale * i * 0.5, dy, dz,
             scale * 0.3);
    text += line;
  }
  return text;
}

// The mean column of the set pixels in rows [from, to) of the object's rows, as shares.
double mean_column(const Mask &m, double from, double to) {
  int top = m.height, bottom = -1;
  for (int y = 0; y < m.height; ++y)
    for (int x = 0; x < m.width; ++x)
      if (m.set[y * m.width + x]) top = std::min(top, y), bottom = std::max(bottom, y);
  double sum = 0, n = 0;
  int y0 = top + static_cast<int>(from * (bottom - top)),
      y1 = top + static_cast<int>(to * (bottom - top));
  for (int y = y0; y <= y1; ++y)
    for (int x = 0; x < m.width; ++x)
      if (m.set[y * m.width + x]) sum += x, n += 1;
  return n ? sum / n : -1;
}

}  // namespace

TEST(PovliftRender, RawTrianglesFaithfulAndFastGiveOnePicture) {
  Render faithful = render("pyramid.raw", pyramid_raw);
  expect_clean_and_present(faithful, "faithful");
  EXPECT_NE(faithful.scene.find("mesh {"), std::string::npos);
  EXPECT_NE(faithful.scene.find("// _Base_"), std::string::npos);
  Render fast = render("pyramid.raw", pyramid_raw, {"--fast"});
  expect_clean_and_present(fast, "--fast");
  EXPECT_NE(fast.scene.find("mesh2 {"), std::string::npos);
  // The pyramid's five corners, shared by its four faces; the base has four of its own.
  EXPECT_NE(fast.scene.find("vertex_vectors {\r\n    5,"), std::string::npos) << fast.scene;
  EXPECT_NE(fast.scene.find("vertex_vectors {\r\n    4,"), std::string::npos) << fast.scene;
  EXPECT_GT(mask_iou(faithful.mask, fast.mask), 0.99);
}

TEST(PovliftRender, RawPointsAsSpheres) {
  std::string text;
  char line[96];
  for (int i = 0; i < 200; ++i) {
    double t = i * 2 * M_PI / 200;
    snprintf(line, sizeof line, "%11f  %11f  %11f\r\n", 80 * cos(t), 80 * sin(2 * t), 30 * sin(t));
    text += line;
  }
  expect_clean_and_present(render("WAVE.RAW", text), "points");
  expect_clean_and_present(render("one.raw", "1 2 3\n"), "one point");
}

TEST(PovliftRender, CtdsOfWavelaceAndWorm) {
  std::string wavelace =
      ";  Wavelace figure CTDS datafile WAVE.CTD\r\n;\r\n;    X           Y           Z       "
      "R\r\n";
  std::string worm;
  char line[96];
  for (int i = 0; i < 100; ++i) {
    double t = i * 2 * M_PI / 100;
    snprintf(line, sizeof line, "%10f  %10f  %10f  %2i\r\n", 50 * cos(3 * t), 50 * sin(2 * t),
             40 * cos(t), 8);
    wavelace += line;
    if (i % 25 == 0) worm += "\r\n\r\n; Worm " + std::to_string(i / 25 + 1) + " \r\n;\r\n";
    snprintf(line, sizeof line, "%13.5f%13.5f%13.5f%13.5f\r\n", i * 0.3, 5 * sin(t), 0.0,
             0.5 + i % 3 * 0.25);
    worm += line;
  }
  wavelace += ";\r\n; *** End of WAVE.CTD *** ";
  expect_clean_and_present(render("WAVE.CTD", wavelace), "wavelace");
  expect_clean_and_present(render("demo.ctd", worm), "worm");
  // A list with one sphere, and one whose spheres have no size: no warning either.
  expect_clean_and_present(render("one.ctd", "1 2 3 1\r\n1 2 3 0\r\n"), "one sphere");
  Render empty = render("empty.ctd", "; nothing\r\n");
  EXPECT_EQ(empty.complaints, "");
  EXPECT_EQ(empty.mask.share(), 0);
}

TEST(PovliftRender, AutoCameraDependsOnlyOnTheShape) {
  // The same letter, a thousand times larger and far from the origin, fills the frame alike.
  Render small = render("l.ctd", letter_l(1, 0, 0, 0));
  Render large = render("l.ctd", letter_l(1000, 25000, -4000, 700));
  expect_clean_and_present(small, "small");
  EXPECT_GT(mask_iou(small.mask, large.mask), 0.97);
}

TEST(PovliftRender, LetteringInTheXyPlaneReadsUprightFromTheFront) {
  // Upright: the stem is at the top, the foot at the bottom; not mirrored: the foot runs
  // to the right of the stem.
  Render r = render("l.ctd", letter_l(1, 0, 0, 0));
  double top = mean_column(r.mask, 0, 0.25), bottom = mean_column(r.mask, 0.8, 1);
  EXPECT_LT(top + 0.1 * r.mask.width, bottom) << "top " << top << ", bottom " << bottom;
}
