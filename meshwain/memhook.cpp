#include "memhook.h"

#include <cstdlib>

#ifdef MESHWAIN_ALLOC_HOOK
// Counts allocations and answers "no memory" at the one the environment names.
static bool allocation_fails() {
  static long fail_at = [] {
    const char *s = getenv("MESHWAIN_FAIL_ALLOC");
    return s ? atol(s) : 0L;
  }();
  static long count = 0;
  return fail_at > 0 && ++count == fail_at;
}
#else
static bool allocation_fails() { return false; }
#endif

void *mw_malloc(size_t size) { return allocation_fails() ? nullptr : malloc(size ? size : 1); }

void *mw_realloc(void *old, size_t size) {
  return allocation_fails() ? nullptr : realloc(old, size ? size : 1);
}

void mw_free(void *p) { free(p); }
