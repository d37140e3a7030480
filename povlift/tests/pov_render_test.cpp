// The translated POV-Ray scenes rendered by the real POV-Ray 3.7.
#include <gtest/gtest.h>

#include "picture.h"
#include "suite_files.h"

namespace {

// One file to be translated: name labels it in failure messages and input is its path.
struct Made {
  std::string name, input;
};

}  // namespace

TEST(PovRender, EveryOutputParsesCleanlyAndShowsItsObject) {
  std::vector<Made> made;
  std::string dir = make_temp_dir("render-all");
  made.push_back({"gyrotorn", gyrotorn_file(dir, "goblet.inc",
                                            "0 0 0  0 2.5 -1  0.4 2.5 -1  0.6 0.4 -1  3.5 0.4 -1  "
                                            "4 1 -1  4.2 2.2 -1  5 2.6 0.3  6.5 2.6 0.3  0 -1 0")});
  // Each style is made in its own directory because glyphane_file writes its commands to a fixed
  // cmd.txt there.
  for (const char *style : {"round", "square", "beveled", "domed"}) {
    std::string d = make_temp_dir(std::string("render-") + style);
    made.push_back({std::string("glyphane ") + style, glyphane_file(d, "d", style, "HI")});
  }
  // The depth 0 file is D_SQUARE.OUT again, like the square one above. Nothing is rendered until
  // every file is made, so in a shared directory it would replace the first.
  std::string flat = make_temp_dir("render-flat");
  made.push_back(
      {"glyphane square of depth 0", glyphane_file(flat, "d", "square", "HI", "Gold", 0, 0)});
  for (const auto &args : std::vector<std::vector<std::string>>{{}, {"-b"}, {"-u", "-s60"}}) {
    // All three runs write still.dat and still.inc, so each needs a directory of its own until the
    // render loop reads them.
    std::string d = make_temp_dir("render-still");
    meshwain_run(d, "still", still_asc, args);
    std::string name = "meshwain";
    // The options become part of the label, so the last pass gives "meshwain -u -s60 .dat" and
    // "meshwain -u -s60 .inc".
    for (const std::string &a : args) name += " " + a;
    made.push_back({name + " .dat", d + "/still.dat"});
    made.push_back({name + " .inc", d + "/still.inc"});
  }
  made.push_back(
      {"wavelace",
       wavelace_files(make_temp_dir("render-wave"), {"Red", "Green", "Blue"}) + "/WAVE.DAT"});
  for (const Made &m : made)
    for (bool fast : {false, true}) {
      std::string what = m.name + (fast ? " --fast" : "");
      // The checks below are shared by all inputs, so the trace is what tells which file and mode
      // failed.
      SCOPED_TRACE(what);
      Picture p = lift_and_render(
          m.input, fast ? std::vector<std::string>{"--fast"} : std::vector<std::string>{},
          fast ? "fast.pov" : "plain.pov");
      EXPECT_EQ(p.povray.status, 0) << p.povray.err;
      EXPECT_EQ(povray_complaints(p.povray), "");
      // Without a picture there is nothing to measure. The assertion leaves the whole test, so the
      // inputs after this one are not tried.
      ASSERT_TRUE(p.read);
      double share = object_mask(p.image, 12).share();
      // The two bounds catch a frame with next to nothing in it and one that the object nearly
      // fills.
      EXPECT_GT(share, 0.02);
      EXPECT_LT(share, 0.9);
    }
}

TEST(PovRender, FastShowsTheFaithfulPicture) {
  // Nested bounds against one mesh2 for each object, seen from the file's own camera.
  std::string dir = make_temp_dir("render-fast");
  meshwain_run(dir, "tori", tori_asc(16, 8, 4), {"-s60"});
  Picture plain = lift_and_render(dir + "/tori.dat", {}, "plain.pov");
  Picture fast = lift_and_render(dir + "/tori.dat", {"--fast"}, "fast.pov");
  ASSERT_TRUE(plain.read && fast.read);
  EXPECT_EQ(povray_complaints(plain.povray), "");
  EXPECT_EQ(povray_complaints(fast.povray), "");
  // Two blank pictures would agree perfectly, so the object must be seen before the comparisons
  // mean anything.
  EXPECT_GT(object_mask(plain.image, 12).share(), 0.02);
  EXPECT_LT(share_differing(plain.image, fast.image), 0.01);
  // The overlap is measured against the object, not the frame. If an object covering 3% of the
  // frame lost a tenth of itself, only 0.3% of the pixels would differ, which passes the limit
  // above, but the overlap would fall to 0.9 and fail here.
  EXPECT_GT(mask_iou(object_mask(plain.image, 12), object_mask(fast.image, 12)), 0.98);
}

TEST(PovRender, IncludeFileAndRawOfOneMeshShowOneSilhouette) {
  // The same torus as bindrel's include file and as meshwain's RAW triangles, both framed by
  // the auto camera: a lost, mirrored or misplaced object shows as a poor overlap.
  std::string dir = make_temp_dir("render-cross");
  std::string asc = tori_asc(24, 12, 1);
  meshwain_run(dir, "torus", asc, {"-s60"});
  // The second run rewrites torus.asc with the same text and adds torus.raw beside the torus.inc
  // of the first.
  meshwain_run(dir, "torus", asc, {"-r"});
  for (bool fast : {false, true}) {
    SCOPED_TRACE(fast ? "--fast" : "faithful");
    std::vector<std::string> args = {"--camera", "auto"};
    if (fast) args.push_back("--fast");
    Picture inc = lift_and_render(dir + "/torus.inc", args, "inc.pov");
    // The RAW side is translated without --fast in both passes, so both forms of the include file
    // are held to the same reference.
    Picture raw = lift_and_render(dir + "/torus.raw", {"--camera", "auto"}, "raw.pov");
    ASSERT_TRUE(inc.read && raw.read);
    Mask a = object_mask(inc.image, 12), b = object_mask(raw.image, 12);
    EXPECT_GT(a.share(), 0.05);
    EXPECT_GT(mask_iou(a, b), 0.97);
  }
}
