// torncast as a program: names, messages, exit statuses and the point list it writes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fcntl.h>
#include <filesystem>

#include <string>
#include <thread>
#include <vector>

#include "lat_fixture.h"
#include "testsupport.h"

namespace {

// Expected on standard error, so standard output can be compared whole with just the messages of
// one run.
const std::string banner = "torncast v1.00 - Raysmith lathe tools\r\n\r\n";

// dat_exists tells a point list that was created but left empty from one that was never created;
// the text in dat alone need not show the difference.
struct Converted {
  RunResult run;
  std::string dat;
  bool dat_exists;
};

// Writes NAME.lat with the given bytes into a new folder and runs torncast there with
// the given arguments.
Converted convert_with(const std::string &bytes, const std::string &name,
                       const std::vector<std::string> &args) {
  // Each call gets its own folder and runs torncast inside it, so relative names resolve there and
  // no point list from an earlier case can be picked up. The arguments are separate from the
  // file's name so that a case can ask for something other than the file that exists.
  std::string dir = make_temp_dir("torncast");
  write_file(dir + "/" + name + ".lat", bytes);
  RunOptions o;
  o.cwd = dir;
  Converted c;
  c.run = run_program("torncast", args, o);
  struct stat st;
  c.dat_exists = stat((dir + "/" + name + ".dat").c_str(), &st) == 0;
  c.dat = read_file(dir + "/" + name + ".dat");
  return c;
}

Converted convert(const std::string &bytes, const std::string &name = "vase") {
  return convert_with(bytes, name, {name});
}

}  // namespace

// The first point gets wall 0 and each later one wall -1. An x of -3 passes through as an ordinary
// point, and 32767 is the largest radius that sixteen signed bits hold.
TEST(TorncastConvert, PointsBecomeAStartPointSolidBandsAndATerminator) {
  Converted c = convert(lat_bytes(4, {{0, 10}, {5, 12}, {-3, 0}, {300, 32767}}));
  EXPECT_EQ(c.run.status, 0);
  EXPECT_EQ(c.run.err, banner);
  EXPECT_EQ(c.run.out, "vase.lat contains 4 points\r\n");
  EXPECT_EQ(c.dat, "0 10 0\r\n5 12 -1\r\n-3 0 -1\r\n300 32767 -1\r\n-1 -1 -1\r\n");
}

// put_short keeps the low sixteen bits, so values are given here as unsigned and expected back as
// signed: 0x80ff is 33023, and 33023 - 65536 = -32513. The first point is written before the count
// matters, which is why counts 0, 1 and -1 give the same list.
TEST(TorncastConvert, CountsAndNumbersAreSignedSixteenBits) {
  struct Case {
    int count;
    std::vector<std::pair<int, int>> points;
    const char *message, *dat;
  } cases[] = {
      // a count of 0 or 1 still converts the first point
      {0, {{7, 8}, {9, 10}}, "vase.lat contains 0 points\r\n", "7 8 0\r\n-1 -1 -1\r\n"},
      {1, {{7, 8}, {9, 10}}, "vase.lat contains 1 points\r\n", "7 8 0\r\n-1 -1 -1\r\n"},
      // counts of 32768 and more are negative: only the first point
      {32768, {{7, 8}, {9, 10}}, "vase.lat contains -32768 points\r\n", "7 8 0\r\n-1 -1 -1\r\n"},
      {65535, {{7, 8}, {9, 10}}, "vase.lat contains -1 points\r\n", "7 8 0\r\n-1 -1 -1\r\n"},
      // a high byte of 128 or more makes a number negative; bytes past the count are ignored
      {2,
       {{0x8000, 0xffff}, {0x80ff, 0x7fff}, {1, 1}},
       "vase.lat contains 2 points\r\n",
       "-32768 -1 0\r\n-32513 32767 -1\r\n-1 -1 -1\r\n"},
  };
  for (const Case &k : cases) {
    SCOPED_TRACE(k.count);
    Converted c = convert(lat_bytes(k.count, k.points));
    EXPECT_EQ(c.run.status, 0);
    EXPECT_EQ(c.run.out, k.message);
    EXPECT_EQ(c.dat, k.dat);
  }
}

