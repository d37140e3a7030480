// Out of memory: every allocation of a run, made to fail in turn, ends the program with
// status 1 and the message naming what was being allocated.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "bindrel_test_util.h"

namespace {

// An object that needs every table to grow: one starting vertex, eleven colours and
// eleven textures, smoothing on.
std::string growing_object() {
  // The "-" is read by the probe as an empty include name. The smoothing angle is set before any
  // triangle is added, and the closing write is part of the run too, so its allocations are failed
  // in turn as well.
  std::vector<std::string> lines = {"fname scene.dat -", "quiet 1", "vert 1", "smooth 60"};
  // Triangle i ends at x = i + 1, where triangle i + 1 of the same layer starts, so neighbours
  // share a corner; the colours fill z = 0 and the textures z = 1.
  for (int i = 0; i < 11; ++i) {
    lines.push_back("color " + std::to_string(i) + " 0 0");
    lines.push_back(tri_line({{float(i), 0, 0, float(i) + 1, 0, 0, float(i), 1, 0}}));
    lines.push_back("texture M" + std::to_string(i));
    lines.push_back(tri_line({{float(i), 0, 1, float(i) + 1, 0, 1, float(i), 1, 1}}));
  }
  lines.push_back("write grown");
  lines.push_back("finish");
  return script(lines);
}

TEST(BindrelMemory, EveryFailedAllocationEndsWithItsMessage) {
  std::string input = growing_object();
  std::string dir = make_temp_dir("bindrel-memory");
  std::map<std::string, int> first_at;  // message -> first allocation that gave it
  int n = 1;
  // Each n runs the probe in a process of its own, as a failure ends it. Status 0 means that n
  // lies past the last allocation, so nothing failed and every earlier one has been tried.
  for (;; ++n) {
    RunResult r = run_probe(input, dir, {"RAYSMITH_FAIL_ALLOC=" + std::to_string(n)});
    if (r.status == 0) break;
    ASSERT_EQ(r.status, 1) << "allocation " << n << ": " << r.out << r.err;
    // The probe prints a "tri" line for each triangle before the failure. Keying on the text from
    // the message onwards keeps those lines from making equal messages look different.
    size_t at = r.out.find("\r\nInsufficient memory");
    ASSERT_NE(at, std::string::npos) << "allocation " << n << ": " << r.out;
    // emplace leaves an existing key alone, so the lowest n stays with each message.
    first_at.emplace(r.out.substr(at), n);
    // Ends the loop if no run ever succeeds.
    ASSERT_LT(n, 2000);
  }
  std::set<std::string> seen;
  for (const auto &m : first_at) seen.insert(m.first);
  // Two of the messages are listed both with and without a further line end; they are compared
  // whole, so each form has to turn up by itself.
  const char *messages[] = {
      "Insufficient memory for palette.",
      "Insufficient memory for textures.",
      "Insufficient memory for vertices.",
      "Insufficient memory for group list.",
      "Insufficient memory for tree.",
      "Insufficient memory for new triangles.",
      "Insufficient memory for triangles.",
      "Insufficient memory to expand palette table.",
      "Insufficient memory for texture name.",
      "Insufficient memory for vertices.\n",
      "Insufficient memory for hash table.",
      "Insufficient memory for smooth triangles.",
      "Insufficient memory for smooth triangles.\n",
      "Insufficient memory to expand texture table.",
      "Insufficient memory for sorting.",
  };
  for (const char *m : messages) {
    std::string expected = dos(std::string("\n") + m + "\n");
    EXPECT_EQ(seen.count(expected), 1u) << "never reached: " << m;
    // What is left after the loop is a message the list doesn't have.
    seen.erase(expected);
  }
  EXPECT_TRUE(seen.empty()) << "unexpected: " << *seen.begin();
  // The first allocations are the object's tables, in this order.
  std::map<int, std::string> by_order;
  // One run gives one message, so no two entries share an n and the inversion loses none.
  for (const auto &m : first_at) by_order[m.second] = m.first;
  std::vector<std::string> start;
  for (auto it = by_order.begin(); start.size() < 4; ++it) start.push_back(it->second);
  EXPECT_EQ(start, (std::vector<std::string>{dos("\nInsufficient memory for palette.\n"),
                                             dos("\nInsufficient memory for textures.\n"),
                                             dos("\nInsufficient memory for vertices.\n"),
                                             dos("\nInsufficient memory for hash table.\n")}));
}

TEST(BindrelMemory, AHugeStartingVertexTableIsRefused) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer needs more address space than the limit leaves";
#else
  std::string dir = make_temp_dir("bindrel-huge");
  write_file(dir + "/in", script({"vert 4000000000", "color 1 1 1"}));
  RunOptions options;
  options.cwd = dir;
  // ulimit counts in units of 1024 bytes, so about 1 GB is allowed, less than 4000000000 vertices
  // take even at one byte each. With exec the probe replaces the shell, and the status is its own.
  RunResult r =
      run_program("/bin/sh", {"-c", "ulimit -v 1000000; exec " BINDREL_PROBE " < in"}, options);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, dos("\nInsufficient memory for vertices.\n"));
#endif
}

}  // namespace
