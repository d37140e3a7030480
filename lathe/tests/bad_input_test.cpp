// Bad and very large input: the lathe tools end as they should, neither crashing,
// hanging nor holding the input in memory.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "lat_fixture.h"
#include "testsupport.h"

extern char **environ;

namespace {

const long long stream_size = 100LL * 1000 * 1000;
// Far below the 100 MB that holding the input would take, with room for a sanitizer
// build's own memory.
const long peak_limit_kb = 64 * 1024;

struct Streamed {
  // Stays -1 when the program could not be started; a program ended by a signal gives 128 plus the
  // signal's number.
  int status = -1;
  std::string out_tail;  // the last bytes written
  long peak_kb = 0;      // the program's largest resident size
};

// Runs a program of the suite with its standard input fed, chunk by chunk, from
// next_chunk until it returns false, through a pipe; keeps only the end of the output.
Streamed stream_through(const std::string &program, const std::vector<std::string> &args,
                        const std::function<bool(std::string &)> &next_chunk) {
  // When the program exits before taking all its input, the next write would kill the whole test
  // process. With the signal ignored, write returns an error and the writer thread stops.
  signal(SIGPIPE, SIG_IGN);
  int in[2], out[2];
  EXPECT_EQ(pipe(in), 0);
  EXPECT_EQ(pipe(out), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  // The child must not keep the pipe ends it was started with: holding the write end of its own
  // standard input, it would never see the end of that input.
  for (int fd : {in[0], in[1], out[0], out[1]}) posix_spawn_file_actions_addclose(&actions, fd);
  std::string path = bin_path(program);
  std::vector<std::string> all{path};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char *> argv;
  // These pointers lead into the strings of all, so all must not change until the program is
  // started.
  for (std::string &a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid;
  int rc = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent gives up the child's ends too. Otherwise the read loop would wait forever for the
  // end of the output, since this process would still hold a write end.
  close(in[0]);
  close(out[1]);
  Streamed s;
  if (rc != 0) {
    close(in[1]);
    close(out[0]);
    ADD_FAILURE() << "cannot start " << path;
    return s;
  }
  // Feeding and draining run at the same time because a pipe holds little. If one thread wrote all
  // the input first, the program would block on its full output pipe, stop reading, and both sides
  // would wait forever. next_chunk runs on this thread, so the state it captures belongs to it
  // until the join.
  std::thread writer([&] {
    std::string chunk;
    while (next_chunk(chunk)) {
      const char *p = chunk.data();
      size_t left = chunk.size();
      while (left > 0) {
        // A write may take only part of the chunk, so the rest is offered again from where it
        // stopped.
        ssize_t n = write(in[1], p, left);
        if (n <= 0) goto done;
        p += n;
        left -= static_cast<size_t>(n);
      }
    }
  done:
    close(in[1]);
  });
  char buf[65536];
  for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) {
    s.out_tail.append(buf, static_cast<size_t>(n));
    // Trimming starts above 8192 bytes and leaves 4096, so at least the last 4096 bytes are there
    // to search, or the whole output if it is shorter.
    if (s.out_tail.size() > 8192) s.out_tail.erase(0, s.out_tail.size() - 4096);
  }
  close(out[0]);
  writer.join();
  int wstatus = 0;
  struct rusage usage {};
  // wait4 reports the usage of this one child, so programs run by earlier tests cannot raise the
  // peak. It comes after the output is drained, when the child can no longer be stuck writing.
  wait4(pid, &wstatus, 0, &usage);
  s.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
  s.peak_kb = usage.ru_maxrss;
  return s;
}

// Repeats text until size bytes have been given, in chunks of whole repeats.
std::function<bool(std::string &)> repeated(const std::string &text, long long size) {
  // Copies of a std::function copy what the lambda holds; the shared pointer lets them all advance
  // one count.
  auto given = std::make_shared<long long>(0);
  std::string block;
  while (block.size() < 1000000) block += text;
  return [=](std::string &chunk) {
    // The size is checked before a whole block is handed out, so the total is rounded up to full
    // blocks.
    if (*given >= size) return false;
    chunk = block;
    *given += static_cast<long long>(chunk.size());
    return true;
  };
}

// A fixed run of pseudo-random bytes.
std::string noise(unsigned seed, size_t size) {
  std::string bytes;
  for (size_t i = 0; i < size; ++i) {
    // Unsigned arithmetic wraps by definition, so a seed gives the same bytes on each run.
    seed = seed * 1664525u + 1013904223u;
    // The top byte is taken because the low bits of such a generator repeat after short periods.
    bytes.push_back(static_cast<char>(seed >> 24));
  }
  return bytes;
}

}  // namespace

TEST(LatheBadInput, HundredMegabytesOfRecordsStreamThrough) {
  // Ten records of 100 bytes each, one with a band, repeated.
  std::string x = "12.5" + std::string(40, '0');
  std::string r = "3.25" + std::string(40, '0');
  // The padding zeros leave the values at 12.5 and 3.25 and bring the line to 100 bytes: 44 + 1 +
  // 44 + 11.
  std::string wall0 = x + " " + r + " 0.0000000\n";
  std::string band = x + " " + r + " -1.000000\n";
  ASSERT_EQ(wall0.size(), 100u);
  std::string ten;
  for (int i = 0; i < 9; ++i) ten += wall0;
  ten += band;
  Streamed s = stream_through("gyrotorn", {}, repeated(ten, stream_size));
  EXPECT_EQ(s.status, 0);
  // Rounds up to whole blocks as repeated does: 100 blocks of 1000000 bytes hold 1000000 records.
  // The last one is the band, since each group of ten ends with it.
  long long records = (stream_size + 999999) / 1000000 * 1000000 / 100;
  EXPECT_NE(s.out_tail.find("// Line " + std::to_string(records) +
                            " (12.500000, 3.250000, -1.000000)\r\n"),
            std::string::npos);
  // Every x is 12.5, so the length is 0 and the camera distance comes from the radius: 2.4 * 3.25
  // = 7.8.
  EXPECT_TRUE(s.out_tail.ends_with(
      "#declare Look_At = <12.500000 0 0>   // Center of object\r\n"
      "#declare Location = <12.500000 0 -7.800000>    // Good camera position\r\n"));
  EXPECT_LT(s.peak_kb, peak_limit_kb);
}

TEST(LatheBadInput, OneNumberOfAHundredMegabytes) {
  bool started = false, ended = false;
  long long zeros = 0;
  std::string block(1000000, '0');
  Streamed s = stream_through("gyrotorn", {"-v"}, [&](std::string &chunk) {
    if (!started) {
      started = true;
      chunk = "3.";
      return true;
    }
    if (zeros < stream_size) {
      zeros += static_cast<long long>(block.size());
      chunk = block;
      return true;
    }
    if (ended) return false;
    ended = true;
    // The 1 is the last digit of the long number, far too small to move it from 3. Then 2 and -1
    // complete the record, and 0 -1 0 ends the list.
    chunk = "1 2 -1 0 -1 0\n";
    return true;
  });
  EXPECT_EQ(s.status, 0);
  // The only band starts at the initial previous point (0.01, 0.01), and its negative wall gives
  // the outer cone alone.
  EXPECT_NE(s.out_tail.find("// Line    1 (3.000000, 2.000000, -1.000000)\r\n"
                            "   cone { base 0.010000 0.0 0.0  base_radius 0.010000   "
                            "apex 3.000000 0.0 0.0  apex_radius 2.000000 }\r\n\r\n"
                            "// Min X Y Z = 3.000000 -2.000000 -2.000000    "
                            "Max X Y Z = 3.000000 2.000000 2.000000\r\n"),
            std::string::npos)
      << s.out_tail;
  EXPECT_LT(s.peak_kb, peak_limit_kb);
}

TEST(LatheBadInput, BinaryNoiseEndsTheListAndFinishesTheObject) {
  for (unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
    SCOPED_TRACE(seed);
    // The noise comes once as the very first input and once right after two complete records, the
    // second with a hollow band.
    for (const std::string &prefix : {std::string(), std::string("1 2 -1\n3 4 0.5 ")}) {
      RunOptions o;
      o.input = prefix + noise(seed, 65536);
      RunResult r = run_program("gyrotorn", {}, o);
      EXPECT_EQ(r.status, 0);
      EXPECT_TRUE(r.out.ends_with("    // Good camera position\r\n"));
      // The fixed POV-Ray text has neither word in it, so a match could only come from a printed
      // number.
      EXPECT_EQ(r.out.find("nan"), std::string::npos);
      EXPECT_EQ(r.out.find("inf"), std::string::npos);
    }
  }
}

TEST(LatheBadInput, NonNumericTextGivesAnEmptyObject) {
  RunOptions o;
  // The first word already fails to read as a number, so the good record behind it is never
  // reached.
  o.input = "x radius wall\n1 2 -1\n";
  RunResult r = run_program("gyrotorn", {"-v"}, o);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.find("// Line"), std::string::npos);
  // With no record the extents keep their starting values, the minimum above the maximum;
  // -0.000000 is the negated radius 0.
  EXPECT_TRUE(
      r.out.ends_with("\r\n// Min X Y Z = 10000000.000000 -0.000000 -0.000000    "
                      "Max X Y Z = -10000000.000000 0.000000 0.000000\r\n"));
}

