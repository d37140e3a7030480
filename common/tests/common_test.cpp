/*
 * Checks the suite's shared helpers for text, files, pictures, numbers, character codes and
 * threads with GoogleTest, mostly against literal results. Three small functions carry the
 * repeated work: one captures the bytes a callback writes, one turns the results of a line reader
 * into a marked string, and one reads a file back whole. Tests that make a folder put the process
 * id in its name, so that test processes running side by side do not share it.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "basicnum.h"
#include "cp437.h"
#include "dosfile.h"
#include "dostext.h"
#include "picture.h"
#include "safeout.h"
#include "threads.h"

namespace fs = std::filesystem;

// The parameter is a plain function pointer, so only a lambda without captures fits, and it cannot
// use the caller's local variables. The rewind is needed because stdio demands a reposition
// between writing and reading one stream.
static std::string written(void (*write)(FILE *)) {
  FILE *f = tmpfile();
  write(f);
  rewind(f);
  std::string out;
  // c is an int because getc gives the byte 0xFF as 255 and the end as a negative EOF; a char
  // could not tell them apart.
  for (int c; (c = getc(f)) != EOF;) out.push_back(static_cast<char>(c));
  fclose(f);
  return out;
}

TEST(DosText, EveryLineBreakBecomesCrLf) {
  EXPECT_EQ(written([](FILE *f) { dos_fprintf(f, "a %d\nb\n\n", 7); }), "a 7\r\nb\r\n\r\n");
  EXPECT_EQ(written([](FILE *f) { dos_fputs("x\ny", f); }), "x\r\ny");
  EXPECT_EQ(written([](FILE *f) {
              dos_fputc('\n', f);
              dos_fputc('q', f);
            }),
            "\r\nq");
  // A lone CR (a progress line) stays as it is.
  EXPECT_EQ(written([](FILE *f) { dos_fputs("5%\r", f); }), "5%\r");
}

TEST(DosText, LengthGivenTextKeepsNulBytesAndBreaksLines) {
  // Both lengths are spelled out because a NUL would end a C string early. Eight bytes go in, and
  // each of the three line breaks gains a CR, which makes 11.
  EXPECT_EQ(written([](FILE *f) { dos_fwrite("a\0b\nc\n\nd", 8, f); }),
            std::string("a\0b\r\nc\r\n\r\nd", 11));
  // Only the one byte counted may be written, although more text follows it.
  EXPECT_EQ(written([](FILE *f) { dos_fwrite("\nxyz", 1, f); }), "\r\n");
  EXPECT_EQ(written([](FILE *f) { dos_fwrite("", 0, f); }), "");
}

TEST(DosText, LongFormattedTextIsWrittenWhole) {
  std::string big(5000, 'z');
  std::string out =
      written([](FILE *f) { dos_fprintf(f, "%s\n", std::string(5000, 'z').c_str()); });
  EXPECT_EQ(out, big + "\r\n");
}

TEST(DosText, NumbersAsPrintfWritesThem) {
  // The double nearest to 0.00005 lies slightly above it, so four decimals give 0.0001; an exact
  // half would go to the even 0.0000.
  EXPECT_EQ(written([](FILE *f) {
              dos_fprintf(f, "%f %4d %2.2f %.4f %u", 1.5, 42, 3.14159, -0.00005, 7u);
            }),
            "1.500000   42 3.14 -0.0001 7");
}

TEST(DosText, ReadersAcceptCrLfAndCrLf) {
  FILE *f = tmpfile();
  fputs("one\r\ntwo\nthree\rfour", f);
  rewind(f);
  char buf[64];
  std::string lines;
  while (dos_fgets(buf, sizeof buf, f)) lines += std::string("[") + buf + "]";
  EXPECT_EQ(lines, "[one\n][two\n][three\n][four]");
  rewind(f);
  std::string line, all;
  DosReader in{f};
  while (dos_getline(in, line) == DOS_LINE) all += "<" + line + ">";
  EXPECT_EQ(all, "<one><two><three><four>");
  // The count is of raw bytes, line ends included: 5 for one, 4 for two, 6 for three and 4 for
  // four.
  EXPECT_EQ(in.used, 19u);
  fclose(f);
}

// The text of a stream as dos_getline hands it out, one mark per result.
static std::string lines_read(const std::string &text, size_t line_limit, uint64_t file_limit) {
  FILE *f = fmemopen(const_cast<char *>(text.data()), text.size(), "rb");
  DosReader in{f, line_limit, file_limit};
  std::string line, all;
  for (;;) {
    DosLine got = dos_getline(in, line);
    if (got == DOS_END) break;
    // A whole line becomes <line>, a piece cut at the line limit [piece], and a file past its
    // limit a single !, after which reading stops.
    all += got == DOS_LINE ? "<" + line + ">" : got == DOS_TOO_LONG ? "[" + line + "]" : "!";
    if (got == DOS_TOO_LARGE) break;
  }
  fclose(f);
  return all;
}

// Line ends count toward the file limit but not toward the line limit. So "ab\r\n" has four bytes
// and breaks a file limit of 3, while "ab\r" just fits it.
TEST(DosText, LinesAndFilesPastTheirLimitsAreReported) {
  struct Case {
    const char *text;
    size_t line_limit;
    uint64_t file_limit;
    const char *read;
  } cases[] = {
      // A line of exactly the limit is whole, whatever ends it; one more character is not,
      // and the rest of the line comes next.
      {"abcd\r\nefgh\nijkl\rmnop", 4, 100, "<abcd><efgh><ijkl><mnop>"},
      {"abcde\r\nxy", 4, 100, "[abcd]<e><xy>"},
      {"abcdefghij", 4, 100, "[abcd][efgh]<ij>"},
      {"\n\r\r\n", 0, 100, "<><><>"},
      // A file of exactly the limit is whole; one byte more is too large.
      {"ab\r\ncd", 10, 6, "<ab><cd>"},
      {"ab\r\ncde", 10, 6, "<ab>!"},
      {"ab\r\ncd\n", 10, 6, "<ab>!"},
      {"ab\r", 10, 3, "<ab>"},
      {"ab\r\n", 10, 3, "!"},
      {"", 10, 0, ""},
      {"x", 10, 0, "!"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(lines_read(c.text, c.line_limit, c.file_limit), c.read) << c.text;
}

TEST(DosText, EndlessLinesCostNoMoreThanTheLimit) {
  // /dev/zero has no line end and no end: the reader stops at the limit.
  FILE *f = fopen("/dev/zero", "rb");
  ASSERT_TRUE(f);
  DosReader in{f};
  std::string line;
  EXPECT_EQ(dos_getline(in, line), DOS_TOO_LONG);
  EXPECT_EQ(line.size(), DOS_LINE_LIMIT);
  // A string that grows by doubling may reserve up to about twice its length, so this bound allows
  // for that but not for text gathered past the limit.
  EXPECT_LT(line.capacity(), 2 * DOS_LINE_LIMIT + 64);
  // With the line limit out of play, only the file limit can end the second call.
  in.line_limit = SIZE_MAX;
  in.file_limit = 3 * DOS_LINE_LIMIT;
  EXPECT_EQ(dos_getline(in, line), DOS_TOO_LARGE);
  EXPECT_EQ(in.used, 3 * DOS_LINE_LIMIT);
  fclose(f);
}

TEST(DosText, FgetsSplitsLongLinesLikeFgets) {
  FILE *f = tmpfile();
  fputs("abcdefgh\r\n", f);
  rewind(f);
  // Five bytes hold four characters and the end mark, so the eight letters come in two pieces and
  // the CR LF follows alone as "\n".
  char buf[5];
  ASSERT_TRUE(dos_fgets(buf, sizeof buf, f));
  EXPECT_STREQ(buf, "abcd");
  ASSERT_TRUE(dos_fgets(buf, sizeof buf, f));
  EXPECT_STREQ(buf, "efgh");
  ASSERT_TRUE(dos_fgets(buf, sizeof buf, f));
  EXPECT_STREQ(buf, "\n");
  EXPECT_EQ(dos_fgets(buf, sizeof buf, f), nullptr);
  fclose(f);
}

TEST(DosFile, ReadingFindsNamesWithoutRegardToCase) {
  fs::path dir = fs::temp_directory_path() / ("dosfile-" + std::to_string(getpid()));
  fs::create_directories(dir / "fonts");
  std::ofstream(dir / "colors.inc") << "c";
  std::ofstream(dir / "fonts" / "trip.chr") << "t";
  std::string d = dir.string();
  EXPECT_EQ(dos_find_file(d + "/COLORS.INC"), d + "/colors.inc");
  EXPECT_EQ(dos_find_file(d + "/FONTS/TRIP.CHR"), d + "/fonts/trip.chr");
  // A name that matches nothing comes back as it was given, so a later error can show the caller's
  // own spelling.
  EXPECT_EQ(dos_find_file(d + "/NOPE.INC"), d + "/NOPE.INC");
  EXPECT_EQ(dos_find_file(d + "\\FONTS\\TRIP.CHR"), d + "/fonts/trip.chr");
  FILE *f = dos_fopen((d + "/Fonts/Trip.Chr").c_str(), "rb");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(getc(f), 't');
  fclose(f);
  EXPECT_EQ(dos_fopen((d + "/missing.txt").c_str(), "r"), nullptr);
  // Names for writing are used as given.
  FILE *w = dos_fopen((d + "/COLORS.INC").c_str(), "w");
  ASSERT_NE(w, nullptr);
  fclose(w);
  // Had the search for other spellings applied to writing, colors.inc would have been emptied and
  // this name would not exist.
  EXPECT_TRUE(fs::exists(dir / "COLORS.INC"));
  fs::remove_all(dir);
}

// On Linux a plain fopen for reading succeeds on a folder and only the first read fails, so the
// refusal has to come at opening.
TEST(DosFile, OpeningForReadingRefusesAFolderAndGivesTheFileStatus) {
  fs::path dir = fs::temp_directory_path() / ("dosread-" + std::to_string(getpid()));
  fs::create_directories(dir / "Scene.asc");
  std::ofstream(dir / "vase.lat") << "abc";
  std::string d = dir.string();
  errno = 0;
  EXPECT_EQ(dos_open_read((d + "/Scene.asc").c_str(), "r"), nullptr);
  EXPECT_EQ(errno, EISDIR);
  // A folder found only without regard to case is refused as well.
  EXPECT_EQ(dos_open_read((d + "/SCENE.ASC").c_str(), "rb"), nullptr);
  EXPECT_EQ(dos_open_read((d + "/missing.lat").c_str(), "rb"), nullptr);
  EXPECT_EQ(errno, ENOENT);
  struct stat st {};
  FILE *f = dos_open_read((d + "/VASE.LAT").c_str(), "rb", &st);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(st.st_size, 3);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_EQ(getc(f), 'a');
  fclose(f);
  fs::remove_all(dir);
}

TEST(Picture, FormsOfTheCoordinateAndCountPictures) {
  struct Case {
    double v;
    int before, after;
    const char *want;
  };
  // The value is rounded twice. 2.675f is really a little below 2.675, but its seven digits are
  // 2.675000, and that half then goes up to 2.68. In the same way 429088.25 first becomes 429088.3
  // and is then filled with zeros. 9.9996 carries into a second whole digit, which no longer fits
  // one position, hence the '%'.
  const Case cases[] = {
      {-1.5, 7, 5, "     -1.50000"},
      {0.25, 5, 3, "    0.250"},
      {-0.25, 5, 3, "   -0.250"},
      {12345.0, 5, 3, "12345.000"},
      {-1234.5, 5, 3, "-1234.500"},
      {-12345.0, 5, 3, "%-12345.000"},
      {10000000.0, 7, 5, "%10000000.00000"},
      {42, 4, 0, "  42"},
      {12345, 4, 0, "%12345"},
      {1.0, 1, 3, "1.000"},
      {0.5, 1, 3, "0.500"},
      {12.5, 1, 3, "%12.500"},
      {63, 7, 0, "     63"},
      // Halves round away from zero, at the value's single-precision digits.
      {0.0625, 5, 3, "    0.063"},
      {-0.0625, 5, 3, "   -0.063"},
      {0.015625, 7, 5, "      0.01563"},
      {2.675f, 1, 2, "2.68"},
      {0.1f, 7, 5, "      0.10000"},
      {9.9996, 1, 3, "%10.000"},
      {2.5, 4, 0, "   3"},
      // A negative value that rounds to zero keeps its sign; negative zero has none.
      {-0.000001, 7, 5, "     -0.00000"},
      {-0.0, 1, 3, "0.000"},
      // Single precision holds seven digits; the rest are zeros.
      {1234567.89, 7, 2, "1234568.00"},
      {429088.25, 7, 5, " 429088.30000"},
      {9999999.5, 7, 0, "%10000000"},
      {1e-9, 1, 3, "0.000"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(picture_form(c.v, c.before, c.after), c.want)
        << c.v << " " << c.before << "." << c.after;
}

TEST(BasicNumber, AcceptsWhatBasicWritesAndNothingElse) {
  struct Case {
    const char *text;
    bool ok;
    double value;
  };
  // The C function strtod would take leading blanks, hexadecimal, inf and nan, so those rows fail
  // if the text is simply passed on to it. The d exponent is the opposite case, which strtod does
  // not know.
  const Case cases[] = {
      {"12", true, 12},    {"-1.5", true, -1.5},   {"+.5", true, 0.5},  {"5.", true, 5},
      {"1E3", true, 1000}, {"2.5d-1", true, 0.25}, {"1e+2", true, 100}, {"", false, 0},
      {".", false, 0},     {"1e", false, 0},       {"1.2.3", false, 0}, {" 1", false, 0},
      {"0x10", false, 0},  {"inf", false, 0},      {"nan", false, 0},   {"1e999", false, 0},
      {"--1", false, 0},   {"1,", false, 0},
  };
  for (const Case &c : cases) {
    // No row expects -99, so a text that is accepted without v being set is noticed. What v holds
    // after a refusal is not checked.
    double v = -99;
    EXPECT_EQ(basic_number(c.text, v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
}

// A file that cannot be opened reads as an empty string, which fails against the nonempty texts
// expected here.
static std::string slurp(const fs::path &p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(SafeOut, TheTargetChangesOnlyToTheWholeNewFile) {
  fs::path dir = fs::temp_directory_path() / ("safeout-" + std::to_string(getpid()));
  fs::create_directories(dir);
  std::string target = (dir / "scene.pov").string();
  std::ofstream(target) << "old";

  SafeOut s;
  ASSERT_TRUE(safeout_open(s, target));
  fputs("new, half", s.f);
  // Without the flush the text would still sit in the stream's buffer, and the next check would
  // say nothing about where it is written.
  fflush(s.f);
  EXPECT_EQ(slurp(target), "old");  // nothing shows before the commit
  // rfind from position 0 tests for a prefix: the temporary lies in the target's own folder and
  // carries its name between dots, before the process id and counter.
  EXPECT_EQ(s.temp.rfind((dir / ".scene.pov.").string(), 0), 0u);
  safeout_abandon(s);
  EXPECT_EQ(slurp(target), "old");
  // One entry means that the target is there and the temporary is gone.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), {}), 1);

  ASSERT_TRUE(safeout_open(s, target));
  fputs("new, whole", s.f);
  ASSERT_TRUE(safeout_commit(s));
  EXPECT_EQ(slurp(target), "new, whole");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), {}), 1);
  EXPECT_EQ(fs::status(target).permissions() & fs::perms::owner_read, fs::perms::owner_read);

  // Through a link, the file it names is replaced and the link kept.
  fs::create_symlink("scene.pov", dir / "link.pov");
  // The link holds a relative name. safeout_open resolves it to the real path first, so the
  // temporary is made beside scene.pov and the rename does not touch the link.
  ASSERT_TRUE(safeout_open(s, (dir / "link.pov").string()));
  fputs("by link", s.f);
  ASSERT_TRUE(safeout_commit(s));
  EXPECT_TRUE(fs::is_symlink(dir / "link.pov"));
  EXPECT_EQ(slurp(target), "by link");

  // A folder that does not exist cannot take the temporary.
  EXPECT_FALSE(safeout_open(s, (dir / "none" / "x.pov").string()));
  // This is the error of the failed open of the temporary; the cleanup after it saves and restores
  // errno.
  EXPECT_EQ(errno, ENOENT);
  fs::remove_all(dir);
}

TEST(SafeOut, ADeviceIsWrittenDirectlyAndAFailedWriteIsAFailure) {
  SafeOut s;
  ASSERT_TRUE(safeout_open(s, "/dev/null"));
  EXPECT_TRUE(s.temp.empty());
  fputs("gone", s.f);
  EXPECT_TRUE(safeout_commit(s));
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  ASSERT_TRUE(safeout_open(s, "/dev/full"));
  fputs("no room", s.f);
  // fputs only fills the stream's buffer, so the device's refusal first shows when the commit
  // flushes it.
  EXPECT_FALSE(safeout_commit(s));
  EXPECT_EQ(errno, ENOSPC);
  struct stat st;
  ASSERT_EQ(stat("/dev/full", &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode));  // still the device
}

// Every code of the page written as UTF-8 reads back as itself, in the length of its
// character's UTF-8 form.
TEST(Cp437, UnicodeOfEveryCodeWrittenAsUtf8ReadsBack) {
  EXPECT_EQ(
      [] {
        std::string s;
        utf8_append(s, U'A');
        return s;
      }(),
      "A");
  for (int c = 1; c < 256; c++) {
    char32_t u = cp437_to_unicode(c);
    std::string text = "x";
    utf8_append(text, u);
    // Reading starts behind the "x", so the test also proves that the given offset is honoured and
    // then moved past exactly one character.
    size_t at = 1;
    EXPECT_EQ(cp437_from_utf8(text.data(), text.size(), at), c) << c;
    EXPECT_EQ(at, text.size()) << c;
    // For example U+00E9 takes two bytes and the box line U+2500 three; no character of the page
    // needs four.
    EXPECT_EQ(text.size() - 1, u < 0x80 ? 1u : u < 0x800 ? 2u : 3u) << c;
  }
}

TEST(Threads, EveryPieceRunsOnceWhateverTheThreads) {
  struct Case {
    size_t count;
    unsigned threads;
  } cases[] = {{0, 1}, {0, 4}, {1, 8}, {5, 1}, {5, 16}, {1000, 3}};
  for (const Case &c : cases) {
    // Pieces may run at the same time, so the counters are atomic; they start at zero.
    std::vector<std::atomic<int>> runs(c.count);
    std::atomic<int> on_other_threads{0};
    std::thread::id caller = std::this_thread::get_id();
    run_tasks(c.count, c.threads, [&](size_t i) {
      ++runs[i];
      if (std::this_thread::get_id() != caller) ++on_other_threads;
    });
    // The counts are read right after run_tasks returns, so a piece that is skipped or still
    // waiting to start shows as 0, and one handed out twice as 2.
    for (size_t i = 0; i < c.count; ++i) {
      EXPECT_EQ(runs[i].load(), 1) << c.count << " pieces on " << c.threads << ", piece " << i;
    }
    // With one thread or at most one piece, all work must stay on the calling thread. The other
    // rows make no claim about who runs what, since that depends on scheduling.
    if (c.threads == 1 || c.count <= 1) {
      EXPECT_EQ(on_other_threads.load(), 0);
    }
  }
}
