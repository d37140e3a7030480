// worm run headless from input scripts: spheres added with the mouse, each generator,
// the edit mode with its box and worm selections, undo and the files, checked through
// the WORM, Vivid and CTDS files it writes, its sounds and its screen.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "golden.h"
#include "testsupport.h"

namespace fs = std::filesystem;

namespace {

struct Sphere {
  double x, y, z, r;
  int link;
};

struct Worm {
  RunResult result;
  std::string dir;
  std::string file(const std::string &name) const { return read_file(dir + "/" + name); }
  std::string sounds() const { return fs::exists(dir + "/sound.log") ? file("sound.log") : ""; }
  // The spheres of a WORM file the session wrote.
  std::vector<Sphere> spheres(const std::string &name) const {
    std::string text = file(name);
    for (char &c : text)
      if (c == ',') c = ' ';
    std::istringstream in(text);
    int count = -1;
    in >> count;
    std::vector<Sphere> out(static_cast<size_t>(std::max(count, 0)));
    for (Sphere &s : out) in >> s.x >> s.y >> s.z >> s.r >> s.link;
    EXPECT_FALSE(in.fail()) << name;
    return out;
  }
};

Worm run_worm(const std::string &script, const std::map<std::string, std::string> &files = {}) {
  ScriptedRun run =
      run_scripted("worm", {}, "worm", script, files, {"RAYSMITH_SOUNDLOG=sound.log"});
  Worm w;
  w.dir = run.dir;
  w.result = run.result;
  EXPECT_EQ(w.result.status, 0) << w.result.err;
  return w;
}

// Script pieces. The drawing area shows -25 to 25 both ways at the start: a model point
// of the front view lies under pixel ((h + 25) * 479 / 50, (25 - v) * 479 / 50).
std::string mouse(double h, double v) {
  return "mouse " + std::to_string(std::lround((h + 25) * 479 / 50)) + " " +
         std::to_string(std::lround((25 - v) * 479 / 50)) + "\n";
}
std::string mark(double h, double v) { return mouse(h, v) + "key x\n"; }
std::string answer(const std::string &text) {
  return (text.empty() ? "" : "type " + text + "\n") + "key Enter\n";
}
std::string answers(const std::vector<std::string> &texts) {
  std::string s;
  for (const std::string &t : texts) s += answer(t);
  return s;
}
std::string load(const std::string &name) { return "key F\n" + answer("L") + answer(name); }
std::string append(const std::string &name) { return "key F\n" + answer("A") + answer(name); }
std::string save(const std::string &worm, const std::string &ctds = "") {
  return "key F\n" + answer("S") + answer(worm) + answer(ctds);
}
std::string quit_saving(const std::string &worm, const std::string &ctds = "") {
  return "key Q\n" + answer("y") + answer("y") + answer(worm) + answer(ctds);
}
const std::string QUIT = "key Q\n" + answer("y") + answer("n");

// A WORM file of the given spheres.
std::string worm_text(const std::vector<Sphere> &spheres) {
  std::string text = std::to_string(spheres.size()) + "\r\n";
  for (const Sphere &s : spheres) {
    std::ostringstream line;
    line << s.x << "," << s.y << "," << s.z << "," << s.r << "," << s.link << "\r\n";
    text += line.str();
  }
  return text;
}

void expect_spheres(const std::vector<Sphere> &actual, const std::vector<Sphere> &expected,
                    double tolerance = 1e-5) {
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < expected.size(); i++) {
    EXPECT_NEAR(actual[i].x, expected[i].x, tolerance) << "x of sphere " << i + 1;
    EXPECT_NEAR(actual[i].y, expected[i].y, tolerance) << "y of sphere " << i + 1;
    EXPECT_NEAR(actual[i].z, expected[i].z, tolerance) << "z of sphere " << i + 1;
    EXPECT_NEAR(actual[i].r, expected[i].r, tolerance) << "radius of sphere " << i + 1;
    EXPECT_EQ(actual[i].link, expected[i].link) << "link of sphere " << i + 1;
  }
}

const double PI = 3.14159265358979;

// ---- Adding spheres ----

TEST(WormSession, SpaceAddsSpheresOfOneWormAtTheStartPosition) {
  // The mouse starts at (400, 239): (16.75, 0) after snapping. The cursor follows it from
  // the first pass of the main loop on.
  Worm w = run_worm("mouse 400 239\nkey Space\nkey Space\nkey Enter\n" +
                    quit_saving("three.wrm", "three.ctd"));
  EXPECT_EQ(w.file("three.wrm"), " 3 \r\n16.75,0,0,.5,0\r\n16.75,0,0,.5,1\r\n16.75,0,0,.5,1\r\n");
  EXPECT_EQ(w.file("three.ctd"),
            "\r\n\r\n; Worm 1 \r\n;\r\n"
            "     16.75000      0.00000      0.00000      0.50000\r\n"
            "     16.75000      0.00000      0.00000      0.50000\r\n"
            "     16.75000      0.00000      0.00000      0.50000\r\n");
}

