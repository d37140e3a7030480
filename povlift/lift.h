// One run of povlift: the POV-Ray 3.7 scene being written and what is known of it so far.
// Every reader translates its file (and the files it includes) into this record; the
// driver then writes the finished scene: the header, the declarations povlift supplies,
// the translated body, the camera and the lights.
#pragma once
#include <cstdio>
#include <limits>
#include <set>
#include <string>
#include <string_view>
#include <vector>

struct Vec3 {
  double x = 0, y = 0, z = 0;
};

// An axis-aligned box, empty until the first point is added.
struct Box {
  Vec3 lo{std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(),
          std::numeric_limits<double>::infinity()};
  Vec3 hi{-std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
          -std::numeric_limits<double>::infinity()};
};
bool box_empty(const Box &b);
void box_add(Box &b, Vec3 p);
void box_add_sphere(Box &b, Vec3 centre, double radius);
void box_add_box(Box &b, const Box &other);

struct LiftOptions {
  bool auto_camera = false;  // --camera auto: the file's camera is ignored
  bool fast = false;         // --fast: triangle groups as mesh2, nested bounds dropped
};

// What a supplied identifier stands for, so that an unknown name can be told apart.
enum class NameKind { colour, texture, object };

struct Lift {
  LiftOptions opt;
  FILE *body = nullptr;     // the translated declarations and objects, in the file's order
  Box box;                  // the scene's objects: not lights, not background shells
  bool has_camera = false;  // the file's own camera is in `camera`
  std::string camera;       // that camera, as POV-Ray 3.7 text
  Vec3 camera_location;     // where it stands (a light is put there when the file has none)
  std::string lights;       // the file's light sources, as POV-Ray 3.7 text
  int light_count = 0;
  std::set<std::string> declared;     // identifiers the file declares itself
  std::vector<std::string> needed;    // identifiers povlift supplies, in order of first use
  std::vector<NameKind> needed_kind;  // what each of them stands for
  std::set<std::string> queued;       // the same names, for a quick test
  long body_bytes = 0;                // written to body so far
};

// A file povlift cannot translate: where, and which construct.
struct LiftError {
  std::string file;
  long line = 0;  // 0 when the fault is not at a line (a file that cannot be opened)
  std::string what;
};
[[noreturn]] void lift_fail(const std::string &file, long line, const std::string &what);

// Appends POV-Ray 3.7 text to the body; each '\n' goes out as CR LF.
void lift_put(Lift &l, std::string_view text);
// A number as POV-Ray text: the shortest form that reads back as the same double.
std::string lift_number(double v);
// A vector as POV-Ray 3.7 text: "<x, y, z>".
std::string lift_vector(Vec3 v);
// The same text into p, which has room for lift_vector_room bytes; returns its end.
constexpr size_t lift_vector_room = 3 * 24 + 8;
char *lift_format_vector(char *p, Vec3 v);
void lift_put_number(Lift &l, double v);

// Records a declaration of the file's own.
void lift_declare(Lift &l, const std::string &name);
// A use of an identifier: nothing when the file declared it; otherwise povlift's own
// equivalent is queued for the prelude (a texture of unknown name gets an editable
// placeholder). An unknown colour or object name, or a name used as two kinds, fails
// with the file and line given.
void lift_use(Lift &l, const std::string &name, NameKind kind, const std::string &file, long line);
