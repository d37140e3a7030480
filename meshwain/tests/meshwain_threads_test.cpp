// The reader on several threads reads the input in chunks ahead of the records it applies:
// whatever the thread count, a run writes the same bytes and ends the same way, also where
// a chunk holds more records or text than its room, where meshes end among the chunks
// read ahead, where a fatal record comes late, and with every kind of line end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "meshwain_test_util.h"

namespace {

// Status, standard output and every file a run on the given threads leaves.
std::string run_on(const std::string &asc, const std::vector<std::string> &args,
                   const std::string &threads) {
  MwRun run = run_meshwain({{"s.asc", asc}}, args, {"RAYSMITH_THREADS=" + threads});
  return std::to_string(run.result.status) + "\n" + run.result.out +
         folder_contents(run.dir, {"s.asc"});
}

// Many records shorter than the room of a chunk allows for: name lines of six bytes, then
// a torus whose faces each name a material of their own among 90.
std::string short_records() {
  std::string s;
  for (int i = 0; i < 150000; ++i)
    s += i % 7 ? "Named\n" : "Named object: \"N" + std::to_string(i) + "\"\n";
  AscMesh torus = torus_mesh("Ring", 4, 1, 60, 40, "A", "B");
  for (size_t i = 0; i < torus.faces.size(); ++i)
    torus.faces[i].mtl = "\"M" + std::to_string(i % 90) + "\"";
  return s + asc_mesh(torus);
}

// Many small meshes, each completed within the chunks read ahead of it.
std::string many_meshes() {
  std::string s;
  for (int i = 0; i < 400; ++i)
    s += asc_mesh(cube_mesh("C" + std::to_string(i), {double(i % 20), double(i / 20), 0}, 0.4,
                            i % 3 ? "\"RED\"" : "\"BLUE\""));
  return s + asc_mesh(torus_mesh("Big", 5, 2, 80, 60, "A", "B"));
}

// The 101st material in a late chunk, after a mesh has been written.
std::string late_materials() {
  AscMesh torus = torus_mesh("Ring", 4, 1, 80, 60, "A", "B");
  std::string s = asc_mesh(torus);
  for (size_t i = 0; i < torus.faces.size(); ++i)
    torus.faces[i].mtl = "\"M" + std::to_string(i * 101 / torus.faces.size()) + "\"";
  return s + asc_mesh(torus);
}

// A header asking for more vertices than may be had, after a mesh.
std::string late_header() {
  return asc_mesh(torus_mesh("Ring", 4, 1, 120, 60, "A", "B")) +
         "Tri-mesh, Vertices: 2000000000 Faces: 3\nVertex 0: X: 1 Y: 2 Z: 3\n";
}

// A torus with CR, LF and CR LF line ends, lines longer than 255 characters, NUL bytes
// and a CR LF falling on every byte of the chunks' edges in one run or another.
std::string odd_lines() {
  std::string s = asc_mesh(torus_mesh("Ring", 4, 1, 100, 60, "A", "B"));
  std::string out;
  size_t line = 0;
  for (size_t at = 0, end; at < s.size(); at = end + 1, ++line) {
    end = s.find('\n', at);
    std::string text = s.substr(at, end - at);
    if (line % 97 == 5) text += std::string(300 + line % 200, ' ') + "X: 9 Mtl:\"LONG\"";
    if (line % 131 == 7) text.insert(text.size() / 2, 1, '\0');
    const char *ends[] = {"\r\n", "\r", "\n", "\r\n"};
    out += text + ends[line % 4];
  }
  return out;
}

// Vertex records packed four to a line, each padded to the 255 characters a line is read
// in, so that a chunk that ends within such a line must end on a piece's edge.
std::string packed_lines() {
  AscMesh torus = torus_mesh("Ring", 4, 1, 100, 60, "A", "B");
  std::string s = asc_mesh(AscMesh{torus.name, torus.verts, {}}), packed;
  size_t list = s.find("Vertex list:\n") + 13, at = list;
  for (int n = 0; at < s.size(); ++n) {
    size_t end = s.find('\n', at);
    std::string record = s.substr(at, end - at);
    record.resize(255, ' ');
    packed += record;
    if (n % 4 == 3) packed += "\r\n";
    at = end + 1;
  }
  std::string faces = asc_mesh(AscMesh{"", {}, torus.faces});
  std::string head = s.substr(0, list);
  head.replace(head.find("Faces: 0"), 8, "Faces: " + std::to_string(torus.faces.size()));
  return head + packed + "\n" + faces.substr(faces.find("Face list:"));
}

TEST(MeshwainThreads, EveryThreadCountWritesTheSameBytes) {
  struct Case {
    const char *name;
    std::string asc;
    std::vector<std::string> options;
    int status;
  };
  const std::string shorts = short_records(), meshes = many_meshes(), odd = odd_lines();
  const Case cases[] = {
      {"short records", shorts, {}, 0},
      {"short records, RAW", shorts, {"-r"}, 0},
      {"many meshes", meshes, {"-v"}, 0},
      {"many meshes, RAW", meshes, {"-r"}, 0},
      {"late 101st material", late_materials(), {}, 1},
      {"late huge header", late_header(), {}, 1},
      {"odd lines", odd, {"-s60"}, 0},
      {"odd lines, RAW", odd, {"-r"}, 0},
      {"packed lines", packed_lines(), {}, 0},
      {"packed lines, RAW", packed_lines(), {"-r"}, 0},
  };
  for (const Case &c : cases) {
    // Larger than a few chunks, so that the threads read ahead.
    EXPECT_GT(c.asc.size(), size_t(1) << 20) << c.name;
    std::vector<std::string> args = {"s"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    std::string one = run_on(c.asc, args, "1");
    EXPECT_EQ(one.substr(0, 2), std::to_string(c.status) + "\n") << c.name;
    for (const char *threads : {"2", "3", "9"})
      EXPECT_TRUE(run_on(c.asc, args, threads) == one) << c.name << " on " << threads << " threads";
  }
}

}  // namespace
