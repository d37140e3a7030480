#include "safeout.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// The temporaries that exist now, as fixed buffers a signal handler may read.
constexpr int pending_max = 4;
char pending[pending_max][4096];
volatile sig_atomic_t pending_used[pending_max];

void pending_add(const std::string &name) {
  for (int i = 0; i < pending_max; ++i)
    if (!pending_used[i] && name.size() < sizeof pending[i]) {
      memcpy(pending[i], name.c_str(), name.size() + 1);
      pending_used[i] = 1;
      return;
    }
}

void pending_drop(const std::string &name) {
  for (int i = 0; i < pending_max; ++i)
    if (pending_used[i] && name == pending[i]) pending_used[i] = 0;
}

void on_signal(int sig) {
  for (int i = 0; i < pending_max; ++i)
    if (pending_used[i]) unlink(pending[i]);
  signal(sig, SIG_DFL);
  raise(sig);
}

}  // namespace

void safeout_clean_on_signal() {
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) signal(sig, on_signal);
}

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
  pending_add(s.temp);
  // mkstemps makes the file private; the finished file gets the usual permissions.
  mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0666 & ~mask);
  s.f = fdopen(fd, "wb");
  if (!s.f) {
    int e = errno;
    close(fd);
    unlink(s.temp.c_str());
    pending_drop(s.temp);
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
  if (!ok) unlink(s.temp.c_str());
  pending_drop(s.temp);
  errno = e;
  return ok;
}

void safeout_abandon(SafeOut &s) {
  if (s.f) fclose(s.f);
  s.f = nullptr;
  if (!s.temp.empty()) {
    unlink(s.temp.c_str());
    pending_drop(s.temp);
  }
}
