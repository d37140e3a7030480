// The POV-Ray 3.7 text of a translated scene, written straight into the scene's body (or
// into a scratch file first when the body is not a file that can be rewritten) so that a
// group can settle its form when it closes: POV-Ray 3.7 warns about a union or an
// intersection of fewer than two objects, and an old file may hold groups with one member
// or none (a composite that only carries its bound). Such a group is written as a plain
// object or dropped.
#pragma once
#include <cstdio>
#include <string>
#include <string_view>

#include "lift.h"

struct PovOut {
  FILE *f = nullptr;
  bool scratch = false;   // f is a scratch file of its own, copied into the body at the end
  long pos = 0;           // where the next text goes in f
  std::string file;       // the file being read, for a failure to write
  bool line_due = false;  // a line break goes before the next text
  int muted = 0;          // while above 0 nothing is written (what is read is dropped)
};

// A union, intersection or difference being written.
struct OutGroup {
  long start = 0;      // where its opening was written
  size_t keyword = 0;  // length of its keyword
  int members = 0;     // objects in it so far
  bool lost = false;   // a member turned out to be empty
};

void out_begin(PovOut &o, Lift &l, const std::string &file);
// Appends text; each '\n' goes out as CR LF.
void out_put(PovOut &o, std::string_view text);
// A line break before the next text, if any text follows.
void out_line(PovOut &o);
// Where the next text goes.
long out_tell(PovOut &o);
// Drops everything written from pos on.
void out_erase(PovOut &o, long pos);

// Writes "keyword {" for a group.
void out_group_open(PovOut &o, OutGroup &g, std::string_view keyword);
// Settles a group once its members and modifiers are written: with no member (or, for an
// intersection, an empty member) everything from its opening is dropped and false comes
// back; with one member it becomes "object {" around it. The caller then writes "}".
bool out_group_settle(PovOut &o, OutGroup &g, bool intersection);

// Ends the writing: the text is in the scene's body.
void out_end(PovOut &o, Lift &l);
// Closes a scratch file after a failure.
void out_discard(PovOut &o);
