// The answers every program of the suite gives to --help and --version, before it does
// anything else: its usage on standard output, or its name and the suite's version.
#pragma once

// The suite's version (the build's project version), such as "1.0".
extern const char *const suite_version;

// Writes text to standard output and ends the program: status 0, or 1 when standard
// output could not take the whole text.
[[noreturn]] void print_help(const char *text);
// Writes "PROGRAM (Raysmith) VERSION" and a line break and ends the program as print_help.
[[noreturn]] void print_version(const char *program);

// Ends the program through print_help or print_version when an argument is exactly
// "--help" or "-h", or "--version"; returns when none is.
void answer_help_or_version(int argc, char **argv, const char *program, const char *help_text);
