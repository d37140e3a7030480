// Allocation whose failure a program reports: every such allocation goes through these
// calls, named by what it is for, so that a test build (allochook.cpp) can make any one of
// them fail and the tests can reach each out-of-memory message.
#pragma once
#include <cstddef>

// malloc and realloc that answer nullptr when the test build's hook refuses the
// allocation; a size of 0 asks for 1 byte, so that nullptr always means no memory.
void *ray_malloc(size_t size, const char *purpose);
void *ray_realloc(void *old, size_t size, const char *purpose);

// True when this allocation for purpose is to fail. Always false in the programs; the
// test builds' allochook.cpp replaces it.
bool alloc_fault(const char *purpose);
