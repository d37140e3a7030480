// meshwain: translates a scene that 3D Studio exported as ASCII text into a POV-Ray data
// file, with every mesh optimized by bindrel, or into a RAW list of triangles.
#include <sys/stat.h>

#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "asc_reader.h"
#include "bindrel.h"
#include "decimal.h"
#include "dosfile.h"
#include "dostext.h"
#include "helpversion.h"
#include "safeout.h"

// Names are kept short enough that their extension, and the include file's, still fit
// bindrel's 255-character file names.
enum { NAME_MAX_LEN = 251 };

static void usage() {
  dos_printf("Usage: meshwain inputfile[.asc] [outputfile[.dat]] [[-/]options]\n\n");
  dos_printf("Options: -snnn  - Smooth triangles with angles < nnn\n");
  dos_printf("         -b     - Use box as bounding shape instead of ellipsoid.\n");
  dos_printf("         -u     - Do not add nested bounds to output (unbounded)\n");
  dos_printf("         -v     - Verbose status messages\n");
  dos_printf("         -r     - Output to RAW triangle format\n");
  dos_printf("\nex. meshwain birdshow.asc birdshow.dat -s60 -v\n\n");
  exit(1);
}

// On this system "/" also begins absolute paths: an argument with a second "/" is a
// file name, not an option.
static bool is_option(const char *arg) {
  if (arg[0] == '-') return true;
  return arg[0] == '/' && !strchr(arg + 1, '/');
}

static void option(const char *arg) {
  switch (toupper(static_cast<unsigned char>(arg[1]))) {
    case 'B': run_state.bound = 1; break;
    case 'U': run_state.bound = 2; break;
    case 'V': run_state.verbose = 1; break;
    case 'R': run_state.format = 1; break;
    case 'S':
      if (arg[2] == '\0') {
        run_state.smooth = 60;
      } else {
        // An angle beyond the float range stays out of range, for bindrel to refuse.
        double angle;
        if (read_decimal(arg + 2, SIZE_MAX, DecimalForm{true, false}, &angle) > 0)
          run_state.smooth = angle > FLT_MAX    ? HUGE_VALF
                             : angle < -FLT_MAX ? -HUGE_VALF
                                                : static_cast<float>(angle);
      }
      break;
    default:
      // A lone "-" has no letter to show.
      if (arg[1] == '\0')
        dos_printf("\nInvalid option -\n");
      else
        dos_printf("\nInvalid option -%c\n", arg[1]);
      exit(1);
  }
}

static void file_name(const char *arg, int count) {
  if (count > 2) abortmsg("Too many file names specified.\n", 1);
  if (strlen(arg) > NAME_MAX_LEN) abortmsg("File name too long.", 1);
  if (count == 1) {
    strcpy(run_state.inname, arg);
    add_ext(run_state.inname, "asc", 0);
  } else {
    strcpy(run_state.outname, arg);
    add_ext(run_state.outname, run_state.format == 1 ? "raw" : "dat", 0);
  }
}

static void read_command_line(int argc, char **argv) {
  if (argc < 2) usage();
  int names = 0;
  for (int i = 1; i < argc; ++i) {
    if (is_option(argv[i]))
      option(argv[i]);
    else
      file_name(argv[i], ++names);
  }
  if (names < 2) {
    strcpy(run_state.outname, run_state.inname);
    add_ext(run_state.outname, run_state.format == 1 ? "raw" : "dat", 1);
  }
}

// The composite of all objects: the include line of bindrel's objects, bounding planes
// when there are more than two objects, and the scene extents.
static void write_scene_end() {
  write_materials(run_state.out_file);
  dos_fputs("composite   /* All Objects */\n    ", run_state.out_file);
  if (const char *fatal = close_output()) abortmsg(fatal, 1);
  opt_finish();
  if (const char *fatal = reopen_output()) abortmsg(fatal, 1);
  float min_x, min_y, min_z, max_x, max_y, max_z;
  opt_get_glimits(&min_x, &min_y, &min_z, &max_x, &max_y, &max_z);
  if (run_state.objects > 2) {
    dos_fputs("\n", run_state.out_file);
    dos_fputs("    bounded_by\n", run_state.out_file);
    dos_fputs("\tintersection\n", run_state.out_file);
    dos_fprintf(run_state.out_file, "\t   plane <+1 0 0> %.4f end_plane\n", max_x);
    dos_fprintf(run_state.out_file, "\t   plane <-1 0 0> %.4f end_plane\n", -min_x);
    dos_fprintf(run_state.out_file, "\t   plane <0 +1 0> %.4f end_plane\n", max_y);
    dos_fprintf(run_state.out_file, "\t   plane <0 -1 0> %.4f end_plane\n", -min_y);
    dos_fprintf(run_state.out_file, "\t   plane <0 0 +1> %.4f end_plane\n", max_z);
    dos_fprintf(run_state.out_file, "\t   plane <0 0 -1> %.4f end_plane\n", -min_z);
    dos_fputs("\tend_intersection\n", run_state.out_file);
    dos_fputs("    end_bound\n", run_state.out_file);
  }
  dos_fputs("\n", run_state.out_file);
  dos_fputs("    /*\n", run_state.out_file);
  dos_fputs("        Scene extents\n", run_state.out_file);
  dos_fprintf(run_state.out_file, "        X - Min: %8.4f  Max: %8.4f\n", min_x, max_x);
  dos_fprintf(run_state.out_file, "        Y - Min: %8.4f  Max: %8.4f\n", min_y, max_y);
  dos_fprintf(run_state.out_file, "        Z - Min: %8.4f  Max: %8.4f\n", min_z, max_z);
  dos_fputs("    */\n", run_state.out_file);
  dos_fputs("end_composite\n\n", run_state.out_file);
}

