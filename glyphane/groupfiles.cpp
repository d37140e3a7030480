#include "groupfiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

// A file without a name in dir, open for writing and reading: O_TMPFILE where the file
// system has it, else a unique name removed at once. -1 when neither can be made.
static int nameless_file(const std::string &dir) {
  int fd = open(dir.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)) return fd;
  std::string name = dir + "/glyphaneXXXXXX";
  fd = mkstemp(name.data());
  if (fd >= 0) unlink(name.c_str());
  return fd;
}

std::string scratch_folder() {
  const char *dir = getenv("TMPDIR");
  return dir && *dir ? dir : "/tmp";
}

bool open_group_file(GroupFile groups[GROUP_COUNT], Group g) {
  int fd = nameless_file(scratch_folder());
  if (fd < 0) return false;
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
  return ok;
}