TEST(WormSession, TheMouseSetsThePlaneOfTheCurrentViewAndNewWormSplits) {
  std::string script = "key N\n" + mouse(-25, 25) + "key Space\n" + mouse(25, -25) + "key Space\n" +
                       "key N\n" + mouse(6.25, 0) + "key Space\n" + "key 2\n" + mouse(-14.5, 14.5) +
                       "key Space\n" +                                 // side: z and y
                       "key 3\n" + mouse(-4, -6.25) + "key Space\n" +  // top: x and z
                       quit_saving("views.wrm");
  Worm w = run_worm(script);
  expect_spheres(w.spheres("views.wrm"), {{-25, 25, 0, .5, 0},
                                          {25, -25, 0, .5, 1},
                                          {6.25, 0, 0, .5, 0},
                                          {6.25, 14.5, -14.5, .5, 1},
                                          {-4, 14.5, -6.25, .5, 1}});
}

TEST(WormSession, PanAndViewSizeMoveTheModelWindow) {
  // Centre (10, 0, -3): the middle pixel is x 10 in the front view and z -3 from the side;
  // with half-size 10 the top left pixel of the front view is (0, 10).
  std::string script = "key P\n" + answers({"10", "", "-3"}) + "mouse 240 240\nkey Space\n" +
                       "key 2\n" + "mouse 240 240\nkey Space\n" + "key 1\nkey V\n" + answer("3") +
                       "mouse 0 0\nkey Space\n" + "key V\n" + answer("9") +
                       "mouse 479 479\nkey Space\n" + quit_saving("pan.wrm");
  Worm w = run_worm(script);
  expect_spheres(w.spheres("pan.wrm"),
                 {{10, 0, 0, .5, 0}, {10, 0, -3, .5, 1}, {0, 10, -3, .5, 1}, {20, -10, -3, .5, 1}});
}

TEST(WormSession, RadiusDecimalsAndSnapDialogs) {
  // Pixel (250, 220) is (1.09603, 2.03549).
  std::string at = "mouse 250 220\n";
  std::string script = "key R\n" + answer("0.333") + at + "key Space\n" +  // radius .33
                       "key R\n" + answer("-1") + "key Space\n" +          // kept
                       "key D\n" + "key M\n" + answer("0") + "key D\n" + answer("0") + "key Q\n" +
                       at + "key Space\n" +  // one decimal, no snap
                       "key D\n" + "key D\n" + answer("3") + "key D\n" + answer("7") + "key Esc\n" +
                       at + "key Space\n" + quit_saving("r.wrm");
  Worm w = run_worm(script);
  expect_spheres(
      w.spheres("r.wrm"),
      {{1, 2, 0, .33, 0}, {1, 2, 0, .33, 1}, {1.1, 2, 0, .33, 1}, {1.096, 2.035, 0, .33, 1}}, 1e-6);
}

// ---- Generators ----

// Spheres along a circle about (ch, cv) of radius r, from angle a0 in steps of da degrees.
std::vector<Sphere> circle(double ch, double cv, double r, double a0, double da, int first,
                           int last, double radius, bool starts_worm) {
  std::vector<Sphere> out;
  for (int i = first; i <= last; i++) {
    double a = (a0 + da * i) * PI / 180;
    out.push_back({ch + r * cos(a), cv + r * sin(a), 0, radius, starts_worm && i == first ? 0 : 1});
  }
  return out;
}

TEST(WormSession, ArcCounterClockwiseFromZeroToNinety) {
  // The next sphere starts a worm: the start is marked without a question.
  Worm w = run_worm("key A\n" + mark(2, 0) + mark(0, 0) + mark(0, 2) + answers({"1", "", ""}) +
                    quit_saving("arc.wrm"));
  expect_spheres(w.spheres("arc.wrm"), circle(0, 0, 2, 0, 10, 0, 9, .5, true));
}

TEST(WormSession, ArcClockwiseGoesTheLongWayWithTwentySevenSteps) {
  Worm w = run_worm("key A\n" + mark(2, 0) + mark(0, 0) + mark(0, 2) + answers({"0", "", ""}) +
                    quit_saving("arc.wrm"));
  expect_spheres(w.spheres("arc.wrm"), circle(0, 0, 2, 0, -10, 0, 27, .5, true));
}

TEST(WormSession, ArcEndingAtItsStartAngleIsAFullCircle) {
  Worm w = run_worm("key A\n" + mark(3, 0) + mark(0, 0) + mark(5, 0) + answers({"0", "", ""}) +
                    quit_saving("arc.wrm"));
  std::vector<Sphere> s = w.spheres("arc.wrm");
  expect_spheres(s, circle(0, 0, 3, 0, 10, 0, 36, .5, true));
}

TEST(WormSession, ArcAndSpiralRunsEndAtTheEndRadius) {
  // Start radius 1, end 0.5 in 5 steps, without use-last: 1.0 down to 0.5.
  std::string arc = "key R\n" + answer("1") + "key A\n" + mark(2, 0) + mark(0, 0) + mark(0, 2) +
                    answers({"1", "5", ".5"});
  std::string spiral = "key R\n" + answer("1") + "key N\n" + "key S\n" + mark(2, 0) + mark(0, 0) +
                       mark(4, 0) + answers({"1", "1", "5", ".5", "0"});
  std::string line = "key R\n" + answer("1") + "key N\n" + "key L\n" + mark(0, 0) + mark(5, 0) +
                     answers({"5", ".5"});
  Worm w = run_worm(arc + spiral + line + quit_saving("radii.wrm"));
  std::vector<Sphere> s = w.spheres("radii.wrm");
  ASSERT_EQ(s.size(), 18u);
  for (int run = 0; run < 3; run++)
    for (int i = 0; i < 6; i++)
      EXPECT_NEAR(s[6 * run + i].r, 1 - 0.1 * i, 1e-5) << "run " << run << " sphere " << i;
  // The spiral's second start was marked anew and the run starts the worm N marked.
  EXPECT_EQ(s[6].link, 0);
  EXPECT_EQ(s[12].link, 0);
}

