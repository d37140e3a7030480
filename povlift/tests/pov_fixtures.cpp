/*
 * Makes scene files by running the suite's own programs, then translates them with povlift,
 * renders them and compares the pictures. The makers work in a folder given by the caller and hand
 * back a path, a run's result or the scene text itself. They check the exit status with EXPECT,
 * since ASSERT works only in functions returning void, so after a failure they still return and
 * the caller goes on. povlift and render check nothing and leave the status to the caller. File
 * names are mostly fixed, so a second call in the same folder can overwrite the first one's files.
 */
#include "pov_fixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>

// The pyramid's 6 faces and the slab's 12 make 18 triangles. The pyramid stands on the slab's top
// at z = 1, and together they span x -3 to 3, y -2 to 2 and z 0.5 to 3. A change to a number here
// moves any extent or count a test expects.
const char *const still_asc =
    "Ambient light color: Red=0.3 Green=0.3 Blue=0.3\n\n"
    "Background solid color: Red=0.2 Green=0.3 Blue=0.5\n\n"
    "Named object: \"Key\"\nDirect light\nPosition:  X: 10.0 Y: -5.0 Z: 15.0\n"
    "Light color:  Red=1.0 Green=0.95 Blue=0.9\n\n"
    "Named object: \"Fill\"\nDirect light\nPosition:  X: -8.0 Y: -6.0 Z: 4.0\n"
    "Light color:  Red=0.3 Green=0.35 Blue=0.5\n\n"
    "Named object: \"Camera01\"\nCamera (50.0mm)\nPosition:  X: 8.0 Y: -10.0 Z: 6.0\n"
    "Target:  X: 0.0 Y: 0.0 Z: 1.5\n\n"
    "Named object: \"Pyramid\"\nTri-mesh, Vertices: 5     Faces: 6\nVertex list:\n"
    "Vertex 0:  X: -1.0     Y: -1.0     Z: 1.0\nVertex 1:  X: 1.0     Y: -1.0     Z: 1.0\n"
    "Vertex 2:  X: 1.0     Y: 1.0     Z: 1.0\nVertex 3:  X: -1.0     Y: 1.0     Z: 1.0\n"
    "Vertex 4:  X: 0.0     Y: 0.0     Z: 3.0\nFace list:\n"
    "Face 0:    A:0 B:1 C:4 AB:1 BC:1 CA:1 Mtl:\"BRASS\"\n"
    "Face 1:    A:1 B:2 C:4 AB:1 BC:1 CA:1 Mtl:\"BRASS\"\n"
    "Face 2:    A:2 B:3 C:4 AB:1 BC:1 CA:1 Mtl:\"BRASS\"\n"
    "Face 3:    A:3 B:0 C:4 AB:1 BC:1 CA:1 Mtl:\"BRASS\"\n"
    "Face 4:    A:0 B:2 C:1 AB:1 BC:1 CA:0 Mtl:\"BRASS\"\n"
    "Face 5:    A:0 B:3 C:2 AB:1 BC:1 CA:0 Mtl:\"BRASS\"\n\n"
    "Named object: \"Slab\"\nTri-mesh, Vertices: 8     Faces: 12\nVertex list:\n"
    "Vertex 0:  X: -3.0     Y: -2.0     Z: 0.5\nVertex 1:  X: 3.0     Y: -2.0     Z: 0.5\n"
    "Vertex 2:  X: 3.0     Y: 2.0     Z: 0.5\nVertex 3:  X: -3.0     Y: 2.0     Z: 0.5\n"
    "Vertex 4:  X: -3.0     Y: -2.0     Z: 1.0\nVertex 5:  X: 3.0     Y: -2.0     Z: 1.0\n"
    "Vertex 6:  X: 3.0     Y: 2.0     Z: 1.0\nVertex 7:  X: -3.0     Y: 2.0     Z: 1.0\n"
    "Face list:\n"
    "Face 0:    A:4 B:5 C:6 AB:1 BC:1 CA:0 Mtl:\"TOP\"\n"
    "Face 1:    A:4 B:6 C:7 AB:0 BC:1 CA:1 Mtl:\"TOP\"\n"
    "Face 2:    A:0 B:2 C:1 AB:0 BC:1 CA:1 Mtl:\"WOOD\"\n"
    "Face 3:    A:0 B:3 C:2 AB:1 BC:1 CA:0 Mtl:\"WOOD\"\n"
    "Face 4:    A:0 B:1 C:5 AB:1 BC:1 CA:0 Mtl:\"WOOD\"\n"
    "Face 5:    A:0 B:5 C:4 AB:0 BC:1 CA:1 Mtl:\"WOOD\"\n"
    "Face 6:    A:1 B:2 C:6 AB:1 BC:1 CA:0 Mtl:\"WOOD\"\n"
    "Face 7:    A:1 B:6 C:5 AB:0 BC:1 CA:1 Mtl:\"WOOD\"\n"
    "Face 8:    A:2 B:3 C:7 AB:1 BC:1 CA:0 Mtl:\"WOOD\"\n"
    "Face 9:    A:2 B:7 C:6 AB:0 BC:1 CA:1 Mtl:\"WOOD\"\n"
    "Face 10:    A:3 B:0 C:4 AB:1 BC:1 CA:0 Mtl:\"WOOD\"\n"
    "Face 11:    A:3 B:4 C:7 AB:0 BC:1 CA:1 Mtl:\"WOOD\"\n";

