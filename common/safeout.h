// Safe output: a file is written under a temporary name in its target's folder and takes
// the target's name only when it is complete and closed without error, so that a failed
// run never leaves a partial file nor spoils an old one.
#pragma once
#include <cstdio>
#include <string>

struct SafeOut {
  std::string target;
  std::string temp;   // the name written to until the commit; empty when writing directly
  FILE *f = nullptr;
};

// Creates the temporary beside target (its name ends in suffix, which may be empty); a
// target that is a link is followed to its file. A target that exists and is no plain
// file (a device, a pipe) is opened and written directly, with no temporary. False, with
// errno set, when the file cannot be created.
bool safeout_open(SafeOut &s, const std::string &target, const char *suffix = "");
// Flushes and closes the temporary and renames it over the target. False, with errno set,
// when any of that fails; the temporary is then removed and the target left as it was.
bool safeout_commit(SafeOut &s);
// Closes and removes the temporary; the target is left as it was.
void safeout_abandon(SafeOut &s);
// From now on an interrupt, hangup or termination removes the temporaries not yet
// committed or abandoned before the program ends by that signal.
void safeout_clean_on_signal();
