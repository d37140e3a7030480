/*
 * Calls a reader directly with a temporary file as the body it writes to, then copies that file
 * into a string, so that tests can compare or search the result without starting povlift.
 */
#include "read_in_process.h"

#include <cstdio>

Lifted read_in_process(void (*reader)(Lift &, const std::string &), const std::string &path,
                       LiftOptions options) {
  Lifted r;
  r.l.opt = options;
  r.l.body = tmpfile();
  try {
    reader(r.l, path);
  } catch (const LiftError &e) {
    r.failed = true;
    r.error = e;
  }
  long size = ftell(r.l.body);
  r.body.resize(size > 0 ? static_cast<size_t>(size) : 0);
  rewind(r.l.body);
  if (!r.body.empty() && fread(r.body.data(), 1, r.body.size(), r.l.body) != r.body.size())
    r.body.clear();
  fclose(r.l.body);
  r.l.body = nullptr;
  return r;
}

std::string lift_record(const Lifted &r) {
  std::string needed;
  for (const std::string &n : r.l.needed) needed += n + " ";
  const Box &b = r.l.box;
  char box[200];
  std::snprintf(box, sizeof box, "%.17g %.17g %.17g %.17g %.17g %.17g", b.lo.x, b.lo.y, b.lo.z,
                b.hi.x, b.hi.y, b.hi.z);
  return (r.failed ? "failed " + r.error.what + "\n" : std::string()) + r.body + "\n--\n" +
         r.l.camera + "\n--\n" + r.l.lights + "\n--\n" + needed + "\n--\n" + box;
}

int count_of(const std::string &s, const std::string &text) {
  int n = 0;
  // The search resumes after each match, so overlapping matches count once: "aa" occurs once in
  // "aaa".
  for (size_t at = s.find(text); at != std::string::npos; at = s.find(text, at + text.size())) ++n;
  return n;
}
