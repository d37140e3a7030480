// Output files that are never left half written. A file is written under a temporary name
// in its own folder and renamed over its name only when it is complete and closed without
// error; when the program fails, exits without committing it, or is ended by SIGINT,
// SIGTERM, SIGHUP, SIGQUIT, SIGPIPE or SIGXFSZ, the temporary is removed and the old file,
// if any, stays as it was. Every write, flush and close of these files is checked, and a
// test build can make any one of them fail (writehook.cpp).
#pragma once
#include <cstdio>
#include <string>

// Starts a new version of the file name: an empty temporary beside it, or with keep_old a
// copy of the file as it is (to append to). A name that is already being written keeps its
// temporary. An existing name that is no regular file (a device such as /dev/null) is
// written in place. False, with errno set, when the temporary cannot be made or the name
// is a folder.
bool safeout_begin(const char *name, bool keep_old);

// Opens a stream for writing to name, mode "w" (from the start, emptying it) or "a" (at
// its end): to its temporary when it is being written, otherwise to the file itself.
// Every write of the stream is checked; null, with errno set, when it cannot be opened.
FILE *safeout_fopen(const char *name, const char *mode);

// Closes a stream of safeout_fopen. False when any write to it, its flush or its close
// failed, so that part of what was written may be missing.
bool safeout_fclose(FILE *f);

// Renames the temporary of name over the file. False, with the temporary removed and the
// old file kept, when it cannot; true for a name that is not being written.
bool safeout_commit(const char *name);

// Commits several files as one: should any of them fail, those already renamed are put
// back, so that all the old files stay (where the file system can swap two names).
bool safeout_commit_all(const char *const names[], int count);

// Removes the temporary of name; the old file stays.
void safeout_discard(const char *name);

// The usual whole: begin and open from the start (or, with keep_old, at the end of a copy
// of the old content) ...
FILE *safeout_create(const char *name, bool keep_old);
// ... and close and commit; on any failure the temporary is removed and false returned.
bool safeout_finish(FILE *f, const char *name);

// Flushes and closes standard output, the last thing a program writes. False when any
// write to it, the flush or the close failed.
bool safeout_close_stdout();

// The same for one file written from start to end, kept in a record.
struct SafeOut {
  std::string target;
  std::string temp;   // the name written to until the commit; empty when writing directly
  FILE *f = nullptr;  // open on the temporary, with every write checked
};

// Creates the temporary beside target (its name ends in suffix, which may be empty, for a
// program that tells a file's kind by its name); a target that is a link is followed to
// its file. A target that exists and is no plain file (a device, a pipe) is opened and
// written directly, with no temporary. False, with errno set, when it cannot be created.
bool safeout_open(SafeOut &s, const std::string &target, const char *suffix = "");
// Flushes and closes the stream (unless closed already) and renames the temporary over
// the target. False, with errno set, when any of that fails; the temporary is then
// removed and the target left as it was.
bool safeout_commit(SafeOut &s);
// Closes and removes the temporary; the target is left as it was.
void safeout_abandon(SafeOut &s);
