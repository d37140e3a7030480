// The mapping of mouse pixels to model points.
#include <gtest/gtest.h>

#include "model.h"
#include "mouse.h"

namespace {

struct PixelCase {
  int view;
  Point3 centre;
  float half;
  int px, py;
  float h, v;
};

TEST(Geometry, MousePixelsMapToTheModelWindow) {
  const PixelCase cases[] = {
      {1, {0, 0, 0}, 25, 0, 0, -25, 25},
      {1, {0, 0, 0}, 25, 479, 479, 25, -25},
      {1, {0, 0, 0}, 25, 400, 239, 16.753653f, 0.052192f},
      {2, {7, 1, 3}, 10, 0, 479, -7, -9},     // side view: horizontal z, vertical y
      {3, {7, 1, 3}, 200, 479, 0, 207, 203},  // top view: horizontal x, vertical z
  };
  for (const PixelCase &c : cases) {
    init_model();
    ed.view = c.view;
    ed.centre = c.centre;
    ed.half = c.half;
    float h, v;
    plane_of_pixel(c.px, c.py, h, v);
    EXPECT_NEAR(h, c.h, 1e-4) << c.px;
    EXPECT_NEAR(v, c.v, 1e-4) << c.py;
  }
  // Snapped with the start settings the start position becomes (16.75, 0).
  init_model();
  EXPECT_EQ(snap_value(16.753653f), 16.75f);
  EXPECT_EQ(snap_value(0.052192f), 0);
  ed.mouse_snap = 0;  // only the decimal rounding
  EXPECT_EQ(snap_value(16.753653f), 16.75f);
  EXPECT_FLOAT_EQ(snap_value(0.052192f), 0.05f);
}

}  // namespace
