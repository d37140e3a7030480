#include "suite_files.h"

#include <gtest/gtest.h>

#include "testsupport.h"

std::string gyrotorn_file(const std::string &dir, const std::string &profile, bool vivid) {
  RunOptions o;
  o.input = profile;
  RunResult g = run_program("gyrotorn", vivid ? std::vector<std::string>{"-v"} : std::vector<std::string>{}, o);
  EXPECT_EQ(g.status, 0) << g.err;
  std::string path = dir + (vivid ? "/lathe.v" : "/lathe.inc");
  write_file(path, g.out);
  return path;
}

std::string wavelace_files(const std::string &dir) {
  const char *script =
      "key PgDn\nkey x\n"
      "key O\nkey V\nkey B\ntype wave\nkey Enter\nkey x\n"
      "key O\nkey V\nkey S\ntype waves\nkey Enter\nkey x\n"
      "key O\nkey P\ntype wave\nkey Enter\ntype 1\nkey Enter\ntype Red\nkey Enter\nkey x\n"
      "key Esc\nkey y\n";
  write_file(dir + "/script.txt", script);
  RunOptions o;
  o.cwd = dir;
  o.timeout_seconds = 60;
  o.env = {"RAYSMITH_SCRIPT=" + dir + "/script.txt", "RAYSMITH_CLOCK=1992-01-06T14:03:09"};
  RunResult w = run_program("wavelace", {}, o);
  EXPECT_EQ(w.status, 0) << w.err;
  return dir;
}

std::string glyphane_file(const std::string &dir, const std::string &tracer,
                          const std::string &style, const std::string &text,
                          const std::string &texture, double zoffset, double depth) {
  std::string name = tracer + "_" + style + ".out";
  write_file(dir + "/cmd.txt", "FONTFILE simplex.chr OUTPUTFILE " + name + "\nTRACER " + tracer +
                                   " STYLE " + style +
                                   "\nDEPTH " + std::to_string(depth) +
                                   " HEIGHT 1 WIDTH 1 TRADIUS 0.05 BRADIUS 0.08\n"
                                   "XOFFSET -1 YOFFSET -0.5 ZOFFSET " + std::to_string(zoffset) +
                                   "\nTEXTURE " + texture + "\nSTRING " + text + "\n");
  RunOptions o;
  o.cwd = dir;
  o.env = {"TMPDIR=" + dir};
  RunResult g = run_program("glyphane", {"cmd.txt"}, o);
  EXPECT_EQ(g.status, 0) << g.out << g.err;
  std::string upper;
  for (char c : name) upper += static_cast<char>(toupper(static_cast<unsigned char>(c)));
  return dir + "/" + upper;
}

std::string worm_files(const std::string &dir) {
  write_file(dir + "/studio.v", read_file(source_path("examples/worm/studio.v")));
  RunOptions o;
  o.cwd = dir;
  o.timeout_seconds = 60;
  o.env = {"RAYSMITH_SCRIPT=" + source_path("examples/worm/demo.txt")};
  RunResult w = run_program("worm", {}, o);
  EXPECT_EQ(w.status, 0) << w.err;
  return dir;
}
