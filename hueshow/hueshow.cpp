// hueshow: shows the colour declarations of a colour include file as bars in their own
// colours, with their components and VGA palette values, and with the argument "!" also
// writes them in a fixed column layout to COLORS.NEW.
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <new>
#include <string>

#include "cp437.h"
#include "declaration.h"
#include "dosfile.h"
#include "dostext.h"
#include "helpversion.h"
#include "platform.h"
#include "safeout.h"
#include "screen.h"
#include "texts.h"

namespace {

// The state of the run.
struct Hueshow {
  bool write_mode = false;  // set by the argument "!": COLORS.NEW is written
  std::string input_name;   // the file read
  FILE *input = nullptr;
  FILE *output = nullptr;  // COLORS.NEW in write mode
  int row_attr = 0;        // colour attribute of the last row, 1..14
  int row_count = 0;       // rows on the current page, 1..14
  int shown = 0;           // declarations drawn
  int skipped = 0;         // lines with a "#declare" that were not drawn
};
Hueshow hs;

// A run-time error: the handler takes over with its number.
struct RunError {
  int number;
};
[[noreturn]] void run_error(int number) { throw RunError{number}; }

// The text after the program name, upper-cased, without leading blanks.
std::string command_argument(int argc, char **argv) {
  std::string text;
  for (int i = 1; i < argc; ++i) text += std::string(i > 1 ? " " : "") + argv[i];
  text.erase(0, std::min(text.find_first_not_of(' '), text.size()));
  for (char &c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

// How many declarations were shown and how many skipped, on the error stream, so that a
// file in another form than the one read is not passed over without a word.
void count_message() {
  dos_fprintf(stderr, "hueshow: %d declaration%s shown, %d skipped", hs.shown,
              hs.shown == 1 ? "" : "s", hs.skipped);
  if (hs.skipped > 0)
    dos_fputs(" (only the form \"#declare NAME = color red R green G blue B\" is read)", stderr);
  dos_fputs("\n", stderr);
}

const char OUTPUT_NAME[] = "COLORS.NEW";

// COLORS.NEW takes its name only when it is whole; after an error the old one stays.
void close_files() {
  if (hs.input) fclose(hs.input);
  if (hs.output) {
    safeout_fclose(hs.output);
    safeout_discard(OUTPUT_NAME);
  }
  hs.input = hs.output = nullptr;
}

void finish_output() {
  if (!hs.output) return;
  FILE *f = hs.output;
  hs.output = nullptr;
  if (!safeout_finish(f, OUTPUT_NAME)) run_error(ERR_DISK_FULL);
}

// The window is gone once the program ends, so its last message also goes to the console,
// with the characters of code page 437 in UTF-8.
void console_message(const char *text) {
  std::string utf8;
  for (const char *p = text; *p; ++p) {
    unsigned char c = static_cast<unsigned char>(*p);
    utf8_append(utf8, c < 128 ? c : cp437_to_unicode(c));
  }
  dos_puts(utf8.c_str());
}

// A full page: the prompt, and in display mode a key. False when that key was Esc.
bool page_pause() {
  show_pause_prompt();
  if (!hs.write_mode && wait_key() == 27) return false;
  hs.row_count = 1;
  clear_page();
  return true;
}

void write_colors_new(const ColorDeclaration &decl) {
  std::string line = colors_new_line(decl);
  for (char c : line)
    if (dos_fputc(c, hs.output) == EOF) run_error(ERR_DISK_FULL);
  if (dos_fputc('\n', hs.output) == EOF || fflush(hs.output) != 0) run_error(ERR_DISK_FULL);
}

// The input file, or the error that tells why it cannot be read: a name that is not
// there, one that may not be read, and one that names no readable file (a folder, a loop
// of symbolic links).
void open_input() {
  hs.input = dos_fopen(hs.input_name.c_str(), "rb");
  if (!hs.input) {
    if (errno == ENOENT || errno == ENOTDIR) run_error(ERR_NOT_FOUND);
    run_error(errno == EACCES || errno == EPERM ? ERR_PERMISSION : ERR_ACCESS);
  }
  struct stat st;
  if (fstat(fileno(hs.input), &st) == 0 && S_ISDIR(st.st_mode)) run_error(ERR_ACCESS);
}

// One declaration on the screen, and in write mode in COLORS.NEW. False after an abort.
bool show_declaration(const ColorDeclaration &decl) {
  hs.row_attr = hs.row_attr % ROWS_PER_PAGE + 1;
  if (++hs.row_count > ROWS_PER_PAGE && !page_pause()) return false;
  if (!draw_row(hs.row_attr, decl)) run_error(ERR_ILLEGAL_CALL);
  ++hs.shown;
  if (hs.write_mode) write_colors_new(decl);
  return true;
}

// The whole run up to the closing prompt. False when the user aborted.
bool run(const std::string &argument) {
  hs.input_name = argument;
  if (argument == "!") {
    hs.write_mode = true;
    hs.input_name.clear();
    hs.output = safeout_create(OUTPUT_NAME, false);
    if (!hs.output) run_error(ERR_ACCESS);
  }
  if (hs.input_name.empty()) hs.input_name = "COLORS.INC";
  start_screen();
  open_input();

  DosReader in{hs.input};
  std::string line;
  DosLine got;
  while ((got = dos_getline(in, line)) == DOS_LINE) {
    ColorDeclaration decl;
    bool shown = read_declaration(line, decl);
    for (int i = 0; i < decl.beeps; ++i) plat_beep();
    if (decl.error) run_error(decl.error);
    if (decl.invalid) plat_tone(1500, 27);
    if (!shown && line.find("#declare") != std::string::npos) ++hs.skipped;
    if (shown && !show_declaration(decl)) return false;
  }
  if (got != DOS_END) run_error(ERR_TOO_LONG);
  if (ferror(hs.input)) run_error(errno == EISDIR ? ERR_ACCESS : ERR_READ);
  finish_output();
  return true;
}

void closing_prompt() {
  show_closing_prompt();
  wait_key();
}

void abort_to_text_mode() {
  close_files();
  show_abort_screen();
  plat_close();
  console_message(ABORT_TEXT);
}

int error_handler(int number) {
  std::string message = error_text(number, hs.input_name);
  show_error_message(message);
  closing_prompt();
  close_files();
  plat_close();
  dos_puts(message.c_str());  // ASCII, but for the file name, which stays as given
  console_message(CLOSING_TEXT);
  return number;
}

const char help_text[] =
    "Usage: hueshow [FILE | !]\n"
    "Shows the colour declarations of a POV-Ray 1.0 colour include file as bars in\n"
    "their own colours, with their values and VGA palette values.\n"
    "  (none)  shows COLORS.INC\n"
    "  FILE    shows FILE\n"
    "  !       shows COLORS.INC and writes the declarations tidied to COLORS.NEW\n"
    "  --help, -h, --version\n"
    "See man hueshow.\n";

}  // namespace

int main(int argc, char **argv) {
  answer_help_or_version(argc, argv, "hueshow", help_text);
  if (!plat_open("hueshow")) {
    dos_fprintf(stderr, "hueshow: %s\n", plat_error_text());
    return 1;
  }
  try {
    if (!run(command_argument(argc, argv))) {
      abort_to_text_mode();
      count_message();
      return 0;
    }
    closing_prompt();
  } catch (const RunError &e) {
    return error_handler(e.number);
  } catch (const std::bad_alloc &) {
    // What the line held is given back on the way here, so the handler has room again.
    return error_handler(ERR_OUT_OF_MEMORY);
  }
  close_files();
  plat_close();
  console_message(CLOSING_TEXT);
  count_message();
  if (!safeout_close_stdout()) {
    dos_fprintf(stderr, "hueshow: cannot write standard output\n");
    return ERR_DISK_FULL;
  }
  return 0;
}
