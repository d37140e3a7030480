// Sound log, clock, free memory and the choice of back end.
#include <cstdio>
#include <fstream>

#include "platform_testing.h"

namespace {

TEST(SoundLog, OneCrLfLinePerSoundAppended) {
  std::string dir = make_temp_dir("sound");
  std::string log = dir + "/sound.log";
  // The log starts with a line of its own so that the final comparison fails if a sound truncates
  // the file instead of appending.
  write_file(log, "earlier\r\n");
  setenv("RAYSMITH_SOUNDLOG", log.c_str(), 1);
  plat_beep();
  plat_tone(1500, 27);
  plat_print("\a");  // the bell character on the console beeps
  unsetenv("RAYSMITH_SOUNDLOG");
  // With the variable gone this beep must add nothing; a log path kept from the earlier calls
  // would show up as a fourth sound line.
  plat_beep();  // no log now
  EXPECT_EQ(read_file(log), "earlier\r\nbeep\r\ntone 1500 27\r\nbeep\r\n");
}

struct ClockCase {
  const char *setting;
  bool valid;
  // Month counts from 1, weekday from Sunday as 0 and yearday from 0. Rows with valid false leave
  // these at zero, and the test doesn't read them.
  int year, month, day, hour, minute, second, weekday, yearday;
};

void PrintTo(const ClockCase &c, std::ostream *os) { *os << c.setting; }

// For 29 February 2024, yearday is 31 + 28 = 59, and weekday 4 is a Thursday.
const ClockCase clock_cases[] = {
    {"2024-02-29T13:05:09", true, 2024, 2, 29, 13, 5, 9, 4, 59},
    {"1993-01-01T00:00:00", true, 1993, 1, 1, 0, 0, 0, 5, 0},
    {"2026-12-31T23:59:59", true, 2026, 12, 31, 23, 59, 59, 4, 364},
    {"2023-02-29T00:00:00", false, 0, 0, 0, 0, 0, 0, 0, 0},
    {"2024-13-01T00:00:00", false, 0, 0, 0, 0, 0, 0, 0, 0},
    {"2024-01-01T24:00:00", false, 0, 0, 0, 0, 0, 0, 0, 0},
    {"2024-01-01 10:00:00", false, 0, 0, 0, 0, 0, 0, 0, 0},
    {"2024-01-01T10:00", false, 0, 0, 0, 0, 0, 0, 0, 0},
    {"2024-01-01T10:00:00Z", false, 0, 0, 0, 0, 0, 0, 0, 0},
    {"yesterday", false, 0, 0, 0, 0, 0, 0, 0, 0},
};

class Clock : public testing::TestWithParam<ClockCase> {};

TEST_P(Clock, FixedByTheSetting) {
  const ClockCase &c = GetParam();
  setenv("RAYSMITH_CLOCK", c.setting, 1);
  bool opened = open_script("key a\n");
  EXPECT_EQ(opened, c.valid) << c.setting;
  if (c.valid) {
    std::tm t = plat_local_time();
    EXPECT_EQ(t.tm_year + 1900, c.year);
    EXPECT_EQ(t.tm_mon + 1, c.month);
    EXPECT_EQ(t.tm_mday, c.day);
    EXPECT_EQ(t.tm_hour, c.hour);
    EXPECT_EQ(t.tm_min, c.minute);
    EXPECT_EQ(t.tm_sec, c.second);
    EXPECT_EQ(t.tm_wday, c.weekday);
    EXPECT_EQ(t.tm_yday, c.yearday);
  } else {
    EXPECT_NE(std::string(plat_error_text()).find("RAYSMITH_CLOCK"), std::string::npos);
  }
  // The checks above are EXPECTs, which carry on after a failure, so this line is still reached
  // and the fixed clock doesn't leak into later tests in the process.
  unsetenv("RAYSMITH_CLOCK");
}

INSTANTIATE_TEST_SUITE_P(Services, Clock, testing::ValuesIn(clock_cases),
                         [](const testing::TestParamInfo<ClockCase> &info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, so the dashes and colons of a setting can't be used as they
                           // are.
                           return test_name(info.param.setting);
                         });

TEST(Services, RealClockWithoutTheSetting) {
  unsetenv("RAYSMITH_CLOCK");
  time_t now = time(nullptr);
  std::tm t = plat_local_time();
  // The clock is read twice, so a second may tick over in between; two seconds of difference are
  // allowed.
  EXPECT_LE(std::abs(difftime(mktime(&t), now)), 2.0);
}

TEST(Services, FreeMemoryIsWhatTheSystemSaysIsAvailable) {
  std::ifstream meminfo("/proc/meminfo");
  std::string key;
  unsigned long kb = 0;
  // Reads word by word until the label is followed by a number. Without that label kb stays 0 and
  // the assertion below stops the test.
  while (meminfo >> key)
    if (key == "MemAvailable:" && (meminfo >> kb)) break;
  ASSERT_GT(kb, 0u);
  double bytes = static_cast<double>(plat_free_memory());
  // Available memory changes between the two readings, hence the 20 per cent margin.
  EXPECT_NEAR(bytes, kb * 1024.0, kb * 1024.0 * 0.2);
}

// A program built without the window library opens no window, says so, and every call
// that would go to a window is harmless.
// Everything the program does while no window is open, as the status of a child.
int without_window() {
  unsetenv("RAYSMITH_SCRIPT");
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  bool opened = plat_open("test");
  fprintf(stderr, "[%s]", plat_error_text());
  plat_beep();
  plat_set_mode(PLAT_VGA640x480);
  mouse_set_position(3, 4);
  int x, y, buttons;
  mouse_read(&x, &y, &buttons);
  bool waiting = plat_key_waiting();
  int polled = plat_poll_key(), read = plat_read_key();
  bool mouse = mouse_reset();
  plat_close();
  // Status 7 needs every condition to hold, including the mouse position 3, 4 being read back;
  // otherwise the status is 1.
  return !opened && !mouse && !waiting && polled == -1 && read == 27 && x == 3 && y == 4 ? 7 : 1;
}

TEST(Services, WithoutTheWindowLibraryNoWindowOpens) {
  // The statement runs in a child process, so its environment changes don't reach other tests. The
  // pattern is matched against the child's stderr, with the literal brackets escaped.
  EXPECT_EXIT(exit(without_window()), testing::ExitedWithCode(7),
              "\\[cannot open a window: the program is built without one\\]");
}

}  // namespace
