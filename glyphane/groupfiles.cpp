#include "groupfiles.h"

#include <csignal>
#include <cstdlib>
#include <string>
#include <unistd.h>

// The groups of this run, so that the exit handlers can find what is left to delete.
static GroupFile *registered = nullptr;

static void remove_group_files() {
  if (!registered) return;
  for (int g = 0; g < GROUP_COUNT; ++g) {
    if (registered[g].f) fclose(registered[g].f);
    registered[g].f = nullptr;
    if (!registered[g].path.empty()) unlink(registered[g].path.c_str());
    registered[g].path.clear();
  }
}

static void remove_on_signal(int sig) {
  // Only unlink here: it is safe in a signal handler, where closing streams is not.
  if (registered)
    for (int g = 0; g < GROUP_COUNT; ++g)
      if (!registered[g].path.empty()) unlink(registered[g].path.c_str());
  signal(sig, SIG_DFL);
  raise(sig);
}

static void register_cleanup(GroupFile groups[GROUP_COUNT]) {
  if (registered) return;
  registered = groups;
  atexit(remove_group_files);
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) signal(sig, remove_on_signal);
}

std::string scratch_folder() {
  const char *dir = getenv("TMPDIR");
  return dir && *dir ? dir : "/tmp";
}

bool open_group_file(GroupFile groups[GROUP_COUNT], Group g) {
  register_cleanup(groups);
  std::string name = scratch_folder() + "/glyphaneXXXXXX";
  int fd = mkstemp(name.data());
  if (fd < 0) return false;
  groups[g].path = name;
  groups[g].f = fdopen(fd, "w+");
  if (!groups[g].f) {
    close(fd);
    return false;
  }
  return true;
}

bool copy_group_file(GroupFile &group, FILE *out) {
  if (!group.f) return true;
  bool ok = fflush(group.f) == 0 && !ferror(group.f);
  rewind(group.f);
  char chunk[16384];
  size_t n;
  while ((n = fread(chunk, 1, sizeof chunk, group.f)) > 0) fwrite(chunk, 1, n, out);
  ok = ok && !ferror(group.f);
  fclose(group.f);
  group.f = nullptr;
  unlink(group.path.c_str());
  group.path.clear();
  return ok;
}
