// The records of glyphane that its modules share: the parameter set and the values
// derived from it, the group files and the bounding extents.
#pragma once
#include <cstdio>
#include <string>

// Command-file keywords, in the order of the parameter table; also the index of each
// parameter's given flag.
enum Keyword {
  KW_FONTFILE,
  KW_OUTPUTFILE,
  KW_TRACER,
  KW_STYLE,
  KW_DEPTH,
  KW_HEIGHT,
  KW_WIDTH,
  KW_TRADIUS,
  KW_BRADIUS,
  KW_XOFFSET,
  KW_YOFFSET,
  KW_ZOFFSET,
  KW_STRING,
  KW_TEXTURE,
  KW_COUNT
};

struct Params {
  std::string fontfile, outputfile, tracer, style, string, texture;
  double depth = 0, height = 0, width = 0, tradius = 0, bradius = 0;
  double xoffset = 0, yoffset = 0, zoffset = 0;
  bool given[KW_COUNT] = {};
};

enum Tracer { Vivid, Polyray, PovRay };
enum Style { Square, Round, Beveled, Domed };

// Values derived from the parameters once they are settled.
struct Derived {
  Tracer tracer = Vivid;
  Style style = Square;
  const char *prefix = "//";  // comment prefix of the tracer
  double rmax = 0;            // the larger of the two radii
  double penx = 0;            // moves right as letters are placed
  double h = 0, r = 0;        // tangent height and radius of Domed letters; h = DEPTH otherwise
};

inline bool round_top(Style s) { return s == Round || s == Domed; }
inline bool flat_top(Style s) { return s == Square || s == Beveled; }

// The group files, filled letter by letter and merged into the output at the end.
enum Group { Tops, Bevels, Sides, Backs, GROUP_COUNT };

struct GroupFile {
  FILE *f = nullptr;  // null when the group is not used
};

// Least and greatest x and y of all drawn points.
struct Extent {
  double lx = 0, gx = 0, ly = 0, gy = 0;
};
