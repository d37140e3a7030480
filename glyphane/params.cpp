#include "params.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "decimal.h"
#include "dostext.h"

static const char *const keyword_names[KW_COUNT] = {
    "FONTFILE", "OUTPUTFILE", "TRACER",  "STYLE",   "DEPTH",   "HEIGHT", "WIDTH",
    "TRADIUS",  "BRADIUS",    "XOFFSET", "YOFFSET", "ZOFFSET", "STRING", "TEXTURE"};

// Longest text each text parameter keeps.
static const size_t name_capacity = 79, short_capacity = 11, string_capacity = 255;
static const size_t line_capacity = 255;

static std::string cut(const std::string &s, size_t capacity) {
  return s.size() > capacity ? s.substr(0, capacity) : s;
}

static std::string upper(std::string s) {
  for (char &c : s) c = (char)toupper((unsigned char)c);
  return s;
}

static std::string *text_param(Params &p, int kw) {
  switch (kw) {
    case KW_FONTFILE: return &p.fontfile;
    case KW_OUTPUTFILE: return &p.outputfile;
    case KW_TRACER: return &p.tracer;
    case KW_STYLE: return &p.style;
    case KW_STRING: return &p.string;
    case KW_TEXTURE: return &p.texture;
    default: return nullptr;
  }
}

static size_t text_capacity(int kw) {
  if (kw == KW_STRING) return string_capacity;
  if (kw == KW_TRACER || kw == KW_STYLE) return short_capacity;
  return name_capacity;
}

static double *number_param(Params &p, int kw) {
  switch (kw) {
    case KW_DEPTH: return &p.depth;
    case KW_HEIGHT: return &p.height;
    case KW_WIDTH: return &p.width;
    case KW_TRADIUS: return &p.tradius;
    case KW_BRADIUS: return &p.bradius;
    case KW_XOFFSET: return &p.xoffset;
    case KW_YOFFSET: return &p.yoffset;
    case KW_ZOFFSET: return &p.zoffset;
    default: return nullptr;
  }
}

size_t scan_number(const std::string &s, double &value) {
  size_t end = read_decimal(s.data(), s.size(), DecimalForm{false, false}, &value);
  if (std::isinf(value)) {
    value = 0;
    return 0;
  }
  return end;
}

// Lines of the command file as the reader sees them: at most 255 characters each (a longer
// line comes as several), counted, with the comment dropped. A Ctrl-Z ends the text, as it
// does for a DOS text file; what stands before it on its line is still read. Only one
// piece of a line is held at a time, so a line of any length costs its length in time.
struct CommandLines {
  DosReader in;
  int count = 0;
  bool ended = false;      // a Ctrl-Z, or the end of the file
  bool too_large = false;  // the file went past the reader's limit
};

static const char end_of_text = '\x1A';

static bool read_command_line(CommandLines &lines, std::string &buf) {
  buf.clear();
  if (lines.ended) return false;
  DosLine got = dos_getline(lines.in, buf);
  if (got == DOS_END || got == DOS_TOO_LARGE) {
    lines.ended = true;
    lines.too_large = got == DOS_TOO_LARGE;
    buf.clear();
    return false;
  }
  size_t end = buf.find(end_of_text);
  if (end != std::string::npos) {
    lines.ended = true;
    buf.erase(end);
    if (end == 0) return false;
  }
  ++lines.count;
  size_t comment = buf.find("//");
  if (comment != std::string::npos) buf.erase(comment);
  return true;
}

// Takes the first space-separated word off buf, and the spaces after it.
static std::string take_word(std::string &buf) {
  size_t start = buf.find_first_not_of(' ');
  if (start == std::string::npos) {
    buf.clear();
    return "";
  }
  size_t end = buf.find(' ', start);
  if (end == std::string::npos) end = buf.size();
  std::string word = buf.substr(start, end - start);
  size_t next = buf.find_first_not_of(' ', end);
  buf.erase(0, next == std::string::npos ? buf.size() : next);
  return word;
}