// True when name is an existing file that is the file st describes.
static bool names_file(const char *name, const struct stat &st) {
  struct stat name_st;
  return stat(name, &name_st) == 0 && name_st.st_dev == st.st_dev && name_st.st_ino == st.st_ino;
}

static const char help_text[] =
    "Usage: meshwain INPUT[.asc] [OUTPUT[.dat]] [options]\n"
    "Translates a 3D Studio ASCII scene into a POV-Ray data file OUTPUT.dat with its\n"
    "meshes in OUTPUT.inc, or into RAW triangles.\n"
    "  -snnn   smooth triangles whose normals differ by less than nnn degrees (-s: 60)\n"
    "  -b      boxes as bounding shapes instead of ellipsoids\n"
    "  -u      no nested bounds (unbounded)\n"
    "  -v      verbose status messages\n"
    "  -r      RAW triangles to OUTPUT.raw\n"
    "  Options may also begin with /. --help, -h, --version\n"
    "See man meshwain.\n";

int main(int argc, char **argv) {
  answer_help_or_version(argc, argv, "meshwain", help_text);
  dos_printf("\n\nAutoDesk 3D Studio to PoV .DATa file Translator. May/92\n");
  dos_printf("Version 1.2 Raysmith edition for Linux\n");
  dos_printf("\n");
  read_command_line(argc, argv);

  struct stat st;
  FILE *in = dos_open_read(run_state.inname, "r", &st);
  if (!in) {
    dos_printf("Cannot open input file %s!\n", run_state.inname);
    exit(1);
  }
  // An output name, or in scene mode the include file's name, that names the input file
  // itself would empty it before it is read.
  char incname[sizeof run_state.inname];
  strcpy(incname, run_state.outname);
  add_ext(incname, "inc", 1);
  const char *refused = names_file(run_state.outname, st)                  ? run_state.outname
                        : run_state.format == 0 && names_file(incname, st) ? incname
                                                                           : nullptr;
  // Both files are written under temporary names beside them and take their own names
  // only at the end of a whole run; until then the old files stay as they were. An
  // include file that cannot be made is reported by bindrel when it first writes.
  run_state.out_file = refused || !safeout_begin(run_state.outname, false)
                           ? nullptr
                           : safeout_fopen(run_state.outname, "w");
  if (run_state.format == 0 && run_state.out_file) safeout_begin(incname, false);
  if (!run_state.out_file) {
    dos_printf("Cannot open output file %s!\n", refused ? refused : run_state.outname);
    exit(1);
  }

  if (run_state.format == 0) {
    opt_set_dec(4);
    opt_set_bound(run_state.bound);
    opt_set_smooth(run_state.smooth);
    opt_set_quiet(run_state.verbose ? 0 : 1);
    opt_set_fname(run_state.outname, "");
  }

  run_state.objects = 0;
  reset_reader();
  dos_printf("Output to:   %s\n", run_state.outname);
  dos_printf("\nPlease wait; Processing...\n");

  if (run_state.format == 0) {
    dos_fputs("#include \"colors.dat\"\n", run_state.out_file);
    dos_fputs("#include \"shapes.dat\"\n", run_state.out_file);
    dos_fputs("#include \"textures.dat\"\n\n", run_state.out_file);
  }

  read_asc(in);
  free_coords();

  if (run_state.format == 0) write_scene_end();
  fclose(in);
  if (const char *fatal = close_output()) abortmsg(fatal, 1);
  // Both files take their names together, or both old ones stay.
  const char *names[] = {run_state.outname, incname};
  if (!safeout_commit_all(names, run_state.format == 0 ? 2 : 1)) {
    static char message[sizeof run_state.inname + 32];
    snprintf(message, sizeof message, "Error writing output file %s", run_state.outname);
    abortmsg(message, 1);
  }
  if (!safeout_close_stdout()) {
    dos_fprintf(stderr, "Error writing standard output\n");
    return 1;
  }
  return 0;
}
