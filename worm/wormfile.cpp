// Writing, reading and loading WORM files.
#include "wormfile.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "basicnum.h"
#include "dosfile.h"
#include "dostext.h"
#include "model.h"
#include "numforms.h"
#include "safeout.h"

const char *const MSG_CANNOT_OPEN = "Cannot open file";
const char *const MSG_CANNOT_CREATE = "Cannot create file";
const char *const MSG_NOT_A_NUMBER = "Bad number in file";
const char *const MSG_ENDS_EARLY = "File ends early";
const char *const MSG_TABLE_FULL = "Too many spheres";
const char *const MSG_TOO_LARGE = "File too large";

bool write_worm_file(const char *name) {
  FILE *f = safeout_create(name, false);
  if (!f) return false;
  dos_fprintf(f, "%s \n", free_form(static_cast<float>(ed.next - 1)).c_str());
  for (int i = 1; i < ed.next; i++)
    dos_fprintf(f, "%s,%s,%s,%s,%s\n", list_form(table.x[i]).c_str(), list_form(table.y[i]).c_str(),
                list_form(table.z[i]).c_str(), list_form(table.radius[i]).c_str(),
                list_form(table.link[i]).c_str());
  return safeout_finish(f, name);
}

namespace {

// Numbers one after the other from a stream: blanks and line ends before a number are
// skipped, a number ends at a comma, a blank or a line end, and one comma after it is
// taken. A Ctrl-Z ends a DOS text file: what follows it is no part of the model. Only
// the number at hand is held, and no more than the reader's file limit is read.
struct NumberReader {
  FILE *f;
  uint64_t used = 0;
  bool ended = false;      // the end of the text was reached
  bool too_large = false;  // ... by going past the file limit
  int pending = EOF;       // a character read ahead, when has_pending
  bool has_pending = false;

  static bool blank(int c) { return c == ' ' || c == '\t'; }
  static bool ends(int c) { return c == ',' || blank(c) || c == '\r' || c == '\n'; }

  int get() {
    if (has_pending) {
      has_pending = false;
      return pending;
    }
    if (ended) return EOF;
    int c = getc_unlocked(f);
    if (c != EOF && ++used > DOS_FILE_LIMIT) too_large = true;
    if (c == EOF || c == '\x1a' || too_large) {
      ended = true;
      return EOF;
    }
    return c;
  }

  // nullptr with the value, or the message.
  const char *next(double &value) {
    int c = get();
    while (blank(c) || c == '\r' || c == '\n') c = get();
    if (c == EOF) return too_large ? MSG_TOO_LARGE : MSG_ENDS_EARLY;
    std::string token;
    for (; c != EOF && !ends(c); c = get()) {
      if (token.size() == DOS_LINE_LIMIT) return MSG_NOT_A_NUMBER;
      token.push_back(static_cast<char>(c));
    }
    while (blank(c)) c = get();
    if (c != ',') {
      pending = c;
      has_pending = true;
    }
    if (too_large) return MSG_TOO_LARGE;
    return number(token, value) ? nullptr : MSG_NOT_A_NUMBER;
  }

  // A number as BASIC writes it, within the range of a single.
  static bool number(const std::string &t, double &value) {
    return basic_number(t, value) && std::fabs(value) <= FLT_MAX;
  }
};

const char *read_worm_stream(FILE *f, std::vector<WormSphere> &spheres) {
  spheres.clear();
  NumberReader reader{f};
  double count;
  if (const char *msg = reader.next(count)) return msg;
  if (count < 0 || count != std::floor(count)) return MSG_NOT_A_NUMBER;
  if (count > LAST_SLOT) return MSG_TABLE_FULL;
  spheres.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; i++) {
    double v[5];
    for (double &value : v)
      if (const char *msg = reader.next(value)) return msg;
    double link = std::nearbyint(v[4]);
    if (link < INT16_MIN || link > INT16_MAX) return MSG_NOT_A_NUMBER;
    spheres.push_back({static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]),
                       static_cast<float>(v[3]), static_cast<int16_t>(link)});
  }
  return nullptr;
}

}  // namespace

const char *parse_worm_text(const std::string &text, std::vector<WormSphere> &spheres) {
  FILE *f = fmemopen(const_cast<char *>(text.data()), text.size(), "rb");
  if (!f) return MSG_CANNOT_OPEN;
  const char *message = read_worm_stream(f, spheres);
  fclose(f);
  return message;
}

const char *read_worm_file(const char *name, std::vector<WormSphere> &spheres) {
  FILE *f = dos_fopen(name, "rb");
  if (!f) return MSG_CANNOT_OPEN;
  const char *message = read_worm_stream(f, spheres);
  // A folder opens but cannot be read; what it gave is no model.
  if (ferror(f)) message = MSG_CANNOT_OPEN;
  fclose(f);
  return message;
}

void load_spheres(const std::vector<WormSphere> &spheres, bool append) {
  int first = append ? ed.next : 1;
  if (!append) ed.worm_number = 0;
  for (size_t k = 0; k < spheres.size(); k++) {
    int i = first + static_cast<int>(k);
    const WormSphere &s = spheres[k];
    table.x[i] = s.x;
    table.y[i] = s.y;
    table.z[i] = s.z;
    table.radius[i] = s.radius;
    table.link[i] = s.link;
    ed.radius = s.radius;
    ed.colour = s.link == 0 ? 9 : 15;
    if (s.link != 1) ed.worm_number++;
    table.worm[i] = static_cast<int16_t>(ed.worm_number);
  }
  ed.next = first + static_cast<int>(spheres.size());
}
