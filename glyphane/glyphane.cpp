// glyphane: a line of text as three-dimensional lettering for Vivid, Polyray or POV-Ray,
// drawn from a stroked vector font and driven by prompts or a command file.
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <new>

#include "dosfile.h"
#include "dostext.h"
#include "fontfile.h"
#include "glyphane.h"
#include "groupfiles.h"
#include "helpversion.h"
#include "letters.h"
#include "output.h"
#include "params.h"
#include "reach.h"
#include "safeout.h"

// The state of the run.
static Params params;
static Derived derived;
static Font font;
static GroupFile groups[GROUP_COUNT];
static Extent text;
static Reach shapes;  // what the POV-Ray shapes of the whole text take
static FILE *font_file = nullptr;
static FILE *output_file = nullptr;
static std::string output_name;  // the output file as found, "" for standard output

// The screen is cleared only on a terminal: a scene piped or redirected from standard
// output must never carry control sequences.
static void clear_screen() {
  if (!isatty(STDOUT_FILENO)) return;
  dos_fputs("\033[2J\033[H", stdout);
}

static void fail(const std::string &message, int status) {
  dos_fputs(message.c_str(), stdout);
  exit(status);
}

static std::string upper(std::string s) {
  for (char &c : s) c = (char)toupper((unsigned char)c);
  return s;
}

static void read_command_file_argument(const char *name) {
  FILE *f = dos_open_read(name, "r");
  if (!f) {
    dos_fputs("Cannot open input file.\n", stderr);
    exit(1);
  }
  dos_printf("\nProcessing command file : %s\n", upper(name).c_str());
  std::string message;
  int status = read_command_file(f, params, message);
  fclose(f);
  if (status) fail(message, status);
}

// The answer to the overwrite question: one of O, A or E, other characters skipped.
// Endless input that never answers ends as endless answers to the prompts do.
static int overwrite_answer() {
  fflush(stdout);
  for (uint64_t skipped = 0;; ++skipped) {
    int c = getchar();
    if (c == EOF) {
      dos_fprintf(stderr, "\nError: No more answers on standard input.\n");
      exit(4);
    }
    if (skipped == DOS_FILE_LIMIT) {
      dos_fprintf(stderr, "\nError: The answers on standard input are longer than %llu bytes.\n",
                  (unsigned long long)DOS_FILE_LIMIT);
      exit(4);
    }
    c = toupper(c);
    if (c == 'O' || c == 'A' || c == 'E') return c;
  }
}

static void open_output_file() {
  if (params.outputfile.empty()) {
    output_file = stdout;
    return;
  }
  // An existing file whose name differs only in case is the same file, as on DOS, where
  // the command file's upper-cased names come from.
  const std::string name = dos_find_file(params.outputfile);
  bool append = false;
  if (FILE *existing = fopen(name.c_str(), "r+")) {
    fclose(existing);
    dos_printf("\nOutput file already exists (Overwrite, Append, Exit) : ");
    int answer = overwrite_answer();
    if (answer == 'E') exit(3);
    append = answer == 'A';
  }
  // The scene is written under a temporary name (when appending, after a copy of the
  // old text) and takes the file's name only once it is whole.
  output_name = name;
  output_file = safeout_create(name.c_str(), append);
  if (!output_file) {
    dos_fprintf(stderr, "\nError: Cannot open output file %s.\n", params.outputfile.c_str());
    exit(1);
  }
}

static void open_files() {
  font_file = open_font_file(params.fontfile);
  if (!font_file) {
    dos_fprintf(stderr, "\nError: Cannot open font file %s.\n", params.fontfile.c_str());
    exit(1);
  }
  open_output_file();
  bool more = params.depth > 0 && derived.style != Round;
  for (Group g : {Tops, Bevels, Sides, Backs}) {
    if (g != Tops && (!more || (g == Bevels && derived.style != Beveled))) continue;
    if (!open_group_file(groups, g)) {
      dos_fputs("\nError: Cannot open temp file.\n", stderr);
      exit(1);
    }
  }
}

static void load() {
  std::string message;
  bool to_error_stream = false;
  int status = load_font(font_file, font, message, to_error_stream);
  if (status) {
    dos_fputs(message.c_str(), to_error_stream ? stderr : stdout);
    exit(status);
  }
}

static int run(int argc, char **argv) {
  clear_screen();
  dos_printf("\n   glyphane v1.8 -  %s\n", "Raysmith lettering from stroked fonts");
  if (argc > 1) read_command_file_argument(argv[1]);
  get_parameters(params);

  std::string message;
  if (int status = check_parameters(params, message)) fail(message, status);
  derive_values(params, derived);
  if (derived.style == Domed) tangent_values(params, derived);

  open_files();
  load();
  build_string(params, derived, font, groups, text, shapes);
  bool scratch_whole = write_scene(output_file, params, derived, text, shapes, groups);
  // A scene that did not reach the disk whole is no success, and the old file stays.
  bool whole =
      output_file == stdout ? fflush(stdout) == 0 && !ferror(stdout) : safeout_fclose(output_file);
  if (output_file != stdout && !(whole && scratch_whole)) safeout_discard(output_name.c_str());
  // The groups were written into the scratch folder first: when they did not fit there,
  // the output is cut short for that reason alone.
  if (!scratch_whole) {
    dos_fprintf(stderr, "\nError: Cannot write temp file in %s.\n", scratch_folder().c_str());
    exit(1);
  }
  if (output_file == stdout && !whole) {
    dos_fprintf(stderr, "\nError: Cannot write standard output.\n");
    exit(1);
  }
  if (output_file != stdout && !(whole && safeout_commit(output_name.c_str()))) {
    dos_fprintf(stderr, "\nError: Cannot write output file %s.\n", params.outputfile.c_str());
    exit(1);
  }
  fclose(font_file);
  // A scene just written to the screen stays visible.
  if (output_file != stdout) clear_screen();
  dos_printf("\n                       %s is ready. Happy Tracing!\n\n\n",
             params.outputfile.c_str());
  if (!safeout_close_stdout()) {
    dos_fprintf(stderr, "\nError: Cannot write standard output.\n");
    return 1;
  }
  return 0;
}

static const char help_text[] =
    "Usage: glyphane [COMMANDFILE]\n"
    "Turns a line of text into 3D lettering of spheres, cones, cylinders, discs and\n"
    "polygons from a stroked font (.CHR), for Vivid, Polyray or POV-Ray. Without a\n"
    "command file it asks for each setting.\n"
    "  --help, -h, --version\n"
    "See man glyphane.\n";

int main(int argc, char **argv) {
  answer_help_or_version(argc, argv, "glyphane", help_text);
  try {
    return run(argc, argv);
  } catch (const std::bad_alloc &) {
    // The font has its own messages; this is for any other text or table that finds no
    // memory.
    dos_fputs("\nError: Not enough memory.\n", stderr);
    return 1;
  }
}
