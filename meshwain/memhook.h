// meshwain and bindrel allocate through the shared allocation calls, all under the one
// purpose "meshwain", so that a test build can make the Nth allocation of the run fail and
// check that each "Insufficient memory" path is reached.
#pragma once
#include <cstddef>
#include <cstdlib>

#include "alloc.h"
#include "bindrel.h"

inline void *mw_malloc(size_t size) { return ray_malloc(size, "meshwain"); }
inline void *mw_realloc(void *old, size_t size) { return ray_realloc(old, size, "meshwain"); }
inline void mw_free(void *p) { free(p); }
// mw_malloc that ends the program with message (status 1) when there is no memory.
inline void *mw_alloc(size_t size, const char *message) {
  void *p = mw_malloc(size);
  if (p == nullptr) abortmsg(message, 1);
  return p;
}
