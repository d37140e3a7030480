// Text goldens of screen snapshots, their diffs and their renewal.
#include "golden.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "screen_text.h"

namespace {

const uint32_t standard_colours[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// The environment is read at each call, so a test can switch renewal on and off while it runs.
// Just the exact value "1" counts; "0" or an empty value still compares.
bool blessing() {
  const char *bless = getenv("RAYSMITH_BLESS");
  return bless && !strcmp(bless, "1");
}

}  // namespace

// The mask wraps any number into the table instead of reading past it: 17 gives entry 1, 0x0000AA,
// and -1 gives entry 15, 0xFFFFFF.
uint32_t standard_rgb(int n) { return standard_colours[n & 15]; }

std::string screen_text(const Image &image) {
  return screen_text(image.width, image.height, image.rgb.data());
}

// The range is clipped at the bottom: rows 17 to 21 of a 20-row image give 3 rows. A negative top
// is not clipped; like a top past the end, it gives an image of the same width with height 0 and
// no pixels.
Image image_rows(const Image &image, int top, int rows) {
  Image part;
  part.width = image.width;
  part.height = std::max(0, std::min(rows, image.height - top));
  if (top >= 0 && part.height > 0)
    part.rgb.assign(image.rgb.begin() + static_cast<size_t>(top) * image.width * 3,
                    image.rgb.begin() + static_cast<size_t>(top + part.height) * image.width * 3);
  else
    part.height = 0;
  return part;
}

bool write_png(const std::string &path, const Image &image) {
  png_image png;
  // libpng wants the whole structure zeroed before the version is set.
  memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PNG_FORMAT_RGB;
  // A row stride of 0 tells libpng that the rows follow each other without padding, as they do in
  // rgb.
  bool ok = png_image_write_to_file(&png, path.c_str(), 0, image.rgb.data(), 0, nullptr) != 0;
  png_image_free(&png);
  return ok;
}

void expect_golden(const std::string &text, const std::string &golden) {
  std::string path = golden.starts_with("/") ? golden : source_path(golden);
  if (blessing()) {
    write_file(path, text);
    return;
  }
  // A missing golden reads as an empty string, so it fails with all the text shown as added.
  std::string want = read_file(path);
  if (text == want) return;
  std::string dir = make_temp_dir("golden");
  // diff compares files, so the text has to be written out first; the labels keep the scratch path
  // out of the message.
  write_file(dir + "/actual", text);
  RunResult diff = run_program(
      "/usr/bin/diff", {"-u", "--label", golden, "--label", "actual", path, dir + "/actual"});
  // The first lines of the diff are enough to see what changed.
  std::string shown;
  size_t lines = 0;
  for (size_t at = 0; at < diff.out.size() && lines < 80; lines++) {
    size_t end = diff.out.find('\n', at);
    end = end == std::string::npos ? diff.out.size() : end + 1;
    shown += diff.out.substr(at, end - at);
    at = end;
  }
  if (lines == 80) shown += "...\n";
  ADD_FAILURE() << golden << " differs (RAYSMITH_BLESS=1 renews it when the change is meant):\n"
                << shown;
}

// Outside renewal the golden PNG is not opened: the verdict rests on the text form alone.
void expect_golden_image(const Image &image, const std::string &golden_png) {
  if (blessing()) {
    // The PNG is rewritten only when its picture changed, so that blessing leaves
    // unchanged goldens as they are, byte for byte.
    Image old;
    std::string path = golden_png.starts_with("/") ? golden_png : source_path(golden_png);
    // A PNG that cannot be read counts as changed, so a new golden gets its picture here.
    bool same = read_png(path, old) && old.width == image.width && old.height == image.height &&
                old.rgb == image.rgb;
    if (!same) {
      EXPECT_TRUE(write_png(path, image)) << golden_png;
    }
  }
  expect_golden(screen_text(image), screen_text_name(golden_png));
}

// ASSERT_TRUE leaves just this function, so an unreadable snapshot is a failure without a
// comparison and the calling test goes on.
void expect_golden_snapshot(const std::string &snapshot_png, const std::string &golden_png) {
  Image image;
  ASSERT_TRUE(read_png(snapshot_png, image)) << snapshot_png;
  expect_golden_image(image, golden_png);
}
