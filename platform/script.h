// The input script of the headless back end (RAYSMITH_SCRIPT): keys, keys typed ahead,
// mouse moves and snapshots, delivered to the program's reads and key tests.
#pragma once
#include <string>

// An extended key comes out of the script as this bit plus its scan code.
const int KEY_EXTENDED = 0x100;

// Reads and checks the whole script. False, with the reason, when it cannot be used.
bool script_load(const char *path, std::string &error);
// The key name or character of a script line as a key (KEY_EXTENDED | scan for the
// extended keys); -1 when it names no key.
int script_key_code(const std::string &name);
// The next key for a waiting read (wait) or a non-waiting read; -1 for "no key".
// When the script is used up the program ends with status 99.
int script_read(bool wait);
// The answer to a key test.
bool script_key_test();
