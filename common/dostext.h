// DOS text streams: every line break written goes out as CR LF, and lines read may end
// in CR, LF or CR LF. All programs of the suite write text only through these calls.
#pragma once
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <string>

// printf to a stream; each '\n' of the result is written as CR LF.
int dos_printf(const char *fmt, ...) __attribute__((format(printf, 1, 2)));
int dos_fprintf(FILE *f, const char *fmt, ...) __attribute__((format(printf, 2, 3)));
int dos_vfprintf(FILE *f, const char *fmt, va_list ap);

// Text and single characters; '\n' is written as CR LF.
int dos_fputs(const char *s, FILE *f);
// n bytes of text, which may hold NUL bytes; each '\n' is written as CR LF. Returns n, or
// EOF when a write fails.
long dos_fwrite(const char *s, size_t n, FILE *f);
int dos_fputc(int c, FILE *f);
// The text and a line break, like puts.
int dos_puts(const char *s);

// Like fgets: reads at most size - 1 characters up to and including the end of the line.
// A line ended by CR, LF or CR LF comes back ending in a single '\n'.
char *dos_fgets(char *buf, int size, FILE *f);

// The limits of the suite's text readers, generous for any real file: a line of at most
// DOS_LINE_LIMIT characters (its end not counted), a file of at most DOS_FILE_LIMIT bytes.
constexpr size_t DOS_LINE_LIMIT = 1 << 20;
constexpr uint64_t DOS_FILE_LIMIT = 1 << 24;

// What dos_getline found.
enum DosLine {
  DOS_LINE,       // a line, its end dropped
  DOS_END,        // the end of the stream, nothing read
  DOS_TOO_LONG,   // line_limit characters without a line end: line holds them, and the
                  // rest of the line is left unread
  DOS_TOO_LARGE,  // the stream went past file_limit bytes
};

// The text reader of a stream: it counts the bytes it has taken so far.
struct DosReader {
  FILE *f;
  size_t line_limit = DOS_LINE_LIMIT;
  uint64_t file_limit = DOS_FILE_LIMIT;
  uint64_t used = 0;
};

// Reads the next line; memory and time stay proportional to what it keeps. A line of
// exactly line_limit characters followed by its end is a line.
DosLine dos_getline(DosReader &in, std::string &line);

// ---- A large output buffer ----
// Text is gathered in memory with its line breaks already CR LF and goes to the stream in
// large writes. A write that fails leaves the stream's error indicator set, as fwrite
// does, for whoever closes the stream to see.
constexpr size_t DOS_BUFFER_SIZE = 1 << 20;
struct DosBuffer {
  FILE *f;
  std::string *text;  // where the text goes instead, when f is null
  size_t used;
  char data[DOS_BUFFER_SIZE];
};
// Starts an empty buffer over f, or over a text in memory that it appends to.
void dos_buf_open(DosBuffer &b, FILE *f);
void dos_buf_open_text(DosBuffer &b, std::string &text);
// Makes room for n more bytes (at most DOS_BUFFER_SIZE) and returns where they go; the
// caller writes them, CR LF line breaks included, and hands back the end with
// dos_buf_commit.
char *dos_buf_room(DosBuffer &b, size_t n);
inline void dos_buf_commit(DosBuffer &b, char *end) { b.used = static_cast<size_t>(end - b.data); }
// Copies n characters of s to p with every '\n' as CR LF and returns the end; p must have
// room for 2n.
char *dos_copy(char *p, const char *s, size_t n);
// Appends n bytes of text whose line breaks are CR LF already.
void dos_buf_write(DosBuffer &b, const char *s, size_t n);
// Text, '\n' written as CR LF, and printf into the buffer.
void dos_buf_puts(DosBuffer &b, const char *s);
int dos_buf_printf(DosBuffer &b, const char *fmt, ...) __attribute__((format(printf, 2, 3)));
// Writes what the buffer holds to its stream (or text) and empties it.
void dos_buf_flush(DosBuffer &b);

// ---- Lines in large blocks ----
// Lines read from a stream in large blocks. Once a reader has read from a stream, the
// stream is read through the reader only.
struct DosBlockReader {
  FILE *f;
  size_t pos, len;  // the unread bytes are data[pos..len)
  char data[DOS_BUFFER_SIZE];
};
void dos_block_open(DosBlockReader &r, FILE *f);
// As dos_fgets: at most size - 1 characters up to and including the end of the line; a
// line ended by CR, LF or CR LF comes back ending in a single '\n'.
char *dos_block_line(DosBlockReader &r, char *buf, int size);

// ---- Lines of a text in memory, in pieces read apart ----
// The lines dos_block_line gives of a stream whose bytes are data[0..len): the line that
// begins at *pos, and *pos moved to where the next begins.
char *dos_text_line(const char *data, size_t len, size_t *pos, char *buf, int size);
// Where bytes data[0..len), which begin at the start of a line of a longer stream, may be
// cut whatever bytes follow them: the length of their longest beginning after which a
// line of dos_block_line's, with lines of at most size - 1 characters (size at least 2),
// begins. Each piece cut there reads with dos_text_line as the stream does.
size_t dos_text_cut(const char *data, size_t len, int size);
