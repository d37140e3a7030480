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
  if (!r.body.empty() && fread(r.body.data(), 1, r.body.size(), r.l.body) != r.body.size()) r.body.clear();
  fclose(r.l.body);
  r.l.body = nullptr;
  return r;
}

int count_of(const std::string &s, const std::string &text) {
  int n = 0;
  for (size_t at = s.find(text); at != std::string::npos; at = s.find(text, at + text.size())) ++n;
  return n;
}
