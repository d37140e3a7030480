// The error reporter of Wavelace. Codes 1 (file cannot be opened) and 2 (file write
// failed) show a message, wait for a key and return; 3 (graphics cannot start), 4 (out of
// memory) and any other code (internal error) are fatal: they leave graphics mode, write
// the report to the error stream, wait for a key and end the program with the code.
#pragma once

enum {
  ERR_OPEN = 1,
  ERR_WRITE = 2,
  ERR_GRAPHICS = 3,
  ERR_MEMORY = 4,
  ERR_INTERNAL = 5,
};

void error_fn(int code, const char *name);

// Graphics mode is on from the start-up until clean_up_graph leaves it.
extern bool graphics_on;
void clean_up_graph();
