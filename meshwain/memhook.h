// meshwain and bindrel allocate through the shared allocation calls, all under the one
// purpose "meshwain", so that a test build can make the Nth allocation of the run fail and
// check that each "Insufficient memory" path is reached.
#pragma once
#include <cstddef>
#include <cstdlib>

#include "alloc.h"

inline void *mw_malloc(size_t size) { return ray_malloc(size, "meshwain"); }
inline void *mw_realloc(void *old, size_t size) { return ray_realloc(old, size, "meshwain"); }
inline void mw_free(void *p) { free(p); }
