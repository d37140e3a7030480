/*
 * Wraps malloc and realloc behind a weak alloc_fault, which a strong definition elsewhere replaces
 * at link time.
 */
#include "alloc.h"

#include <cstdlib>

__attribute__((weak)) bool alloc_fault(const char *) { return false; }

void *ray_malloc(size_t size, const char *purpose) {
  return alloc_fault(purpose) ? nullptr : malloc(size ? size : 1);
}

void *ray_realloc(void *old, size_t size, const char *purpose) {
  return alloc_fault(purpose) ? nullptr : realloc(old, size ? size : 1);
}
