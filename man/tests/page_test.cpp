// The manual pages: each renders without a warning, has the sections a reader looks for,
// and names every environment variable the programs read.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "testsupport.h"

namespace {

// Each name stands for one page, NAME.1. The tests below go through this list, so a program not
// entered here has its page checked by none of them.
const std::vector<std::string> programs = {"gyrotorn", "torncast", "meshwain", "wavelace",
                                           "glyphane", "worm",     "hueshow",  "povlift"};

std::string page_path(const std::string &program) {
  return std::string(RAYSMITH_MAN_DIR) + "/" + program + ".1";
}

// groff can exit with 0 although it warned, so the empty error stream is the real check. The first
// run discards the formatted page with -z; the second keeps it, to show that the source gives a
// page of some length and not just a few lines.
TEST(ManualPages, RenderWithoutWarnings) {
  for (const std::string &program : programs) {
    RunOptions o;
    o.env = {"LC_ALL=C.UTF-8"};
    RunResult r =
        run_program("/usr/bin/groff", {"-man", "-Tutf8", "-ww", "-z", page_path(program)}, o);
    EXPECT_EQ(r.status, 0) << program;
    EXPECT_EQ(r.err, "") << program;
    RunResult text =
        run_program("/usr/bin/groff", {"-man", "-Tutf8", "-ww", page_path(program)}, o);
    EXPECT_GT(text.out.size(), 1500u) << program;
  }
}

TEST(ManualPages, HaveTheSectionsOfAReference) {
  const char *sections[] = {"NAME",        "SYNOPSIS",    "DESCRIPTION", "OPTIONS", "FILES",
                            "ENVIRONMENT", "EXIT STATUS", "EXAMPLES",    "SEE ALSO"};
  for (const std::string &program : programs) {
    std::string page = read_file(page_path(program));
    std::string title = program;
    // toupper is undefined for negative values, hence the cast to unsigned char first. "worm" must
    // then be found as ".TH WORM 1 ", with a further field after the section number.
    for (char &c : title) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    EXPECT_NE(page.find(".TH " + title + " 1 "), std::string::npos) << program;
    // The headings are looked for in their quoted form, so .SH NAME without quotes does not count.
    for (const char *section : sections)
      EXPECT_NE(page.find(std::string(".SH \"") + section + "\""), std::string::npos)
          << program << " has no section " << section;
    // Each heading once: a page pasted together twice shows as a repeated one.
    std::set<std::string> headings;
    std::istringstream lines(page);
    for (std::string line; std::getline(lines, line);)
      if (line.rfind(".SH ", 0) == 0 || line.rfind(".SS ", 0) == 0) {
        // insert gives false for a line already in the set. Whole lines are compared, so a
        // subsection title used under two different sections is a repeat too.
        EXPECT_TRUE(headings.insert(line).second) << program << " repeats " << line;
      }
    // In the page source the option stands as \-\-help, with roff's escaped minus signs; a plain
    // --help is not found.
    EXPECT_NE(page.find("\\-\\-help"), std::string::npos) << program;
    EXPECT_NE(page.find("\\-\\-version"), std::string::npos) << program;
    // How to see what the program made.
    EXPECT_NE(page.find("povray"), std::string::npos) << program;
  }
}

// Every variable any program reads from its environment is told of in some page.
TEST(ManualPages, NameEveryEnvironmentVariable) {
  // The pages are joined because a variable needs to be named in only one of them, not in the page
  // of each program that reads it.
  std::string pages;
  for (const std::string &program : programs) pages += read_file(page_path(program));
  std::set<std::string> variables;
  // Finds only calls with the name written out as a literal, such as getenv("DISPLAY"), and
  // captures the name. A name passed in a variable goes unnoticed.
  std::regex getenv_call("getenv\\(\"([A-Z_0-9]+)\"\\)");
  namespace fs = std::filesystem;
  for (const auto &entry : fs::recursive_directory_iterator(source_path(""))) {
    std::string path = entry.path().string();
    if (!entry.is_regular_file() || entry.path().extension() != ".cpp") continue;
    // Tests, tools and build trees are left out, as their variables are no concern of a reader of
    // the pages. "/build" has no closing slash, so it also covers folders such as build-debug.
    if (path.find("/tests/") != std::string::npos ||
        path.find("/testsupport/") != std::string::npos ||
        path.find("/fuzz/") != std::string::npos || path.find("/build") != std::string::npos ||
        path.find("/scripts/") != std::string::npos || path.find("/tools/") != std::string::npos)
      continue;
    // The regex iterators point into this string, so it has to outlive the loop.
    std::string text = read_file(path);
    for (auto m = std::sregex_iterator(text.begin(), text.end(), getenv_call);
         m != std::sregex_iterator(); ++m)
      variables.insert((*m)[1]);
  }
  // If the scan found no files or the pattern stopped matching, the loop below would pass with
  // nothing to check; one variable known to be read guards against that.
  EXPECT_TRUE(variables.count("RAYSMITH_SCRIPT"));
  for (const std::string &variable : variables) {
    EXPECT_NE(pages.find(variable), std::string::npos) << variable << " is in no manual page";
  }
}

// make install puts every page into PREFIX/share/man/man1, as it stands in the tree.
TEST(ManualPages, InstallIntoShareManMan1) {
  // In a fresh prefix, a page found afterwards can only come from this install.
  std::string prefix = make_temp_dir("install");
  RunOptions o;
  o.timeout_seconds = 300;
  RunResult r =
      run_program(CMAKE_COMMAND, {"--install", RAYSMITH_BUILD_DIR, "--prefix", prefix}, o);
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  for (const std::string &program : programs) {
    std::string installed = prefix + "/share/man/man1/" + program + ".1";
    // Stops the test at a missing page, before its text is read for the comparison.
    ASSERT_TRUE(std::filesystem::exists(installed)) << installed;
    EXPECT_EQ(read_file(installed), read_file(page_path(program))) << program;
  }
}

}  // namespace