TEST(WormSession, ASweepUnderFiveDegreesUsesOneSphere) {
  // From (20, 0) to the angle of (20, 1) about the origin: 2.86 degrees.
  Worm w = run_worm("key A\n" + mark(20, 0) + mark(0, 0) + mark(20, 1) + answers({"1", "", ""}) +
                    quit_saving("small.wrm"));
  double a = atan2(1, 20);
  expect_spheres(w.spheres("small.wrm"), {{20, 0, 0, .5, 0}, {20 * cos(a), 20 * sin(a), 0, .5, 1}});
}

TEST(WormSession, LineWithUseLastStartsOneStepFromTheLastSphere) {
  Worm w = run_worm(mouse(0, 0) + "key Space\n" + "key L\n" + answer("y") + mark(3, 4) +
                    answers({"", ""}) + quit_saving("line.wrm"));
  std::vector<Sphere> expected = {{0, 0, 0, .5, 0}};
  for (int i = 1; i <= 10; i++) expected.push_back({0.3 * i, 0.4 * i, 0, .5, 1});
  expect_spheres(w.spheres("line.wrm"), expected);
}

TEST(WormSession, SpiralClimbsAlongTheDepthAndLeavesTheCursorOneStepBeyond) {
  // Two revolutions counter-clockwise, 20 spheres, length 10, radius 2 out to 4.
  Worm w = run_worm("key S\n" + mark(2, 0) + mark(0, 0) + mark(0, 4) +
                    answers({"1", "2", "20", "", "10"}) + mouse(9, 9) + "key Space\n" +
                    quit_saving("spiral.wrm"));
  std::vector<Sphere> s = w.spheres("spiral.wrm");
  ASSERT_EQ(s.size(), 22u);
  for (int i = 0; i <= 20; i++) {
    double rho = 2 + 0.1 * i, a = 36.0 * i * PI / 180;
    EXPECT_NEAR(s[i].x, rho * cos(a), 1e-4) << i;
    EXPECT_NEAR(s[i].y, rho * sin(a), 1e-4) << i;
    EXPECT_NEAR(s[i].z, 0.5 * i, 1e-5) << i;
  }
  EXPECT_EQ(s[21].z, 10.5);  // the sphere added after the run
  EXPECT_EQ(s[21].x, 9);
}

TEST(WormSession, GeneratorsInTheSideAndTopViews) {
  // Side view: the plane is (z, y) at the cursor's x; top view: (x, z) at its y.
  std::string script = mouse(3, 7) + "key Space\n" + "key 2\n" + "key L\n" + answer("y") +
                       mark(7, 11) + answers({"2", ""}) + "key 3\n" + "key L\n" + answer("y") +
                       mark(-3, 2) + answers({"1", ""}) + quit_saving("planes.wrm");
  Worm w = run_worm(script);
  // The first line starts at sphere 1, seen from the side at (z 0, y 7).
  expect_spheres(w.spheres("planes.wrm"),
                 {{3, 7, 0, .5, 0}, {3, 9, 3.5, .5, 1}, {3, 11, 7, .5, 1}, {-3, 11, 2, .5, 1}});
}

TEST(WormSession, ShiftAllMovesEverySphere) {
  Worm w = run_worm(mouse(1, 1) + "key Space\nkey Space\nkey M\n" + answers({"1", "-2", "3.5"}) +
                    quit_saving("shift.wrm"));
  expect_spheres(w.spheres("shift.wrm"), {{2, -1, 3.5, .5, 0}, {2, -1, 3.5, .5, 1}});
}

// ---- Edit mode ----

const std::vector<Sphere> FIVE = {
    {0, 0, 0, .5, 0}, {2, 0, 0, .5, 1}, {4, 0, 0, .5, 1}, {6, 0, 0, .5, 1}, {8, 0, 0, .5, 1}};

struct EditCase {
  const char *name;
  std::string keys;
  std::vector<Sphere> expected;
};

