// povlift: any scene file the suite writes, as one POV-Ray 3.7 scene, rendered on request.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "detect.h"
#include "dosfile.h"
#include "dostext.h"
#include "helpversion.h"
#include "lift.h"
#include "readers.h"
#include "render.h"
#include "safeout.h"
#include "scene.h"

namespace {

// These are the exit codes. 2 also covers an output that cannot be written, and 3 is left for the
// other failures of a render.
enum Status { written = 0, bad_usage = 1, bad_input = 2, povray_trouble = 3 };

const char *usage_text =
    "Usage: povlift [options] FILE\n"
    "  -o OUT.pov          the POV-Ray 3.7 scene (default: FILE's base name + \".pov\" here)\n"
    "  --render OUT.png    also render it with povray\n"
    "  --size WxH          picture size for --render (default 640x480)\n"
    "  --camera auto       ignore the file's camera and frame all objects\n"
    "  --fast              triangle groups as mesh2, nested bounds dropped\n"
    "  --help, -h, --version\n";

struct Command {
  std::string input, output, png;
  int width = 640, height = 480;
  LiftOptions opt;
};

[[noreturn]] void usage_error(const std::string &what) {
  dos_fprintf(stderr, "povlift: %s\n", what.c_str());
  dos_fputs("Try 'povlift --help'.\n", stderr);
  exit(bad_usage);
}

bool parse_size(const std::string &s, int &w, int &h) {
  char *end;
  long a = strtol(s.c_str(), &end, 10);
  // For "640x480" the first number stops at the "x" and the second must use up the rest, so
  // "640x480a" fails. A number too large for a long comes back as its limit and fails the 16384
  // test. On failure w and h keep their values.
  if (end == s.c_str() || (*end != 'x' && *end != 'X')) return false;
  const char *rest = end + 1;
  long b = strtol(rest, &end, 10);
  if (end == rest || *end) return false;
  if (a < 1 || b < 1 || a > 16384 || b > 16384) return false;
  w = static_cast<int>(a);
  h = static_cast<int>(b);
  return true;
}

// FILE's base name (after the last '/' or '\') without its extension, and ".pov".
std::string default_output(const std::string &input) {
  size_t slash = input.find_last_of("/\\");
  // The folder is cut off, so the default output lands in the current folder: "scenes/room.v2.dat"
  // gives "room.v2.pov". A dot in first place starts a name, not an extension, so ".room" gives
  // ".room.pov".
  std::string base = slash == std::string::npos ? input : input.substr(slash + 1);
  size_t dot = base.rfind('.');
  if (dot != std::string::npos && dot > 0) base.erase(dot);
  return base + ".pov";
}

Command parse(int argc, char **argv) {
  Command c;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](const char *what) -> std::string {
      if (i + 1 >= argc) usage_error(a + " needs " + what);
      // Stepping i here makes the loop skip the value, which is taken as it stands even when it
      // begins with "-".
      return argv[++i];
    };
    if (a == "--help" || a == "-h") {
      print_help(usage_text);
    } else if (a == "--version") {
      print_version("povlift");
    } else if (a == "-o") {
      c.output = value("a file name");
    } else if (a == "--render") {
      c.png = value("a file name");
    } else if (a == "--size") {
      std::string s = value("a size such as 640x480");
      if (!parse_size(s, c.width, c.height))
        usage_error("not a picture size: " + s + " (give WxH, such as 640x480)");
    } else if (a == "--camera") {
      std::string s = value("auto");
      if (s != "auto") usage_error("unknown camera: " + s + " (only --camera auto is known)");
      c.opt.auto_camera = true;
    } else if (a == "--fast") {
      c.opt.fast = true;
    } else if (a.size() > 1 && a[0] == '-') {
      // A lone "-" does not come here: it is taken as a file name.
      usage_error("unknown option " + a);
    } else if (c.input.empty()) {
      c.input = a;
    } else {
      usage_error("one input file only: " + a);
    }
  }
  if (c.input.empty()) usage_error("no input file");
  if (c.output.empty()) c.output = default_output(c.input);
  return c;
}

bool same_file(const std::string &a, const std::string &b) {
  // Device and inode are compared instead of names, so links and other spellings of a path are
  // recognised. A file that does not exist yet matches nothing.
  struct stat sa, sb;
  return stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

void translate(Lift &l, Format f, const std::string &path) {
  switch (f) {
    case Format::raw_triangles:
    case Format::raw_points: read_raw(l, path); return;
    case Format::ctds: read_ctds(l, path); return;
    case Format::vivid: read_vivid(l, path); return;
    case Format::polyray: read_polyray(l, path); return;
    case Format::pov_brace: read_pov_brace(l, path); return;
    case Format::pov_keyword: read_pov_keyword(l, path); return;
    case Format::unknown: break;
  }
  lift_fail(path, 0, "not a scene file povlift knows");
}

}  // namespace

int main(int argc, char **argv) {
  Command c = parse(argc, argv);
  std::string input = dos_find_file(c.input);
  // Tested before anything is opened for writing, on the name dos_find_file gives for the input.
  // The picture must differ from both the input and the scene.
  if (same_file(input, c.output) ||
      (!c.png.empty() && (same_file(input, c.png) || same_file(c.output, c.png))))
    usage_error("the output would replace " + (same_file(c.output, c.png) ? c.output : c.input) +
                "; name another with -o or --render");

  Lift l;
  l.opt = c.opt;
  SafeOut out;
  try {
    Format f = detect_format(c.input);
    l.body = tmpfile();
    if (!l.body)
      lift_fail(c.input, 0, std::string("no room for the translation: ") + strerror(errno));
    translate(l, f, c.input);
    // The stream remembers an earlier failed write, so this also catches one that a reader did not
    // report.
    if (ferror(l.body)) lift_fail(c.input, 0, "no room for the translation");
  } catch (const LiftError &e) {
    if (e.line > 0)
      dos_fprintf(stderr, "povlift: %s:%ld: %s\n", e.file.c_str(), e.line, e.what.c_str());
    else
      dos_fprintf(stderr, "povlift: %s: %s\n", e.file.c_str(), e.what.c_str());
    return bad_input;
  }

  // The output is opened only once the translation has succeeded, so an input that cannot be read
  // leaves an earlier output as it was.
  if (!safeout_open(out, c.output)) {
    dos_fprintf(stderr, "povlift: %s: cannot be written: %s\n", c.output.c_str(), strerror(errno));
    return bad_input;
  }
  bool ok = write_scene(l, c.input, out.f);
  fclose(l.body);
  if (!ok) {
    // Saved first, because abandoning the output may change errno; a value of 0 is reported as an
    // input/output error.
    int e = errno;
    safeout_abandon(out);
    dos_fprintf(stderr, "povlift: %s: cannot be written: %s\n", c.output.c_str(),
                strerror(e ? e : EIO));
    return bad_input;
  }
  if (!safeout_commit(out)) {
    dos_fprintf(stderr, "povlift: %s: cannot be written: %s\n", c.output.c_str(), strerror(errno));
    return bad_input;
  }

  if (!c.png.empty()) {
    std::string message;
    // The render works from the scene under its final name, so it has to follow the commit. When
    // it fails, the scene file stays.
    RenderResult r = render_scene(c.output, c.png, c.width, c.height, message);
    if (r != RenderResult::done) {
      dos_fprintf(stderr, "povlift: %s", message.c_str());
      return r == RenderResult::unwritable ? bad_input : povray_trouble;
    }
  }
  return written;
}
