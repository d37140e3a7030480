// torncast: converts a binary lathe profile NAME.lat into the point list NAME.dat that
// gyrotorn reads.
#include <cstdio>
#include <string>

#include "dosfile.h"
#include "dostext.h"
#include "helpversion.h"
#include "latfile.h"
#include "safeout.h"

static const double version = 1.0;
static const char credit[] = "- Raysmith lathe tools";

static const char help_text[] =
    "Usage: torncast NAME\n"
    "Converts the binary lathe profile NAME.lat into the point list NAME.dat that\n"
    "gyrotorn reads. NAME is given without an extension.\n"
    "  --help, -h, --version\n"
    "See man torncast.\n";

int main(int argc, char **argv) {
  answer_help_or_version(argc, argv, "torncast", help_text);
  dos_fprintf(stderr, "torncast v%2.2f %s\n\n", version, credit);
  if (argc < 2) {
    dos_printf("     Usage: torncast <infile>\n\n");
    return 1;
  }
  // Names of any length are taken whole. Only the file's own name can have an extension:
  // a period in a folder part ("./vase", "../lathe/vase") is none.
  std::string base = argv[1];
  size_t slash = base.rfind('/');
  if (base.find('.', slash == std::string::npos ? 0 : slash + 1) != std::string::npos) {
    dos_printf("File cannot have an extension\n");
    return 2;
  }
  std::string lat_name = base + ".lat";
  std::string dat_name = base + ".dat";

  FILE *lat = dos_open_read(lat_name.c_str(), "rb");
  if (!lat) {
    dos_printf("Error opening '%s'\n", lat_name.c_str());
    return 3;
  }
  FILE *dat = safeout_create(dat_name.c_str(), false);
  if (!dat) {
    dos_printf("Error opening '%s'\n", dat_name.c_str());
    fclose(lat);
    return 3;
  }
  // A profile that ends early still leaves the lines read before it; a point list that
  // did not reach the disk whole leaves the old one.
  int status = convert_profile(lat, lat_name.c_str(), dat);
  fclose(lat);
  if (!safeout_finish(dat, dat_name.c_str())) {
    dos_printf("Error writing '%s'\n", dat_name.c_str());
    safeout_close_stdout();
    return 6;
  }
  if (!safeout_close_stdout()) {
    dos_fprintf(stderr, "Error writing standard output\n");
    return 6;
  }
  return status;
}
