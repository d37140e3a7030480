// The input script of the headless back end: reading it, and the delivery rules.
#include "script.h"

#include <strings.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "cp437.h"
#include "dostext.h"
#include "mouse.h"
#include "platform.h"

namespace {

enum CommandKind : uint8_t { KEY, TYPE, AHEAD, MOUSE, SHOT };

// One command of the script. A whole script is held, so a command is small: the keys of a
// "type" line are one byte each in typed, and the file names of "shot" lines stand apart.
struct Command {
  CommandKind kind;
  int key = 0;       // KEY, AHEAD
  int count = 1;     // AHEAD: the key test that sees the key waiting; TYPE: its keys
  int x = 0, y = 0;  // MOUSE
  uint32_t at = 0;   // TYPE: its first key in typed; SHOT: its file in shot_files
};

std::vector<Command> commands;
std::string typed;                    // the keys of the "type" lines, in code page 437
std::vector<std::string> shot_files;  // the files of the "shot" lines
size_t next_command = 0;
int typed_taken = 0;       // keys already taken of the next command when it is a TYPE
int tests_at_ahead = 0;    // key tests made while the next command is this AHEAD
long fruitless_tests = 0;  // key tests answered no while the next command is this one

struct KeyName {
  const char *name;
  int code;
};
const KeyName key_names[] = {
    {"Enter", 13},
    {"Esc", 27},
    {"Backspace", 8},
    {"Tab", 9},
    {"Space", 32},
    {"Up", KEY_EXTENDED | SCAN_UP},
    {"Down", KEY_EXTENDED | SCAN_DOWN},
    {"Left", KEY_EXTENDED | SCAN_LEFT},
    {"Right", KEY_EXTENDED | SCAN_RIGHT},
    {"Home", KEY_EXTENDED | SCAN_HOME},
    {"End", KEY_EXTENDED | SCAN_END},
    {"PgUp", KEY_EXTENDED | SCAN_PGUP},
    {"PgDn", KEY_EXTENDED | SCAN_PGDN},
    {"Ins", KEY_EXTENDED | SCAN_INS},
    {"Del", KEY_EXTENDED | SCAN_DEL},
    {"F11", KEY_EXTENDED | SCAN_F11},
    {"F12", KEY_EXTENDED | SCAN_F12},
};

bool whole_number(const std::string &text, int &value) {
  if (text.empty()) return false;
  char *end;
  errno = 0;
  long v = strtol(text.c_str(), &end, 10);
  if (*end || errno || v < -1000000 || v > 1000000) return false;
  value = static_cast<int>(v);
  return true;
}

// Splits text at runs of blanks.
std::vector<std::string> words(const std::string &text) {
  std::vector<std::string> out;
  size_t at = 0;
  while ((at = text.find_first_not_of(" \t", at)) != std::string::npos) {
    size_t end = text.find_first_of(" \t", at);
    out.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
    at = end;
  }
  return out;
}

bool parse_line(const std::string &line, std::string &error) {
  size_t blank = line.find(' ');
  std::string verb = line.substr(0, blank);
  std::string rest = blank == std::string::npos ? "" : line.substr(blank + 1);
  Command c;
  if (verb == "key") {
    c.kind = KEY;
    // "key " followed by one blank stands for the blank itself.
    std::string name = rest == " " ? rest : words(rest).size() == 1 ? words(rest)[0] : rest;
    if ((c.key = script_key_code(name)) < 0) {
      error = "unknown key '" + rest + "'";
      return false;
    }
    commands.push_back(c);
  } else if (verb == "type") {
    if (rest.empty()) {
      error = "type needs a text";
      return false;
    }
    c.kind = TYPE;
    c.at = static_cast<uint32_t>(typed.size());
    for (size_t at = 0; at < rest.size();) {
      int key = cp437_from_utf8(rest.data(), rest.size(), at);
      if (key < 0) {
        error = "a character of '" + rest + "' is not in code page 437";
        typed.resize(c.at);
        return false;
      }
      typed.push_back(static_cast<char>(key));
    }
    c.count = static_cast<int>(typed.size() - c.at);
    commands.push_back(c);
  } else if (verb == "ahead") {
    std::vector<std::string> w = words(rest);
    c.kind = AHEAD;
    if (w.empty() || w.size() > 2 || (c.key = script_key_code(w[0])) < 0 ||
        (w.size() == 2 && (!whole_number(w[1], c.count) || c.count < 1))) {
      error = "expected: ahead KEY [N] with N 1 or more";
      return false;
    }
    commands.push_back(c);
  } else if (verb == "mouse") {
    std::vector<std::string> w = words(rest);
    c.kind = MOUSE;
    if (w.size() != 2 || !whole_number(w[0], c.x) || !whole_number(w[1], c.y)) {
      error = "expected: mouse X Y";
      return false;
    }
    commands.push_back(c);
  } else if (verb == "shot") {
    c.kind = SHOT;
    if (rest.empty()) {
      error = "expected: shot FILE";
      return false;
    }
    c.at = static_cast<uint32_t>(shot_files.size());
    shot_files.push_back(rest);
    commands.push_back(c);
  } else {
    error = "unknown command '" + verb + "'";
    return false;
  }
  return true;
}

[[noreturn]] void script_ended() {
  fflush(stdout);
  dos_fputs("input script ended\n", stderr);
  exit(99);
}

void take_shot(const Command &c) {
  const char *file = shot_files[c.at].c_str();
  if (!plat_snapshot(file)) dos_fprintf(stderr, "cannot write snapshot %s\n", file);
}

// The next command has been used, or one key of it when it types several.
void advance() {
  const Command &c = commands[next_command];
  if (c.kind != TYPE || ++typed_taken == c.count) {
    next_command++;
    typed_taken = 0;
  }
  tests_at_ahead = 0;
  fruitless_tests = 0;
}

// Forgets the commands and gives back their memory.
void forget_script() {
  std::vector<Command>().swap(commands);
  std::string().swap(typed);
  std::vector<std::string>().swap(shot_files);
  next_command = 0;
  typed_taken = 0;
  tests_at_ahead = 0;
  fruitless_tests = 0;
}

// Reads the lines of the script into the commands, or says what is wrong.
bool read_script(FILE *f, const char *path, std::string &error) {
  DosReader in{f};
  std::string line;
  for (int number = 1;; number++) {
    DosLine got = dos_getline(in, line);
    if (got == DOS_END) return true;
    if (got == DOS_TOO_LONG) {
      error = std::string("input script ") + path + " line " + std::to_string(number) +
              ": longer than " + std::to_string(DOS_LINE_LIMIT) + " characters";
      return false;
    }
    if (got == DOS_TOO_LARGE) {
      error = std::string("input script ") + path + ": longer than " +
              std::to_string(DOS_FILE_LIMIT) + " bytes";
      return false;
    }
    size_t start = line.find_first_not_of(" \t");  // blanks before the command do not count
    if (start == std::string::npos || line[start] == '#') continue;
    line.erase(0, start);
    std::string why;
    if (!parse_line(line, why)) {
      error = std::string("input script ") + path + " line " + std::to_string(number) + ": " + why;
      return false;
    }
  }
}

}  // namespace

