// The blocks of the six file forms, written from a small figure set up by hand.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "figure.h"
#include "output.h"

namespace {

// Calls the writers directly and compares the text they produce with literals. small_figure fills
// the global figure, from which the writers take the spheres, so it has to run before
// start_extents and before a writer. Record stands in for the parameter fields the footers print,
// written catches the output in a temporary file, and dos turns the expected text into CR LF form.
// Where a footer is tested, one Extents value passes from start_extents through the sphere writer,
// if there is one, to the footer.
struct Record {
  char text[NUM_SLOTS][SLOT_SIZE];
  char *slot[NUM_SLOTS];
  Record() {
    // The footers take a char **, which a two-dimensional array does not convert to, so slot holds
    // a pointer to each row. Tests may change text afterwards and the footer sees it. A Record
    // must not be copied: the copy's pointers would still lead to the first one's text.
    for (int i = 0; i < NUM_SLOTS; ++i) strcpy(text[i], field_default[i]), slot[i] = text[i];
  }
  char **data() { return slot; }
};

// Three spheres; the draw order lists the last one first.
void small_figure() {
  // figure is global, so it is reset here to drop what an earlier test left, such as a fourth
  // sphere. The coordinates are exact in binary (-4.5, 0.25), so their six printed decimals carry
  // no rounding error.
  figure = Figure{};
  figure.spheres[0] = {1.0f, 2.0f, 3.0f, 0};
  figure.spheres[1] = {-4.5f, 0.25f, 10.0f, 0};
  figure.spheres[2] = {7.0f, -8.0f, -1.0f, 0};
  figure.draw_order[0] = 2, figure.draw_order[1] = 0, figure.draw_order[2] = 1;
  figure.num_spheres = 3;
}

// What a writer puts into a file, with its line ends as written.
template <typename Write>
std::string written(Write write) {
  // tmpfile opens in binary update mode, so CR LF comes back as written, and the file vanishes
  // when closed. The stream must be flushed or repositioned between writing and reading.
  FILE *f = tmpfile();
  write(f);
  fflush(f);
  std::string text;
  rewind(f);
  // c is an int so that EOF stays distinct from a byte of value 255.
  for (int c; (c = fgetc(f)) != EOF;) text += static_cast<char>(c);
  fclose(f);
  return text;
}

// Lines given with \n, as the file holds them with CR LF.
std::string dos(const std::string &text) {
  // The input must not hold \r already, or the line end would get two.
  std::string out;
  for (char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return out;
}

TEST(DateText, DayMonthZeroPaddedFieldsAndLineBreak) {
  struct Case {
    // month counts from 0 and wday from Sunday = 0, as in std::tm, so {1992, 0, 6, 1, ...} is
    // Monday, 6 January. The weekday is set by hand and must fit the date, as the test does not
    // derive it.
    int year, month, day, wday, hour, min, sec;
    const char *expected;
  };
  const Case cases[] = {
      {1992, 0, 6, 1, 14, 3, 9, "Mon Jan 06 14:03:09 1992\n"},
      {2000, 11, 31, 0, 0, 0, 0, "Sun Dec 31 00:00:00 2000\n"},
      {2024, 1, 29, 4, 23, 59, 59, "Thu Feb 29 23:59:59 2024\n"},
      {2026, 6, 4, 6, 9, 5, 7, "Sat Jul 04 09:05:07 2026\n"},
  };
  for (const Case &c : cases) {
    std::tm when{};
    when.tm_year = c.year - 1900, when.tm_mon = c.month, when.tm_mday = c.day;
    when.tm_wday = c.wday, when.tm_hour = c.hour, when.tm_min = c.min, when.tm_sec = c.sec;
    // The text takes 25 characters with its line break, plus the terminating zero. The day is
    // padded with a zero, "06", where asctime would put a space.
    char buf[32];
    date_text(when, buf, sizeof buf);
    EXPECT_STREQ(buf, c.expected);
  }
}

TEST(Writers, BeadedVividListsDrawOrderAndReportsExtents) {
  small_figure();
  Record rec;
  std::string text = written([&](FILE *f) {
    // The sphere writer widens ext and the footer prints it, so the order matters. The footer adds
    // the radius from the record, 8 by default: X from -4.5 to 7 becomes -12.5 to 15. Its count of
    // 500 is also the record's text, not the three spheres of the figure.
    Extents ext = start_extents();
    write_v_spheres(f, 8, &ext);
    write_v_footer(f, rec.data(), "FIG.V", ext);
  });
  EXPECT_EQ(text, dos("sphere = { center = 7.000000 -8.000000 -1.000000; radius = 8; }\n"
                      "sphere = { center = 1.000000 2.000000 3.000000; radius = 8; }\n"
                      "sphere = { center = -4.500000 0.250000 10.000000; radius = 8; }\n"
                      "\n"
                      "/*\n"
                      "  Parameters used for this generation:\n"
                      "    R1 = 100   A = 0.10   B = 0.25\n"
                      "    X-Exponent = 1\n"
                      "    Y-Exponent = 1\n"
                      "    Z-Exponent = 1\n"
                      "    Sphere Radius = 8\n"
                      "    Number of Spheres generated:  500\n"
                      "    Axis = Z\n"
                      "    Algorithm = #1\n"
                      "\n"
                      "    Minimum X = -4.500000      Maximum X = 7.000000\n"
                      "    Minimum Y = -8.000000      Maximum Y = 2.000000\n"
                      "    Minimum Z = -1.000000      Maximum Z = 10.000000\n"
                      "\n"
                      "    Min/Max XYZs with RADIUS figured in:\n"
                      "    Leftmost Point = -12.500000     Rightmost Point = 15.000000\n"
                      "      Lowest Point = -16.000000       Highest Point = 10.000000\n"
                      "     Nearest Point = -9.000000      Farthest Point = 18.000000\n"
                      "*/\n"
                      "/* *** End of FIG.V *** */\n"));
}

TEST(Writers, PovObjectsCycleThroughTheColours) {
  small_figure();
  // A fourth sphere makes three colours wrap: the numbers run 0, 1, 2, 0. The draw order and the
  // sphere count must grow along with it. Extents are not wanted here, so the writer gets nullptr.
  figure.spheres[3] = {0.5f, 0.5f, 0.5f, 0};
  figure.draw_order[3] = 3;
  figure.num_spheres = 4;
  std::string text = written([&](FILE *f) { write_pv_spheres(f, 3, nullptr); });
  std::string expected;
  const char *const centre[4] = {"7.000000 -8.000000 -1.000000", "1.000000 2.000000 3.000000",
                                 "-4.500000 0.250000 10.000000", "0.500000 0.500000 0.500000"};
  for (int j = 0; j < 4; ++j) {
    std::string c = std::to_string(j % 3);
    expected += "  object\n    sphere <" + std::string(centre[j]) +
                "> Sph_Radius end_sphere\n    color Color" + c +
                "\n    texture\n      Atexture\n      color Color" + c +
                "\n    end_texture\n  end_object\n";
  }
  EXPECT_EQ(text, dos(expected));
}

TEST(Writers, HeadersPutTheVersionOnTheLineAfterTheDate) {
  small_figure();
  // The date brings its own line break, as date_text makes it, which is why the version stands on
  // the next line. In the file that break is CR LF too.
  const char *date = "Mon Jan 06 14:03:09 1992\n";
  // Arrays rather than literals, because the writer takes pointers to non-const char.
  char red[] = "red 1.0", blue[] = "Blue";
  char *colour[2] = {red, blue};
  std::string pov = written([&](FILE *f) { write_pv_header(f, "FIG.DAT", date, 8, colour, 2); });
  EXPECT_EQ(pov.substr(0, pov.find("include")),
            dos("{\n  Wavelace figure PoV datafile FIG.DAT\n"
                "  Generated on Mon Jan 06 14:03:09 1992\n  with WAVELACE V 1.5\n"
                "  by the Raysmith project\n}\n\n"));
  EXPECT_NE(pov.find(dos("\ndeclare Sph_Radius = 8\n\nview_point\n")), std::string::npos);
  EXPECT_NE(pov.find(dos("declare Color0 = color red 1.0\ndeclare Color1 = color Blue\n\n"
                         "{ Here it is... }\ncomposite\n\n")),
            std::string::npos);
  // Holds when "composite" and its blank line are the very end of the header, so that the objects
  // can follow directly.
  EXPECT_EQ(pov.size() - pov.rfind(dos("composite\n\n")), dos("composite\n\n").size());

  std::string vivid = written([&](FILE *f) { write_v_header(f, "FIG.V", date); });
  EXPECT_EQ(vivid.substr(0, vivid.find("studio")),
            dos("/*\n  Wavelace figure Vivid datafile FIG.V\n"
                "  Generated on Mon Jan 06 14:03:09 1992\n  with WAVELACE V 1.5\n"
                "  by the Raysmith project\n*/\n\n"));

  // Compared whole, column titles included. The version reads "Ver 1.5" here but "V 1.5" in the
  // other two headers.
  std::string ctds = written([&](FILE *f) { write_ctds_header(f, "FIG.CTD", date); });
  EXPECT_EQ(ctds, dos(";  Wavelace figure CTDS datafile FIG.CTD\n"
                      ";  Generated on Mon Jan 06 14:03:09 1992\n"
                      ";  with WAVELACE Ver 1.5\n"
                      ";  by the Raysmith project\n"
                      ";\n"
                      ";    X           Y           Z       R\n"));
}

TEST(Writers, SmoothVividClosesTheChainOnTheFirstSphere) {
  small_figure();
  // The spheres follow this index and not draw_order, which would start with sphere 2. Each cone
  // runs from its own sphere to the next, 1 to 2 and 2 to 0, and the last leads from 0 back to 1.
  const int16_t index[3] = {1, 2, 0};
  std::string text = written([&](FILE *f) { write_smooth_v_spheres(f, index, 3, 5, nullptr); });
  EXPECT_EQ(text, dos("sphere = { center = -4.500000 0.250000 10.000000; radius = 5; }\n"
                      "cone = { base = -4.500000 0.250000 10.000000; base_radius = 5;\n"
                      "         apex = 7.000000 -8.000000 -1.000000; apex_radius = 5; }\n"
                      "sphere = { center = 7.000000 -8.000000 -1.000000; radius = 5; }\n"
                      "cone = { base = 7.000000 -8.000000 -1.000000; base_radius = 5;\n"
                      "         apex = 1.000000 2.000000 3.000000; apex_radius = 5; }\n"
                      "sphere = { center = 1.000000 2.000000 3.000000; radius = 5; }\n"
                      "cone = { base = 1.000000 2.000000 3.000000; base_radius = 5;\n"
                      "         apex = -4.500000 0.250000 10.000000; apex_radius = 5; }\n"));
}

TEST(Writers, PhaseOrderedBodiesAndTheCtdsEndMarker) {
  small_figure();
  // Phases put sphere 2 first and leave sphere 0 out, so the extents still start from it.
  tree_node *root = tree(nullptr, 1, 0.5);
  // The smaller phase, 0.25, comes out first although it went in second.
  root = tree(root, 2, 0.25);
  Record rec;
  std::string ctds = written([&](FILE *f) {
    // start_extents takes sphere 0 as its start, so Maximum Y is 2 although the two printed
    // spheres reach just 0.25; with radius 8 the highest point is 10.
    Extents ext = start_extents();
    ftreeprint(f, root, 8, &ext);
    write_ctds_footer(f, rec.data(), "FIG.CTD", ext);
  });
  EXPECT_EQ(ctds, dos("  7.000000   -8.000000   -1.000000   8\n"
                      " -4.500000    0.250000   10.000000   8\n"
                      ";\n"
                      ";\n"
                      ";  Parameters used for this generation:\n"
                      ";    R1 = 100   A = 0.10   B = 0.25\n"
                      ";    X-Exponent = 1\n"
                      ";    Y-Exponent = 1\n"
                      ";    Z-Exponent = 1\n"
                      ";    Sphere Radius = 8\n"
                      ";    Number of Spheres generated:  500\n"
                      ";    Axis = Z\n"
                      ";    Algorithm = #1\n"
                      ";\n"
                      ";    Minimum X = -4.500000      Maximum X = 7.000000\n"
                      ";    Minimum Y = -8.000000      Maximum Y = 2.000000\n"
                      ";    Minimum Z = -1.000000      Maximum Z = 10.000000\n"
                      ";\n"
                      ";    Min/Max XYZs with RADIUS figured in:\n"
                      ";    Leftmost Point = -12.500000     Rightmost Point = 15.000000\n"
                      ";      Lowest Point = -16.000000       Highest Point = 10.000000\n"
                      ";     Nearest Point = -9.000000      Farthest Point = 18.000000\n"
                      ";\n"
                      "; *** End of FIG.CTD *** "));
  // Radius 0 selects the RAW form: no radius column, and coordinate fields one character wider
  // than in CTDS. Printing leaves the tree intact, so the same one serves twice and is freed after
  // both.
  std::string raw = written([&](FILE *f) { ftreeprint(f, root, 0, nullptr); });
  EXPECT_EQ(raw, dos("   7.000000    -8.000000    -1.000000\n"
                     "  -4.500000     0.250000    10.000000\n"));
  free_tree(root);
}

TEST(Writers, PovFooterClosesTheCompositeAndNamesTheFile) {
  small_figure();
  Record rec;
  // Radius and view are changed in the record alone. No spheres are written, so the extents are
  // still those of sphere 0 with X = 1, and the footer has to give 1 - 12 = -11 and 1 + 12 = 13.
  strcpy(rec.text[SLOT_RAD], "12");
  strcpy(rec.text[SLOT_VIEW], "Y");
  std::string text = written([&](FILE *f) {
    Extents ext = start_extents();
    write_pv_footer(f, rec.data(), "FIG.DAT", ext);
  });
  std::string head = dos("\nend_composite\n{\n  Parameters used");
  EXPECT_EQ(text.substr(0, head.size()), head);
  EXPECT_NE(text.find(dos("    Sphere Radius = 12\n")), std::string::npos);
  EXPECT_NE(text.find(dos("    Axis = Y\n")), std::string::npos);
  EXPECT_NE(text.find(dos("    Leftmost Point = -11.000000     Rightmost Point = 13.000000\n")),
            std::string::npos);
  // The end marker follows the closing brace of the parameter comment as a comment of its own.
  std::string tail = dos("}\n{ *** End of FIG.DAT *** }\n");
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

}  // namespace
