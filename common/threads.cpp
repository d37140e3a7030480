#include "threads.h"

#include <cstdlib>
#include <thread>

unsigned thread_count() {
  const char *env = getenv("RAYSMITH_THREADS");
  if (env != nullptr) {
    char *end;
    long n = strtol(env, &end, 10);
    if (end != env && *end == '\0' && n > 0) return n > 1024 ? 1024 : unsigned(n);
  }
  unsigned machine = std::thread::hardware_concurrency();
  return machine > 0 ? machine : 1;
}
