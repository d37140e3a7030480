// Vivid scene and CTDS point file of the sphere table.
#include "export.h"

#include <string>

#include "dosfile.h"
#include "dostext.h"
#include "model.h"
#include "numforms.h"
#include "picture.h"
#include "safeout.h"
#include "wormfile.h"

namespace {

std::string coordinate(float v) { return picture_form(v, 7, 5); }
std::string radius_field(float v) { return picture_form(v, 5, 5); }

// The scene's axes are x, z, y: the model's depth comes second.
std::string scene_point(int i) {
  return coordinate(table.x[i]) + coordinate(table.z[i]) + coordinate(table.y[i]);
}

const char *const SURFACE[] = {
    "surface = {",
    "        diffuse = 1 1 1;",
    "        ambient = 0 0 0;",
    "        specular = .2 .2 .2;",
    "        shine = 20 .5 .5 .5;",
    "        transparent = 0 0 0;",
    "        ior = 1.0;",
    "        fuzz = 0.0;",
    "        }",
};

}  // namespace

const char *write_vivid(FILE *scene, const char *merge, bool cones) {
  if (merge) {
    FILE *m = dos_fopen(merge, "rb");
    if (!m) return MSG_CANNOT_OPEN;
    DosReader in{m};
    std::string line;
    DosLine got;
    while ((got = dos_getline(in, line)) == DOS_LINE) {
      // A Ctrl-Z ends a DOS text file; the text before it on its line still counts.
      size_t end = line.find('\x1a');
      if (end == 0) break;
      dos_fprintf(scene, "%s\n", line.substr(0, end).c_str());
      if (end != std::string::npos) break;
    }
    // A name that opens but cannot be read, such as a folder's, is no merge file either.
    bool read = !ferror(m);
    fclose(m);
    if (!read) return MSG_CANNOT_OPEN;
    if (got == DOS_TOO_LONG || got == DOS_TOO_LARGE) return MSG_TOO_LARGE;
  }
  int counter = 0;
  for (int i = 1; i < ed.next; i++) {
    if (table.link[i] == 0) {
      counter++;
      dos_fprintf(scene, "\n//   Worm%s\n\n\n", free_form(static_cast<float>(counter)).c_str());
      // Only the first worm's surface is in force; the later ones wait in comments.
      if (i > 1) dos_fputs("/*\n", scene);
      for (const char *line : SURFACE) dos_fprintf(scene, "%s\n", line);
      if (i > 1) dos_fputs("*/\n", scene);
      dos_fputs("\n", scene);
    } else if (cones) {
      dos_fprintf(scene, "cone = { apex =%s;apex_radius =%s;base =%s; base_radius =%s; }\n",
                  scene_point(i - 1).c_str(), radius_field(table.radius[i - 1]).c_str(),
                  scene_point(i).c_str(), radius_field(table.radius[i]).c_str());
    }
    dos_fprintf(scene, "sphere = { center = %s; radius =%s; }\n", scene_point(i).c_str(),
                radius_field(table.radius[i]).c_str());
  }
  return nullptr;
}

bool write_ctds(const char *name) {
  FILE *f = safeout_create(name, false);
  if (!f) return false;
  int counter = 0;
  for (int i = 1; i < ed.next; i++) {
    if (table.link[i] == 0) {
      counter++;
      dos_fprintf(f, "\n\n; Worm%s \n;\n", free_form(static_cast<float>(counter)).c_str());
    }
    dos_fprintf(f, "%s%s%s%s\n", coordinate(table.x[i]).c_str(), coordinate(table.y[i]).c_str(),
                coordinate(table.z[i]).c_str(), coordinate(table.radius[i]).c_str());
  }
  return safeout_finish(f, name);
}
