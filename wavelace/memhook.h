// Every allocation of wavelace goes through wl_malloc, named by what it is for, so that a
// test build can make one of them fail and reach each "Not enough memmory" path.
#pragma once
#include <cstddef>

void *wl_malloc(size_t size, const char *purpose);

// Test builds only (WAVELACE_ALLOC_HOOK defined): the environment variable
// WAVELACE_FAIL_ALLOC=PURPOSE:N makes the Nth allocation for that purpose fail
// (purposes: data, quicksort, pv_output, tree).
