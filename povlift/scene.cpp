/*
 * Assembles the final scene from the run record, so it must run after the reader has finished.
 * Supplied declarations go before the body, because POV-Ray needs a name declared before its use;
 * camera and light follow, each with a fallback when the scene brings none.
 */
#include "scene.h"

#include "camera.h"
#include "dostext.h"
#include "supplied.h"

bool write_scene(Lift &l, const std::string &source, FILE *out) {
  dos_fprintf(out, "// %s, translated by povlift " POVLIFT_VERSION " for POV-Ray 3.7\n",
              source.c_str());
  dos_fputs("#version 3.7;\nglobal_settings { assumed_gamma 1.0 }\n\n", out);
  if (!l.needed.empty()) {
    dos_fputs("// What the scene takes from include files of its time, supplied by povlift.\n",
              out);
    // needed and needed_kind run in parallel: entry i of one belongs to entry i of the other.
    for (size_t i = 0; i < l.needed.size(); ++i)
      dos_fputs(supplied_declaration(l.needed[i], l.needed_kind[i]).c_str(), out);
    dos_fputs("\n", out);
  }

  // The body is already DOS text: it is copied byte for byte.
  if (fflush(l.body) != 0 || fseek(l.body, 0, SEEK_SET) != 0) return false;
  char buf[1 << 16];
  for (size_t n; (n = fread(buf, 1, sizeof buf, l.body)) > 0;)
    if (fwrite(buf, 1, n, out) != n) return false;
  // fread returns 0 at the end and on an error alike; only ferror tells them apart.
  if (ferror(l.body)) return false;

  // Both camera branches set this, as the fallback light stands there.
  std::string location;
  if (l.has_camera && !l.opt.auto_camera) {
    dos_fputs("\n", out);
    dos_fputs(l.camera.c_str(), out);
    location = lift_vector(l.camera_location);
  } else {
    AutoCamera c = auto_camera(l.box);
    dos_fputs("\n// The camera povlift chose: it frames every object of the scene.\n", out);
    dos_fputs(c.text.c_str(), out);
    location = c.location;
  }
  if (l.light_count > 0) {
    dos_fputs("\n", out);
    dos_fputs(l.lights.c_str(), out);
  } else {
    dos_fputs("\n// The scene has no light of its own: one at the camera.\n", out);
    dos_fprintf(out, "light_source { %s, color rgb <1, 1, 1> }\n", location.c_str());
  }
  return !ferror(out);
}
