// What the Vivid and Polyray readers make of files the suite's programs wrote (kept in
// tests/data/vivid, so that a change of those programs leaves this alone; wavelace's two
// figures cut to their first 200 lines), faithful, with --fast and with --camera auto,
// compared byte for byte with the digests in tests/data/vivid_compare.txt. Renew the table
// (only for a change meant to alter the translation) with RAYSMITH_RENEW_TABLES=1.
#include <gtest/gtest.h>

#include "read_in_process.h"
#include "readers.h"
#include "testsupport.h"

namespace {

TEST(VividCompare, TranslationsOfTheSuitesFilesMatchTheTable) {
  struct Input {
    std::string name, file;
    void (*reader)(Lift &, const std::string &);
  } inputs[] = {
      {"gyrotorn", "goblet.v", read_vivid},
      {"wavelace_beaded", "wave.v", read_vivid},
      {"wavelace_smooth", "waves.v", read_vivid},
      {"worm", "worm.v", read_vivid},
      {"glyphane_vivid_round", "round.viv", read_vivid},
      {"glyphane_vivid_square", "square.viv", read_vivid},
      {"glyphane_vivid_beveled", "beveled.viv", read_vivid},
      {"glyphane_vivid_domed", "domed.viv", read_vivid},
      {"glyphane_polyray_round", "round.pi", read_polyray},
      {"glyphane_polyray_square", "square.pi", read_polyray},
      {"glyphane_polyray_beveled", "beveled.pi", read_polyray},
      {"glyphane_polyray_domed", "domed.pi", read_polyray},
  };
  std::vector<std::pair<std::string, std::string>> results;
  for (const Input &in : inputs)
    for (int variant = 0; variant < 3; ++variant) {
      LiftOptions o;
      o.fast = variant == 1;
      o.auto_camera = variant == 2;
      Lifted r = read_in_process(in.reader, source_path("povlift/tests/data/vivid/" + in.file), o);
      EXPECT_FALSE(r.failed) << in.name << ": " << r.error.what;
      results.emplace_back(in.name + (variant == 1   ? "_fast"
                                      : variant == 2 ? "_auto"
                                                     : ""),
                           digest(lift_record(r)));
    }
  for (const std::string &line :
       compare_with_table(source_path("povlift/tests/data/vivid_compare.txt"), results))
    ADD_FAILURE() << line;
}

}  // namespace
