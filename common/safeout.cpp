#include "safeout.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <new>

// The test hook (writehook.cpp in the test builds replaces both): whether the next write,
// close or rename is to fail, and the buffer size of each stream.
__attribute__((weak)) bool safeout_fault() { return false; }
__attribute__((weak)) size_t safeout_buffer_size() { return 65536; }

namespace {

enum { MAX_PENDING = 8 };

// A file being written. The signal handler reads temp while the program runs, so a slot
// is filled before it is marked used and marked free before it is reused.
struct Pending {
  volatile sig_atomic_t used;
  char name[PATH_MAX];    // as the program gave it
  char target[PATH_MAX];  // the file replaced at the end (a symbolic link followed)
  char temp[PATH_MAX];    // the temporary; empty when the name is written in place
};

const int SIGNALS[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGXFSZ};
enum { SIGNAL_COUNT = sizeof SIGNALS / sizeof SIGNALS[0] };

struct SafeOutState {
  Pending files[MAX_PENDING];
  int pending = 0;                 // slots in use
  bool exit_handler = false;       // the atexit cleanup is registered
  bool caught[SIGNAL_COUNT] = {};  // our handler is installed for this signal
  unsigned long counter = 0;       // makes temporary names unique within the process
};

SafeOutState state;

// One open stream: its descriptor; its buffer follows it in the same allocation.
struct Stream {
  int fd;
};

Pending *find(const char *name) {
  for (Pending &p : state.files)
    if (p.used && strcmp(p.name, name) == 0) return &p;
  return nullptr;
}

// Removes what is left of every temporary, then dies of the signal as it would have.
// Only async-signal-safe calls.
void on_signal(int sig) {
  for (Pending &p : state.files)
    if (p.used && p.temp[0] != '\0') unlink(p.temp);
  signal(sig, SIG_DFL);
  raise(sig);
}

void remove_all_at_exit() {
  for (Pending &p : state.files)
    if (p.used) safeout_discard(p.name);
}

// While any file is pending, the signals that would end the program remove the
// temporaries first. A signal that the program ignores or handles itself is left alone.
void catch_signals() {
  for (int i = 0; i < SIGNAL_COUNT; ++i) {
    struct sigaction old;
    if (sigaction(SIGNALS[i], nullptr, &old) != 0 || old.sa_handler != SIG_DFL) continue;
    struct sigaction act {};
    act.sa_handler = on_signal;
    sigemptyset(&act.sa_mask);
    for (int s : SIGNALS) sigaddset(&act.sa_mask, s);
    state.caught[i] = sigaction(SIGNALS[i], &act, nullptr) == 0;
  }
}

void release_signals() {
  for (int i = 0; i < SIGNAL_COUNT; ++i)
    if (state.caught[i]) {
      signal(SIGNALS[i], SIG_DFL);
      state.caught[i] = false;
    }
}

void release(Pending &p) {
  p.used = 0;
  if (--state.pending == 0) release_signals();
}

// Writes data through the hook: how much of it was written, all of it unless a write
// failed (errno set then).
size_t write_through(int fd, const char *data, size_t size) {
  size_t done = 0;
  while (done < size) {
    if (safeout_fault()) break;
    ssize_t n = write(fd, data + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  return done;
}

ssize_t stream_write(void *cookie, const char *data, size_t size) {
  return static_cast<ssize_t>(write_through(static_cast<Stream *>(cookie)->fd, data, size));
}

int stream_seek(void *cookie, off64_t *offset, int whence) {
  off_t at = lseek(static_cast<Stream *>(cookie)->fd, *offset, whence);
  if (at < 0) return -1;
  *offset = at;
  return 0;
}

int stream_close(void *cookie) {
  Stream *s = static_cast<Stream *>(cookie);
  bool faulted = safeout_fault();
  int saved = errno;
  bool closed = close(s->fd) == 0;
  if (faulted) errno = saved;
  ::operator delete(s);
  return faulted || !closed ? -1 : 0;
}

// Copies the file at path to fd. False, with errno set, when reading or writing fails.
bool copy_into(const char *path, int fd) {
  int in = open(path, O_RDONLY | O_CLOEXEC);
  if (in < 0) return false;
  static char chunk[65536];
  bool ok = true;
  for (;;) {
    ssize_t n = read(in, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ok = false;
    if (n <= 0) break;
    if (write_through(fd, chunk, static_cast<size_t>(n)) != static_cast<size_t>(n)) {
      ok = false;
      break;
    }
  }
  int saved = errno;
  close(in);
  errno = saved;
  return ok;
}

// The folder part of path, with its final "/"; "" for a name without a folder.
size_t folder_length(const char *path) {
  const char *slash = strrchr(path, '/');
  return slash ? static_cast<size_t>(slash - path + 1) : 0;
}

// Makes a new temporary in the folder of p.target, named into p.temp after the file
// (".NAME.PID-N" and suffix, or ".PID-N" and suffix where that name would be too long);
// its descriptor, or -1 with errno set.
int make_temp(Pending &p, const char *suffix) {
  size_t dir = folder_length(p.target);
  const char *base = p.target + dir;
  for (int attempt = 0; attempt < 100; ++attempt) {
    ++state.counter;
    for (bool named : {true, false}) {
      int len = snprintf(p.temp, sizeof p.temp, "%.*s.%s%s%ld-%lu%s", static_cast<int>(dir),
                         p.target, named ? base : "", named ? "." : "", static_cast<long>(getpid()),
                         state.counter, suffix);
      if (len < 0 || static_cast<size_t>(len) >= sizeof p.temp) {
        errno = ENAMETOOLONG;
        continue;
      }
      int fd = open(p.temp, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
      if (fd >= 0 || (errno != EEXIST && errno != ENAMETOOLONG)) return fd;
      if (errno == EEXIST) break;
    }
    if (errno != EEXIST) return -1;
  }
  return -1;
}

bool begin(const char *name, bool keep_old, const char *suffix);

}  // namespace

bool safeout_begin(const char *name, bool keep_old) { return begin(name, keep_old, ".tmp"); }

namespace {

bool begin(const char *name, bool keep_old, const char *suffix) {
  if (find(name)) return true;
  Pending *slot = nullptr;
  for (Pending &p : state.files)
    if (!p.used) {
      slot = &p;
      break;
    }
  if (!slot) {
    errno = EMFILE;
    return false;
  }
  if (strlen(name) >= sizeof slot->name) {
    errno = ENAMETOOLONG;
    return false;
  }
  struct stat st;
  bool exists = stat(name, &st) == 0;
  if (exists && S_ISDIR(st.st_mode)) {
    errno = EISDIR;
    return false;
  }
  Pending &p = *slot;
  strcpy(p.name, name);
  strcpy(p.target, name);
  p.temp[0] = '\0';
  struct stat link;
  if (lstat(name, &link) == 0 && S_ISLNK(link.st_mode)) {
    // The file the link names is replaced, and the link stays.
    char *real = realpath(name, nullptr);
    if (real && strlen(real) < sizeof p.target) strcpy(p.target, real);
    free(real);
  }
  if (!state.exit_handler) {
    atexit(remove_all_at_exit);
    state.exit_handler = true;
  }
  if (exists && !S_ISREG(st.st_mode)) {
    // A device or a pipe cannot be replaced: it is written as it is.
    p.used = 1;
    ++state.pending;
    return true;
  }
  if (state.pending == 0) catch_signals();
  // Marked before the file exists, so that a signal from here on removes it.
  p.used = 1;
  ++state.pending;
  int fd = make_temp(p, suffix);
  bool ok = fd >= 0;
  if (ok && exists) fchmod(fd, st.st_mode & 07777);
  if (ok && keep_old && exists) ok = copy_into(p.target, fd);
  int saved = errno;
  if (fd >= 0 && close(fd) != 0) ok = false, saved = errno;
  if (!ok) {
    if (fd >= 0) unlink(p.temp);
    release(p);
    errno = saved;
  }
  return ok;
}

}  // namespace

FILE *safeout_fopen(const char *name, const char *mode) {
  const Pending *p = find(name);
  const char *path = p && p->temp[0] != '\0' ? p->temp : name;
  int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (mode[0] == 'a' ? O_APPEND : O_TRUNC);
  int fd = open(path, flags, 0666);
  if (fd < 0) return nullptr;
  size_t size = safeout_buffer_size();
  Stream *s = static_cast<Stream *>(::operator new(sizeof(Stream) + size, std::nothrow));
  if (!s) {
    close(fd);
    errno = ENOMEM;
    return nullptr;
  }
  s->fd = fd;
  cookie_io_functions_t io = {nullptr, stream_write, stream_seek, stream_close};
  FILE *f = fopencookie(s, "w", io);
  if (!f) {
    int saved = errno;
    close(fd);
    ::operator delete(s);
    errno = saved;
    return nullptr;
  }
  setvbuf(f, reinterpret_cast<char *>(s + 1), _IOFBF, size);
  return f;
}

bool safeout_fclose(FILE *f) {
  bool ok = fflush(f) == 0 && !ferror(f);
  int saved = errno;
  if (fclose(f) != 0) return false;
  errno = saved;
  return ok;
}

bool safeout_commit(const char *name) { return safeout_commit_all(&name, 1); }

bool safeout_commit_all(const char *const names[], int count) {
  // How each file took its place: swapped with the old file (which the temporary's name
  // holds until the end), created where there was none, or put over the old one where
  // the file system cannot swap (no way back then).
  enum Placed { NOT_YET, IN_PLACE, SWAPPED, CREATED, REPLACED };
  Placed placed[MAX_PENDING] = {};
  Pending *files[MAX_PENDING] = {};
  int n = 0;
  for (int i = 0; i < count && n < MAX_PENDING; ++i)
    if (Pending *p = find(names[i])) {
      bool twice = false;
      for (int j = 0; j < n; ++j) twice = twice || files[j] == p;
      if (!twice) files[n++] = p;
    }
  bool ok = true;
  for (int i = 0; i < n && ok; ++i) {
    Pending &p = *files[i];
    if (p.temp[0] == '\0') {
      placed[i] = IN_PLACE;
    } else if (safeout_fault()) {
      ok = false;
    } else if (renameat2(AT_FDCWD, p.temp, AT_FDCWD, p.target, RENAME_EXCHANGE) == 0) {
      placed[i] = SWAPPED;
    } else {
      bool none = errno == ENOENT;
      ok = rename(p.temp, p.target) == 0;
      if (ok) placed[i] = none ? CREATED : REPLACED;
    }
  }
  int saved = errno;
  for (int i = 0; i < n; ++i) {
    Pending &p = *files[i];
    // After a failure, what took its place goes back out of the way of the old file.
    if (!ok && placed[i] == SWAPPED)
      renameat2(AT_FDCWD, p.temp, AT_FDCWD, p.target, RENAME_EXCHANGE);
    if (!ok && placed[i] == CREATED) rename(p.target, p.temp);
    if (p.temp[0] != '\0') unlink(p.temp);
    release(p);
  }
  errno = saved;
  return ok;
}

void safeout_discard(const char *name) {
  Pending *p = find(name);
  if (!p) return;
  int saved = errno;
  if (p->temp[0] != '\0') unlink(p->temp);
  release(*p);
  errno = saved;
}

FILE *safeout_create(const char *name, bool keep_old) {
  if (!safeout_begin(name, keep_old)) return nullptr;
  FILE *f = safeout_fopen(name, keep_old ? "a" : "w");
  if (!f) safeout_discard(name);
  return f;
}

bool safeout_finish(FILE *f, const char *name) {
  if (!safeout_fclose(f)) {
    safeout_discard(name);
    return false;
  }
  return safeout_commit(name);
}

bool safeout_close_stdout() {
  bool ok = fflush(stdout) == 0 && !ferror(stdout);
  return fclose(stdout) == 0 && ok;
}

bool safeout_open(SafeOut &s, const std::string &target, const char *suffix) {
  s.target = target;
  if (!begin(target.c_str(), false, suffix)) return false;
  s.temp = find(target.c_str())->temp;
  s.f = safeout_fopen(target.c_str(), "w");
  if (!s.f) safeout_discard(target.c_str());
  return s.f != nullptr;
}

bool safeout_commit(SafeOut &s) {
  bool closed = !s.f || safeout_fclose(s.f);
  s.f = nullptr;
  if (!closed) {
    safeout_discard(s.target.c_str());
    return false;
  }
  return safeout_commit(s.target.c_str());
}

void safeout_abandon(SafeOut &s) {
  if (s.f) safeout_fclose(s.f);
  s.f = nullptr;
  safeout_discard(s.target.c_str());
}
