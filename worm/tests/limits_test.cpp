// worm's readers past their limits: WORM files, undo snapshots and merge files that are
// too large, endless, or hold a number longer than any line, are refused with a panel
// message and the model as it was.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "dostext.h"
#include "export.h"
#include "model.h"
#include "testsupport.h"
#include "wormfile.h"

namespace {

// Two spheres; the file's last byte is the last digit of the model.
const std::string TWO = "2\r\n1,2,3,.5,0\r\n2,3,4,.25,1";

// A file of the text, padded with blanks after its first line to size bytes.
std::string padded(const std::string &text, size_t size) {
  size_t first = text.find('\n') + 1;
  return text.substr(0, first) + std::string(size - text.size(), ' ') + text.substr(first);
}

}  // namespace

TEST(WormFileLimits, FilesAndNumbersPastTheLimitsAreNoModel) {
  std::string dir = make_temp_dir("worm_limits");
  std::string number(DOS_LINE_LIMIT, '0');
  number[0] = '1';
  number[1] = '.';
  struct Case {
    std::string what, text;
    const char *message;
  } cases[] = {
      {"a file of the limit", padded(TWO, DOS_FILE_LIMIT), nullptr},
      {"a file past it", padded(TWO, DOS_FILE_LIMIT + 1), MSG_TOO_LARGE},
      {"a number as long as a line", "1 " + number + ",2,3,.5,0", nullptr},
      {"a longer one", "1 " + number + "0,2,3,.5,0", MSG_NOT_A_NUMBER},
      // What follows the model is not read, however much of it there is.
      {"a model and then more", TWO + "\r\n" + std::string(DOS_FILE_LIMIT, ' '), nullptr},
  };
  for (const Case &c : cases) {
    std::string path = dir + "/model.wrm";
    write_file(path, c.text);
    std::vector<WormSphere> spheres;
    EXPECT_STREQ(read_worm_file(path.c_str(), spheres), c.message) << c.what;
    if (!c.message) {
      ASSERT_GE(spheres.size(), 1u) << c.what;
      EXPECT_EQ(spheres[0].x, 1) << c.what;
    }
  }
  // An endless file gives no number.
  std::vector<WormSphere> spheres;
  EXPECT_STREQ(read_worm_file("/dev/zero", spheres), MSG_NOT_A_NUMBER);
}

TEST(WormFileLimits, MergeFilesPastTheLimitsAreReported) {
  std::string dir = make_temp_dir("worm_merge_limits");
  init_model();
  std::string longest_lines;
  while (longest_lines.size() < DOS_FILE_LIMIT)
    longest_lines += std::string(DOS_LINE_LIMIT - 1, 'x') + "\n";
  struct Case {
    std::string what, merge;
    const char *message;
  } cases[] = {
      {"a line of the limit", std::string(DOS_LINE_LIMIT, 'x') + "\n", nullptr},
      {"a longer line", std::string(DOS_LINE_LIMIT + 1, 'x') + "\n", MSG_TOO_LARGE},
      {"a file of the limit", longest_lines, nullptr},
      {"a larger file", longest_lines + "\n", MSG_TOO_LARGE},
  };
  for (const Case &c : cases) {
    write_file(dir + "/studio.v", c.merge);
    FILE *scene = fopen((dir + "/scene.v").c_str(), "wb");
    ASSERT_NE(scene, nullptr);
    EXPECT_STREQ(write_vivid(scene, (dir + "/studio.v").c_str(), true), c.message) << c.what;
    fclose(scene);
  }
  FILE *scene = fopen((dir + "/scene.v").c_str(), "wb");
  EXPECT_STREQ(write_vivid(scene, "/dev/zero", true), MSG_TOO_LARGE);
  fclose(scene);
}

TEST(WormSessionLimits, LoadAppendAndMergeOfEndlessFilesKeepTheModel) {
  std::string dir = make_temp_dir("worm_session_limits");
  write_file(dir + "/big.wrm", padded(TWO, DOS_FILE_LIMIT + 1));
  auto answer = [](const std::string &text) {
    return (text.empty() ? "" : "type " + text + "\n") + std::string("key Enter\n");
  };
  std::string script;
  // Two spheres of the user's own, then loads, appends and a merge that all fail.
  script += "mouse 240 240\nkey Space\nkey Space\n";
  for (const char *name : {"big.wrm", "/dev/zero"}) {
    script += "key F\n" + answer("L") + answer(name) + "key x\n";
    script += "key F\n" + answer("A") + answer(name) + "key x\n";
  }
  script +=
      "key F\n" + answer("V") + answer("scene.v") + answer("/dev/zero") + answer("") + "key x\n";
  script += "key Q\n" + answer("y") + answer("y") + answer("out.wrm") + answer("");
  write_file(dir + "/script.txt", script);
  RunOptions options;
  options.cwd = dir;
  options.env = {"RAYSMITH_SCRIPT=" + dir + "/script.txt"};
  if (address_space_limits_work) options.memory_limit = 512 << 20;
  RunResult r = run_program("worm", {}, options);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(read_file(dir + "/out.wrm"), " 2 \r\n0,0,0,.5,0\r\n0,0,0,.5,1\r\n");
}

TEST(WormSessionLimits, ALoadBeyondTheMemoryLeftKeepsTheModel) {
  if (!address_space_limits_work)
    GTEST_SKIP() << "address-space limits need a build without AddressSanitizer";
  std::string dir = make_temp_dir("worm_memory");
  auto answer = [](const std::string &text) {
    return (text.empty() ? "" : "type " + text + "\n") + std::string("key Enter\n");
  };
  const std::string save = "key Q\n" + answer("y") + answer("y") + answer("out.wrm") + answer("");
  RunOptions options;
  options.cwd = dir;
  options.env = {"RAYSMITH_SCRIPT=" + dir + "/script.txt"};
  write_file(dir + "/script.txt", "mouse 240 240\nkey Space\n" + save);
  long long least = least_address_space("worm", {}, options);
  ASSERT_GT(least, 0);
  // A number as long as a line cannot be held in a megabyte more.
  write_file(dir + "/long.wrm", "1 1" + std::string(DOS_LINE_LIMIT - 1, '0') + ",2,3,.5,0");
  write_file(dir + "/script.txt", "mouse 240 240\nkey Space\nkey F\n" + answer("L") +
                                      answer("long.wrm") + "key x\n" + save);
  options.memory_limit = (least + 1) << 20;
  RunResult r = run_program("worm", {}, options);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(read_file(dir + "/out.wrm"), " 1 \r\n0,0,0,.5,0\r\n");
}