static int keyword_of(const std::string &word) {
  for (int kw = 0; kw < KW_COUNT; ++kw)
    if (word == keyword_names[kw]) return kw;
  return -1;
}

int read_command_file(FILE *f, Params &p, std::string &message) {
  CommandLines lines{{f, line_capacity}};
  std::string buf;
  // The pairs of a line are used up before the next line is read, the last line too,
  // whether or not it ends in a line break.
  for (;;) {
    if (buf.empty() && !read_command_line(lines, buf)) {
      if (!lines.too_large) break;
      message =
          "\nError: The command file is longer than " + std::to_string(DOS_FILE_LIMIT) + " bytes.";
      return 1;
    }
    std::string word = upper(take_word(buf));
    if (word.empty()) continue;
    int kw = keyword_of(word);
    if (kw < 0) {
      message = "\nInvalid command in line " + std::to_string(lines.count) + " : " + word;
      return 1;
    }
    if (kw == KW_STRING || kw == KW_TEXTURE) {
      // The rest of the keyword's own line, possibly empty.
      *text_param(p, kw) = cut(buf, text_capacity(kw));
      buf.clear();
      p.given[kw] = true;
      continue;
    }
    if (buf.empty()) read_command_line(lines, buf);
    std::string value = upper(take_word(buf));
    if (std::string *text = text_param(p, kw)) {
      *text = cut(value, text_capacity(kw));
    } else {
      double number = 0;
      if (!value.empty() && scan_number(value, number) != value.size()) {
        message = "\nLine " + std::to_string(lines.count) + ", expected float, found : " + value;
        return 1;
      }
      *number_param(p, kw) = number;
    }
    p.given[kw] = true;
  }
  return 0;
}

bool tracer_of(const std::string &name, Tracer &tracer) {
  switch (name.empty() ? 0 : toupper((unsigned char)name[0])) {
    case 'V': tracer = Vivid; return true;
    case 'P': tracer = Polyray; return true;
    case 'D': tracer = PovRay; return true;
    default: return false;
  }
}

bool style_of(const std::string &name, Style &style) {
  switch (name.empty() ? 0 : toupper((unsigned char)name[0])) {
    case 'S': style = Square; return true;
    case 'R': style = Round; return true;
    case 'B': style = Beveled; return true;
    case 'D': style = Domed; return true;
    default: return false;
  }
}

// One answer line from standard input. A prompt cannot be answered once the input has
// run out, so the program ends instead of asking forever.
// Answers are lines of at most the reader's limits; past them the input is no answer.
static std::string read_answer(size_t capacity) {
  static DosReader answers{stdin};
  std::string answer;
  fflush(stdout);
  switch (dos_getline(answers, answer)) {
    case DOS_LINE: return cut(answer, capacity);
    case DOS_END: dos_fprintf(stderr, "\nError: No more answers on standard input.\n"); break;
    case DOS_TOO_LONG:
      dos_fprintf(stderr, "\nError: An answer on standard input is longer than %zu characters.\n",
                  DOS_LINE_LIMIT);
      break;
    case DOS_TOO_LARGE:
      dos_fprintf(stderr, "\nError: The answers on standard input are longer than %llu bytes.\n",
                  (unsigned long long)DOS_FILE_LIMIT);
      break;
  }
  exit(4);
}

// The leading number of an answer, 0 when there is none. False for a number beyond the
// range of a double, which no parameter can take.
static bool read_number_answer(double &value) {
  std::string answer = read_answer(string_capacity);
  size_t start = 0;
  while (start < answer.size() && isspace((unsigned char)answer[start])) ++start;
  answer.erase(0, start);
  value = 0;
  if (scan_number(answer, value) > 0) return true;
  // A lone sign or point, or a letter, begins no number; digits that scan_number refused
  // were too large.
  size_t at = answer[0] == '+' || answer[0] == '-' ? 1 : 0;
  if (at < answer.size() && answer[at] == '.') ++at;
  return !(at < answer.size() && isdigit((unsigned char)answer[at]));
}

