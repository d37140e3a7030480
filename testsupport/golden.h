// Goldens a person can read and renew: screen snapshots in a text form, compared with
// the golden text as a unified diff. RAYSMITH_BLESS=1 in the environment rewrites each
// golden a test checks (and its PNG, kept for people to look at) instead of comparing.
#pragma once
#include <string>

#include "testsupport.h"

// The standard colour n (0..15) as 0xRRGGBB: what the screens show until a program sets
// its own. The tests' own table, apart from the platform's, so that they check it.
uint32_t standard_rgb(int n);

// The text form of a snapshot (platform's screen_text.h), which shot writes beside its PNG.
std::string screen_text(const Image &image);
// Rows top .. top + rows - 1 of an image.
Image image_rows(const Image &image, int top, int rows);
// Writes an image as a PNG. False when it cannot.
bool write_png(const std::string &path, const Image &image);

// Expects text to equal the golden file (a path of the source tree, or an absolute path);
// the failure shows a unified diff of golden and text. With RAYSMITH_BLESS=1 it writes the
// golden instead.
void expect_golden(const std::string &text, const std::string &golden);
// Expects the snapshot image to have the text form of the golden PNG's text file (the
// golden's name with .txt for .png); with RAYSMITH_BLESS=1 it writes both.
void expect_golden_image(const Image &image, const std::string &golden_png);
// The same for a snapshot file.
void expect_golden_snapshot(const std::string &snapshot_png, const std::string &golden_png);
