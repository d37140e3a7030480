#include "camera.h"

#include <cmath>

namespace {

// From the centre of the box towards the camera: in front (-z), above (+y) and a little
// to the left (-x), a unit vector. The picture's up is y + z, so that lettering in the
// xy plane reads upright with a level baseline, a lathe along x lies level, and a scene
// built with z up stands upright too.
constexpr Vec3 toward_camera{-1.0 / 3, 2.0 / 3, -2.0 / 3};
constexpr const char *sky = "<0, 1, 1>";

// The default view of POV-Ray spans half a unit up and down at a distance of one: the
// bounding sphere of the box, grown by a tenth for the margin, fits in that.
constexpr double half_height = 0.5;
constexpr double margin = 1.1;

}  // namespace

AutoCamera auto_camera(const Box &box) {
  AutoCamera c;
  double radius = 1;
  if (!box_empty(box)) {
    c.centre = {(box.lo.x + box.hi.x) / 2, (box.lo.y + box.hi.y) / 2, (box.lo.z + box.hi.z) / 2};
    double dx = box.hi.x - box.lo.x, dy = box.hi.y - box.lo.y, dz = box.hi.z - box.lo.z;
    radius = std::sqrt(dx * dx + dy * dy + dz * dz) / 2;
    if (!(radius > 0)) radius = 1;  // a single point
  }
  // sin of the half angle of view is 0.5 / sqrt(1.25).
  c.distance = margin * radius * std::sqrt(1 + half_height * half_height) / half_height;
  Vec3 offset{toward_camera.x * c.distance, toward_camera.y * c.distance,
              toward_camera.z * c.distance};
  // A picture taller than wide sees less across: the camera steps back by that much.
  c.location = "(" + lift_vector(c.centre) + " + " + lift_vector(offset) +
               " * max(1, image_height / image_width))";
  c.text = "camera {\n  location " + c.location + "\n  sky " + sky +
           "\n  up y\n  right x * image_width / image_height\n  look_at " + lift_vector(c.centre) +
           "\n}\n";
  return c;
}