// The profile goes in on standard input and the object comes back on standard output, so this
// function writes the file itself, even when the run failed.
std::string gyrotorn_object(const std::string &dir, const std::string &name, const std::string &profile) {
  RunOptions o;
  o.input = profile;
  RunResult g = run_program("gyrotorn", {}, o);
  EXPECT_EQ(g.status, 0) << g.err;
  write_file(dir + "/" + name, g.out);
  return dir + "/" + name;
}

std::string glyphane_letters(const std::string &dir, const std::string &style, const std::string &depth) {
  // Style and depth are pasted in as they stand, so each must be a single word that glyphane's
  // command file takes.
  write_file(dir + "/cmd.txt", "FONTFILE simplex.chr OUTPUTFILE letters.inc\nTRACER d STYLE " + style +
                                   "\nDEPTH " + depth +
                                   " HEIGHT 1 WIDTH 1 TRADIUS 0.05 BRADIUS 0.08\n"
                                   "XOFFSET 0 YOFFSET 0 ZOFFSET 0\nTEXTURE Gold\nSTRING HI\n");
  RunOptions o;
  o.cwd = dir;
  o.input = "o\n";
  o.env = {"TMPDIR=" + dir};
  RunResult g = run_program("glyphane", {"cmd.txt"}, o);
  EXPECT_EQ(g.status, 0) << g.out << g.err;
  // The command file asks for letters.inc but the result is looked for in capitals, which matters
  // where file names are case-sensitive.
  return dir + "/LETTERS.INC";
}

RunResult meshwain_run(const std::string &dir, const std::string &name, const std::string &asc,
                       const std::vector<std::string> &args) {
  write_file(dir + "/" + name + ".asc", asc);
  RunOptions o;
  o.cwd = dir;
  std::vector<std::string> all = {name + ".asc"};
  all.insert(all.end(), args.begin(), args.end());
  RunResult m = run_program("meshwain", all, o);
  EXPECT_EQ(m.status, 0) << m.out;
  return m;
}

// Naming the shell means the script needs no execute permission. The scene is whatever it prints.
std::string tori_asc(int nu, int nv, int objects) {
  RunResult r = run_program("/bin/bash", {source_path("examples/meshwain/make_scene.sh"), std::to_string(nu),
                                        std::to_string(nv), std::to_string(objects)});
  EXPECT_EQ(r.status, 0) << r.err;
  return r.out;
}

std::string wavelace_pov(const std::string &dir) {
  // The number typed after the file name must match the count of colour names that follow; a
  // missing or extra one would shift the later keys to the wrong prompts.
  write_file(dir + "/script.txt",
             "key PgDn\nkey x\nkey O\nkey P\ntype wave\nkey Enter\ntype 3\nkey Enter\n"
             "type Red\nkey Enter\ntype Green\nkey Enter\ntype Blue\nkey Enter\nkey x\nkey Esc\nkey y\n");
  RunOptions o;
  o.cwd = dir;
  o.env = {"RAYSMITH_SCRIPT=" + dir + "/script.txt", "RAYSMITH_CLOCK=1992-01-06T14:03:09"};
  RunResult w = run_program("wavelace", {}, o);
  EXPECT_EQ(w.status, 0) << w.err;
  return dir + "/WAVE.DAT";
}

// The input needs a slash in it. For /t/a/in.dat the run takes place in /t/a with in.dat as its
// argument, so a relative name after -o lands beside the input and messages can name the file
// without its folder.
RunResult povlift(const std::string &input, const std::vector<std::string> &args) {
  RunOptions o;
  size_t slash = input.rfind('/');
  o.cwd = input.substr(0, slash);
  std::vector<std::string> all = {input.substr(slash + 1)};
  all.insert(all.end(), args.begin(), args.end());
  return run_program("povlift", all, o);
}

Picture render(const std::string &scene) {
  Picture p;
  std::string png = scene + ".png";
  p.povray = povray_render(scene, png, 160, 120);
  p.read = read_png(png, p.image);
  return p;
}

double share_differing(const Image &a, const Image &b) {
  // Pictures of different sizes count as wholly different, which also keeps the loops from reading
  // outside b.
  if (a.width != b.width || a.height != b.height) return 1;
  size_t n = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      uint32_t p = a.pixel(x, y), q = b.pixel(x, y);
      // Shifts 0, 8 and 16 pick the three low bytes, and the top byte is ignored. A difference of
      // 24 still passes and 25 counts; the break keeps a pixel that differs in several channels
      // from counting twice.
      for (int shift = 0; shift <= 16; shift += 8)
        if (std::abs(static_cast<int>((p >> shift) & 0xff) - static_cast<int>((q >> shift) & 0xff)) > 24) {
          ++n;
          break;
        }
    }
  // For 160 x 120 pictures, 96 differing pixels of 19200 give 0.005. The width is widened first so
  // that the product is not formed in int.
  return static_cast<double>(n) / (static_cast<double>(a.width) * a.height);
}
