// DOS-style file names: a file opened for reading that does not exist under its exact
// name is looked up without regard to case, one path component at a time, so COLORS.INC
// finds colors.inc and FONTS/TRIP.CHR (or FONTS\TRIP.CHR, as DOS wrote it) finds
// fonts/trip.chr. Names for writing are used as given.
#pragma once
#include <sys/stat.h>

#include <cstdio>
#include <string>

// The existing path that matches name (exactly, else ignoring case); name itself when
// nothing matches.
std::string dos_find_file(const std::string &name);

// fopen that applies dos_find_file for modes beginning with 'r'. On failure errno says
// why the file could not be opened.
FILE *dos_fopen(const char *name, const char *mode);

// Opens a file the user named for reading, through dos_fopen. A folder, which Linux opens
// too, is no file to read: it counts as not opened, with errno EISDIR. When st is given it
// receives the opened file's status.
FILE *dos_open_read(const char *name, const char *mode, struct stat *st = nullptr);
