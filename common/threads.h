// How many threads a program may use: RAYSMITH_THREADS when it is a positive number,
// otherwise one for each processor of the machine; and running numbered pieces of work on
// them.
#pragma once
#include <cstddef>
#include <functional>

unsigned thread_count();

// Calls work(i) for every i below count, on up to threads threads, the calling thread one
// of them; each thread takes the next i when it is done with the last. Returns when all
// are done. With one thread, or one piece, everything runs on the calling thread in order.
void run_tasks(size_t count, unsigned threads, const std::function<void(size_t)> &work);
