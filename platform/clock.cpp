// Local date and time: the real clock, or the fixed time of RAYSMITH_CLOCK.
#include <cstdio>
#include <cstdlib>

#include "clock.h"
#include "platform.h"

namespace {

// The time RAYSMITH_CLOCK gives, with weekday and day of the year filled in.
bool clock_setting(std::tm &t) {
  const char *text = getenv("RAYSMITH_CLOCK");
  if (!text) return false;
  int year, month, day, hour, minute, second, used = 0;
  if (sscanf(text, "%4d-%2d-%2dT%2d:%2d:%2d%n", &year, &month, &day, &hour, &minute, &second,
             &used) != 6 ||
      used != 19 || text[used])
    return false;
  std::tm given{};
  given.tm_year = year - 1900;
  given.tm_mon = month - 1;
  given.tm_mday = day;
  given.tm_hour = hour;
  given.tm_min = minute;
  given.tm_sec = second;
  // timegm normalises without time zones; a changed field means no such date.
  std::tm norm = given;
  time_t seconds = timegm(&norm);
  gmtime_r(&seconds, &norm);
  if (norm.tm_year != given.tm_year || norm.tm_mon != given.tm_mon ||
      norm.tm_mday != given.tm_mday || norm.tm_hour != given.tm_hour ||
      norm.tm_min != given.tm_min || norm.tm_sec != given.tm_sec)
    return false;
  norm.tm_isdst = -1;
  t = norm;
  return true;
}

}  // namespace

bool clock_setting_valid(std::string &error) {
  std::tm t;
  if (!getenv("RAYSMITH_CLOCK") || clock_setting(t)) return true;
  error = std::string("RAYSMITH_CLOCK is not a date and time of the form YYYY-MM-DDTHH:MM:SS: ") +
          getenv("RAYSMITH_CLOCK");
  return false;
}

std::tm plat_local_time() {
  std::tm t;
  if (clock_setting(t)) return t;
  time_t now = time(nullptr);
  localtime_r(&now, &t);
  return t;
}
