// The demo gallery on a demo folder that holds only some of the files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "testsupport.h"

namespace fs = std::filesystem;

TEST(Gallery, EveryFileGetsItsFigureAndThePageStandsAlone) {
  std::string out = make_temp_dir("gallery");
  fs::create_directories(out + "/worm");
  fs::create_directories(out + "/meshwain");
  write_file(out + "/worm/demo.ctd", "\r\n\r\n; Worm 1 \r\n;\r\n    -15.00000     15.00000      0.00000      0.50000\r\n");
  write_file(out + "/meshwain/still_life.raw", "; _Bad_\r\n1 2 3 4 5 6 7 8 9\r\n1 2\r\n");  // line 3 is short
  std::string build = fs::path(RAYSMITH_BIN).parent_path().string();
  RunResult r = run_program(source_path("scripts/gallery"), {build, out});
  EXPECT_EQ(r.status, 1);  // a file that cannot be translated fails the gallery
  EXPECT_NE(r.err.find("gallery: meshwain/still_life.raw: povlift: meshwain/still_life.raw:3: "), std::string::npos) << r.err;

  std::string page = read_file(out + "/index.html");
  EXPECT_TRUE(fs::exists(out + "/gallery/worm-demo.ctd.png"));
  EXPECT_NE(page.find("<img src=\"gallery/worm-demo.ctd.png\""), std::string::npos);
  EXPECT_NE(page.find("shown by <code>povlift worm/demo.ctd --render gallery/worm-demo.ctd.png --size 320x240</code>"),
            std::string::npos);
  EXPECT_NE(page.find("<b>meshwain</b>: meshwain/still_life.raw<br>\nmade by <code>meshwain still_life.asc still_life.raw -r</code>"),
            std::string::npos);
  EXPECT_NE(page.find("translation failed"), std::string::npos);
  EXPECT_NE(page.find("not written by the demo"), std::string::npos);
  // One figure for each file the demos write, and nothing from the network.
  size_t figures = 0;
  for (size_t at = page.find("<figure>"); at != std::string::npos; at = page.find("<figure>", at + 1)) ++figures;
  EXPECT_EQ(figures, 32u);
  EXPECT_EQ(page.find("http"), std::string::npos);
  // Captions are escaped.
  EXPECT_NE(page.find("gyrotorn &lt; vase.dat &gt; vase.inc"), std::string::npos);
  EXPECT_EQ(page.find("< vase.dat"), std::string::npos);
  // The work files are gone; the scenes stay beside their pictures.
  for (const auto &e : fs::directory_iterator(out + "/gallery")) {
    std::string ext = e.path().extension().string();
    EXPECT_TRUE(ext == ".png" || ext == ".pov") << e.path();
  }
}
