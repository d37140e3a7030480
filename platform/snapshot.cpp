// Snapshots: the shown screen as a true-colour PNG, one pixel per screen pixel, and its
// text form beside it, for a person to read a session's screens.
#include <png.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "dostext.h"
#include "platform.h"
#include "screen.h"
#include "screen_text.h"

namespace {

// The text form of the picture, as a DOS text file that replaces an old one only when it
// is whole; false when it cannot. Like the PNG it is written past the programs' output
// layer, so that a test that fails a program's Nth write never fails a snapshot instead.
bool write_text_form(const std::string &name, int w, int h, const uint8_t *rgb) {
  std::string text = screen_text(w, h, rgb);
  std::string temp = name + ".new";
  FILE *f = fopen(temp.c_str(), "wb");
  if (!f) return false;
  bool ok = dos_fwrite(text.data(), text.size(), f) == static_cast<long>(text.size());
  ok = fclose(f) == 0 && ok;
  if (ok && rename(temp.c_str(), name.c_str()) == 0) return true;
  remove(temp.c_str());
  return false;
}

}  // namespace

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
  return ok && write_text_form(screen_text_name(png_file), w, h, rgb.data());
}