// The whole profile is 66 bytes: the count sits at 48 and 49, and point n (from 0) starts at 50 +
// 4n. So 49 cuts the count in half, 53 is one byte short of the first point, 57 one short of the
// second and 65 one short of the fourth. Only complete points give a line, and no terminator
// follows a read error.
TEST(TorncastConvert, ShortFilesStopWithAReadErrorAndKeepTheLinesWritten) {
  std::string four = lat_bytes(4, {{1, 2}, {3, 4}, {5, 6}, {7, 8}});
  struct Case {
    size_t length;
    const char *out, *dat;
  } cases[] = {
      {0, "Error reading 'vase.lat'\r\n", ""},
      {49, "Error reading 'vase.lat'\r\n", ""},
      {50, "vase.lat contains 4 points\r\nError reading 'vase.lat'\r\n", ""},
      {53, "vase.lat contains 4 points\r\nError reading 'vase.lat'\r\n", ""},
      {57, "vase.lat contains 4 points\r\nError reading 'vase.lat'\r\n", "1 2 0\r\n"},
      {65, "vase.lat contains 4 points\r\nError reading 'vase.lat'\r\n",
       "1 2 0\r\n3 4 -1\r\n5 6 -1\r\n"},
  };
  for (const Case &k : cases) {
    SCOPED_TRACE(k.length);
    Converted c = convert(four.substr(0, k.length));
    EXPECT_EQ(c.run.status, 5);
    EXPECT_EQ(c.run.out, k.out);
    // The list exists even when the count could not be read, so it is created before the first
    // read of the count.
    EXPECT_TRUE(c.dat_exists);
    EXPECT_EQ(c.dat, k.dat);
  }
}

// The extension check looks at the last part of the name and comes before any file is opened: a
// trailing or leading period there gives status 2, even where the folder is absent. A missing
// profile or folder gives 3. Arguments after the first are ignored, including one that looks like
// an option.
TEST(TorncastNames, ArgumentsAndNamesAreChecked) {
  struct Case {
    std::vector<std::string> args;
    int status;
    const char *out;
  } cases[] = {
      {{}, 1, "     Usage: torncast <infile>\r\n\r\n"},
      {{"vase.lat"}, 2, "File cannot have an extension\r\n"},
      {{"vase."}, 2, "File cannot have an extension\r\n"},
      {{"./vase.lat"}, 2, "File cannot have an extension\r\n"},
      {{"../x/.vase"}, 2, "File cannot have an extension\r\n"},
      {{"./vase"}, 0, "./vase.lat contains 1 points\r\n"},
      {{"bowl"}, 3, "Error opening 'bowl.lat'\r\n"},
      {{"sub/vase"}, 3, "Error opening 'sub/vase.lat'\r\n"},
      {{"vase", "other", "-v"}, 0, "vase.lat contains 1 points\r\n"},
  };
  for (const Case &k : cases) {
    SCOPED_TRACE(testing::PrintToString(k.args));
    Converted c = convert_with(lat_bytes(1, {{1, 1}}), "vase", k.args);
    EXPECT_EQ(c.run.status, k.status);
    EXPECT_EQ(c.run.err, banner);
    EXPECT_EQ(c.run.out, k.out);
    if (k.status != 0) {
      EXPECT_FALSE(c.dat_exists);
    }
  }
}

// A period in a folder part of the name is no extension: the profile is read from that
// folder and its point list written beside it.
TEST(TorncastNames, PeriodsInFolderPartsAreNoExtension) {
  std::string dir = make_temp_dir("torncast-folders");
  std::filesystem::create_directories(dir + "/shapes.v2/lathe");
  write_file(dir + "/shapes.v2/lathe/vase.lat", lat_bytes(1, {{7, 8}}));
  // The folder's own name lets the last spelling climb out of the working folder and back in.
  // filename() is empty for a path ending in a slash, so this needs make_temp_dir to return one
  // without.
  std::string here = std::filesystem::path(dir).filename().string();
  for (const std::string &name : std::vector<std::string>{
           "shapes.v2/lathe/vase", "./shapes.v2/lathe/vase", "shapes.v2/../shapes.v2/lathe/vase",
           "../" + here + "/shapes.v2/lathe/vase"}) {
    SCOPED_TRACE(name);
    // All the spellings lead to the same file, so the list of the previous pass must go first or
    // it would satisfy the check below.
    std::filesystem::remove(dir + "/shapes.v2/lathe/vase.dat");
    RunOptions o;
    o.cwd = dir;
    RunResult r = run_program("torncast", {name}, o);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, name + ".lat contains 1 points\r\n");
    EXPECT_EQ(read_file(dir + "/shapes.v2/lathe/vase.dat"), "7 8 0\r\n-1 -1 -1\r\n");
  }
}

TEST(TorncastNames, LongNamesAndOtherCaseAreAccepted) {
  std::string longname(120, 'p');
  Converted c = convert(lat_bytes(2, {{1, 2}, {3, 4}}), longname);
  EXPECT_EQ(c.run.status, 0);
  EXPECT_EQ(c.run.out, longname + ".lat contains 2 points\r\n");
  EXPECT_EQ(c.dat, "1 2 0\r\n3 4 -1\r\n-1 -1 -1\r\n");

  // The profile is found whatever the case of its name; the point list is named as given.
  std::string dir = make_temp_dir("torncast-case");
  // On a file system that tells case apart, goblet.lat does not exist under that name, so torncast
  // has to search for it. Messages and the new list still use the spelling of the argument.
  write_file(dir + "/GOBLET.LAT", lat_bytes(1, {{5, 6}}));
  RunOptions o;
  o.cwd = dir;
  RunResult r = run_program("torncast", {"goblet"}, o);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "goblet.lat contains 1 points\r\n");
  EXPECT_EQ(read_file(dir + "/goblet.dat"), "5 6 0\r\n-1 -1 -1\r\n");
}

