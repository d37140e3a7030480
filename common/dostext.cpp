/*
 * Turns '\n' into CR LF on output, and CR, LF or CR LF into one line end on input. Direct printf
 * output is formatted in memory first and then sent through dos_fputs. Buffered output reserves
 * space with dos_buf_room, fills it and records the new end with dos_buf_commit, so a DosBuffer
 * must be opened before use and flushed at the end. Input is read by character, in large blocks or
 * from memory; dos_text_cut has to follow the same line rules as dos_block_line and dos_text_line,
 * or pieces would read differently from the whole.
 */
#include "dostext.h"

#include <charconv>
#include <cstdarg>
#include <cstddef>
#include <cstring>

#include <vector>
#include "fixedtext.h"

int dos_fputs(const char *s, FILE *f) {
  // Runs between line breaks go out whole; each break as CR LF.
  int n = 0;
  for (const char *p = s;;) {
    // strchrnul gives the terminating NUL when no '\n' is left, so the last run needs no case of
    // its own.
    const char *nl = strchrnul(p, '\n');
    size_t run = static_cast<size_t>(nl - p);
    if (run && fwrite(p, 1, run, f) != run) return EOF;
    n += static_cast<int>(run);
    if (*nl == '\0') return n;
    if (fwrite("\r\n", 1, 2, f) != 2) return EOF;
    n += 2;
    p = nl + 1;
  }
}

long dos_fwrite(const char *s, size_t n, FILE *f) {
  const char *end = s + n;
  for (const char *p = s; p < end;) {
    const char *nl = static_cast<const char *>(memchr(p, '\n', static_cast<size_t>(end - p)));
    const char *stop = nl ? nl : end;
    size_t run = static_cast<size_t>(stop - p);
    if (run && fwrite(p, 1, run, f) != run) return EOF;
    if (!nl) break;
    if (fwrite("\r\n", 1, 2, f) != 2) return EOF;
    p = nl + 1;
  }
  // Counts source bytes, not the added CRs: "a\n" gives 2 here, while dos_fputs returns 3 for it.
  return static_cast<long>(n);
}

int dos_fputc(int c, FILE *f) {
  if (c == '\n' && putc('\r', f) == EOF) return EOF;
  return putc(c, f);
}

int dos_puts(const char *s) {
  if (dos_fputs(s, stdout) == EOF) return EOF;
  return dos_fputs("\n", stdout);
}

int dos_vfprintf(FILE *f, const char *fmt, va_list ap) {
  char small[512];
  va_list copy;
  // A long result is formatted twice, and a va_list can be walked only once, so the first pass
  // uses a copy and leaves ap for the second.
  va_copy(copy, ap);
  int len = vsnprintf(small, sizeof small, fmt, copy);
  va_end(copy);
  if (len < 0) return len;
  if (static_cast<size_t>(len) < sizeof small) return dos_fputs(small, f) == EOF ? EOF : len;
  std::vector<char> big(static_cast<size_t>(len) + 1);
  vsnprintf(big.data(), big.size(), fmt, ap);
  return dos_fputs(big.data(), f) == EOF ? EOF : len;
}

int dos_fprintf(FILE *f, const char *fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  int n = dos_vfprintf(f, fmt, ap);
  va_end(ap);
  return n;
}

int dos_printf(const char *fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  int n = dos_vfprintf(stdout, fmt, ap);
  va_end(ap);
  return n;
}

char *dos_fgets(char *buf, int size, FILE *f) {
  if (size <= 0) return nullptr;
  int n = 0;
  while (n < size - 1) {
    int c = getc_unlocked(f);
    if (c == EOF) break;
    if (c == '\r') {
      // Only the next byte tells CR from CR LF. Anything but LF is put back, so "a\rb" gives "a\n"
      // and then "b".
      int next = getc_unlocked(f);
      if (next != '\n' && next != EOF) ungetc(next, f);
      c = '\n';
    }
    buf[n++] = static_cast<char>(c);
    if (c == '\n') break;
  }
  // Nothing was stored: the stream has ended, or size is 1 and leaves room for the NUL alone.
  if (n == 0) return nullptr;
  buf[n] = '\0';
  return buf;
}

