// The input script: its commands, and how waiting reads, non-waiting reads and key
// tests take them.
#include <sys/resource.h>
#include <sys/stat.h>

#include "dostext.h"

#include "platform_testing.h"

namespace {

// Lets the process map at most extra bytes more than it has now.
void limit_address_space(size_t extra) {
  // The first number in statm is the size of the whole process in pages.
  size_t pages = 0;
  if (FILE *f = fopen("/proc/self/statm", "r")) {
    if (fscanf(f, "%zu", &pages) != 1) pages = 0;
    fclose(f);
  }
  size_t now = pages * static_cast<size_t>(sysconf(_SC_PAGESIZE));
  // Lowers the hard limit along with the soft one, so an ordinary process cannot raise it again.
  // Call this in a child process, or later tests would run under the limit too.
  struct rlimit limit = {now + extra, now + extra};
  setrlimit(RLIMIT_AS, &limit);
}

// Runs the operations of ops against the script, one letter each: r waiting read,
// p non-waiting read, t key test, m mouse position. The answers, blank-separated.
std::string run_ops(const std::string &ops) {
  // The operations share one script and run strictly from left to right, so an answer depends on
  // what the earlier letters have used up. A non-waiting read without a key gives -1.
  std::string out;
  for (char op : ops) {
    if (!out.empty()) out += ' ';
    switch (op) {
      case 'r': out += std::to_string(plat_read_key()); break;
      case 'p': out += std::to_string(plat_poll_key()); break;
      case 't': out += plat_key_waiting() ? "y" : "n"; break;
      case 'm': {
        int x, y, b;
        mouse_read(&x, &y, &b);
        out += std::to_string(x) + "," + std::to_string(y);
        break;
      }
    }
  }
  return out;
}

struct DeliveryCase {
  const char *what, *script, *ops, *expected;
};

void PrintTo(const DeliveryCase &c, std::ostream *os) { *os << c.what; }

// An extended key takes two reads, 0 and then its scan code. A plain key stays hidden from key
// tests, while "ahead x 3" is seen from the third test on. In "trttr" on "key a" and "ahead b 2"
// the first test does not count for b: the count starts after a is read, so the answers are n, 97,
// n, y, 98.
const DeliveryCase delivery_cases[] = {
    {"keys in order", "key a\nkey A\nkey ?\nkey Enter\n", "rrrr", "97 65 63 13"},
    {"extended keys as 0 and scan code", "key Up\nkey F10\nkey PgUp\nkey F1\n", "rrrrrrrr",
     "0 72 0 68 0 73 0 59"},
    {"more extended keys",
     "key Left\nkey Right\nkey Down\nkey PgDn\nkey Home\nkey End\nkey Ins\nkey Del\nkey F11\nkey "
     "F12\n",
     "rrrrrrrrrrrrrrrrrrrr", "0 75 0 77 0 80 0 81 0 71 0 79 0 82 0 83 0 133 0 134"},
    {"named control keys",
     "key Esc\nkey Backspace\nkey Tab\nkey Space\nkey Ctrl-A\nkey Ctrl-Z\nkey ctrl-s\n", "rrrrrrr",
     "27 8 9 32 1 26 19"},
    {"names ignore case", "key ESC\nkey enter\nkey f2\n", "rrrr", "27 13 0 60"},
    {"a blank and a hash as themselves", "key  \nkey #\n", "rr", "32 35"},
    {"type gives every character, blanks included", "type a b \n", "rrrr", "97 32 98 32"},
    {"comments and blank lines are skipped", "# a comment\n\n   \n  # indented\n\t\nkey 1\n", "r",
     "49"},
    {"blanks before a command do not count", "  key a\n\ttype  b\n", "rrr", "97 32 98"},
    {"CR LF lines", "key x\r\nkey y\r\n", "rr", "120 121"},
    {"a key test does not see a plain key", "key a\n", "tr", "n 97"},
    {"a key test sees a key typed ahead", "ahead x\n", "ttr", "y y 120"},
    {"the N-th key test sees it", "ahead x 3\n", "tttr", "n n y 120"},
    {"a waiting read takes a key typed ahead at once", "ahead x 5\nkey y\n", "rr", "120 121"},
    {"a non-waiting read takes a key typed ahead", "ahead k 4\n", "p", "107"},
    {"a non-waiting read takes a key", "key k\n", "p", "107"},
    {"a non-waiting read applies a mouse move and has no key", "mouse 100 50\nkey Space\n", "pmp",
     "-1 100,50 32"},
    {"a waiting read applies mouse moves on its way", "mouse 10 20\nmouse 30 40\nkey q\n", "rm",
     "113 30,40"},
    {"a key test applies no mouse move", "mouse 5 6\nahead z\n", "tm", "n 320,240"},
    {"discarding typed-ahead keys eats only those", "ahead a\nahead b\nkey c\n", "trtrtr",
     "y 97 y 98 n 99"},
    {"the scan code half of a key is waiting", "key Left\n", "rtp", "0 y 75"},
    {"mouse moves keep within the ranges", "mouse 900 -5\nkey a\n", "rm", "97 639,0"},
    {"a key test at the end of the script answers no", "key a\n", "rtt", "97 n n"},
    {"UTF-8 characters of the code page", "key \xC3\xA9\ntype \xC2\xB7\xE2\x96\x88x\n", "rrrr",
     "130 250 219 120"},
    {"bytes that are not UTF-8 stand for themselves", "key \xFA\ntype \xFA\xB3\xDB\n", "rrrr",
     "250 250 179 219"},
    {"every function key",
     "key F1\nkey F2\nkey F3\nkey F4\nkey F5\nkey F6\nkey F7\nkey F8\nkey F9\nkey F10\nkey "
     "F11\nkey F12\n",
     "rrrrrrrrrrrrrrrrrrrrrrrr", "0 59 0 60 0 61 0 62 0 63 0 64 0 65 0 66 0 67 0 68 0 133 0 134"},
    {"every Ctrl letter",
     "type \x01\n"
     "key Ctrl-A\nkey Ctrl-B\nkey Ctrl-C\nkey Ctrl-D\nkey Ctrl-E\nkey Ctrl-F\nkey Ctrl-G\nkey "
     "Ctrl-H\n"
     "key Ctrl-I\nkey Ctrl-J\nkey Ctrl-K\nkey Ctrl-L\nkey Ctrl-M\nkey Ctrl-N\nkey Ctrl-O\nkey "
     "Ctrl-P\nkey Ctrl-Q\n"
     "key Ctrl-R\nkey Ctrl-S\nkey Ctrl-T\nkey Ctrl-U\nkey Ctrl-V\nkey Ctrl-W\nkey Ctrl-X\nkey "
     "Ctrl-Y\nkey Ctrl-Z\n",
     "rrrrrrrrrrrrrrrrrrrrrrrrrrr",
     "1 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26"},
    {"digits and signs as themselves", "key 5\nkey ~\nkey -\nkey \"\nkey \\\n", "rrrrr",
     "53 126 45 34 92"},
    {"a blank after a key name does not count", "key Enter \nkey a  \nkey F5\t\n", "rrrr",
     "13 97 0 63"},
    {"type keeps the blanks around its text", "type  a  \n", "rrrr", "32 97 32 32"},
    {"type takes a hash and key names as text", "type #Esc\n", "rrrr", "35 69 115 99"},
    {"lone CR lines", "key x\rkey y\r", "rr", "120 121"},
    {"mixed line ends, the last line without one", "key a\nkey b\r\nkey c\r\n\r\nkey d\rkey e",
     "rrrrr", "97 98 99 100 101"},
    {"one mouse move per non-waiting read", "mouse 1 2\nmouse 3 4\nkey k\n", "pmpmp",
     "-1 1,2 -1 3,4 107"},
    {"the worm loop: the cursor moves on one pass, the key comes on the next",
     "mouse 100 100\nkey Space\n", "mpmpm", "320,240 -1 100,100 32 100,100"},
    {"a waiting read takes a key behind a mouse move", "mouse 7 8\nkey q\n", "mrm",
     "320,240 113 7,8"},
    {"the count of a key typed ahead starts once the keys before it are read", "key a\nahead b 2\n",
     "trttr", "n 97 n y 98"},
    {"a key typed ahead stays waiting until it is read", "ahead x 2\n", "ttttr", "n y y y 120"},
    {"key tests past a key typed ahead do not count towards the next one", "ahead x\nahead y 3\n",
     "tttrtttr", "y y y 120 n n y 121"},
    {"a key test stops at a mouse move: the key typed ahead behind it is not seen yet",
     "mouse 1 1\nahead x\n", "tpmtr", "n -1 1,1 y 120"},
    {"a discard loop eats nothing of plain keys", "key a\nkey b\n", "trr", "n 97 98"},
};

class Delivery : public testing::TestWithParam<DeliveryCase> {};

TEST_P(Delivery, AnswersAsTheScriptSays) {
  const DeliveryCase &c = GetParam();
  ASSERT_TRUE(open_script(c.script)) << plat_error_text();
  // The mode comes before the mouse reset, because the reset takes the centre and the ranges from
  // it. The cases rely on a start at 320, 240 and on 639 as the largest x.
  plat_set_mode(PLAT_VGA640x480);
  ASSERT_TRUE(mouse_reset());
  EXPECT_EQ(run_ops(c.ops), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Script, Delivery, testing::ValuesIn(delivery_cases),
                         [](const testing::TestParamInfo<DeliveryCase> &info) {
                           return test_name(info.param.what);
                         });

// The message is a part of the error text, not the whole of it, so a case may leave out the line
// number.
struct BadScript {
  const char *script, *message;
};

// The script on one line, its line ends and other bytes outside ASCII escaped.
void PrintTo(const BadScript &b, std::ostream *os) {
  for (const char *p = b.script; *p; p++) {
    // Where char is signed, a byte such as 0xE2 would be negative and would print as ffffffe2
    // without this cast.
    unsigned char ch = static_cast<unsigned char>(*p);
    if (ch == '\n')
      *os << "\\n";
    else if (ch < 32 || ch > 126)
      *os << "\\x" << std::hex << static_cast<int>(ch) << std::dec;
    else
      *os << *p;
  }
}

// A key of more than one character must be a known name, and the count after ahead starts at 1.
// The last two cases use the euro sign, which is valid UTF-8 but has no place in code page 437.
const BadScript bad_scripts[] = {
    {"jump 1\n", "line 1: unknown command 'jump'"},
    {"key a\nkey Foo\n", "line 2: unknown key 'Foo'"},
    {"key ab\n", "unknown key 'ab'"},
    {"key F13\n", "unknown key"},
    {"key Ctrl-1\n", "unknown key"},
    {"key\n", "unknown key"},
    {"ahead x 0\n", "ahead KEY [N]"},
    {"ahead x y\n", "ahead KEY [N]"},
    {"ahead\n", "ahead KEY [N]"},
    {"mouse 1\n", "mouse X Y"},
    {"mouse 1 2 3\n", "mouse X Y"},
    {"mouse a b\n", "mouse X Y"},
    {"shot\n", "shot FILE"},
    {"type\n", "type needs a text"},
    {"type \xE2\x82\xAC\n", "not in code page 437"},
    {"key \xE2\x82\xAC\n", "unknown key"},
};

class Refused : public testing::TestWithParam<BadScript> {};

TEST_P(Refused, OpenFailsNamingTheLine) {
  EXPECT_FALSE(open_script(GetParam().script));
  EXPECT_NE(std::string(plat_error_text()).find(GetParam().message), std::string::npos)
      << plat_error_text();
}

INSTANTIATE_TEST_SUITE_P(Script, Refused, testing::ValuesIn(bad_scripts),
                         [](const testing::TestParamInfo<BadScript> &info) {
                           // The index keeps the names unique, since different scripts can turn
                           // into the same letters and underscores.
                           return std::to_string(info.index) + "_" + test_name(info.param.script);
                         });

TEST(Script, MissingOrUnreadableScriptFileIsReported) {
  // One path does not exist and the other is a folder, which cannot be read as a file. Both must
  // give the same message with the path in it.
  for (const char *path : {"/nonexistent/input.txt", "/"}) {
    setenv("RAYSMITH_SCRIPT", path, 1);
    EXPECT_FALSE(plat_open("test")) << path;
    unsetenv("RAYSMITH_SCRIPT");
    EXPECT_NE(
        std::string(plat_error_text()).find(std::string("cannot read input script ") + path + ":"),
        std::string::npos)
        << plat_error_text();
  }
}

// No mode is set here: 640 x 400 is what opening alone leaves.
TEST(Script, OpenRunsHeadlessInTextMode) {
  ASSERT_TRUE(open_script("key a\n"));
  EXPECT_TRUE(plat_headless());
  EXPECT_EQ(plat_width(), 640);
  EXPECT_EQ(plat_height(), 400);
}

using ScriptDeath = testing::Test;

// EXPECT_EXIT runs the block in a child process, because the second read ends the program. The
// pattern covers the whole error output, so nothing but this one line with CR LF may be printed.
TEST(ScriptDeath, WaitingReadPastTheEndExits99) {
  EXPECT_EXIT(
      {
        open_script("key a\n");
        plat_read_key();
        plat_read_key();
      },
      testing::ExitedWithCode(99), "^input script ended\r\n$");
}

// The first read uses up the mouse move and returns without a key; the second finds nothing left
// and ends the run.
TEST(ScriptDeath, NonWaitingReadPastTheEndExits99) {
  EXPECT_EXIT(
      {
        open_script("mouse 1 1\n");
        plat_poll_key();
        plat_poll_key();
      },
      testing::ExitedWithCode(99), "input script ended");
}

// The exit with 1 is reached when either half of the key is wrong or when the third read returns,
// so both show up as a wrong exit code.
TEST(ScriptDeath, ExtendedKeyFinishesBeforeTheEnd) {
  // Both halves of the last key are delivered; only the read after them ends the run.
  EXPECT_EXIT(
      {
        open_script("key Up\n");
        if (plat_read_key() == 0 && plat_read_key() == SCAN_UP) plat_read_key();
        exit(1);
      },
      testing::ExitedWithCode(99), "input script ended");
}

// The shot stands behind the last key, so it is the second read that takes it, just before that
// read ends the run. The picture is 640 x 400 because the child sets no mode.
TEST(ScriptDeath, ShotsBeforeTheEndAreWrittenAndKept) {
  std::string dir = make_temp_dir("shot-end");
  std::string shot = dir + "/end.png";
  EXPECT_EXIT(
      {
        setenv("RAYSMITH_KEEP_TEMP", "1", 1);  // the child's exit must leave the folder to us
        open_script("key a\nshot " + shot + "\n");
        plat_read_key();
        plat_read_key();
      },
      testing::ExitedWithCode(99), "input script ended");
  Image image;
  ASSERT_TRUE(read_png(shot, image));
  EXPECT_EQ(image.width, 640);
  EXPECT_EQ(image.height, 400);
}

TEST(Script, ShotsRunAtKeyTestsAndShowTheScreenThen) {
  std::string dir = make_temp_dir("shot-test");
  ASSERT_TRUE(open_script("shot " + dir + "/a.png\nahead x\nshot " + dir + "/b.png\nkey y\n"));
  plat_set_mode(PLAT_VGA640x480);
  // The pixel changes colour between the two shots, so its colour in each picture tells when that
  // picture was taken: 12 is light red and 10 is light green.
  plat_put_pixel(3, 4, 12);
  EXPECT_TRUE(plat_key_waiting());  // runs the first shot, then sees x
  plat_put_pixel(3, 4, 10);
  EXPECT_EQ(plat_read_key(), 'x');
  EXPECT_FALSE(plat_key_waiting());  // runs the second shot; y is not typed ahead
  Image a, b;
  ASSERT_TRUE(read_png(dir + "/a.png", a));
  ASSERT_TRUE(read_png(dir + "/b.png", b));
  EXPECT_EQ(a.pixel(3, 4), 0xFF5555u);
  EXPECT_EQ(b.pixel(3, 4), 0x55FF55u);
  EXPECT_EQ(plat_read_key(), 'y');
}

TEST(Script, NonWaitingReadRunsTheShotsUpToAMouseMove) {
  std::string dir = make_temp_dir("shot-poll");
  ASSERT_TRUE(open_script("shot " + dir + "/a.png\nmouse 1 2\nshot " + dir + "/b.png\nkey k\n"));
  plat_set_mode(PLAT_VGA640x480);
  plat_put_pixel(3, 4, 12);
  EXPECT_EQ(plat_poll_key(), -1);  // the first shot, then the mouse move
  Image a, b;
  ASSERT_TRUE(read_png(dir + "/a.png", a));
  // The read stopped at the mouse move, so the shot behind it must not have been taken yet.
  EXPECT_FALSE(read_png(dir + "/b.png", b));
  plat_put_pixel(3, 4, 10);
  EXPECT_EQ(plat_poll_key(), 'k');  // the second shot, then the key
  ASSERT_TRUE(read_png(dir + "/b.png", b));
  EXPECT_EQ(a.pixel(3, 4), 0xFF5555u);
  EXPECT_EQ(b.pixel(3, 4), 0x55FF55u);
}

TEST(Script, KeyTestAtTheEndRunsTheLastShots) {
  std::string dir = make_temp_dir("shot-last");
  ASSERT_TRUE(open_script("key a\nshot " + dir + "/last.png\n"));
  EXPECT_EQ(plat_read_key(), 'a');
  // At the end of the script a key test answers no and lets the program go on, where a read would
  // exit with 99. It still takes the shot that is left.
  EXPECT_FALSE(plat_key_waiting());
  Image last;
  EXPECT_TRUE(read_png(dir + "/last.png", last));
}

TEST(Script, ManyKeyTestsStillCountAndStillAnswer) {
  ASSERT_TRUE(open_script("ahead x 20000\nkey y\n"));
  // Starts at 1 because the loop does not count the call that answers yes: 19999 tests say no and
  // the 20000th sees the key.
  int tests = 1;
  while (!plat_key_waiting()) tests++;
  EXPECT_EQ(tests, 20000);
  EXPECT_EQ(plat_read_key(), 'x');
  for (int i = 0; i < 10100; i++) ASSERT_FALSE(plat_key_waiting());  // the last ones yield
  EXPECT_EQ(plat_read_key(), 'y');
}

TEST(Script, ShotThatCannotBeWrittenIsReportedAndTheRunGoesOn) {
  ASSERT_TRUE(open_script("shot /nonexistent/folder/s.png\nkey z\n"));
  // Captures the error output around the read, since that is when the shot is tried. The read must
  // still deliver the key behind it.
  testing::internal::CaptureStderr();
  EXPECT_EQ(plat_read_key(), 'z');
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "cannot write snapshot /nonexistent/folder/s.png\r\n");
}

// A script of type lines of the longest length, size bytes in all.
std::string typed_script(size_t size) {
  // The limit does not count the line end: the 5 characters of "type " and DOS_LINE_LIMIT - 5 keys
  // reach it exactly.
  const std::string line = "type " + std::string(DOS_LINE_LIMIT - 5, 'k') + "\n";
  std::string script;
  while (script.size() + line.size() <= size) script += line;
  // The space left, too small for another line, is filled with blank lines, which add no keys.
  return script + std::string(size - script.size(), '\n');
}

// Comment lines, size bytes in all.
std::string comments(size_t size) {
  std::string text;
  // A round adds a hash and then line ends, at most 1000 bytes and no more than are missing, so
  // the size comes out exactly: 1500 is made of 1000 and 500. With one byte missing, the hash
  // stands alone.
  while (text.size() < size)
    text += "#" + std::string(std::min<size_t>(size - text.size(), 1000) - 1, '\n');
  return text;
}

// An empty message marks a script that must open. "key z" and its line end are 6 bytes, so
// comments of DOS_FILE_LIMIT - 6 bytes reach the limit exactly, and one byte more is refused.
TEST(ScriptLimits, LinesAndFilesPastTheLimitsAreRefused) {
  struct Case {
    std::string what, script, message;
  } cases[] = {
      {"a line of the limit", "type " + std::string(DOS_LINE_LIMIT - 6, 'a') + "b\n", ""},
      {"a longer line", "key a\ntype " + std::string(DOS_LINE_LIMIT - 4, 'a') + "\n",
       "line 2: longer than 1048576 characters"},
      {"a file of the limit", "key z\n" + comments(DOS_FILE_LIMIT - 6), ""},
      {"a larger file", "key z\n" + comments(DOS_FILE_LIMIT - 5), ": longer than 16777216 bytes"},
  };
  for (const Case &c : cases) {
    bool opened = open_script(c.script);
    EXPECT_EQ(opened, c.message.empty()) << c.what << ": " << plat_error_text();
    if (!opened) {
      EXPECT_NE(std::string(plat_error_text()).find(c.message), std::string::npos)
          << plat_error_text();
      continue;
    }
    // The "b" at the end shows that the longest line is not cut: DOS_LINE_LIMIT - 6 times "a"
    // comes first, and "b" is the character that reaches the limit.
    if (c.what == "a line of the limit") {
      for (size_t i = 0; i < DOS_LINE_LIMIT - 6; i++) ASSERT_EQ(plat_read_key(), 'a') << i;
      EXPECT_EQ(plat_read_key(), 'b');
    } else {
      EXPECT_EQ(plat_read_key(), 'z');
    }
  }
}

TEST(ScriptLimits, TypedKeysCostAByteEach) {
  if (!address_space_limits_work)
    GTEST_SKIP() << "address-space limits need a build without AddressSanitizer";
  // A script of the largest size, all typed keys, loads within 96 MB more address space
  // than the test has; a key costs a byte, and every key is delivered in order.
  const std::string script = typed_script(DOS_FILE_LIMIT);
  const size_t keys = (DOS_LINE_LIMIT - 6) * (DOS_FILE_LIMIT / DOS_LINE_LIMIT);
  // The child does the steps of open_script itself, because the limit has to be set after the file
  // is written and before it is loaded. The script text is already in memory then and does not
  // count towards the 96 MB. Exit code 1 means the script did not open, 2 that a wrong key came.
  EXPECT_EXIT(
      {
        std::string dir = make_temp_dir("script_memory");
        write_file(dir + "/input.txt", script);
        limit_address_space(96 << 20);
        setenv("RAYSMITH_SCRIPT", (dir + "/input.txt").c_str(), 1);
        if (!plat_open("test")) {
          fprintf(stderr, "%s\n", plat_error_text());
          exit(1);
        }
        for (size_t i = 0; i < keys; i++)
          if (plat_read_key() != 'k') exit(2);
        plat_read_key();
      },
      testing::ExitedWithCode(99), "input script ended");
}

}  // namespace