TEST(WormSession, EditCommandsOnAPickedSphere) {
  const EditCase cases[] = {
      {"delete",
       mouse(4, 0) + "key D\n" + answer("y"),
       {{0, 0, 0, .5, 0}, {2, 0, 0, .5, 1}, {6, 0, 0, .5, 1}, {8, 0, 0, .5, 1}}},
      {"delete refused", mouse(4, 0) + "key D\n" + answer("n"), FIVE},
      {"delete a worm's first sphere",
       mouse(0, 0) + "key D\n" + answer("y"),
       {{2, 0, 0, .5, 1}, {4, 0, 0, .5, 1}, {6, 0, 0, .5, 1}, {8, 0, 0, .5, 1}}},
      {"insert",
       mouse(2, 0) + "key I\n" + answer("y") + mark(3, 3),
       {{0, 0, 0, .5, 0},
        {2, 0, 0, .5, 1},
        {3, 3, 0, .5, 0},
        {4, 0, 0, .5, 1},
        {6, 0, 0, .5, 1},
        {8, 0, 0, .5, 1}}},
      {"move",
       mouse(8, 0) + "key M\n" + answer("y") + mark(8, 4),
       {{0, 0, 0, .5, 0}, {2, 0, 0, .5, 1}, {4, 0, 0, .5, 1}, {6, 0, 0, .5, 1}, {8, 4, 0, .5, 1}}},
      {"radius",
       mouse(0, 0) + "key R\n" + answer("0.3") + mouse(2, 0) + "key R\n" + answer("0") +
           mouse(4, 0) + "key R\n" + answer("-1"),
       {{0, 0, 0, .3, 0}, {2, 0, 0, 0, 1}, {4, 0, 0, .5, 1}, {6, 0, 0, .5, 1}, {8, 0, 0, .5, 1}}},
      {"new worm",
       mouse(6, 0) + "key N\n" + answer("y"),
       {{0, 0, 0, .5, 0}, {2, 0, 0, .5, 1}, {4, 0, 0, .5, 1}, {6, 0, 0, .5, 0}, {8, 0, 0, .5, 1}}},
      {"a key without meaning", mouse(6, 0) + "key Z\n", FIVE},
      {"side view",
       "key 2\n" + mouse(0, 0) + "key R\n" + answer(".25"),  // (z 0, y 0): the last sphere
       {{0, 0, 0, .5, 0}, {2, 0, 0, .5, 1}, {4, 0, 0, .5, 1}, {6, 0, 0, .5, 1}, {8, 0, 0, .25, 1}}},
  };
  for (const EditCase &c : cases) {
    Worm w = run_worm(load("five.wrm") + "key E\n" + c.keys + "key Esc\n" + quit_saving("out.wrm"),
                      {{"five.wrm", worm_text(FIVE)}});
    SCOPED_TRACE(c.name);
    expect_spheres(w.spheres("out.wrm"), c.expected);
  }
}

TEST(WormSession, EditModeRingsTheBellWhenNoSphereIsPicked) {
  // The radius command's refusal of a negative radius rings too.
  Worm w = run_worm(load("five.wrm") + "key E\n" + mouse(20, 20) + "key 1\nkey X\n" + mouse(0, 0) +
                        "key R\n" + answer("-2") + "key Esc\n" + QUIT,
                    {{"five.wrm", worm_text(FIVE)}});
  EXPECT_EQ(w.sounds(), "beep\r\nbeep\r\nbeep\r\n");
}

TEST(WormSession, EditModeNeedsSpheres) {
  // Without spheres E does nothing: the space adds a sphere instead of picking.
  Worm w = run_worm("key E\nkey Space\n" + quit_saving("one.wrm"));
  EXPECT_EQ(w.sounds(), "");
  EXPECT_EQ(w.spheres("one.wrm").size(), 1u);
}

TEST(WormSession, ThePickTakesTheHigherOfTwoSpheresWithinTheEditSnap) {
  Worm w = run_worm(load("two.wrm") + "key E\n" + mouse(0, 0) + "key R\n" + answer("1") +
                        "key Esc\n" + quit_saving("out.wrm"),
                    {{"two.wrm", worm_text({{0, 0, 0, .5, 0}, {0.25, -0.5, 0, .5, 1}})}});
  expect_spheres(w.spheres("out.wrm"), {{0, 0, 0, .5, 0}, {0.25, -0.5, 0, 1, 1}});
}

TEST(WormSession, TheEditSnapSetsHowFarAPickReaches) {
  std::vector<Sphere> two = {{0, 0, 0, .5, 0}, {5, 0, 0, .5, 1}};
  // Snap 2: the cursor 1.5 from sphere 2 picks it. A negative snap becomes 0: only a
  // cursor right on a sphere picks, 0.25 off rings the bell.
  std::string wide = "key D\nkey E\n" + answer("2") + "key Q\n" + load("two.wrm") + "key E\n" +
                     mouse(6.5, 0) + "key R\n" + answer("1") + "key Esc\n";
  std::string none = "key D\nkey E\n" + answer("-1") + "key Esc\n" + "key E\n" + mouse(0.25, 0) +
                     "key R\n" + mouse(0, 0) + "key R\n" + answer("2") + "key Esc\n";
  Worm w = run_worm(wide + none + quit_saving("out.wrm"), {{"two.wrm", worm_text(two)}});
  expect_spheres(w.spheres("out.wrm"), {{0, 0, 0, 2, 0}, {5, 0, 0, 1, 1}});
  EXPECT_EQ(w.sounds(), "beep\r\n");
}

// ---- Box and worm selections and the Box/Worm menu ----

// Spheres 1 and 2 lie in the box from (-1, -1) to (3, 1.5) of the front view.
const std::vector<Sphere> BOXED = {
    {0, 0, 0, .5, 0}, {2, 1, 1, .5, 1}, {4, 0, 0, .5, 1}, {0, 5, 0, .5, 0}, {2, 5, 1, .5, 1}};

struct ChoiceCase {
  const char *name;
  std::string choice;  // the menu answers after the box is marked
  std::vector<Sphere> expected;
};