TEST(TorncastFiles, AnExistingPointListIsOverwritten) {
  std::string dir = make_temp_dir("torncast-over");
  write_file(dir + "/cup.lat", lat_bytes(1, {{2, 3}}));
  // Much longer than the 17 bytes of the new list, so a file that was overwritten but not
  // truncated would show a tail of x's.
  write_file(dir + "/cup.dat", std::string(500, 'x'));
  RunOptions o;
  o.cwd = dir;
  EXPECT_EQ(run_program("torncast", {"cup"}, o).status, 0);
  EXPECT_EQ(read_file(dir + "/cup.dat"), "2 3 0\r\n-1 -1 -1\r\n");
}

TEST(TorncastFiles, UnopenableFilesEndWithStatusThree) {
  std::string dir = make_temp_dir("torncast-open");
  RunOptions o;
  o.cwd = dir;
  // A folder cannot be read as a profile.
  mkdir((dir + "/shelf.lat").c_str(), 0755);
  // On Linux a folder can be opened for reading and only the read fails; status 3 rather than 5
  // means it is turned down at the opening stage.
  RunResult r = run_program("torncast", {"shelf"}, o);
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.out, "Error opening 'shelf.lat'\r\n");
  // The point list cannot be created where a folder has its name.
  write_file(dir + "/cup.lat", lat_bytes(1, {{2, 3}}));
  mkdir((dir + "/cup.dat").c_str(), 0755);
  // The profile is good here, yet no count is reported: the point list is opened before the
  // profile's count is read.
  r = run_program("torncast", {"cup"}, o);
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.out, "Error opening 'cup.dat'\r\n");
}

// A pipe opens like a file but cannot skip the 48-byte header, so the failure is reported as a
// seek error, ahead of any read error.
TEST(TorncastFiles, AProfileThatCannotSeekEndsWithStatusFour) {
  std::string dir = make_temp_dir("torncast-fifo");
  std::string fifo = dir + "/pipe.lat";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  // The writer end only has to be opened for torncast's open to return.
  std::thread writer([&] {
    // Opening a pipe blocks until the other end is opened too, so this needs a thread of its own
    // while run_program waits. The join below likewise relies on torncast having opened the pipe.
    int fd = open(fifo.c_str(), O_WRONLY);
    if (fd >= 0) close(fd);
  });
  RunOptions o;
  o.cwd = dir;
  o.timeout_seconds = 20;
  RunResult r = run_program("torncast", {"pipe"}, o);
  writer.join();
  EXPECT_EQ(r.status, 4);
  EXPECT_EQ(r.out, "Error seeking 'pipe.lat'\r\n");
  EXPECT_EQ(read_file(dir + "/pipe.dat"), "");
}

// 0xff00 is stored as radius -256. torncast copies such a point like any other; it is gyrotorn
// that stops there, so three of the five points count and make two bands.
TEST(TorncastWithGyrotorn, PointListBuildsOneSolidBandPerFurtherPoint) {
  // The negative radius (high byte 255) among the points ends gyrotorn's list there.
  std::string dir = make_temp_dir("torncast-gyro");
  write_file(dir + "/pot.lat", lat_bytes(5, {{0, 0}, {10, 20}, {30, 20}, {40, 0xff00}, {50, 5}}));
  RunOptions o;
  o.cwd = dir;
  ASSERT_EQ(run_program("torncast", {"pot"}, o).status, 0);
  o.input = read_file(dir + "/pot.dat");
  RunResult r = run_program("gyrotorn", {}, o);
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("// Line    1 (0.000000, 0.000000, 0.000000)\r\n"
                       "// Line    2 (10.000000, 20.000000, -1.000000)\r\n"),
            std::string::npos);
  EXPECT_NE(r.out.find("// Line    3 (30.000000, 20.000000, -1.000000)\r\n"), std::string::npos);
  EXPECT_EQ(r.out.find("// Line    4"), std::string::npos);
  size_t objects = 0;
  for (size_t p = r.out.find("      object\r\n"); p != std::string::npos;
       p = r.out.find("      object\r\n", p + 1))
    ++objects;
  EXPECT_EQ(objects, 2u);
  // The bounding box covers only the accepted points: x from 0 to 30 and the largest radius, 20,
  // either way in y and z. The points at x 40 and 50 leave no trace in it.
  EXPECT_NE(
      r.out.find(
          "         box {<0.000000 -20.000000 -20.000000>  <30.000000 20.000000 20.000000> }\r\n"),
      std::string::npos);
}
