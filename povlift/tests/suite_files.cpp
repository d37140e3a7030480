/*
 * Makes the input files that the tests translate, mostly by running the programs that produce such
 * files. Each helper that runs a program writes what it needs into the caller's directory, runs it
 * and returns a path, the directory or the run's result, while tori_asc returns the text itself. A
 * failed run is reported with EXPECT, which does not stop the test, so the caller still gets a
 * return value and must expect that the file behind it may be missing or incomplete.
 */
#include "suite_files.h"

#include <gtest/gtest.h>

// A small scene with two lights, a camera and two closed meshes. The pyramid's base lies at Z 1,
// the same height as the slab's upper side. Vertex numbers start again at 0 in each object, and
// every face lists its corners anticlockwise as seen from outside, so keep that order when adding
// faces. Slab faces 0 and 1 are the upper side and have a material of their own, TOP; the other
// ten share WOOD.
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

std::string gyrotorn_file(const std::string &dir, const std::string &name,
                          const std::string &profile, bool vivid) {
  RunOptions o;
  // The profile is handed over as the program's input, and what it prints is saved as the file.
  o.input = profile;
  RunResult g = run_program("gyrotorn",
                            vivid ? std::vector<std::string>{"-v"} : std::vector<std::string>{}, o);
  EXPECT_EQ(g.status, 0) << g.err;
  write_file(dir + "/" + name, g.out);
  return dir + "/" + name;
}

std::string wavelace_files(const std::string &dir, const std::vector<std::string> &colours) {
  // The script is one fixed conversation: every key and typed answer must come in the order the
  // program asks, so a line added or dropped shifts all that follow. The number of colours is
  // typed first and then one name for each, so three colours give "type 3" and three more answers.
  std::string script =
      "key PgDn\nkey x\n"
      "key O\nkey V\nkey B\ntype wave\nkey Enter\nkey x\n"
      "key O\nkey V\nkey S\ntype waves\nkey Enter\nkey x\n"
      "key O\nkey P\ntype wave\nkey Enter\ntype " +
      std::to_string(colours.size()) + "\nkey Enter\n";
  for (const std::string &colour : colours) script += "type " + colour + "\nkey Enter\n";
  // These last keys leave the program; without them the run would have to be ended by the time
  // limit.
  script += "key x\nkey Esc\nkey y\n";
  write_file(dir + "/script.txt", script);
  RunOptions o;
  o.cwd = dir;
  o.timeout_seconds = 60;
  // The clock is set to a fixed moment so that the result need not depend on when the test runs.
  o.env = {"RAYSMITH_SCRIPT=" + dir + "/script.txt", "RAYSMITH_CLOCK=1992-01-06T14:03:09"};
  RunResult w = run_program("wavelace", {}, o);
  EXPECT_EQ(w.status, 0) << w.err;
  return dir;
}

std::string glyphane_file(const std::string &dir, const std::string &tracer,
                          const std::string &style, const std::string &text,
                          const std::string &texture, double zoffset, double depth) {
  std::string name = tracer + "_" + style + ".out";
  // The command file has a fixed name, so a second call in the same directory replaces it, and one
  // with the same tracer and style names the same output as well. Numbers go through
  // std::to_string, which writes six decimals: a depth of 0 becomes 0.000000.
  write_file(dir + "/cmd.txt", "FONTFILE simplex.chr OUTPUTFILE " + name + "\nTRACER " + tracer +
                                   " STYLE " + style + "\nDEPTH " + std::to_string(depth) +
                                   " HEIGHT 1 WIDTH 1 TRADIUS 0.05 BRADIUS 0.08\n"
                                   "XOFFSET -1 YOFFSET -0.5 ZOFFSET " +
                                   std::to_string(zoffset) + "\nTEXTURE " + texture + "\nSTRING " +
                                   text + "\n");
  RunOptions o;
  o.cwd = dir;
  o.env = {"TMPDIR=" + dir};
  RunResult g = run_program("glyphane", {"cmd.txt"}, o);
  EXPECT_EQ(g.status, 0) << g.out << g.err;
  // The output is looked for under its name in capitals, so d_square.out is returned as
  // D_SQUARE.OUT, with the directory left as given. The cast to unsigned char is needed because
  // toupper is undefined for negative values other than EOF.
  std::string upper;
  for (char c : name) upper += static_cast<char>(toupper(static_cast<unsigned char>(c)));
  return dir + "/" + upper;
}

RunResult meshwain_run(const std::string &dir, const std::string &name, const std::string &asc,
                       const std::vector<std::string> &args) {
  // The scene is written anew on each call, so one name can be run several times with different
  // options, leaving the results side by side in dir.
  write_file(dir + "/" + name + ".asc", asc);
  RunOptions o;
  o.cwd = dir;
  std::vector<std::string> all = {name + ".asc"};
  all.insert(all.end(), args.begin(), args.end());
  RunResult m = run_program("meshwain", all, o);
  EXPECT_EQ(m.status, 0) << m.out;
  return m;
}

std::string tori_asc(int nu, int nv, int objects) {
  RunResult r =
      run_program("/bin/bash", {source_path("examples/meshwain/make_scene.sh"), std::to_string(nu),
                                std::to_string(nv), std::to_string(objects)});
  EXPECT_EQ(r.status, 0) << r.err;
  return r.out;
}

std::string worm_files(const std::string &dir) {
  // The program runs inside dir, so studio.v is copied there first, while the key script is read
  // from the source tree by its full path.
  write_file(dir + "/studio.v", read_file(source_path("examples/worm/studio.v")));
  RunOptions o;
  o.cwd = dir;
  o.timeout_seconds = 60;
  o.env = {"RAYSMITH_SCRIPT=" + source_path("examples/worm/demo.txt")};
  RunResult w = run_program("worm", {}, o);
  EXPECT_EQ(w.status, 0) << w.err;
  return dir;
}
