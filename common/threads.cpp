/*
 * Sizes the pool from the environment or the hardware, then shares out indexes through one atomic
 * counter.
 */
#include "threads.h"

#include <atomic>
#include <cstdlib>
#include <exception>
#include <thread>
#include <vector>

unsigned thread_count() {
  const char *env = getenv("RAYSMITH_THREADS");
  if (env != nullptr) {
    char *end;
    long n = strtol(env, &end, 10);
    // Trailing characters reject the value: "8x" falls through to the processor count, while
    // "5000" gives 1024.
    if (end != env && *end == '\0' && n > 0) return n > 1024 ? 1024 : unsigned(n);
  }
  unsigned machine = std::thread::hardware_concurrency();
  return machine > 0 ? machine : 1;
}

void run_tasks(size_t count, unsigned threads, const std::function<void(size_t)> &work) {
  if (threads <= 1 || count <= 1) {
    for (size_t i = 0; i < count; ++i) work(i);
    return;
  }
  std::atomic<size_t> next{0};
  auto take = [&] {
    for (size_t i; (i = next++) < count;) work(i);
  };
  std::vector<std::thread> helpers;
  // The caller works too, so 3 pieces on 8 threads start 2 helpers.
  size_t extra = count - 1 < threads - 1 ? count - 1 : threads - 1;
  // Without room for another thread the threads there are take its share.
  try {
    helpers.reserve(extra);
    for (size_t t = 0; t < extra; ++t) helpers.emplace_back(take);
  } catch (const std::exception &) {
  }
  take();
  // Helpers use next and work by reference, so they must end before this frame does.
  for (std::thread &h : helpers) h.join();
}
