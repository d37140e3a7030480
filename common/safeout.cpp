#include "safeout.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

bool safeout_open(SafeOut &s, const std::string &given, const char *suffix) {
  std::string target = given;
  struct stat st;
  if (stat(given.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    // A device or pipe (/dev/stdout, /dev/null) is written as it is: there is no file to
    // replace, and a rename would put a plain file in its place.
    s.target = given;
    s.temp.clear();
    s.f = fopen(given.c_str(), "wb");
    return s.f != nullptr;
  }
  // A link to a file: the file it names is replaced, the link stays.
  if (char *real = realpath(given.c_str(), nullptr)) {
    target = real;
    free(real);
  }
  s.target = target;
  size_t slash = target.rfind('/');
  std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
  std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  std::string pattern = folder + "." + name + ".XXXXXX" + suffix;
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  int fd = mkstemps(buf.data(), static_cast<int>(strlen(suffix)));
  if (fd < 0) return false;
  s.temp = buf.data();
  // mkstemps makes the file private; the finished file gets the usual permissions.
  mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0666 & ~mask);
  s.f = fdopen(fd, "wb");
  if (!s.f) {
    int e = errno;
    close(fd);
    unlink(s.temp.c_str());
    errno = e;
    return false;
  }
  return true;
}

bool safeout_commit(SafeOut &s) {
  bool ok = true;
  int e = 0;
  if (s.f) {
    if (fflush(s.f) != 0 || ferror(s.f)) {
      ok = false;
      e = errno ? errno : EIO;
    }
    if (fclose(s.f) != 0 && ok) {
      ok = false;
      e = errno;
    }
    s.f = nullptr;
  }
  if (s.temp.empty()) {
    errno = e;
    return ok;
  }
  if (ok && rename(s.temp.c_str(), s.target.c_str()) != 0) {
    ok = false;
    e = errno;
  }
  if (!ok) {
    unlink(s.temp.c_str());
    errno = e;
  }
  return ok;
}

void safeout_abandon(SafeOut &s) {
  if (s.f) fclose(s.f);
  s.f = nullptr;
  if (!s.temp.empty()) unlink(s.temp.c_str());
}
