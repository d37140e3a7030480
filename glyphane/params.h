// The parameter set: the command file, the prompts and the checks.
#pragma once
#include <cstdio>
#include <string>

#include "glyphane.h"

// Reads the keyword-value pairs of a command file into p. Returns 0, or 1 with the
// message to show for a word that is no keyword or a number that is not one.
int read_command_file(FILE *f, Params &p, std::string &message);

// The tracer or style that the first character of a name selects; false for none.
bool tracer_of(const std::string &name, Tracer &tracer);
bool style_of(const std::string &name, Style &style);

// Length of the decimal real number at the start of s (0 for none) and its value. A
// number beyond the range of a double is none: its length is 0 and its value 0.
size_t scan_number(const std::string &s, double &value);

// Asks, on standard output and input, for every parameter the command file did not settle,
// or shows the value it gave. Ends the program when standard input runs out.
void get_parameters(Params &p);

// The checks made once all parameters are known. Returns 0, or the exit status with the
// message to show.
int check_parameters(const Params &p, std::string &message);

// The comment prefix, tracer, style, largest radius and pen start of a checked set.
void derive_values(const Params &p, Derived &d);