TEST(LatheBadInput, ProfileClaimingMorePointsThanItHolds) {
  std::string dir = make_temp_dir("lathe-claim");
  write_file(dir + "/big.lat", lat_bytes(32767, {{1, 2}, {3, 4}, {5, 6}}));
  RunOptions o;
  o.cwd = dir;
  RunResult r = run_program("torncast", {"big"}, o);
  EXPECT_EQ(r.status, 5);
  EXPECT_EQ(r.out, "big.lat contains 32767 points\r\nError reading 'big.lat'\r\n");
  // The three points read before the failure stay in the file, without the terminator line.
  EXPECT_EQ(read_file(dir + "/big.dat"), "1 2 0\r\n3 4 -1\r\n5 6 -1\r\n");
}

TEST(LatheBadInput, ProfileOfTenBytes) {
  std::string dir = make_temp_dir("lathe-ten");
  // Ten bytes end before the count at offset 48. Seeking past the end of a file succeeds, so it is
  // the read of the count that fails, with status 5 and not 4.
  write_file(dir + "/tiny.lat", lat_bytes(3, {{1, 2}}).substr(0, 10));
  RunOptions o;
  o.cwd = dir;
  RunResult r = run_program("torncast", {"tiny"}, o);
  EXPECT_EQ(r.status, 5);
  EXPECT_EQ(r.out, "Error reading 'tiny.lat'\r\n");
  EXPECT_EQ(read_file(dir + "/tiny.dat"), "");
}

TEST(LatheBadInput, HugeProfileIsReadOnlyAsFarAsItsCount) {
  // 100 MB, mostly a hole of zero bytes: 32767 points are converted, the rest ignored.
  std::string dir = make_temp_dir("lathe-huge");
  std::string name = dir + "/huge.lat";
  write_file(name, lat_bytes(32767, {{-7, 9}}));
  // Here truncate lengthens the file; the added bytes read as zeros, and so as points 0 0.
  ASSERT_EQ(truncate(name.c_str(), stream_size), 0);
  RunOptions o;
  o.cwd = dir;
  RunResult r = run_program("torncast", {"huge"}, o);
  EXPECT_EQ(r.status, 0);
  std::string expected = "-7 9 0\r\n";
  // Starts at 1 because the point -7 9 is the first of the 32767.
  for (int i = 1; i < 32767; ++i) expected += "0 0 -1\r\n";
  expected += "-1 -1 -1\r\n";
  EXPECT_EQ(read_file(dir + "/huge.dat"), expected);
}