TEST(WormSession, EachBoxWormChoiceOnABoxSelection) {
  const ChoiceCase cases[] = {
      {"move",
       answer("M") + answers({"1", "2", "3"}),
       {{1, 2, 3, .5, 0}, {3, 3, 4, .5, 1}, {4, 0, 0, .5, 1}, {0, 5, 0, .5, 0}, {2, 5, 1, .5, 1}}},
      {"delete", answer("D") + answer("y"), {{4, 0, 0, .5, 1}, {0, 5, 0, .5, 0}, {2, 5, 1, .5, 1}}},
      {"delete refused", answer("D") + answer("n"), BOXED},
      {"radius",
       answer("R") + answer(".75"),
       {{0, 0, 0, .75, 0},
        {2, 1, 1, .75, 1},
        {4, 0, 0, .5, 1},
        {0, 5, 0, .5, 0},
        {2, 5, 1, .5, 1}}},
      {"radius 0 is the current radius", answer("R") + answer("0"), BOXED},
      {"copy",
       answer("C") + answers({"0", "10", ""}),
       {{0, 0, 0, .5, 0},
        {2, 1, 1, .5, 1},
        {4, 0, 0, .5, 1},
        {0, 5, 0, .5, 0},
        {2, 5, 1, .5, 1},
        {0, 10, 0, .5, 0},
        {2, 11, 1, .5, 1}}},
      {"scale, an empty answer leaves its axis",
       answer("S") + answers({"200", "", "abc", "50"}),
       {{-1, 0, 0, .25, 0},
        {3, 1, 1, .25, 1},
        {4, 0, 0, .5, 1},
        {0, 5, 0, .5, 0},
        {2, 5, 1, .5, 1}}},
      {"turn about z",
       answer("T") + answers({"", "", "90"}),
       {{1.5, -.5, 0, .5, 0},
        {.5, 1.5, 1, .5, 1},
        {4, 0, 0, .5, 1},
        {0, 5, 0, .5, 0},
        {2, 5, 1, .5, 1}}},
      {"turn about x then z",
       answer("T") + answers({"90", "", "90"}),
       // Offsets from the centre (1, .5, .5): (-1, -.5, -.5) and (1, .5, .5). X 90 gives
       // (-1, .5, -.5) and (1, -.5, .5); Z 90 then (-.5, -1, -.5) and (.5, 1, .5).
       {{.5, -.5, 0, .5, 0},
        {1.5, 1.5, 1, .5, 1},
        {4, 0, 0, .5, 1},
        {0, 5, 0, .5, 0},
        {2, 5, 1, .5, 1}}},
      {"turn by nothing", answer("T") + answers({"", "", ""}), BOXED},
      {"horizontal flip",
       answer("H"),
       {{2, 0, 0, .5, 0}, {0, 1, 1, .5, 1}, {4, 0, 0, .5, 1}, {0, 5, 0, .5, 0}, {2, 5, 1, .5, 1}}},
      {"vertical flip",
       answer("V"),
       {{0, 1, 0, .5, 0}, {2, 0, 1, .5, 1}, {4, 0, 0, .5, 1}, {0, 5, 0, .5, 0}, {2, 5, 1, .5, 1}}},
      {"side view, then its horizontal flip turns z",
       answer("2") + answer("H"),
       {{0, 0, 1, .5, 0}, {2, 1, 0, .5, 1}, {4, 0, 0, .5, 1}, {0, 5, 0, .5, 0}, {2, 5, 1, .5, 1}}},
      {"top view, then its vertical flip turns z",
       answer("3") + answer("V"),
       {{0, 0, 1, .5, 0}, {2, 1, 0, .5, 1}, {4, 0, 0, .5, 1}, {0, 5, 0, .5, 0}, {2, 5, 1, .5, 1}}},
      {"pan, then a move",
       answer("P") + answers({"10", "", ""}) + answer("M") + answers({"", "", "1"}),
       {{0, 0, 1, .5, 0}, {2, 1, 2, .5, 1}, {4, 0, 0, .5, 1}, {0, 5, 0, .5, 0}, {2, 5, 1, .5, 1}}},
      {"two choices in a row",
       answer("M") + answers({"1", "", ""}) + answer("H"),
       {{3, 0, 0, .5, 0}, {1, 1, 1, .5, 1}, {4, 0, 0, .5, 1}, {0, 5, 0, .5, 0}, {2, 5, 1, .5, 1}}},
  };
  for (const ChoiceCase &c : cases) {
    std::string script = load("boxed.wrm") + "key E\nkey B\n" + mark(-1, -1) + mark(3, 1.5) +
                         c.choice + answer("Q") + "key Esc\n" + quit_saving("out.wrm");
    Worm w = run_worm(script, {{"boxed.wrm", worm_text(BOXED)}});
    SCOPED_TRACE(c.name);
    expect_spheres(w.spheres("out.wrm"), c.expected);
  }
}

TEST(WormSession, WormSelectionTakesEveryLinkedSphereOfThePickedOnesWorm) {
  // W on the last worm's sphere (2, 5) selects spheres 4 and 5 only.
  Worm w = run_worm(load("boxed.wrm") + "key E\n" + mouse(2, 5) + "key W\n" + answer("M") +
                        answers({"", "", "2"}) + answer("Q") + "key Esc\n" + quit_saving("out.wrm"),
                    {{"boxed.wrm", worm_text(BOXED)}});
  expect_spheres(
      w.spheres("out.wrm"),
      {{0, 0, 0, .5, 0}, {2, 1, 1, .5, 1}, {4, 0, 0, .5, 1}, {0, 5, 2, .5, 0}, {2, 5, 3, .5, 1}});
}