// One byte of the reader's stream, counted; EOF at the end and past the file limit.
static int take_byte(DosReader &in, bool &too_large) {
  if (in.used >= in.file_limit) {
    // Peeks one byte at the limit, so that a stream of exactly file_limit bytes still ends
    // normally and only a longer one sets too_large.
    int c = getc_unlocked(in.f);
    if (c == EOF) return EOF;
    ungetc(c, in.f);
    too_large = true;
    return EOF;
  }
  int c = getc_unlocked(in.f);
  if (c != EOF) in.used++;
  return c;
}

DosLine dos_getline(DosReader &in, std::string &line) {
  line.clear();
  bool too_large = false;
  int c = take_byte(in, too_large);
  if (c == EOF) return too_large ? DOS_TOO_LARGE : DOS_END;
  for (;;) {
    // A last line without a line end still counts as a line; an end with nothing read was answered
    // above.
    if (c == EOF) return too_large ? DOS_TOO_LARGE : DOS_LINE;
    if (c == '\n') return DOS_LINE;
    if (c == '\r') {
      int next = take_byte(in, too_large);
      if (next != '\n' && next != EOF) {
        ungetc(next, in.f);
        // The byte put back will be taken again, so it is uncounted here; otherwise it would count
        // twice against file_limit.
        in.used--;
      }
      return too_large ? DOS_TOO_LARGE : DOS_LINE;
    }
    // Tested after the line ends, so that a full line followed by its end is not refused.
    if (line.size() == in.line_limit) {
      ungetc(c, in.f);
      in.used--;
      return DOS_TOO_LONG;
    }
    line.push_back(static_cast<char>(c));
    c = take_byte(in, too_large);
  }
}

void dos_buf_open(DosBuffer &b, FILE *f) {
  b.f = f;
  b.text = nullptr;
  b.used = 0;
}

// Only a pointer to text is kept, so the string must outlive the last flush.
void dos_buf_open_text(DosBuffer &b, std::string &text) {
  b.f = nullptr;
  b.text = &text;
  b.used = 0;
}

void dos_buf_flush(DosBuffer &b) {
  if (b.used > 0) {
    if (b.f != nullptr)
      fwrite(b.data, 1, b.used, b.f);
    else
      b.text->append(b.data, b.used);
  }
  b.used = 0;
}

char *dos_buf_room(DosBuffer &b, size_t n) {
  // used moves only on commit, so a second request before committing would hand out the same place
  // again.
  if (DOS_BUFFER_SIZE - b.used < n) dos_buf_flush(b);
  return b.data + b.used;
}

char *dos_copy(char *p, const char *s, size_t n) {
  for (const char *end = s + n;;) {
    const char *nl = static_cast<const char *>(memchr(s, '\n', static_cast<size_t>(end - s)));
    size_t run = static_cast<size_t>((nl ? nl : end) - s);
    memcpy(p, s, run);
    p += run;
    if (!nl) return p;
    *p++ = '\r';
    *p++ = '\n';
    s = nl + 1;
  }
}

void dos_buf_write(DosBuffer &b, const char *s, size_t n) {
  if (n > DOS_BUFFER_SIZE - b.used) {
    // What is already gathered must go out first, or a large text written directly below would
    // overtake it.
    dos_buf_flush(b);
    if (n > DOS_BUFFER_SIZE / 2) {
      if (b.f != nullptr)
        fwrite(s, 1, n, b.f);
      else
        b.text->append(s, n);
      return;
    }
  }
  memcpy(b.data + b.used, s, n);
  b.used += n;
}

void dos_buf_puts(DosBuffer &b, const char *s) {
  // Long texts go in pieces that fit the buffer twice over.
  for (size_t n = strlen(s); n > 0;) {
    // A piece of nothing but '\n' doubles in size: 524288 characters become 1048576 bytes, exactly
    // the whole buffer.
    size_t piece = n < DOS_BUFFER_SIZE / 2 ? n : DOS_BUFFER_SIZE / 2;
    dos_buf_commit(b, dos_copy(dos_buf_room(b, 2 * piece), s, piece));
    s += piece;
    n -= piece;
  }
}

