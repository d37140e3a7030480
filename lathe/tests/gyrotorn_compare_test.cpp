// gyrotorn's output over a corpus of point lists, in both modes, compared byte for byte
// with the digests in tests/data/compare/expected.txt; renew the table (only for a change
// meant to alter output) with RAYSMITH_RENEW_TABLES=1.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testsupport.h"

namespace {

TEST(GyrotornCompare, BothModesWriteWhatTheTableHolds) {
  const std::string dir = source_path("lathe/tests/data/compare/");
  // Points of every magnitude, signed zeros, ties at the sixth decimal, all kinds of line
  // ends; numbers of thousands of digits and an input ending inside a record; a long
  // stream of records.
  std::string stream;
  for (int i = 0; i < 20000; ++i)
    stream += std::to_string(i * 0.37 - 999.5) + " " + std::to_string(1 + (i % 13) * 0.125) + " " +
              (i % 10 == 9   ? "-1"
               : i % 10 == 4 ? "0.0625"
                             : "0") +
              (i % 3 ? "\n" : "\r\n");
  const std::vector<std::pair<std::string, std::string>> inputs = {
      {"points", read_file(dir + "points.dat")},
      {"extremes", read_file(dir + "extremes.dat")},
      {"stream", stream},
      {"empty", ""}};
  std::vector<std::pair<std::string, std::string>> results;
  for (const auto &[name, input] : inputs)
    for (const char *mode : {"", "-v"}) {
      RunOptions options;
      options.input = input;
      std::vector<std::string> args;
      if (*mode) args.push_back(mode);
      RunResult r = run_program("gyrotorn", args, options);
      results.emplace_back(name + (*mode ? std::string("_") + mode : ""),
                           digest(std::to_string(r.status) + "\n" + r.out + r.err));
    }
  for (const std::string &line : compare_with_table(dir + "expected.txt", results))
    ADD_FAILURE() << line;
}

}  // namespace
