#include <gtest/gtest.h>

#include "testsupport.h"

TEST(RunProgram, FeedsInputAndCapturesStreamsAndStatus) {
  RunOptions o;
  o.input = "hello";
  o.env = {"RS_PROBE=42"};
  RunResult r = run_program("/bin/sh", {"-c", "cat; echo \"$RS_PROBE\" >&2; exit 3"}, o);
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.out, "hello");
  EXPECT_EQ(r.err, "42\n");
}

TEST(RunProgram, KillsAProgramThatHangs) {
  RunOptions o;
  o.timeout_seconds = 1;
  RunResult r = run_program("/bin/sleep", {"30"}, o);
  EXPECT_EQ(r.status, 128 + 9);
}
