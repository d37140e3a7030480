// The clock setting RAYSMITH_CLOCK=YYYY-MM-DDTHH:MM:SS, which fixes the local time.
#pragma once
#include <ctime>
#include <string>

// False, with the reason, when RAYSMITH_CLOCK is set but is no such date and time.
bool clock_setting_valid(std::string &error);
