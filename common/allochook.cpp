// The allocation-failure hook of the test builds: compiled into a second build of a
// program, it replaces the shared allocation calls' default. RAYSMITH_FAIL_ALLOC=N makes
// the Nth allocation through ray_malloc and ray_realloc fail, whatever it is for;
// RAYSMITH_FAIL_ALLOC=PURPOSE:N the Nth one for that purpose. The purpose "new" counts the
// allocations of operator new, whose failure throws std::bad_alloc, so that the programs
// that catch it can be made to report it too; plain N leaves operator new alone.
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string_view>

#include "alloc.h"

// Read once, on the first allocation.
struct AllocHook {
  long fail_at = 0;
  std::string_view purpose;  // empty: every purpose but "new"
};

static AllocHook read_hook() {
  AllocHook h;
  const char *s = getenv("RAYSMITH_FAIL_ALLOC");
  if (s) {
    const char *colon = strchr(s, ':');
    if (colon) h.purpose = std::string_view(s, static_cast<size_t>(colon - s));
    h.fail_at = atol(colon ? colon + 1 : s);
  }
  return h;
}

// Counted across all threads, so that the Nth allocation fails once also when several
// threads allocate.
static std::atomic<long> allocations{0};

bool alloc_fault(const char *purpose) {
  static const AllocHook hook = read_hook();
  if (hook.fail_at <= 0) return false;
  bool counted = hook.purpose.empty() ? strcmp(purpose, "new") != 0 : hook.purpose == purpose;
  return counted && ++allocations == hook.fail_at;
}

// Every form of operator new and delete but the aligned ones goes through malloc and free
// here, so that each allocation is paired with its own release.
void *operator new(size_t size) {
  void *p = ray_malloc(size, "new");
  if (!p) throw std::bad_alloc();
  return p;
}
void *operator new[](size_t size) { return operator new(size); }
void *operator new(size_t size, const std::nothrow_t &) noexcept { return ray_malloc(size, "new"); }
void *operator new[](size_t size, const std::nothrow_t &) noexcept {
  return ray_malloc(size, "new");
}

void operator delete(void *p) noexcept { free(p); }
void operator delete[](void *p) noexcept { free(p); }
void operator delete(void *p, size_t) noexcept { free(p); }
void operator delete[](void *p, size_t) noexcept { free(p); }
void operator delete(void *p, const std::nothrow_t &) noexcept { free(p); }
void operator delete[](void *p, const std::nothrow_t &) noexcept { free(p); }
