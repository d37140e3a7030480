#include "memhook.h"

#include <cstdlib>
#include <cstring>

#ifdef WAVELACE_ALLOC_HOOK
// Counts the allocations for the purpose the environment names and fails the one it names.
static bool allocation_fails(const char *purpose) {
  static const char *setting = getenv("WAVELACE_FAIL_ALLOC");
  static long count = 0;
  if (!setting) return false;
  const char *colon = strchr(setting, ':');
  if (!colon || strncmp(setting, purpose, static_cast<size_t>(colon - setting)) != 0 ||
      purpose[colon - setting] != '\0')
    return false;
  return ++count == atol(colon + 1);
}
#else
static bool allocation_fails(const char *) { return false; }
#endif

void *wl_malloc(size_t size, const char *purpose) {
  return allocation_fails(purpose) ? nullptr : malloc(size ? size : 1);
}
