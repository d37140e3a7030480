// What the POV-Ray readers make of files the suite's programs wrote (kept in tests/data/pov,
// so that a change of those programs leaves this alone), faithful and with --fast, compared
// byte for byte with the digests in tests/data/pov_compare.txt; renew the table (only for a
// change meant to alter the translation) with RAYSMITH_RENEW_TABLES=1.
#include <gtest/gtest.h>

#include "read_in_process.h"
#include "readers.h"
#include "testsupport.h"

namespace {

TEST(PovCompare, TranslationsOfTheSuitesFilesMatchTheTable) {
  struct Input {
    std::string name, path;
    void (*reader)(Lift &, const std::string &);
  };
  const std::string data = source_path("povlift/tests/data/pov/");
  const std::vector<Input> inputs = {
      {"gyrotorn", data + "goblet.inc", read_pov_brace},
      {"glyphane_round", data + "round.inc", read_pov_brace},
      {"glyphane_square", data + "square.inc", read_pov_brace},
      {"glyphane_beveled", data + "beveled.inc", read_pov_brace},
      {"glyphane_domed", data + "domed.inc", read_pov_brace},
      {"meshwain_still", data + "still/still.dat", read_pov_keyword},
      {"meshwain_still_b", data + "still_b/still.dat", read_pov_keyword},
      {"meshwain_still_u_s60", data + "still_u/still.dat", read_pov_keyword},
      {"meshwain_tori", data + "tori/tori.dat", read_pov_keyword},
      {"meshwain_tori_inc", data + "tori/tori.inc", read_pov_keyword},
      {"wavelace", data + "wave.dat", read_pov_keyword},
  };
  std::vector<std::pair<std::string, std::string>> results;
  for (const Input &in : inputs)
    for (bool fast : {false, true}) {
      LiftOptions o;
      o.fast = fast;
      Lifted r = read_in_process(in.reader, in.path, o);
      EXPECT_FALSE(r.failed) << in.name << ": " << r.error.what;
      results.emplace_back(in.name + (fast ? "_fast" : ""), digest(lift_record(r)));
    }
  for (const std::string &line :
       compare_with_table(source_path("povlift/tests/data/pov_compare.txt"), results))
    ADD_FAILURE() << line;
}

}  // namespace
