// Every allocation of meshwain and bindrel goes through these calls, so a test build can
// make the Nth allocation fail and check that each "Insufficient memory" path is reached.
#pragma once
#include <cstddef>

void *mw_malloc(size_t size);
void *mw_realloc(void *old, size_t size);
void mw_free(void *p);

// Test builds only (MESHWAIN_ALLOC_HOOK defined): the environment variable
// MESHWAIN_FAIL_ALLOC=N makes the Nth allocation from the start (1 = the first) fail.
