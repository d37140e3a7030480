// The output of the POV-Ray readers, with groups settled when they close.
#include "pov_out.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

namespace {

void fail_write(PovOut &o) { lift_fail(o.file, 0, "cannot write the translated scene"); }

}  // namespace

void out_begin(PovOut &o, Lift &l, const std::string &file) {
  o.file = file;
  struct stat st;
  // Later steps truncate the file (out_erase) and seek back in it (out_group_settle), which needs
  // a seekable regular file; a pipe, for one, takes the scratch route. Writing starts at the end,
  // after what the body already holds.
  if (std::fflush(l.body) == 0 && fstat(fileno(l.body), &st) == 0 && S_ISREG(st.st_mode) &&
      std::fseek(l.body, 0, SEEK_END) == 0) {
    o.f = l.body;
    o.scratch = false;
  } else {
    o.f = std::tmpfile();
    o.scratch = true;
    if (!o.f) fail_write(o);
  }
  o.pos = std::ftell(o.f);
  if (o.pos < 0) fail_write(o);
}

void out_line(PovOut &o) { o.line_due = true; }

void out_put(PovOut &o, std::string_view text) {
  if (o.muted > 0) return;
  if (o.line_due) {
    o.line_due = false;
    if (std::fwrite("\r\n", 1, 2, o.f) != 2) fail_write(o);
    o.pos += 2;
  }
  size_t from = 0;
  while (from < text.size()) {
    size_t nl = text.find('\n', from);
    size_t end = nl == std::string_view::npos ? text.size() : nl;
    if (end > from && std::fwrite(text.data() + from, 1, end - from, o.f) != end - from)
      fail_write(o);
    o.pos += static_cast<long>(end - from);
    if (nl == std::string_view::npos) break;
    if (std::fwrite("\r\n", 1, 2, o.f) != 2) fail_write(o);
    o.pos += 2;
    from = nl + 1;
  }
}

long out_tell(PovOut &o) {
  if (o.muted > 0) return 0;
  // The due break goes out before the position is taken, so erasing back to that position keeps
  // the break. An empty text is enough to flush it.
  if (o.line_due) out_put(o, "");
  return o.pos;
}

void out_erase(PovOut &o, long pos) {
  if (o.muted > 0) return;
  o.line_due = false;
  // The buffer is flushed before the cut, or bytes still in it would land in the file afterwards;
  // the seek then brings the stream back to the new end.
  if (std::fflush(o.f) != 0 || ftruncate(fileno(o.f), pos) != 0 ||
      std::fseek(o.f, pos, SEEK_SET) != 0)
    fail_write(o);
  o.pos = pos;
}

void out_group_open(PovOut &o, OutGroup &g, std::string_view keyword) {
  g.start = out_tell(o);
  g.keyword = keyword.size();
  g.members = 0;
  g.lost = false;
  out_put(o, keyword);
  out_put(o, " {");
}

bool out_group_settle(PovOut &o, OutGroup &g, bool intersection) {
  if (g.members == 0 || (intersection && g.lost)) {
    out_erase(o, g.start);
    return false;
  }
  if (g.members == 1 && o.muted == 0) {
    // "object" and its brace, padded to the opening's width.
    std::string head = "object";
    // The head must be exactly as long as the opening it overwrites: for "union" 5 + 2 - 6 - 1 = 0
    // spaces give "object{", for "intersection" 7 spaces give 14 characters. The sum is unsigned,
    // so a keyword needs at least 5 letters.
    head.append(g.keyword + 2 - head.size() - 1, ' ');
    head += "{";
    long end = o.pos;
    if (std::fseek(o.f, g.start, SEEK_SET) != 0 ||
        std::fwrite(head.data(), 1, head.size(), o.f) != head.size() ||
        std::fseek(o.f, end, SEEK_SET) != 0)
      fail_write(o);
  }
  return true;
}

void out_end(PovOut &o, Lift &l) {
  if (o.line_due) out_put(o, "");
  if (!o.scratch) {
    if (std::fflush(o.f) != 0 || std::ferror(o.f)) fail_write(o);
    l.body_bytes = o.pos;
    o.f = nullptr;
    return;
  }
  if (std::fflush(o.f) != 0 || std::ferror(o.f) || std::fseek(o.f, 0, SEEK_SET) != 0) fail_write(o);
  char buf[1 << 16];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, o.f)) > 0) {
    if (std::fwrite(buf, 1, n, l.body) != n) fail_write(o);
    l.body_bytes += static_cast<long>(n);
  }
  if (std::ferror(o.f)) fail_write(o);
  std::fclose(o.f);
  // Null keeps the out_discard that reader_finish reaches next from closing the file a second
  // time.
  o.f = nullptr;
}

void out_discard(PovOut &o) {
  if (o.f && o.scratch) std::fclose(o.f);
  o.f = nullptr;
}
