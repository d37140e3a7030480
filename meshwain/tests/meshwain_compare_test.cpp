// The translator's and the optimizer's output over a corpus of scenes, in every mode,
// compared byte for byte with the digests in tests/data/compare/expected.txt: any change
// of speed or structure must leave every byte as it was. Renew the table (only for a
// change that is meant to alter output) with RAYSMITH_RENEW_TABLES=1.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "testsupport.h"

namespace {

const std::string data_dir = source_path("meshwain/tests/data/compare/");

struct Case {
  std::string input;  // a file of the corpus, or "torus100x60" made at run time
  std::vector<std::string> options;
};

// Every scene in the default mode and each option alone; the tori also with options
// combined and with other smoothing angles.
std::vector<Case> cases() {
  const std::vector<std::vector<std::string>> modes = {{},     {"-s60"}, {"-b"},
                                                       {"-u"}, {"-r"},   {"-v"}};
  const char *inputs[] = {"torus.asc",        "torus_cr.asc",     "torus_mixed.asc", "tori9.asc",
                          "zeros.asc",        "ties.asc",         "wide.asc",        "lines.asc",
                          "materials100.asc", "materials101.asc", "torus100x60"};
  std::vector<Case> all;
  for (const char *input : inputs)
    for (const auto &mode : modes) all.push_back({input, mode});
  const std::vector<std::vector<std::string>> more = {
      {"-s"}, {"-s30", "-b"}, {"-s180", "-u"}, {"-s0.5", "-v"}, {"-s45", "-b", "-v"}, {"/s89.9"}};
  for (const char *input : {"torus.asc", "tori9.asc", "ties.asc", "torus100x60"})
    for (const auto &mode : more) all.push_back({input, mode});
  return all;
}

std::string case_name(const Case &c) {
  std::string name = c.input;
  for (const std::string &o : c.options) name += "_" + o;
  return name;
}

// What one run on the given number of threads gives: its status, its standard output and
// every file it wrote.
std::string run_case(const Case &c, const std::string &big_torus, int threads) {
  std::string dir = make_temp_dir("compare");
  write_file(dir + "/in.asc", c.input == "torus100x60" ? big_torus : read_file(data_dir + c.input));
  std::vector<std::string> args = {"in.asc"};
  args.insert(args.end(), c.options.begin(), c.options.end());
  RunOptions options;
  options.cwd = dir;
  options.env = {"RAYSMITH_THREADS=" + std::to_string(threads)};
  RunResult r = run_program(bin_path("meshwain"), args, options);
  return digest(std::to_string(r.status) + "\n" + r.out + folder_contents(dir, {"in.asc"}));
}

// The optimizer alone at every number of decimals, in each bounding mode and smoothed:
// tie values of a binary fraction, coordinates far from 1, a palette small enough to be
// declared and one large enough to be written in-line.
std::string probe_script(int dec, int bound, float smooth) {
  std::string s = "fname p.dat -\nquiet 0\nbound " + std::to_string(bound) + "\nsmooth " +
                  std::to_string(smooth) + "\ndec " + std::to_string(dec) + "\n";
  char line[256];
  // A height field of 12 x 12 squares, two triangles each, sharing their corners.
  auto corner = [](int i, int j) {
    return std::to_string(i / 32.0 - 0.171875) + " " + std::to_string(j / 64.0 + 0.0078125) + " " +
           std::to_string(((i * j) % 7) * 0.03125 - (i % 3) * 0.046875) + " ";
  };
  for (int i = 0; i < 12; ++i)
    for (int j = 0; j < 12; ++j) {
      if ((i + j) % 5 == 0) {
        snprintf(line, sizeof line, "color %.9g %.9g %.9g\n", (i % 4) * 0.125, j / 64.0,
                 0.0625 * (i + j) / 3);
        s += line;
      }
      s += "tri " + corner(i, j) + corner(i + 1, j) + corner(i, j + 1) + "\n";
      s += "tri " + corner(i + 1, j) + corner(i + 1, j + 1) + corner(i, j + 1) + "\n";
    }
  s += "write Ties\nresults\n";
  for (int i = 0; i < 130; ++i) {
    snprintf(line, sizeof line, "color %.9g %.9g %.9g\n", i / 130.0, 1 - i / 260.0,
             (i % 8) * 0.0625);
    s += line;
    double x = 1234.5 + i * 0.3125, y = -98765.4321 + i, z = 1e-3 * i;
    snprintf(line, sizeof line, "tri %.9g %.9g %.9g %.9g %.9g %.9g %.9g %.9g %.9g\n", x, y, z,
             x + 2.5, y + 0.5, z, x + 1, y + 3.75, z + 1.5);
    s += line;
  }
  s += "texture Chrome\ntri 0 0 0 1e20 0 0 0 -3e19 1\ntri -0 -0 -0 -1e-6 0 0 0 1 -0.00005\n";
  s += "write Many\nresults\nfinish\n";
  return s;
}

// Triangles scattered over a grid, enough of them to be split on several threads. With
// not_numbers, signed zeros and here and there a coordinate that is not a number, which
// makes a box depend on the order it is widened in; otherwise coordinates of 0 and -0 on
// the box's lower planes, whose signs depend on that order too.
std::string scattered_script(int bound, bool not_numbers) {
  std::string s = "fname p.dat -\nquiet 0\nbound " + std::to_string(bound) + "\ndec 2\n";
  uint32_t r = not_numbers ? 12345 : 54321;
  auto next = [&r] {
    r = r * 1103515245u + 12345u;
    return (r >> 8) & 0xffff;
  };
  auto height = [&]() -> std::string {
    unsigned v = next() % 1000;
    if (not_numbers && v < 10) return "nan";
    if (v < 300) return "-0";
    if (v < 600) return "0";
    return std::to_string(int(next() % 1000) - (not_numbers ? 500 : 0)) + "e-3";
  };
  auto grid = [&](unsigned at) -> std::string {
    if (not_numbers && next() % 300 == 0) return "nan";
    if (at == 0) return next() % 2 ? "-0" : "0";
    return std::to_string(at);
  };
  for (int i = 0; i < 6000; ++i) {
    unsigned x = next() % 40, y = next() % 40;
    s += "tri " + grid(x) + " " + grid(y) + " " + height() + " " + grid(x + 1) + " " + grid(y) +
         " " + height() + " " + grid(x) + " " + grid(y + 1) + " " + height() + "\n";
  }
  return s + "write Scattered\nresults\nfinish\n";
}

std::string run_probe(const std::string &script) {
  std::string dir = make_temp_dir("probe");
  RunOptions options;
  options.cwd = dir;
  options.input = script;
  RunResult r = run_program(BINDREL_PROBE, {}, options);
  return digest(std::to_string(r.status) + "\n" + r.out + folder_contents(dir, {}));
}

// On one thread and on several the bytes are the same.
class MeshwainCompare : public testing::TestWithParam<int> {};

TEST_P(MeshwainCompare, EveryModeWritesWhatTheTableHolds) {
  RunOptions make;
  RunResult big =
      run_program("/bin/bash", {source_path("examples/meshwain/make_scene.sh"), "100", "60"}, make);
  ASSERT_EQ(big.status, 0);
  std::vector<std::pair<std::string, std::string>> results;
  for (const Case &c : cases())
    results.emplace_back(case_name(c), run_case(c, big.out, GetParam()));
  for (int dec = 0; dec <= 9; ++dec)
    for (int bound = 0; bound <= 2; ++bound)
      for (float smooth : {0.0f, 60.0f})
        results.emplace_back("probe_dec" + std::to_string(dec) + "_bound" + std::to_string(bound) +
                                 (smooth > 0 ? "_smooth" : ""),
                             run_probe(probe_script(dec, bound, smooth)));
  for (int bound = 0; bound <= 1; ++bound) {
    results.emplace_back("probe_not_a_number_bound" + std::to_string(bound),
                         run_probe(scattered_script(bound, true)));
    results.emplace_back("probe_signed_zeros_bound" + std::to_string(bound),
                         run_probe(scattered_script(bound, false)));
  }
  for (const std::string &line : compare_with_table(data_dir + "expected.txt", results))
    ADD_FAILURE() << line;
}

INSTANTIATE_TEST_SUITE_P(Threads, MeshwainCompare, testing::Values(1, 3));

}  // namespace