// printf's text for the conversions the programs use most, without printf: %d, %i, %u,
// %f (up to FIXED_DEC_MAX decimals), %s, %c and %%, with a width, the "-" flag and the
// length letters l, ll, h and z. Returns the length written to out, or -1 when the format
// asks for anything else or the text would not fit cap characters.
static int quick_format(char *out, size_t cap, const char *fmt, va_list ap) {
  char *p = out, *end = out + cap;
  char item[FIXED_TEXT_MAX + 32];
  for (const char *f = fmt; *f; ++f) {
    if (*f != '%') {
      if (p == end) return -1;
      *p++ = *f;
      continue;
    }
    ++f;
    bool left = false;
    if (*f == '-') left = true, ++f;
    // Other flags, a repeated "-" and a width given by '*' are left to vsnprintf, which the caller
    // runs on -1.
    if (*f == '-' || *f == '+' || *f == ' ' || *f == '0' || *f == '#' || *f == '*') return -1;
    int width = 0, precision = -1;
    for (; *f >= '0' && *f <= '9'; ++f) width = width * 10 + (*f - '0');
    if (*f == '.') {
      ++f;
      if (*f == '*') return -1;
      precision = 0;
      for (; *f >= '0' && *f <= '9'; ++f) precision = precision * 10 + (*f - '0');
    }
    int longs = 0;
    bool size = false;
    for (; *f == 'l' || *f == 'h' || *f == 'z'; ++f) {
      if (*f == 'l') ++longs;
      if (*f == 'z') size = true;
      if (*f == 'h') return -1;
    }
    if (width > 256) return -1;
    const char *text = item;
    size_t len;
    switch (*f) {
      case 'd':
      case 'i':
      case 'u': {
        if (precision >= 0) return -1;
        char *q;
        // va_arg must name the type that was passed, so the length letters select it. to_chars
        // writes no NUL; the end it returns gives the length.
        if (*f == 'u')
          q = size         ? std::to_chars(item, item + 32, va_arg(ap, size_t)).ptr
              : longs == 2 ? std::to_chars(item, item + 32, va_arg(ap, unsigned long long)).ptr
              : longs == 1 ? std::to_chars(item, item + 32, va_arg(ap, unsigned long)).ptr
                           : std::to_chars(item, item + 32, va_arg(ap, unsigned)).ptr;
        else
          q = size         ? std::to_chars(item, item + 32, va_arg(ap, ptrdiff_t)).ptr
              : longs == 2 ? std::to_chars(item, item + 32, va_arg(ap, long long)).ptr
              : longs == 1 ? std::to_chars(item, item + 32, va_arg(ap, long)).ptr
                           : std::to_chars(item, item + 32, va_arg(ap, int)).ptr;
        len = static_cast<size_t>(q - item);
        break;
      }
      case 'f':
        // A single l is accepted because printf treats %lf as %f.
        if (longs == 2 || size) return -1;
        if (precision < 0) precision = 6;
        if (precision > FIXED_DEC_MAX) return -1;
        len = static_cast<size_t>(fixed_text(item, va_arg(ap, double), precision) - item);
        break;
      case 's':
        if (longs || size) return -1;
        text = va_arg(ap, const char *);
        if (text == nullptr) return -1;
        // With a precision, strnlen looks at no more than that many characters, so "%.3s" works on
        // an array that has no NUL.
        len = precision >= 0 ? strnlen(text, static_cast<size_t>(precision)) : strlen(text);
        break;
      case 'c':
        if (longs || size || precision >= 0) return -1;
        item[0] = static_cast<char>(va_arg(ap, int));
        len = 1;
        break;
      case '%':
        if (left || width || precision >= 0 || longs || size) return -1;
        item[0] = '%';
        len = 1;
        break;
      default: return -1;
    }
    // "%-5d" with 42 has len 2 and pad 3, giving "42" and three spaces.
    size_t pad = static_cast<size_t>(width) > len ? static_cast<size_t>(width) - len : 0;
    // Text and padding are checked together before either is written, so p cannot pass end.
    if (static_cast<size_t>(end - p) < len + pad) return -1;
    if (!left) memset(p, ' ', pad), p += pad;
    memcpy(p, text, len);
    p += len;
    if (left) memset(p, ' ', pad), p += pad;
  }
  return static_cast<int>(p - out);
}

int dos_buf_printf(DosBuffer &b, const char *fmt, ...) {
  char small[512];
  va_list ap;
  va_start(ap, fmt);
  int len = quick_format(small, sizeof small, fmt, ap);
  va_end(ap);
  if (len < 0) {
    // quick_format may have consumed some arguments before giving up, so the list is started
    // afresh.
    va_start(ap, fmt);
    len = vsnprintf(small, sizeof small, fmt, ap);
    va_end(ap);
  }
  if (len < 0) return len;
  // quick_format can fill all 512 characters; that length also takes the long way below and is
  // formatted again in full.
  if (static_cast<size_t>(len) < sizeof small) {
    dos_buf_commit(b, dos_copy(dos_buf_room(b, 2 * static_cast<size_t>(len)), small,
                               static_cast<size_t>(len)));
    return len;
  }
  std::vector<char> big(static_cast<size_t>(len) + 1);
  va_start(ap, fmt);
  vsnprintf(big.data(), big.size(), fmt, ap);
  va_end(ap);
  dos_buf_puts(b, big.data());
  return len;
}