static void get_text(Params &p, int kw, const char *prompt) {
  std::string &value = *text_param(p, kw);
  dos_fputs(prompt, stdout);
  if (p.given[kw])
    dos_printf("%s\n", value.c_str());
  else
    value = read_answer(text_capacity(kw));
}

static void get_shown_text(Params &p, int kw, const char *prompt) {
  std::string &value = *text_param(p, kw);
  if (p.given[kw])
    dos_printf("%s%s\n", prompt, value.c_str());
  else {
    dos_fputs(prompt, stdout);
    value = read_answer(text_capacity(kw));
  }
}

enum Acceptable { ANY, NOT_NEGATIVE, POSITIVE };

static bool acceptable(double v, Acceptable rule) {
  return rule == ANY || (rule == NOT_NEGATIVE ? v >= 0 : v > 0);
}

static void get_number(Params &p, int kw, const char *prompt, Acceptable rule) {
  double &value = *number_param(p, kw);
  if (p.given[kw] && acceptable(value, rule)) {
    dos_printf("%s%1.6f\n", prompt, value);
    return;
  }
  bool number;
  do {
    dos_fputs(prompt, stdout);
    number = read_number_answer(value);
  } while (!number || !acceptable(value, rule));
}

void get_parameters(Params &p) {
  get_text(p, KW_FONTFILE, "\nEnter font filename     : ");
  get_text(p, KW_OUTPUTFILE, "Enter output filename   : ");

  static const char *const tracer_prompt = "Enter tracer name       : ";
  Tracer tracer;
  if (p.given[KW_TRACER] && tracer_of(p.tracer, tracer)) {
    dos_printf("%s%s\n", tracer_prompt, p.tracer.c_str());
  } else {
    do {
      dos_fputs(tracer_prompt, stdout);
      p.tracer = read_answer(short_capacity);
    } while (!tracer_of(p.tracer, tracer));
  }

  static const char *const style_prompt = "Enter letter style      : ";
  Style style;
  if (p.given[KW_STYLE] && style_of(p.style, style)) {
    dos_printf("%s%s\n", style_prompt, p.style.c_str());
  } else {
    do {
      dos_fputs(style_prompt, stdout);
      p.style = read_answer(short_capacity);
    } while (!style_of(p.style, style));
  }

  if (style != Round) get_number(p, KW_DEPTH, "Enter letter depth      : ", NOT_NEGATIVE);
  get_number(p, KW_HEIGHT, "Enter letter height     : ", POSITIVE);
  get_number(p, KW_WIDTH, "Enter letter width      : ", POSITIVE);
  get_number(p, KW_TRADIUS, "Enter radius            : ", POSITIVE);
  if ((flat_top(style) && p.depth > 0) || style == Domed)
    get_number(p, KW_BRADIUS, "Enter bottom radius     : ", POSITIVE);
  get_number(p, KW_XOFFSET, "Enter X offset          : ", ANY);
  get_number(p, KW_YOFFSET, "Enter Y offset          : ", ANY);
  get_number(p, KW_ZOFFSET, "Enter Z offset          : ", ANY);
  if (tracer != Vivid) get_shown_text(p, KW_TEXTURE, "Enter texture name      : ");
  get_shown_text(p, KW_STRING, "Enter string to convert : ");
}

int check_parameters(const Params &p, std::string &message) {
  Style style = Square;
  style_of(p.style, style);
  if (style == Beveled && !(p.bradius > p.tradius)) {
    message = "\nError: For beveled letters, bottom radius must be > top radius";
    return 6;
  }
  if (style == Domed && p.bradius <= 0) {
    message = "\nError - Bottom Radius must be greater than zero";
    return 6;
  }
  if (style == Domed && p.depth < p.tradius) {
    message = "\nError - Depth must be >= radius";
    return 5;
  }
  return 0;
}

void derive_values(const Params &p, Derived &d) {
  tracer_of(p.tracer, d.tracer);
  style_of(p.style, d.style);
  d.prefix = d.tracer == Polyray ? "#" : "//";
  d.rmax = p.tradius > p.bradius ? p.tradius : p.bradius;
  d.penx = p.xoffset;
  d.h = p.depth;
  d.r = 0;
}
