// How many threads a program may use: RAYSMITH_THREADS when it is a positive number,
// otherwise one for each processor of the machine.
#pragma once

unsigned thread_count();
