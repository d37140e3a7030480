// What the POV-Ray readers make of the suite's files, faithful and with --fast, compared
// byte for byte with the digests in tests/data/pov_compare.txt; renew the table (only for a
// change meant to alter the translation) with RAYSMITH_RENEW_TABLES=1.
#include <gtest/gtest.h>

#include "pov_fixtures.h"
#include "read_in_process.h"
#include "readers.h"

namespace {

std::string record(const Lifted &r) {
  std::string needed;
  for (const std::string &n : r.l.needed) needed += n + " ";
  const Box &b = r.l.box;
  char box[200];
  std::snprintf(box, sizeof box, "%.17g %.17g %.17g %.17g %.17g %.17g", b.lo.x, b.lo.y, b.lo.z, b.hi.x,
                b.hi.y, b.hi.z);
  return (r.failed ? "failed " + r.error.what + "\n" : std::string()) + r.body + "\n--\n" + r.l.camera +
         "\n--\n" + r.l.lights + "\n--\n" + needed + "\n--\n" + box;
}

TEST(PovCompare, TranslationsOfTheSuitesFilesMatchTheTable) {
  struct Input {
    std::string name, path;
    void (*reader)(Lift &, const std::string &);
  };
  std::vector<Input> inputs;
  std::string dir = make_temp_dir("pov-compare");
  inputs.push_back({"gyrotorn", gyrotorn_object(dir, "goblet.inc", "0 0 0  0 2.5 -1  0.4 2.5 -1  0.6 0.4 -1  "
                                                                     "3.5 0.4 -1  4 1 -1  5 2.6 0.3  0 -1 0"),
                    read_pov_brace});
  for (const char *style : {"round", "square", "beveled", "domed"})
    inputs.push_back({std::string("glyphane_") + style,
                      glyphane_letters(make_temp_dir(std::string("pov-compare-") + style), style, "0.2"),
                      read_pov_brace});
  for (const auto &[name, args] : std::vector<std::pair<std::string, std::vector<std::string>>>{
           {"still", {}}, {"still_b", {"-b"}}, {"still_u_s60", {"-u", "-s60"}}}) {
    std::string d = make_temp_dir("pov-compare-still");
    meshwain_run(d, "still", still_asc, args);
    inputs.push_back({"meshwain_" + name, d + "/still.dat", read_pov_keyword});
  }
  meshwain_run(dir, "tori", tori_asc(16, 8, 2), {"-s60"});
  inputs.push_back({"meshwain_tori", dir + "/tori.dat", read_pov_keyword});
  inputs.push_back({"meshwain_tori_inc", dir + "/tori.inc", read_pov_keyword});
  inputs.push_back({"wavelace", wavelace_pov(make_temp_dir("pov-compare-wave")), read_pov_keyword});
  std::vector<std::pair<std::string, std::string>> results;
  for (const Input &in : inputs)
    for (bool fast : {false, true}) {
      LiftOptions o;
      o.fast = fast;
      Lifted r = read_in_process(in.reader, in.path, o);
      EXPECT_FALSE(r.failed) << in.name << ": " << r.error.what;
      results.emplace_back(in.name + (fast ? "_fast" : ""), digest(record(r)));
    }
  for (const std::string &line : compare_with_table(source_path("povlift/tests/data/pov_compare.txt"), results))
    ADD_FAILURE() << line;
}

}  // namespace
