// The write-failure hook of the test builds: compiled into a second build of a program,
// it replaces the shared output layer's defaults. RAYSMITH_FAIL_WRITE=N makes the Nth
// write, close or rename of an output file (1 = the first) fail as on a full disk, and
// small buffers make even a short file several writes. The failure is noted on the error
// stream, so that a sweep over N knows when N has passed the last write.
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdlib>

bool safeout_fault() {
  static long fail_at = [] {
    const char *s = getenv("RAYSMITH_FAIL_WRITE");
    return s ? atol(s) : 0L;
  }();
  static long count = 0;
  if (fail_at <= 0 || ++count != fail_at) return false;
  static const char note[] = "RAYSMITH_FAIL_WRITE: this write fails\n";
  if (write(STDERR_FILENO, note, sizeof note - 1) < 0) { /* the note is only a help */
  }
  errno = ENOSPC;
  return true;
}

size_t safeout_buffer_size() { return 256; }
