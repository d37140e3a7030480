// The demo gallery on a demo folder that holds only some of the files, and the lists of
// scene files the demos declare for it.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "testsupport.h"

namespace fs = std::filesystem;

TEST(Gallery, EveryFileGetsItsFigureAndThePageStandsAlone) {
  std::string out = make_temp_dir("gallery");
  fs::create_directories(out + "/worm");
  fs::create_directories(out + "/meshwain");
  write_file(out + "/worm/demo.ctd",
             "\r\n\r\n; Worm 1 \r\n;\r\n    -15.00000     15.00000      0.00000      0.50000\r\n");
  write_file(out + "/meshwain/still_life.raw",
             "; _Bad_\r\n1 2 3 4 5 6 7 8 9\r\n1 2\r\n");  // line 3 is short
  // What the demos declared they wrote: one file is missing, one is not a scene, and one
  // program's folder is new to the gallery.
  write_file(out + "/worm/scenes.list",
             "worm|demo.ctd|worm (examples/worm/demo.txt): save, CTDS name demo.ctd\r\n"
             "worm|demo.v|worm (examples/worm/demo.txt): Files, V\r\n");
  write_file(out + "/meshwain/scenes.list",
             "meshwain|still_life.raw|meshwain still_life.asc still_life.raw -r\n");
  fs::create_directories(out + "/lathe");
  write_file(out + "/lathe/vase.dat", "0 0 0\r\n");
  write_file(out + "/lathe/scenes.list",
             "torncast|vase.dat|torncast vase|a lathe profile & not a scene\n"
             "gyrotorn|vase.inc|gyrotorn < vase.dat > vase.inc\n");
  fs::create_directories(out + "/later");
  fs::copy_file(out + "/worm/demo.ctd", out + "/later/points.ctd");
  write_file(out + "/later/scenes.list", "later|points.ctd|later --points\n");
  std::string build = fs::path(RAYSMITH_BIN).parent_path().string();
  RunResult r = run_program(source_path("scripts/gallery"), {build, out});
  EXPECT_EQ(r.status, 1);  // a file that cannot be translated fails the gallery
  EXPECT_NE(r.err.find("gallery: meshwain/still_life.raw: povlift: meshwain/still_life.raw:3: "),
            std::string::npos)
      << r.err;

  std::string page = read_file(out + "/index.html");
  EXPECT_TRUE(fs::exists(out + "/gallery/worm-demo.ctd.png"));
  EXPECT_NE(page.find("<img src=\"gallery/worm-demo.ctd.png\""), std::string::npos);
  EXPECT_NE(page.find("shown by <code>povlift worm/demo.ctd --render gallery/worm-demo.ctd.png "
                      "--size 320x240</code>"),
            std::string::npos);
  EXPECT_NE(page.find("<b>meshwain</b>: meshwain/still_life.raw<br>\nmade by <code>meshwain "
                      "still_life.asc still_life.raw -r</code>"),
            std::string::npos);
  EXPECT_NE(page.find("translation failed"), std::string::npos);
  EXPECT_NE(page.find("not written by the demo"), std::string::npos);
  // One figure for each file the demos write, and nothing from the network.
  size_t figures = 0;
  for (size_t at = page.find("<figure>"); at != std::string::npos;
       at = page.find("<figure>", at + 1))
    ++figures;
  EXPECT_EQ(figures, 6u);
  EXPECT_NE(page.find("<img src=\"gallery/later-points.ctd.png\""), std::string::npos);
  EXPECT_NE(page.find("<b>later</b>: later/points.ctd<br>\nmade by <code>later --points</code>"),
            std::string::npos);
  // The profile is not rendered: its figure says what it is.
  EXPECT_NE(
      page.find(
          "<div class=\"note\">a lathe profile &amp; not a scene</div><figcaption><b>torncast</b>: "
          "lathe/vase.dat<br>\nmade by <code>torncast vase</code><br>\n</figcaption>"),
      std::string::npos)
      << page;
  EXPECT_FALSE(fs::exists(out + "/gallery/lathe-vase.dat.pov"));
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

// Every scene file a headless demo writes is in its list, and every file listed is written.
TEST(Gallery, DemosDeclareEverySceneTheyWrite) {
  std::string build = fs::path(RAYSMITH_BIN).parent_path().string();
  for (const char *program : {"meshwain", "wavelace", "worm"}) {
    SCOPED_TRACE(program);
    std::string out = make_temp_dir("gallery-demo");
    RunOptions o;
    o.timeout_seconds = 120;
    RunResult r =
        run_program("/bin/bash", {source_path(std::string(program) + "/demo.sh"), build, out}, o);
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    std::string folder = out + "/" + program;
    std::set<std::string> listed;
    std::istringstream list(read_file(folder + "/scenes.list"));
    for (std::string line; std::getline(list, line);) {
      std::vector<std::string> fields;
      std::istringstream in(line);
      for (std::string f; std::getline(in, f, '|');) fields.push_back(f);
      ASSERT_GE(fields.size(), 3u) << line;
      EXPECT_EQ(fields[0], program) << line;
      EXPECT_FALSE(fields[2].empty()) << line;
      EXPECT_TRUE(fs::exists(folder + "/" + fields[1])) << line;
      listed.insert(fields[1]);
    }
    size_t scenes = 0;
    for (const auto &e : fs::directory_iterator(folder)) {
      std::string ext = e.path().extension().string();
      for (char &c : ext) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
      if (ext == ".dat" || ext == ".inc" || ext == ".raw" || ext == ".v" || ext == ".ctd") {
        ++scenes;
        EXPECT_TRUE(listed.count(e.path().filename().string())) << e.path();
      }
    }
    EXPECT_EQ(listed.size(), scenes);
  }
}
