// CTDS lists: one sphere a line, its centre x, y, z and its radius (the column order both
// Wavelace and worm write), ";" comment lines between. The spheres stand on their own:
// the list says nothing of what joins them.
#include <cmath>
#include <vector>

#include "lexer.h"
#include "readers.h"

namespace {

struct CtdsSphere {
  Vec3 centre;
  double radius;
};

}  // namespace

void read_ctds(Lift &l, const std::string &path) {
  Lexer lx;
  lexer_open(lx, path, LexStyle{});
  std::vector<CtdsSphere> spheres;
  std::string_view line;
  try {
    while (lex_line(lx, line)) {
      long at = lx.line - 1;
      size_t first = line.find_first_not_of(" \t\f\x1a");
      if (first == std::string_view::npos || line[first] == ';') continue;
      double v[4];
      int n = lex_line_numbers(line.substr(first), v, 4);
      if (n != 4)
        lift_fail(lx.file, at,
                  n < 0 ? "a line that is not a list of numbers"
                        : "a line of " + std::to_string(n) +
                              " numbers where a sphere has 4 (x, y, z, radius)");
      if (!std::isfinite(v[0]) || !std::isfinite(v[1]) || !std::isfinite(v[2]) ||
          !std::isfinite(v[3]))
        lift_fail(lx.file, at, "a number out of range");
      if (v[3] < 0) lift_fail(lx.file, at, "a sphere of negative radius");
      if (v[3] == 0) continue;  // nothing to see, and POV-Ray would warn of it
      spheres.push_back({{v[0], v[1], v[2]}, v[3]});
      box_add_sphere(l.box, spheres.back().centre, v[3]);
    }
  } catch (...) {
    lexer_close(lx);
    throw;
  }
  lexer_close(lx);
  if (spheres.empty()) return;

  lift_use(l, "DefTexture", NameKind::texture, lx.file, 0);
  bool one = spheres.size() == 1;  // a union of one object would draw a warning
  lift_put(l, one ? "// The sphere of the list\n" : "// The spheres of the list\nunion {\n");
  for (const CtdsSphere &s : spheres) {
    lift_put(l, "  sphere { ");
    lift_put(l, lift_vector(s.centre));
    lift_put(l, ", ");
    lift_put_number(l, s.radius);
    lift_put(l, one ? "\n" : " }\n");
  }
  lift_put(l, "  texture { DefTexture }\n}\n");
}