TEST(WormSession, DeletingSpheresThreeAndFiveRenumbersTheWorms) {
  // A worm selection of worm 2 holds spheres 3 and 5 once sphere 4 starts worm 3 ... here
  // the box holds them: (3, 0) to (5, 2) picks spheres 3 and 5 of this model.
  std::vector<Sphere> model = {
      {0, 0, 0, .5, 0}, {1, 0, 0, .5, 1}, {4, 1, 0, .5, 0}, {9, 9, 0, .5, 1}, {5, 2, 0, .5, 1}};
  Worm w = run_worm(load("m.wrm") + "key E\nkey B\n" + mark(3, 0) + mark(5, 2) + answer("D") +
                        answer("y") + answer("Q") + "key Esc\n" + mouse(0, 0) + "key Space\n" +
                        quit_saving("out.wrm", "out.ctd"),
                    {{"m.wrm", worm_text(model)}});
  expect_spheres(w.spheres("out.wrm"),
                 {{0, 0, 0, .5, 0}, {1, 0, 0, .5, 1}, {9, 9, 0, .5, 1}, {0, 0, 0, .5, 1}});
  EXPECT_EQ(w.file("out.ctd").find("Worm 2"), std::string::npos);
}

TEST(WormSession, ACopyOfASphereThatContinuesContinuesTheLastWorm) {
  Worm w = run_worm(load("boxed.wrm") + "key E\nkey B\n" + mark(1, 0) + mark(3, 2) + answer("C") +
                        answers({"10", "", ""}) + answer("Q") + "key Esc\n" +
                        quit_saving("out.wrm", "out.ctd"),
                    {{"boxed.wrm", worm_text(BOXED)}});
  std::vector<Sphere> s = w.spheres("out.wrm");
  ASSERT_EQ(s.size(), 6u);
  EXPECT_EQ(s[5].x, 12);
  EXPECT_EQ(s[5].link, 1);
  EXPECT_EQ(w.file("out.ctd").find("Worm 3"), std::string::npos);
}

// ---- Delete last ----

struct DeleteLastCase {
  const char *name;
  std::string before;  // main-menu keys before the edit mode
  size_t left;         // spheres left after delete last
};

TEST(WormSession, DeleteLastRemovesTheLastOperationsSpheres) {
  std::string arc = "key A\n" + mark(2, 0) + mark(0, 0) + mark(0, 2) + answers({"1", "10", ""});
  const DeleteLastCase cases[] = {
      {"a ten-sphere arc without use-last: all eleven", "key Space\nkey N\n" + arc, 1},
      {"one sphere", "key Space\nkey Space\n", 1},
      // Undo keeps the count of the arc it took back.
      {"more than there are: all",
       "key Space\nkey E\nkey Esc\nkey A\n" + answer("y") + mark(0, -2) + mark(2, -2) +
           answers({"1", "10", ""}) + "key U\n",
       0},
  };
  for (const DeleteLastCase &c : cases) {
    SCOPED_TRACE(c.name);
    Worm w = run_worm(c.before + "key E\nkey Ctrl-D\n" + answer("y") + "key Esc\n" + mouse(5, 5) +
                      "key Space\n" + quit_saving("out.wrm"));
    std::vector<Sphere> s = w.spheres("out.wrm");
    ASSERT_EQ(s.size(), c.left + 1);
    // The sphere added afterwards: a new worm when the model was emptied.
    EXPECT_EQ(s.back().x, 5);
    EXPECT_EQ(s.back().link, c.left == 0 ? 0 : 1);
  }
}

TEST(WormSession, DeleteLastAfterACopyRemovesTheCopies) {
  Worm w = run_worm(load("boxed.wrm") + "key E\nkey B\n" + mark(-1, -1) + mark(5, 1.5) +
                        answer("C") + answers({"", "", "5"}) + answer("Q") + "key Ctrl-D\n" +
                        answer("y") + "key Esc\n" + quit_saving("out.wrm"),
                    {{"boxed.wrm", worm_text(BOXED)}});
  expect_spheres(w.spheres("out.wrm"), BOXED);
}

// ---- Undo ----

TEST(WormSession, UndoGoesBackToTheEditModeEntry) {
  Worm w = run_worm(load("five.wrm") + "key E\nkey Esc\n" + mouse(9, 9) + "key Space\nkey U\n" +
                        quit_saving("out.wrm"),
                    {{"five.wrm", worm_text(FIVE)}});
  expect_spheres(w.spheres("out.wrm"), FIVE);
  expect_spheres(w.spheres("wormtemp.$$$"), FIVE);
}

TEST(WormSession, UndoAfterShiftAllGoesBackBeforeTheShift) {
  Worm w = run_worm(load("five.wrm") + "key M\n" + answers({"1", "1", "1"}) + "key Ctrl-S\n" +
                        answers({"0", "0", "5"}) + "key U\n" + quit_saving("out.wrm"),
                    {{"five.wrm", worm_text(FIVE)}});
  std::vector<Sphere> expected = FIVE;
  for (Sphere &s : expected) s.x += 1, s.y += 1, s.z += 1;
  expect_spheres(w.spheres("out.wrm"), expected);
}

TEST(WormSession, UndoBeforeAnySnapshotLeavesTheTable) {
  // A snapshot left by an earlier run is not this run's.
  Worm w = run_worm(mouse(1, 1) + "key Space\nkey U\nkey x\n" + quit_saving("out.wrm"),
                    {{"wormtemp.$$$", worm_text(FIVE)}});
  expect_spheres(w.spheres("out.wrm"), {{1, 1, 0, .5, 0}});
}

// ---- Files ----

