#include "fontfile.h"

#include <unistd.h>

#include <new>

#include "alloc.h"
#include "dosfile.h"
#include "glyphane.h"

// Where the fonts of the suite live: beside the installed program, and in the build.
#ifndef GLYPHANE_INSTALLED_FONTS
#define GLYPHANE_INSTALLED_FONTS "../share/raysmith/fonts"
#endif
#ifndef GLYPHANE_BUILD_FONTS
#define GLYPHANE_BUILD_FONTS ""
#endif

static std::string program_folder() {
  char path[4096];
  ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return "";
  std::string exe(path, (size_t)n);
  size_t slash = exe.rfind('/');
  return slash == std::string::npos ? "" : exe.substr(0, slash);
}

// The font of that very name: as given, then, for a name without a folder, in the fonts
// folders.
static FILE *open_font_named(const std::string &name) {
  FILE *f = dos_open_read(name.c_str(), "rb");
  if (f || name.empty() || name.find('/') != std::string::npos) return f;
  std::string folders[2] = {std::string(GLYPHANE_INSTALLED_FONTS), GLYPHANE_BUILD_FONTS};
  if (!folders[0].empty() && folders[0][0] != '/') {
    std::string exe_folder = program_folder();
    folders[0] = exe_folder.empty() ? "" : exe_folder + "/" + folders[0];
  }
  for (const std::string &folder : folders) {
    if (folder.empty()) continue;
    f = dos_open_read((folder + "/" + name).c_str(), "rb");
    if (f) return f;
  }
  return nullptr;
}

FILE *open_font_file(const std::string &name) {
  FILE *f = open_font_named(name);
  size_t slash = name.rfind('/');
  std::string own = name.substr(slash == std::string::npos ? 0 : slash + 1);
  if (f || own.empty() || own.find('.') != std::string::npos) return f;
  return open_font_named(name + ".CHR");
}

int load_font(FILE *f, Font &font, std::string &message, bool &to_error_stream) {
  std::vector<uint8_t> file;
  to_error_stream = true;
  try {
    uint8_t chunk[16384];
    size_t n;
    while (file.size() <= FONT_FILE_LIMIT && (n = fread(chunk, 1, sizeof chunk, f)) > 0) {
      if (alloc_fault("font")) throw std::bad_alloc();
      file.insert(file.end(), chunk, chunk + n);
    }
  } catch (const std::bad_alloc &) {
    message = "FontDisplay: Not Enough Memory to load Font.\n\n";
    return 1;
  }
  if (file.size() > FONT_FILE_LIMIT) {
    message =
        "\nError: The font file is longer than " + std::to_string(FONT_FILE_LIMIT) + " bytes.";
    to_error_stream = false;
    return 2;
  }
  int status = decode_font(file, font, message);
  to_error_stream = status != 2;
  return status;
}

// Header fields, in bytes from the start of the file.
static const size_t signature_at = 128, count_at = 129, first_code_at = 132, cap_height_at = 136;
static const size_t offsets_at = 144;
// A stroke count is 16-bit: a list that finds no end word within this many words ends there.
static const size_t longest_list = 65534;

// A byte of the file; bytes past its end read as 0.
static uint8_t byte_at(const std::vector<uint8_t> &file, size_t at) {
  return at < file.size() ? file[at] : 0;
}

static int seven_bit(uint8_t b) { return (b & 0x40) ? (int)(b & 0x7F) - 128 : (int)(b & 0x7F); }

int decode_font(const std::vector<uint8_t> &file, Font &font, std::string &message) {
  if (byte_at(file, signature_at) != '+') {
    message = "\nInvalid file signature.";
    return 2;
  }
  size_t n = byte_at(file, count_at) | (size_t)byte_at(file, count_at + 1) << 8;
  unsigned first = byte_at(file, first_code_at);
  font.cap_height = (int8_t)byte_at(file, cap_height_at);
  if (font.cap_height <= 0) {
    message = "\nError: The font's cap height is " + std::to_string(font.cap_height) +
              "; it must be greater than 0.";
    return 2;
  }
  // The font is used up to code 255; tables and strokes past the end of the file read as
  // empty rather than being read at all.
  size_t used = first + n > 256 ? 256 - first : n;
  size_t widths_at = offsets_at + 2 * n, strokes_at = offsets_at + 3 * n;
  for (size_t i = 0; i < used; ++i) {
    Glyph &g = font.glyphs[first + i];
    g.offset =
        (uint16_t)(byte_at(file, offsets_at + 2 * i) | byte_at(file, offsets_at + 2 * i + 1) << 8);
    g.width = (int8_t)byte_at(file, widths_at + i);
  }
  size_t data_size = file.size() > strokes_at ? file.size() - strokes_at : 0;
  for (size_t i = 0; i < used; ++i) {
    Glyph &g = font.glyphs[first + i];
    if (g.offset == 0 && i != 0) continue;
    size_t words = 0, at = g.offset;
    bool ended = false;
    while (!ended && words < longest_list && at + 1 < data_size) {
      uint8_t b0 = file[strokes_at + at], b1 = file[strokes_at + at + 1];
      ended = (b0 & 0x80) == 0 && (b1 & 0x80) == 0;
      ++words;
      at += 2;
    }
    try {
      // A list that runs off the end of the data ends there, as if an end word followed.
      if (alloc_fault("strokes")) throw std::bad_alloc();
      g.strokes.resize(ended ? words : words + 1);
    } catch (const std::bad_alloc &) {
      message = "Out of memory decoding font\n";
      return 100;
    }
    for (size_t w = 0; w < words; ++w) {
      uint8_t b0 = file[strokes_at + g.offset + 2 * w],
              b1 = file[strokes_at + g.offset + 2 * w + 1];
      g.strokes[w] = {(uint8_t)((b0 >> 7) << 1 | b1 >> 7), (int16_t)seven_bit(b0),
                      (int16_t)seven_bit(b1)};
    }
    if (!ended) g.strokes[words] = {0, 0, 0};
  }
  return 0;
}
