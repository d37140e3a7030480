// Line input and numeric line input at the text cursor, typed from the script.
#include "platform_testing.h"

namespace {

// Opens the script before it sets the mode, then leaves the cursor in row 3, column 5. That is why
// the rows read back below begin with four blanks; tests that need another place call plat_locate
// again.
void start(const std::string &script) {
  ASSERT_TRUE(open_script(script)) << plat_error_text();
  plat_set_mode(PLAT_VGA640x480);
  plat_locate(3, 5);
}

TEST(LineInput, EchoesAndEndsOnTheNextRow) {
  start("type hello, world\nkey Enter\n");
  EXPECT_EQ(plat_input_line("Name:"), "hello, world");
  EXPECT_EQ(row_trimmed(3), "    Name:hello, world");
  EXPECT_EQ(plat_cursor_row(), 4);
  EXPECT_EQ(plat_cursor_col(), 1);
}

// Two backspaces leave "a" of "abc", and "d" then overwrites the cell of "b". The cell of "c" must
// have been blanked as well, or the row would read "> adc".
TEST(LineInput, BackspaceDeletesTheLastCharacterOnScreenToo) {
  start("type abc\nkey Backspace\nkey Backspace\ntype d\nkey Enter\n");
  EXPECT_EQ(plat_input_line("> "), "ad");
  EXPECT_EQ(row_trimmed(3), "    > ad");
}

TEST(LineInput, BackspaceAtTheStartAndOtherKeysDoNothing) {
  start("key Backspace\nkey Up\nkey Esc\nkey Tab\ntype x\nkey F10\nkey Enter\n");
  EXPECT_EQ(plat_input_line("?"), "x");
  EXPECT_EQ(row_trimmed(3), "    ?x");
}

TEST(LineInput, EmptyAnswer) {
  start("key Enter\n");
  EXPECT_EQ(plat_input_line(""), "");
  EXPECT_EQ(plat_cursor_row(), 4);
}

TEST(LineInput, BackspaceAcrossAWrappedRow) {
  // The 80 characters fill row 3 to its end. The backspaces take columns 80 and 79, "z" lands in
  // column 79 and column 80 stays blank.
  start("type " + std::string(80, 'w') + "\nkey Backspace\nkey Backspace\ntype z\nkey Enter\n");
  plat_locate(3, 1);
  EXPECT_EQ(plat_input_line(""), std::string(78, 'w') + "z");
  EXPECT_EQ(row_text(3), std::string(78, 'w') + "z ");
  EXPECT_EQ(row_trimmed(4), "");
}

TEST(LineInput, AnswerEndingInColumn80EndsOnTheNextRow) {
  start("type abc\nkey Enter\n");
  // The prompt takes column 77 and the answer 78 to 80, so Enter must not add a blank row to the
  // wrap.
  plat_locate(3, 77);
  EXPECT_EQ(plat_input_line("?"), "abc");
  EXPECT_EQ(row_text(3, 77, 4), "?abc");
  EXPECT_EQ(row_trimmed(4), "");
  EXPECT_EQ(plat_cursor_row(), 4);
  EXPECT_EQ(plat_cursor_col(), 1);
}

TEST(LineInput, Column80OfTheWindowsLastRowScrollsOnlyAtEnter) {
  // Backspace on the just filled column 80 takes back that character in place.
  start("type abc\nkey Backspace\ntype d\nkey Enter\n");
  plat_text_window(5, 6);
  plat_print("first\n");
  plat_locate(6, 77);
  // "abd" ends in column 80 of row 6. Enter scrolls once, which moves that row to row 5 and pushes
  // "first" out.
  EXPECT_EQ(plat_input_line("?"), "abd");
  EXPECT_EQ(row_trimmed(5), std::string(76, ' ') + "?abd");
  EXPECT_EQ(row_trimmed(6), "");
  EXPECT_EQ(plat_cursor_row(), 6);
}

TEST(LineInput, ScrollsTheTextWindowAtItsBottom) {
  start("type yes\nkey Enter\n");
  plat_text_window(5, 6);
  plat_print("first\nsecond");
  EXPECT_EQ(plat_input_line("?"), "yes");
  EXPECT_EQ(row_trimmed(5), "second?yes");
  EXPECT_EQ(row_trimmed(6), "");
  EXPECT_EQ(plat_cursor_row(), 6);
}

struct NumberCase {
  const char *typed;
  double value;
  int redos;
};

void PrintTo(const NumberCase &c, std::ostream *os) { *os << '"' << c.typed << '"'; }

// Blank answers count as 0 and D works as an exponent letter like E. A refused case holds 9, the
// value of the second answer, and 1e999 is refused because it is beyond a double.
const NumberCase number_cases[] = {
    {"12.5", 12.5, 0}, {"", 0, 0},      {"   ", 0, 0},    {" -3 ", -3, 0},     {"+4", 4, 0},
    {".5", 0.5, 0},    {"7.", 7, 0},    {"1e3", 1000, 0}, {"2.5E-1", 0.25, 0}, {"1D2", 100, 0},
    {"abc", 9, 1},     {"1.2.3", 9, 1}, {"5x", 9, 1},     {"-", 9, 1},         {".", 9, 1},
    {"1e", 9, 1},      {"0x10", 9, 1},  {"inf", 9, 1},    {"1e999", 9, 1},     {"1 2", 9, 1},
};

class NumberInput : public testing::TestWithParam<NumberCase> {};

TEST_P(NumberInput, NumbersOrRedoFromStart) {
  const NumberCase &c = GetParam();
  // A refused answer is followed by a second answer, 9.
  start((*c.typed ? std::string("type ") + c.typed + "\n" : "") + "key Enter\n" +
        (c.redos ? "type 9\nkey Enter\n" : ""));
  plat_locate(3, 1);
  EXPECT_EQ(plat_input_number("Value:"), c.value) << c.typed;
  // A refused answer uses row 3, the message row 4 and the repeated prompt row 5, so the cursor
  // ends in row 6.
  if (c.redos) {
    EXPECT_EQ(row_trimmed(4), "Redo from start");
    EXPECT_EQ(row_trimmed(5), "Value:9");
    EXPECT_EQ(plat_cursor_row(), 6);
  } else {
    EXPECT_EQ(plat_cursor_row(), 4);
  }
}

INSTANTIATE_TEST_SUITE_P(LineInput, NumberInput, testing::ValuesIn(number_cases),
                         [](const testing::TestParamInfo<NumberCase> &info) {
                           // The index keeps names apart that test_name makes equal, such as "-"
                           // and ".", which both become "_".
                           return std::to_string(info.index) + "_" + test_name(info.param.typed);
                         });

}  // namespace
