// Runs one of povlift's readers on a file in this process and keeps what it made: the run
// record, the translated body as text, and the failure if it failed.
#pragma once
#include <string>

#include "lift.h"

struct Lifted {
  Lift l;
  std::string body;
  bool failed = false;
  LiftError error;
};

Lifted read_in_process(void (*reader)(Lift &, const std::string &), const std::string &path,
                       LiftOptions options = {});
// How many times text occurs in s.
int count_of(const std::string &s, const std::string &text);