void dos_block_open(DosBlockReader &r, FILE *f) {
  r.f = f;
  r.pos = r.len = 0;
}

// Makes at least one unread byte available; false at the end of the stream.
static bool fill(DosBlockReader &r) {
  // Refilling overwrites data from its start, so it waits until every byte there has been
  // consumed.
  if (r.pos < r.len) return true;
  r.pos = 0;
  r.len = fread(r.data, 1, sizeof r.data, r.f);
  return r.len > 0;
}

char *dos_block_line(DosBlockReader &r, char *buf, int size) {
  if (size <= 0) return nullptr;
  size_t n = 0, max = static_cast<size_t>(size - 1);
  while (n < max && fill(r)) {
    const char *s = r.data + r.pos;
    size_t avail = r.len - r.pos < max - n ? r.len - r.pos : max - n;
    const char *lf = static_cast<const char *>(memchr(s, '\n', avail));
    size_t run = lf ? static_cast<size_t>(lf - s) : avail;
    // Searching for CR only ahead of the LF finds whichever comes first: in "a\rb\nc" the LF is at
    // 3, then the CR at 1 shortens run to 1.
    const char *cr = static_cast<const char *>(memchr(s, '\r', run));
    if (cr) run = static_cast<size_t>(cr - s);
    memcpy(buf + n, s, run);
    n += run;
    r.pos += run;
    // No line end yet: either the block ran out and the loop fetches another, or buf is full and
    // the loop stops.
    if (!cr && !lf) continue;
    // The line ends here: CR, LF or CR LF gives one '\n'.
    ++r.pos;
    // The LF of a CR LF may be the first byte of the next block, so fill is called before looking.
    // The line's text is already copied to buf by then.
    if (cr && fill(r) && r.data[r.pos] == '\n') ++r.pos;
    buf[n++] = '\n';
    break;
  }
  if (n == 0) return nullptr;
  buf[n] = '\0';
  return buf;
}

char *dos_text_line(const char *data, size_t len, size_t *pos, char *buf, int size) {
  if (size <= 1 || *pos >= len) return nullptr;
  size_t max = static_cast<size_t>(size - 1);
  const char *s = data + *pos;
  size_t avail = len - *pos < max ? len - *pos : max;
  const char *lf = static_cast<const char *>(memchr(s, '\n', avail));
  size_t run = lf ? static_cast<size_t>(lf - s) : avail;
  const char *cr = static_cast<const char *>(memchr(s, '\r', run));
  if (cr) run = static_cast<size_t>(cr - s);
  memcpy(buf, s, run);
  *pos += run;
  if (cr || lf) {
    // CR, LF or CR LF gives one '\n'.
    ++*pos;
    if (cr && *pos < len && data[*pos] == '\n') ++*pos;
    // The break was found within avail, so run is below max here and both '\n' and the NUL fit.
    buf[run++] = '\n';
  }
  buf[run] = '\0';
  return buf;
}

// Where the last line break of data[0..len) ends, 0 when there is none.
static size_t after_last_break(const char *data, size_t len) {
  while (len > 0 && data[len - 1] != '\n' && data[len - 1] != '\r') --len;
  return len;
}

size_t dos_text_cut(const char *data, size_t len, int size) {
  // A line begins after every LF, and after every CR that no LF follows. A CR as the last
  // byte ends its line, but where the next begins depends on the byte after it.
  size_t end = len, start = after_last_break(data, len);
  // For "x\nab\r" the final CR is set aside, as an LF could follow: end becomes 4 and start 2, the
  // beginning of "ab".
  if (start == len && start > 0 && data[len - 1] == '\r') {
    end = len - 1;
    start = after_last_break(data, end);
  }
  // From there on the lines are pieces of size - 1 characters.
  size_t max = static_cast<size_t>(size - 1);
  // The division drops the unfinished piece: start 10, end 35 and size 11 give 10 + 25 / 10 * 10 =
  // 30. A size of 1 would divide by zero.
  return start + (end - start) / max * max;
}