TEST(WormSession, LoadAppendAndClear) {
  std::vector<Sphere> two = {{1, 1, 1, .25, 0}, {2, 2, 2, .75, 1}};
  Worm w = run_worm(load("two.wrm") + append("two.wrm") + save("both.wrm") + mouse(0, 0) +
                        "key Space\n" + "key F\n" + answer("C") + mouse(3, 3) + "key Space\n" +
                        quit_saving("cleared.wrm"),
                    {{"TWO.WRM", worm_text(two)}});
  expect_spheres(w.spheres("both.wrm"), {two[0], two[1], two[0], two[1]});
  expect_spheres(w.spheres("cleared.wrm"),
                 {{3, 3, 0, .75, 0}});  // the radius of the last sphere read
}

TEST(WormSession, AFileThatIsNoModelLeavesTheTableAsItWas) {
  const char *bad[] = {"missing.wrm", "short.wrm", "letters.wrm", "toomany.wrm"};
  for (const char *name : bad) {
    SCOPED_TRACE(name);
    Worm w = run_worm(mouse(1, 1) + "key Space\n" + load(name) + "key x\n" + append(name) +
                          "key x\n" + "key Space\n" + quit_saving("out.wrm"),
                      {{"short.wrm", "3\r\n1,2,3,4,0\r\n"},
                       {"letters.wrm", "1\r\n1,2,three,4,0\r\n"},
                       {"toomany.wrm", "5000\r\n1,2,3,4,0\r\n"}});
    expect_spheres(w.spheres("out.wrm"), {{1, 1, 0, .5, 0}, {1, 1, 0, .5, 1}});
  }
}

TEST(WormSession, AFullTableRefusesMoreSpheres) {
  std::vector<Sphere> many(4000, {1, 2, 3, .5, 1});
  many[0].link = 0;
  Worm w = run_worm(load("full.wrm") + "key Space\nkey x\n" + append("one.wrm") + "key x\n" +
                        "key L\n" + answer("y") + mark(5, 5) + answers({"", ""}) + "key x\n" +
                        quit_saving("out.wrm"),
                    {{"full.wrm", worm_text(many)}, {"one.wrm", worm_text({{9, 9, 9, 9, 0}})}});
  EXPECT_EQ(w.spheres("out.wrm").size(), 4000u);
}

TEST(WormSession, FarOffAndHugeSpheresStillDrawAndPreview) {
  std::vector<Sphere> far = {
      {1e30, -1e30, 0, 1e30, 0}, {3e38, 3e38, 3e38, .5, 1}, {0, 0, 0, .5, 1}};
  Worm w = run_worm(load("far.wrm") + "key M\n" + answers({"3e38", "", "1e300"}) +
                        "key 2\nkey 4\n" + answer("") + "key P\n" + answers({"1e30", "", "-1e30"}) +
                        "key 1\n" + quit_saving("out.wrm"),
                    {{"far.wrm", worm_text(far)}});
  std::vector<Sphere> s = w.spheres("out.wrm");
  ASSERT_EQ(s.size(), 3u);
  EXPECT_NEAR(s[1].x, 3.402823e38, 1e32);  // beyond a single: written as the largest
  EXPECT_NEAR(s[2].x, 3e38, 1e32);
  EXPECT_NEAR(s[2].z, 3.402823e38, 1e32);  // a shift typed beyond a single is the largest
}

TEST(WormSession, VividExportWithMergeFileAndConnectAnswers) {
  std::string model = worm_text({{1, 2, 3, .5, 0}, {1, 2, 4, .25, 1}});
  std::string vivid = "key F\n" + answer("V");
  Worm w = run_worm(load("m.wrm") + vivid + answers({"cones.v", "studio.v", ""}) + vivid +
                        answers({"flat.v", "", "n"}) + vivid + answer("") + vivid +
                        answers({"nomerge.v", "none.v", "y"}) + "key x\n" + QUIT,
                    {{"m.wrm", model}, {"studio.v", "studio = { }\n"}});
  std::string cones = w.file("cones.v"), flat = w.file("flat.v");
  EXPECT_EQ(cones.substr(0, 16), "studio = { }\r\n\r\n");
  EXPECT_NE(cones.find("cone = { apex ="), std::string::npos);
  EXPECT_EQ(flat.find("cone"), std::string::npos);
  EXPECT_EQ(flat.substr(0, 13), "\r\n//   Worm 1");
  EXPECT_EQ(w.file("nomerge.v"), "");  // created before the merge file failed
}

TEST(WormSession, GoldenFilesOfASmallModel) {
  // Two worms: three spheres by hand and an arc, then a line from the last sphere.
  std::string script = mouse(-5, 5) + "key Space\n" + mouse(-4, 5.5) + "key Space\n" + "key R\n" +
                       answer(".75") + mouse(-3, 5) + "key Space\n" + "key N\n" + "key A\n" +
                       mark(5, 0) + mark(0, 0) + mark(0, -5) + answers({"0", "", ".25"}) +
                       "key L\n" + answer("y") + mark(-5, -5) + answers({"4", ""}) + "key F\n" +
                       answer("V") + answers({"golden.v", "", ""}) +
                       quit_saving("golden.wrm", "golden.ctd");
  Worm w = run_worm(script);
  for (const char *name : {"golden.wrm", "golden.v", "golden.ctd"})
    EXPECT_EQ(w.file(name), read_file(source_path(std::string("worm/tests/golden/") + name)))
        << name;
}

// ---- The screen ----

