// Runs wavelace headless on a script of keys and snapshots, in a scratch folder of its own,
// with the clock fixed, and compares snapshots with golden images.
#pragma once

#include <string>
#include <vector>

#include "golden.h"
#include "testsupport.h"

struct Session {
  std::string dir;  // the folder the program ran in: its files and snapshots
  RunResult result;
  std::string file(const std::string &name) const;  // a file it wrote, "" when none
  bool has(const std::string &name) const;
};

// The script is given with one command a line; the clock reads Mon Jan 06 14:03:09 1992.
Session run_wavelace(const std::string &tag, const std::string &script,
                     const std::vector<std::string> &env = {});
// The same in two steps, for a folder prepared before the program runs.
Session new_session(const std::string &tag);
void run_in(Session &s, const std::string &script, const std::vector<std::string> &env = {},
            const std::string &program = "");
// The program built with the allocation hook (RAYSMITH_FAIL_ALLOC=PURPOSE:N).
std::string failalloc_program();

// Keys that leave the parameter screen and draw the figure, then a key the "Finished"
// prompt ignores, so that what follows sees the finished preview.
extern const char *const GENERATE;

// Expects the snapshot to show what the golden of wavelace/tests/golden shows.
void expect_golden_screen(const std::string &snapshot, const std::string &golden);

// The colour a snapshot shows at a pixel, 0xRRGGBB.
uint32_t pixel_at(const std::string &snapshot, int x, int y);
