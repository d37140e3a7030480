// Bad input and exhausted memory: huge counts, noise, long lines, and every allocation of
// a run failing in turn.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>

#include "meshwain_test_util.h"

namespace {

bool ends_with(const std::string &s, const std::string &tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// What abortmsg writes for a message.
std::string abort_text(const std::string &msg) { return dos("\n" + msg + "\n"); }

TEST(MeshwainBadInput, HugeVertexCountEndsCleanly) {
  for (const char *count : {"2000000000", "99999999999", "16777217"})
    for (const std::vector<std::string> &args :
         {std::vector<std::string>{"s"}, std::vector<std::string>{"s", "-r"}}) {
      MwRun run =
          run_meshwain({{"s.asc", std::string("Named object: Big\nTri-mesh, Vertices: ") + count +
                                      " Faces: 1\nVertex 1999999999: X: 1 Y: 2 Z: 3\n"}},
                       args);
      EXPECT_EQ(run.result.status, 1) << count;
      EXPECT_TRUE(ends_with(run.result.out, abort_text("Insufficient memory for coordinates.")))
          << run.result.out;
    }
}

// The messages a failed allocation may end the run with, as abortmsg writes them.
const std::vector<std::string> kMemoryMessages = {"Insufficient memory for coordinates.",
                                                  "Insufficient memory for palette.",
                                                  "Insufficient memory for textures.",
                                                  "Insufficient memory for vertices.",
                                                  "Insufficient memory for vertices.\n",
                                                  "Insufficient memory for group list.",
                                                  "Insufficient memory for tree.",
                                                  "Insufficient memory for new triangles.",
                                                  "Insufficient memory for triangles.",
                                                  "Insufficient memory to expand palette table.",
                                                  "Insufficient memory to expand texture table.",
                                                  "Insufficient memory for texture name.",
                                                  "Insufficient memory for hash table.",
                                                  "Insufficient memory for smooth triangles.",
                                                  "Insufficient memory for smooth triangles.\n",
                                                  "Insufficient memory for sorting.",
                                                  "Insufficient memory for input."};

TEST(MeshwainBadInput, AMeshBeyondTheMemoryLeftEndsWithItsMessage) {
  if (!address_space_limits_work)
    GTEST_SKIP() << "address-space limits need a build without AddressSanitizer";
  // The least address space in which one small mesh is translated; a mesh of 20,000
  // triangles cannot be held in four megabytes more, and the run ends through abortmsg,
  // never with an abort.
  std::string dir = make_temp_dir("meshwain_memory");
  write_file(dir + "/small.asc", asc_mesh(cube_mesh("Cube", {0, 0, 0}, 1, "RED")));
  write_file(dir + "/big.asc", asc_mesh(torus_mesh("Torus", 10, 3, 200, 50, "RED", "BLUE")));
  // On one thread the triangles are what runs out. On more, the threads' own memory, and
  // whether the system can start them, move the point where memory ends; the run still
  // ends through abortmsg.
  for (const char *threads : {"1", "3", ""}) {
    RunOptions options;
    options.cwd = dir;
    if (*threads) options.env = {std::string("RAYSMITH_THREADS=") + threads};
    long long least = least_address_space("meshwain", {"small"}, options);
    ASSERT_GT(least, 0);
    options.memory_limit = (least + 4) << 20;
    RunResult r = run_program("meshwain", {"big"}, options);
    std::string tail = r.out.substr(r.out.size() > 300 ? r.out.size() - 300 : 0);
    EXPECT_EQ(r.status, 1) << threads << " threads: " << r.err;
    if (std::string(threads) == "1") {
      EXPECT_NE(r.out.find(abort_text("Insufficient memory for triangles.")), std::string::npos)
          << tail;
    } else {
      bool ends_with_message = false;
      for (const std::string &msg : kMemoryMessages)
        ends_with_message = ends_with_message || ends_with(r.out, abort_text(msg));
      EXPECT_TRUE(ends_with_message) << threads << " threads: " << tail;
    }
  }
  // With room enough the same mesh is translated.
  EXPECT_EQ(run_meshwain_in(dir, {"big"}).result.status, 0);
}

TEST(MeshwainBadInput, LargestVertexCountIsAccepted) {
  MwRun run = run_meshwain({{"s.asc",
                             "Tri-mesh, Vertices: 16777216 Faces: 1\nVertex 0: X: 0 Y: 0 Z: 0\n"
                             "Vertex 1: X: 1 Y: 0 Z: 0\nVertex 16777215: X: 0 Y: 1 Z: 0\n"
                             "Face 0: A:0 B:1 C:16777215 Mtl:M\n"}},
                           {"s", "-r"});
  ASSERT_EQ(run.result.status, 0) << run.result.out;
  EXPECT_EQ(run.file("s.raw"), dos("0.000000 0.000000 0.000000   1.000000 0.000000 0.000000   "
                                   "0.000000 1.000000 0.000000\n"));
}

// Bytes of a fixed pseudo-random sequence, with a share of line breaks and of the
// characters that begin records.
std::string noise(size_t size, uint32_t seed) {
  std::string s;
  const char lead[] = "BCDFLNPTV\n\r:AXYZ";
  for (size_t i = 0; i < size; ++i) {
    seed = seed * 1664525u + 1013904223u;
    uint32_t r = seed >> 8;
    s += r % 4 == 0 ? lead[r / 4 % (sizeof lead - 1)] : static_cast<char>(r & 0xff);
  }
  return s;
}

// A good scene with every kind of record, and that scene with bytes overwritten.
std::string damaged_scene(uint32_t seed) {
  std::string s = read_file(source_path("meshwain/tests/data/meshwain/scene.asc")) +
                  asc_mesh(torus_mesh("T", 3, 1, 8, 6, "A", "B"));
  for (size_t i = 0; i < s.size() / 20; ++i) {
    seed = seed * 1664525u + 1013904223u;
    s[(seed >> 8) % s.size()] = static_cast<char>(seed >> 24);
  }
  return s;
}

TEST(MeshwainBadInput, NoiseEndsNormally) {
  const std::vector<std::vector<std::string>> option_sets = {
      {}, {"-s60"}, {"-b", "-s30"}, {"-u"}, {"-r"}};
  for (uint32_t seed = 1; seed <= 4; ++seed)
    for (const std::string &input : {noise(100000, seed), damaged_scene(seed)})
      for (const auto &options : option_sets) {
        std::vector<std::string> args{"s"};
        args.insert(args.end(), options.begin(), options.end());
        MwRun run = run_meshwain({{"s.asc", input}}, args);
        // A damaged header may still ask for more vertices than fit; nothing else may end
        // the run.
        bool fine =
            run.result.status == 0 ||
            (run.result.status == 1 &&
             (ends_with(run.result.out, abort_text("Insufficient memory for coordinates.")) ||
              ends_with(run.result.out, abort_text("Too many materials"))));
        EXPECT_TRUE(fine) << "seed " << seed << " status " << run.result.status << "\n"
                          << run.result.err;
      }
}

TEST(MeshwainBadInput, LongLinesAreReadIn255CharacterPieces) {
  const std::string mesh =
      "Tri-mesh, Vertices: 3 Faces: 1\nVertex 0: X: 0 Y: 0 Z: 0\n"
      "Vertex 1: X: 1 Y: 0 Z: 0\nVertex 2: X: 0 Y: 1 Z: 0\n";
  // The material lies past the first piece, so the face is not recognised.
  MwRun late = run_meshwain(
      {{"s.asc", mesh + "Face 0: A:0 B:1 C:2" + std::string(280, ' ') + "Mtl:M\n"}}, {"s"});
  ASSERT_EQ(late.result.status, 0);
  EXPECT_EQ(late.file("s.inc"), "");
  // A record that begins at character 256 of a line is read as a line of its own.
  MwRun split = run_meshwain({{"s.asc", std::string(255, '.') + "Named object: Tail\n" + mesh +
                                            "Face 0: A:0 B:1 C:2 Mtl:M\n"}},
                             {"s"});
  ASSERT_EQ(split.result.status, 0);
  EXPECT_NE(split.result.out.find(dos("Working on: Tail\n")), std::string::npos);
  EXPECT_NE(split.file("s.inc").find("Object 'Tail'"), std::string::npos);
  // A line of 255 characters is whole; its line break then reads as an empty line.
  std::string name255 = "Named object: " + std::string(241, 'n');
  MwRun exact =
      run_meshwain({{"s.asc", name255 + "\n" + mesh + "Face 0: A:0 B:1 C:2 Mtl:M\n"}}, {"s"});
  ASSERT_EQ(exact.result.status, 0);
  EXPECT_NE(exact.file("s.inc").find("Object '" + std::string(63, 'n') + "'"), std::string::npos);
  // Very long lines of any record kind.
  std::string huge;
  for (char c : std::string("BCDFLNPTV")) huge += c + std::string(100000, 'X') + ":\n";
  MwRun big = run_meshwain({{"s.asc", huge + mesh}}, {"s"});
  EXPECT_EQ(big.result.status, 0);
}

TEST(MeshwainBadInput, UnreadableCoordinatesAreZero) {
  MwRun run = run_meshwain({{"s.asc",
                             "Tri-mesh, Vertices: 3 Faces: 1\nVertex 0: X: nan Y: inf Z: -inf\n"
                             "Vertex 1: X: 1e39 Y: 0x1p3 Z: one\nVertex 2: X: Y: Z:\n"
                             "Face 0: A:0 B:1 C:2 Mtl:M\n"}},
                           {"s", "-r"});
  ASSERT_EQ(run.result.status, 0);
  EXPECT_EQ(run.file("s.raw"), dos("0.000000 0.000000 0.000000   0.000000 0.000000 0.000000   "
                                   "0.000000 0.000000 0.000000\n"));
}

TEST(MeshwainBadInput, NulBytesEndTheTextOfALine) {
  const char asc[] =
      "Named object: Ab\0cd\nTri-mesh, Vertices: 3 Faces: 1\nVertex 0: X: 0 Y: 0 Z: 0\n"
      "Vertex 1: X: 1 Y: 0 Z: 0\nVertex 2: X: 0 Y: 1 Z: 0\nFace 0: A:0 B:1 C:2 Mtl:M\0N\n";
  MwRun run = run_meshwain({{"s.asc", std::string(asc, sizeof asc - 1)}}, {"s"});
  ASSERT_EQ(run.result.status, 0);
  EXPECT_NE(run.file("s.inc").find("Object 'Ab'"), std::string::npos);
  EXPECT_NE(run.file("s.inc").find("texture M end_texture"), std::string::npos);
}

// ---- Every allocation failing in turn ----


// Runs the counting build with allocation 1, 2, 3, ... failing until a run needs no more
// allocations than that (or until `until` has been seen), and returns the messages met.
// Every failing run must end with status 1 and one of the messages above.
std::set<std::string> fail_each_allocation(const std::string &asc,
                                           const std::vector<std::string> &args,
                                           const std::string &until = "") {
  std::set<std::string> seen;
  for (long n = 1; n < 100000; ++n) {
    MwRun run = run_meshwain({{"s.asc", asc}}, args, {"RAYSMITH_FAIL_ALLOC=" + std::to_string(n)},
                             "meshwain_failalloc");
    if (run.result.status == 0) return seen;
    std::string found;
    for (const std::string &msg : kMemoryMessages)
      if (ends_with(run.result.out, abort_text(msg))) found = msg;
    EXPECT_EQ(run.result.status, 1) << "allocation " << n;
    EXPECT_FALSE(found.empty()) << "allocation " << n << ":\n" << run.result.out;
    if (found.empty()) return seen;
    seen.insert(found);
    if (found == until) return seen;
  }
  ADD_FAILURE() << "no run got through";
  return seen;
}

TEST(MeshwainMemory, EveryAllocationOfASmoothedSceneFailsCleanly) {
  std::string asc = asc_mesh(cube_mesh("\"Box\"", {0, 0, 0}, 1, "\"RED\"")) +
                    asc_mesh(torus_mesh("Ring", 3, 1, 8, 6, "A", "B"));
  std::set<std::string> seen = fail_each_allocation(asc, {"s", "-s60"});
  for (const char *msg :
       {"Insufficient memory for coordinates.", "Insufficient memory for palette.",
        "Insufficient memory for textures.", "Insufficient memory for vertices.",
        "Insufficient memory for group list.", "Insufficient memory for tree.",
        "Insufficient memory for new triangles.", "Insufficient memory for triangles.",
        "Insufficient memory for texture name.", "Insufficient memory for hash table.",
        "Insufficient memory for smooth triangles.", "Insufficient memory for smooth triangles.\n"})
    EXPECT_TRUE(seen.count(msg)) << msg;
}

TEST(MeshwainMemory, GrowingTheVertexTableFailsCleanly) {
  // Faces of three new vertices each: the table outgrows its first 1000 entries soon.
  AscMesh mesh{"Chips", {}, {}};
  for (int i = 0; i < 340; ++i) {
    double x = i % 20, y = i / 20;
    mesh.verts.push_back({x, y, 0});
    mesh.verts.push_back({x + 0.5, y, 0});
    mesh.verts.push_back({x, y + 0.5, 0.25});
    mesh.faces.push_back({3 * i, 3 * i + 1, 3 * i + 2, "M"});
  }
  // A face before the vertex records: bindrel is told to expect none, and its table grows
  // as the faces come.
  std::string asc = asc_mesh(mesh);
  size_t list = asc.find("Vertex list:");
  ASSERT_NE(list, std::string::npos);
  asc.insert(list, "Face 0:    A:0 B:1 C:2 AB:1 BC:1 CA:1 Mtl:\"M\"\n");
  std::set<std::string> seen = fail_each_allocation(asc, {"s"}, "Insufficient memory for vertices.\n");
  EXPECT_TRUE(seen.count("Insufficient memory for vertices.\n"));
}

TEST(MeshwainMemory, GrowingTheTextureTableFailsCleanly) {
  AscMesh mesh{"Patches", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {}};
  for (int i = 0; i < 12; ++i) mesh.faces.push_back({0, 1, 2, "M" + std::to_string(i)});
  std::set<std::string> seen = fail_each_allocation(asc_mesh(mesh), {"s"});
  EXPECT_TRUE(seen.count("Insufficient memory to expand texture table."));
}

}  // namespace