uint32_t ega(int colour) { return standard_rgb(colour); }

TEST(WormScreen, GridLinesAreColouredByTheirPosition) {
  Worm w = run_worm("shot grid.png\nkey V\n" + answer("6") + "shot grid100.png\n" + QUIT);
  Image grid;
  ASSERT_TRUE(read_png(w.dir + "/grid.png", grid));
  // Along the row of y = 0.5, between two horizontal lines, every vertical line.
  int row = static_cast<int>(std::lround(24.5 * 479 / 50));
  for (int p = -24; p <= 24; p++) {  // the lines at -25 and 25 lie under the frame
    int x = static_cast<int>(std::lround((p + 25) * 479.0 / 50));
    int colour = p == 0 ? 15 : p % 10 == 0 ? 3 : p % 5 == 0 ? 9 : 1;
    EXPECT_EQ(grid.pixel(x, row), ega(colour)) << "line at " << p;
  }
  // Half-size 100: a line every 5 units, 41 lines across.
  Image wide;
  ASSERT_TRUE(read_png(w.dir + "/grid100.png", wide));
  int lines = 0;
  int between = static_cast<int>(std::lround(97.5 * 479 / 200));
  for (int x = 1; x < 479; x++)
    if (wide.pixel(x, between) != 0) lines++;
  EXPECT_EQ(lines, 41 - 2);  // the outer two lie under the frame
  EXPECT_EQ(wide.pixel(static_cast<int>(std::lround(110 * 479.0 / 200)), between),
            ega(3));  // x = 10
  EXPECT_EQ(wide.pixel(static_cast<int>(std::lround(105 * 479.0 / 200)), between),
            ega(9));  // x = 5
}

TEST(WormScreen, SpheresAreFilledByTheirLinkFlag) {
  // A worm start is light blue inside, a continuing sphere white; both have a red rim
  // and a red link runs between their centres.
  Worm w = run_worm(mouse(-10, 0) + "key Space\n" + mouse(10, 0) + "key Space\n" +
                    "shot two.png\n" + QUIT);
  Image shot;
  ASSERT_TRUE(read_png(w.dir + "/two.png", shot));
  int y = static_cast<int>(std::lround(25 * 479.0 / 50)) - 2;
  int x1 = static_cast<int>(std::lround(15 * 479.0 / 50)),
      x2 = static_cast<int>(std::lround(35 * 479.0 / 50));
  EXPECT_EQ(shot.pixel(x1, y), ega(9));
  EXPECT_EQ(shot.pixel(x2, y), ega(15));
  EXPECT_EQ(shot.pixel(x1 + 5, y + 2), ega(4));  // the rim, radius .5 is 5 pixels
  EXPECT_EQ(shot.pixel(240, y + 2), ega(4));     // the link across the middle
}

TEST(WormScreen, PreviewProjectsTowardsTheEyePoint) {
  // Half-size 200: (0, 0, 1500) shows half way to (239, 239), at (119.5, 119.5); a sphere
  // at the eye's depth is skipped.
  Worm w = run_worm(
      load("p.wrm") + "key V\n" + answer("8") + "key 4\nshot preview.png\n" + answer("") + QUIT,
      {{"p.wrm", worm_text({{0, 0, 1500, 5, 0}, {0, 0, -1500, 5, 1}, {10, 0, 0, 5, 1}})}});
  Image shot;
  ASSERT_TRUE(read_png(w.dir + "/preview.png", shot));
  int cx = static_cast<int>(std::lround(319.5 * 479 / 400)),
      cy = static_cast<int>(std::lround(80.5 * 479 / 400));
  int r = static_cast<int>(std::lround(5 * 479.0 / 400));
  EXPECT_EQ(shot.pixel(cx + r, cy), ega(9));
  EXPECT_EQ(shot.pixel(cx, cy - r), ega(9));
  // The third sphere, at z 0, lies where it is: (10, 0), outlined white.
  int tx = static_cast<int>(std::lround(210 * 479.0 / 400)),
      ty = static_cast<int>(std::lround(200 * 479.0 / 400));
  EXPECT_EQ(shot.pixel(tx - r, ty), ega(15));
}

void expect_golden_shots(const Worm &w, const std::vector<std::string> &names) {
  for (const std::string &name : names)
    expect_golden_snapshot(w.dir + "/" + name, "worm/tests/golden/" + name);
}

TEST(WormScreen, GoldenSnapshots) {
  Worm w = run_worm("shot start.png\n" + load("boxed.wrm") + "key E\nkey B\n" + mark(-1, -1) +
                        mark(3, 1.5) + "shot box.png\n" + answer("Q") + "key Esc\n" + QUIT,
                    {{"boxed.wrm", worm_text(BOXED)}});
  expect_golden_shots(w, {"start.png", "box.png"});
}

TEST(WormScreen, GoldenDialogs) {
  // The arc's panel after a direction answer that is no number ("Redo from start") and
  // the line's with its length 5 and angle 53.1301.
  Worm w =
      run_worm("key A\n" + mark(2, 0) + mark(0, 0) + mark(0, 2) + answers({"x", "1"}) +
               "shot arcdialog.png\n" + answers({"", ""}) + mouse(0, 0) + "key Space\nkey L\n" +
               answer("y") + mark(3, 4) + "shot linedialog.png\n" + answers({"", ""}) + QUIT);
  expect_golden_shots(w, {"arcdialog.png", "linedialog.png"});
}

}  // namespace
