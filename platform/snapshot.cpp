// Snapshots: the shown screen as a true-colour PNG, one pixel per screen pixel.
#include <png.h>

#include <cstring>
#include <vector>

#include "platform.h"
#include "screen.h"

bool plat_snapshot(const char *png_file) {
  int w = plat_width(), h = plat_height();
  const std::vector<uint8_t> &page = screen_shown_page();
  std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
  for (size_t i = 0; i < page.size(); i++) {
    uint32_t c = screen_colour_rgb(page[i]);
    rgb[3 * i] = static_cast<uint8_t>(c >> 16);
    rgb[3 * i + 1] = static_cast<uint8_t>(c >> 8);
    rgb[3 * i + 2] = static_cast<uint8_t>(c);
  }
  png_image image;
  memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(w);
  image.height = static_cast<png_uint_32>(h);
  image.format = PNG_FORMAT_RGB;
  bool ok = png_image_write_to_file(&image, png_file, 0, rgb.data(), 0, nullptr) != 0;
  png_image_free(&image);
  return ok;
}