int script_key_code(const std::string &name) {
  if (name.empty()) return -1;
  size_t at = 0;
  int code = cp437_from_utf8(name.data(), name.size(), at);
  if (at == name.size()) return code;  // one character, as itself
  for (const KeyName &k : key_names)
    if (strcasecmp(name.c_str(), k.name) == 0) return k.code;
  int n;
  if ((name[0] == 'F' || name[0] == 'f') && whole_number(name.substr(1), n) && n >= 1 && n <= 10 &&
      name.substr(1) == std::to_string(n))
    return KEY_EXTENDED | (SCAN_F1 + n - 1);
  if (name.size() == 6 && strncasecmp(name.c_str(), "Ctrl-", 5) == 0 &&
      isalpha(static_cast<unsigned char>(name[5])))
    return toupper(static_cast<unsigned char>(name[5])) - 'A' + 1;
  return -1;
}

bool script_load(const char *path, std::string &error) {
  forget_script();
  FILE *f = fopen(path, "rb");
  if (!f) {
    error = std::string("cannot read input script ") + path + ": " + strerror(errno);
    return false;
  }
  bool read;
  try {
    read = read_script(f, path, error);
  } catch (const std::bad_alloc &) {
    error = std::string("input script ") + path + ": not enough memory to hold it";
    read = false;
  }
  // A folder opens but cannot be read: that is no script either.
  if (read && ferror(f)) {
    error = std::string("cannot read input script ") + path + ": " + strerror(errno);
    read = false;
  }
  fclose(f);
  if (!read) forget_script();
  return read;
}

int script_read(bool wait) {
  for (;;) {
    if (next_command >= commands.size()) script_ended();
    const Command &c = commands[next_command];
    switch (c.kind) {
      case SHOT:
        take_shot(c);
        advance();
        break;
      case MOUSE:
        mouse_moved_to(c.x, c.y);
        advance();
        if (!wait) return -1;
        break;
      case KEY:
      case AHEAD: advance(); return c.key;
      case TYPE: {
        int key = static_cast<unsigned char>(typed[c.at + typed_taken]);
        advance();
        return key;
      }
    }
  }
}

bool script_key_test() {
  while (next_command < commands.size()) {
    const Command &c = commands[next_command];
    if (c.kind == SHOT) {
      take_shot(c);
      advance();
      continue;
    }
    if (c.kind == AHEAD) {
      if (tests_at_ahead < c.count) tests_at_ahead++;
      return tests_at_ahead >= c.count;
    }
    // A program that keeps testing while the script waits for it to read would spin;
    // after many fruitless tests in a row each one yields, as in a window.
    if (++fruitless_tests > 10000) usleep(1000);
    return false;
  }
  // Nothing will ever come: a program that keeps testing must not spin a core.
  usleep(1000);
  return false;
}
