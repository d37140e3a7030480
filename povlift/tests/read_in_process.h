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
// Everything a run made, as one text to digest: the failure if any, the body, the camera,
// the lights, the names povlift is to supply and the box (to the last digit).
std::string lift_record(const Lifted &r);
// How many times text occurs in s.
int count_of(const std::string &s, const std::string &text);
