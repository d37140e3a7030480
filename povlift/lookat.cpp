// The studio or viewpoint camera as a POV-Ray 3.7 camera.
#include "lookat.h"

#include "shapes.h"

void set_look_at(Lift &l, const LookAt &c, bool right_handed, const std::string &file, long line,
                 const std::string &construct) {
  Vec3 view{c.at.x - c.from.x, c.at.y - c.from.y, c.at.z - c.from.z};
  Vec3 side{view.y * c.up.z - view.z * c.up.y, view.z * c.up.x - view.x * c.up.z,
            view.x * c.up.y - view.y * c.up.x};
  if (view.x == 0 && view.y == 0 && view.z == 0)
    lift_fail(file, line, construct + ": from and at are the same point");
  if (side.x == 0 && side.y == 0 && side.z == 0)
    lift_fail(file, line, construct + ": up lies along the line of sight");
  if (!(c.angle > 0 && c.angle < 180)) lift_fail(file, line, construct + ": angle out of range");
  if (!(c.aspect > 0)) lift_fail(file, line, construct + ": aspect out of range");
  if (l.opt.auto_camera) return;
  // A right vector pointing the other way turns POV-Ray's left-handed view into a
  // right-handed one; look_at keeps that handedness.
  double right = right_handed ? -c.aspect : c.aspect;
  l.camera = "camera {\n  perspective\n  location " + lift_vector(c.from) + "\n  sky " +
             lift_vector(c.up) + "\n  up <0, 1, 0>\n  right <" + lift_number(right) +
             ", 0, 0>\n  angle " + lift_number(c.angle) + "\n  look_at " + lift_vector(c.at) +
             "\n}\n";
  l.camera_location = c.from;
  l.has_camera = true;
}
