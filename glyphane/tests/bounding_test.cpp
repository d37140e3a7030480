// Every POV-Ray bounding box glyphane writes holds the shapes of its composite, as they
// are written: the letters of every style, with fonts whose strokes reach below the
// baseline and left of the origin, and parameters at the edges of their ranges.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <regex>
#include <sstream>

#include "testfont.h"

namespace {

using V3 = std::array<long double, 3>;

struct Extent {
  V3 lo{INFINITY, INFINITY, INFINITY}, hi{-INFINITY, -INFINITY, -INFINITY};
  void take(const V3 &a, const V3 &b) {
    for (int j = 0; j < 3; ++j) {
      lo[j] = std::min(lo[j], a[j]);
      hi[j] = std::max(hi[j], b[j]);
    }
  }
  void take(const V3 &p) { take(p, p); }
};

// A placed shape as declared at the head of the scene: its reach from the axis through
// the place and its span along z from the place.
struct Shape {
  long double reach = 0, z0 = 0, z1 = 0;
  bool declared = false;
};

long double num(const std::string &s) { return std::stold(s); }

// The declaration of a shape as written, from its name to the next declaration or the
// composite of the letters; empty when the scene declares no such shape.
std::string declaration(const std::string &text, const std::string &name) {
  size_t at = text.find("#declare " + name + " ");
  if (at == std::string::npos) return "";
  size_t end = std::min(text.find("#declare", at + 1), text.find("\ncomposite {", at));
  return text.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

// The shapes the scene declares, from their declarations as written.
std::map<std::string, Shape> declared_shapes(const std::string &text) {
  std::map<std::string, Shape> shapes;
  std::smatch m;
  const std::string n = "(-?[0-9.]+)";
  std::string disk = declaration(text, "Top_Disk"), bevel = declaration(text, "Bevel_Cone"),
              side = declaration(text, "Side_Cylinder"), taper = declaration(text, "Taper_Cone");
  if (std::regex_search(disk, m, std::regex("scale < " + n)))
    shapes["Top_Disk"] = {num(m[1]), 0, 0, true};
  if (std::regex_search(bevel, m,
                        std::regex("> " + n + " \\}\\s*plane \\{ < 0.0 0.0 1.0 > " + n +
                                   " inverse \\} \\}\\s*translate < 0.0 0.0 " + n)))
    // x^2 + y^2 = z^2 between the planes, then moved along z
    shapes["Bevel_Cone"] = {num(m[1]), num(m[2]) + num(m[3]), num(m[1]) + num(m[3]), true};
  if (std::regex_search(side, m,
                        std::regex("> " + n + " \\}\\s*plane \\{ < 0.0 0.0 1.0 > " + n +
                                   " inverse \\}\\s*scale < " + n)))
    shapes["Side_Cylinder"] = {num(m[3]), num(m[2]), num(m[1]), true};
  if (std::regex_search(taper, m,
                        std::regex("1.0 > " + n +
                                   " \\}\\s*plane \\{ < 0.0 0.0 1.0 > "
                                   "0.0 inverse \\}\\s*scale < " +
                                   n)))
    shapes["Taper_Cone"] = {num(m[2]), 0, num(m[1]), true};  // the cylinder form
  if (std::regex_search(taper, m,
                        std::regex("scale < 1 1 " + n + " >\\s*translate < 0 0 " + n +
                                   " > \\}\\s*plane \\{ < 0 0 1 > " + n +
                                   " inverse \\}\\s*plane "
                                   "\\{ < 0 0 1 > " +
                                   n))) {
    // x^2 + y^2 = ((z - t) / s)^2 between the planes
    long double s = num(m[1]), t = num(m[2]), z0 = num(m[3]), z1 = num(m[4]);
    shapes["Taper_Cone"] = {std::max(fabsl(z0 - t), fabsl(z1 - t)) / s, z0, z1, true};
  }
  return shapes;
}

struct Tokens {
  std::vector<std::string> t;
  size_t at = 0;
  explicit Tokens(std::string text) {
    // A top disc's line has no line break: the next shape follows its brace at once.
    for (size_t at = 0; (at = text.find("}object", at)) != std::string::npos; at += 2)
      text.insert(at + 1, " ");
    std::istringstream in(text);
    for (std::string w; in >> w;) t.push_back(w);
  }
  bool done() const { return at >= t.size(); }
  std::string next() { return at < t.size() ? t[at++] : std::string(); }
  void expect(const std::string &w) {
    std::string got = next();
    if (got != w) throw std::runtime_error("expected " + w + ", got " + got);
  }
  long double number() { return num(next()); }
  V3 vec() {
    expect("<");
    V3 v{number(), number(), number()};
    expect(">");
    return v;
  }
};

// The shapes are measured on their numbers as written; turned cylinders and the declared
// cones need trigonometry and quotients, whose rounding, far below the sixth decimal of
// the boxes, is all that is allowed for.
const long double kSlack = 1e-9L;

// Checks every box of the scene against the shapes its composite holds, nested ones
// included; returns the number of boxes checked.
int check_boxes(const std::string &scene, const std::string &what) {
  std::map<std::string, Shape> shapes = declared_shapes(scene);
  Tokens k(scene.substr(scene.find("\ncomposite {")));
  std::vector<Extent> open;
  int boxes = 0;
  auto take = [&](const V3 &a, const V3 &b) {
    for (Extent &e : open) e.take(a, b);
  };
  while (!k.done()) {
    std::string w = k.next();
    if (w == "//") {  // a comment line: its words up to the next shape or block
      continue;
    } else if (w == "composite") {
      k.expect("{");
      open.emplace_back();
    } else if (w == "object") {
      k.expect("{");
      std::string kind = k.next();
      if (kind == "sphere") {
        k.expect("{");
        V3 c = k.vec();
        long double r = k.number();
        take({c[0] - r, c[1] - r, c[2] - r}, {c[0] + r, c[1] + r, c[2] + r});
      } else if (kind == "triangle") {
        k.expect("{");
        for (int i = 0; i < 3; ++i) {
          V3 p = k.vec();
          take(p, p);
        }
      } else if (kind == "Top_Cylinder") {
        // radius 1 about x from -0.5 to 0.5, scaled, turned about z, placed
        k.expect("scale");
        V3 s = k.vec();
        k.expect("rotate");
        long double a = k.vec()[2] * acosl(-1) / 180;
        k.expect("translate");
        V3 c = k.vec();
        long double ca = fabsl(cosl(a)), sa = fabsl(sinl(a));
        V3 r{ca * s[0] / 2 + sa * s[1], sa * s[0] / 2 + ca * s[1], s[2]};
        take({c[0] - r[0], c[1] - r[1], c[2] - r[2]}, {c[0] + r[0], c[1] + r[1], c[2] + r[2]});
      } else {
        const Shape &shape = shapes[kind];
        if (!shape.declared) throw std::runtime_error("shape not declared: " + kind);
        k.expect("translate");
        V3 c = k.vec();
        take({c[0] - shape.reach, c[1] - shape.reach, c[2] + shape.z0},
             {c[0] + shape.reach, c[1] + shape.reach, c[2] + shape.z1});
      }
    } else if (w == "bounded_by") {
      k.expect("{");
      k.expect("box");
      k.expect("{");
      V3 lo = k.vec(), hi = k.vec();
      if (open.empty()) throw std::runtime_error("a box outside a composite");
      const Extent &e = open.back();
      for (int j = 0; j < 3; ++j) {
        // A composite that holds nothing may have any box.
        if (e.lo[j] > e.hi[j]) continue;
        EXPECT_LE(lo[j], e.lo[j] + kSlack) << what << ", box " << boxes << ", axis " << j;
        EXPECT_GE(hi[j], e.hi[j] - kSlack) << what << ", box " << boxes << ", axis " << j;
      }
      open.pop_back();
      ++boxes;
    }
  }
  EXPECT_TRUE(open.empty()) << what;
  return boxes;
}

// Strokes below the baseline and left of the origin, lines of length 0 and a glyph
// that only moves.
std::vector<uint8_t> descender_font() {
  return make_font(97, 10,
                   {{7, {{2, 1, 6}, {3, 1, -3}, {3, 5, -4}, {3, 6, 6}, {0, 0, 0}}},  // a: a hook
                    {6, {{2, -2, 0}, {3, 4, 10}, {3, 4, 10}, {0, 0, 0}}},            // b: a slant
                    {5, {{2, 0, -6}, {3, 0, 9}, {2, 3, 3}, {0, 0, 0}}},              // c
                    {4, {{2, 1, 1}, {0, 0, 0}}}});                                   // d: moves
}

struct Letters {
  std::string name, style, depth, tradius, bradius;
};

TEST(Bounding, EveryBoxHoldsItsShapes) {
  const Letters setups[] = {
      {"square", "square", "1", "0.5", "0.75"},
      {"square, bottom narrower", "square", "1.25", "0.6", "0.2"},
      {"square, straight sides", "square", "0.3", "0.4", "0.4"},
      {"square, no depth", "square", "0", "0.5", "0.75"},
      {"beveled", "beveled", "1", "0.5", "0.75"},
      {"beveled, bevel deeper than the letter", "beveled", "0.1", "0.25", "0.9"},
      {"round", "round", "0", "0.5", "0.75"},
      {"domed", "domed", "1", "0.5", "0.75"},
      {"domed, straight skirt", "domed", "0.8", "0.6", "0.6"},
      {"domed, shallow", "domed", "0.5", "0.5", "2"},
  };
  for (const Letters &s : setups) {
    for (int font = 0; font < 2; ++font) {
      std::string what = s.name + (font ? ", descender font" : ", geometry font");
      std::string dir = make_temp_dir("bounding");
      write_bytes(dir + "/t.chr", font ? descender_font() : geometry_font());
      write_file(dir + "/c.txt", "FONTFILE t.chr OUTPUTFILE out.inc TRACER d STYLE " + s.style +
                                     "\nDEPTH " + s.depth +
                                     " HEIGHT 7.777777 WIDTH 6.123457 TRADIUS " + s.tradius +
                                     " BRADIUS " + s.bradius +
                                     "\nXOFFSET -12.345678 YOFFSET 0.987654 ZOFFSET 3.333333\n"
                                     "TEXTURE Gold\nSTRING " +
                                     (font ? "abcd ab" : "AB CDE") + "\n");
      RunResult r = run_glyphane(dir, {"c.txt"}, "", {"TMPDIR=" + dir});
      ASSERT_EQ(r.status, 0) << what << r.out << r.err;
      try {
        EXPECT_GT(check_boxes(read_file(dir + "/OUT.INC"), what), 1) << what;
      } catch (const std::exception &e) {
        ADD_FAILURE() << what << ": " << e.what();
      }
    }
  }
}

}  // namespace
