// The triangle store: names, settings, the degenerate test, welding and the material
// tables.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <tuple>

#include "bindrel_test_util.h"

namespace {

// Each test starts from fresh globals and its own scratch files. TearDown has to free an open
// object, because the next SetUp overwrites obj as a whole and would lose the pointers to it.
class BindrelStore : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_bindrel();
    scene = new_scene("store");
  }
  void TearDown() override { drop_object(); }
  Scene scene;
};

// The extension begins at the first dot anywhere in the string, so forcing cuts "a.b.c" to "a.inc"
// and even a dot in a folder name counts: "dir.d/file" becomes "dir.inc". Without force a dot of
// any kind, also a trailing one, leaves the name as it is. An empty extension with force removes
// the dot as well.
TEST(BindrelNames, AddExtReplacesOrKeepsTheFirstExtension) {
  struct Case {
    const char *name, *ext;
    int force;
    const char *expected;
  } cases[] = {
      {"scene", "dat", 0, "scene.dat"},
      {"scene.asc", "dat", 0, "scene.asc"},
      {"scene.asc", "dat", 1, "scene.dat"},
      {"a.b.c", "inc", 1, "a.inc"},
      {"dir.d/file", "inc", 1, "dir.inc"},
      {"dir.d/file", "inc", 0, "dir.d/file"},
      {"scene.asc", "", 1, "scene"},
      {"scene", "", 1, "scene"},
      {"scene", "", 0, "scene"},
      {"", "raw", 0, ".raw"},
      {"scene.", "raw", 0, "scene."},
      {"scene.", "raw", 1, "scene.raw"},
  };
  for (const Case &c : cases) {
    // add_ext edits in place and may lengthen the name, so the buffer has to be larger than the
    // given text.
    char buf[64];
    strcpy(buf, c.name);
    add_ext(buf, c.ext, c.force);
    EXPECT_STREQ(buf, c.expected) << c.name << " + " << c.ext << " force " << c.force;
  }
}

// The two ends are treated differently. At the end, blanks, control characters and bytes such as
// 0x80 are dropped; at the start only spaces are, so "\tx" becomes "_x". Within the name each
// character unfit for an identifier becomes one underscore. A leading digit gets an underscore put
// before it, which makes the result one character longer than the text: "9" becomes "_9".
TEST(BindrelNames, CleanupNameMakesIdentifiers) {
  struct Case {
    const char *name, *expected;
  } cases[] = {
      {"box", "box"},
      {"  box 1  ", "box_1"},
      {"3D box", "_3D_box"},
      {"\"Wood\"", "_Wood_"},
      {"name\t\r\n", "name"},
      {"a-b.c", "a_b_c"},
      {"", ""},
      {"   ", ""},
      {"x\x80\x01", "x"},
      {"\x80x", "_x"},
      {"\tx", "_x"},
      {"~", "_"},
      {"9", "_9"},
  };
  for (const Case &c : cases) {
    char buf[64];
    strcpy(buf, c.name);
    cleanup_name(buf);
    EXPECT_STREQ(buf, c.expected) << "[" << c.name << "]";
  }
}

// A refused value ends the process, so each case runs in a probe of its own. The limits themselves
// are accepted (0 and 9, 0 and 180) and the nearest steps beyond are not. NaN must be refused too,
// although it compares false with both limits.
TEST(BindrelSettings, OutOfRangeValuesEndTheProgram) {
  struct Case {
    const char *line, *message;  // message empty: accepted
  } cases[] = {
      {"dec 10", "ERROR: Invalid parameter passed to opt_set_dec."},
      {"dec -1", "ERROR: Invalid parameter passed to opt_set_dec."},
      {"dec 0", ""},
      {"dec 9", ""},
      {"smooth 180.5", "ERROR: Invalid parameter passed to opt_set_smooth."},
      {"smooth -0.5", "ERROR: Invalid parameter passed to opt_set_smooth."},
      {"smooth nan", "ERROR: Invalid parameter passed to opt_set_smooth."},
      {"smooth 0", ""},
      {"smooth 180", ""},
      {"quiet 2", "ERROR: Invalid parameter passed to opt_set_quiet."},
      {"quiet -1", "ERROR: Invalid parameter passed to opt_set_quiet."},
      {"quiet 1", ""},
      {"bound 3", "ERROR: Invalid parameter passed to opt_set_bound."},
      {"bound -1", "ERROR: Invalid parameter passed to opt_set_bound."},
      {"bound 2", ""},
  };
  std::string dir = make_temp_dir("bindrel-settings");
  for (const Case &c : cases) {
    RunResult r = run_probe(script({c.line, "results"}), dir);
    if (*c.message) {
      EXPECT_EQ(r.status, 1) << c.line;
      // Comparing the whole output also shows that the program ended at once: the script's second
      // line, results, printed nothing.
      EXPECT_EQ(r.out, dos(std::string("\n") + c.message + "\n")) << c.line;
    } else {
      EXPECT_EQ(r.status, 0) << c.line << r.out;
    }
  }
}

TEST_F(BindrelStore, FileNamesAndEmptiedFiles) {
  struct Case {
    const char *dat, *inc, *expected_inc;
  } cases[] = {
      {"scene.out", "", "scene.inc"},
      {"a.b.c", "", "a.inc"},
      {"scene", "", "scene.inc"},
      {"x.dat", "objects.pov", "objects.pov"},
  };
  for (const Case &c : cases) {
    std::string dat = scene.dir + "/" + c.dat;
    // Old contents are put in first, so that finding the file empty later proves it was truncated
    // and not merely created.
    write_file(dat, "old text");
    // An empty include name asks for one derived from the data file's name, with everything from
    // its first dot replaced by ".inc".
    std::string inc = *c.inc ? scene.dir + "/" + c.inc : "";
    opt_set_fname(dat.c_str(), inc.c_str());
    EXPECT_STREQ(settings.dat_file, dat.c_str());
    EXPECT_EQ(std::string(settings.inc_file), scene.dir + "/" + c.expected_inc);
    EXPECT_EQ(read_file(dat), "") << "the data file is emptied";
    EXPECT_EQ(read_file(settings.inc_file), "") << "the include file is created empty";
  }
}

TEST(BindrelSettings, OverlongFileNamesAreRefused) {
  std::string dir = make_temp_dir("bindrel-fname");
  std::string longest(255, 'n'), too_long(256, 'n');
  // 255 characters fit (the file itself cannot be made, which opt_set_fname ignores).
  EXPECT_EQ(run_probe(script({"fname " + longest + " x.inc"}), dir).status, 0);
  // The third line fails only through the derived name: 252 characters plus the four of ".inc"
  // make 256, one more than fits. The "-" in a script stands for no include name.
  for (const std::string &line : {"fname " + too_long + " x.inc", "fname x.dat " + too_long,
                                  "fname " + std::string(252, 'n') + " -"}) {
    RunResult r = run_probe(script({line}), dir);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, dos("\nERROR: Invalid parameter passed to opt_set_fname.\n"));
  }
}

// add_tri returns 0 for a stored triangle and -1 for a dropped one. Corners are tested as rounded
// to the current decimals: 0.4 becomes 0 with none, so all three corners meet, while one decimal
// keeps them apart. What is left must still span an area: legs of 0.0002 give a cross product of
// 4e-8, which is enough.
TEST_F(BindrelStore, DegenerateTrianglesAreDroppedWithoutStartingAnObject) {
  struct Case {
    int dec;
    Tri tri;
    int expected;
  } cases[] = {
      {4, {{0, 0, 0, 1, 0, 0, 0, 1, 0}}, 0},
      {4, {{0, 0, 0, 0, 0, 0, 0, 1, 0}}, -1},        // two equal corners
      {4, {{1, 2, 3, 1, 2, 3, 1, 2, 3}}, -1},        // one point
      {4, {{0, 0, 0, 1, 1, 1, 2, 2, 2}}, -1},        // one line
      {4, {{0, 0, 0, 3, 0, 0, -7, 0, 0}}, -1},       // one line, corners out of order
      {0, {{0, 0, 0, 0.4f, 0, 0, 0, 0.4f, 0}}, -1},  // corners meet once rounded
      {1, {{0, 0, 0, 0.4f, 0, 0, 0, 0.4f, 0}}, 0},
      {4, {{0, 0, 0, 0.00004f, 0, 0, 0, 1, 0}}, -1},  // the sliver rounds to a line
      {5, {{0, 0, 0, 0.00004f, 0, 0, 0, 1, 0}}, 0},
      {4, {{0, 0, 0, 0.0001f, 0, 0, 0, 0.0001f, 0}}, -1},  // cross product 1e-8 - rounding
      {4, {{0, 0, 0, 0.0002f, 0, 0, 0, 0.0002f, 0}}, 0},   // 4e-8
      // A cross product of the float nearest 1e-8, which lies below 1e-8.
      {9, {{0, 0, 0, -1, 0, 0, 0, -1e-8f, 0}}, -1},
      {9, {{0, 0, 0, -1, 0, 0, 0, -1.1e-8f, 0}}, 0},
  };
  for (const Case &c : cases) {
    // The decimals change while the object stays open; each triangle is judged by the setting in
    // force when it is added.
    opt_set_dec(c.dec);
    int was_initialized = state.initialized;
    // The vertex count is read only while an object is being collected and stands at 0 otherwise.
    unsigned was_vsize = state.initialized ? obj.vsize : 0;
    EXPECT_EQ(add_tri(c.tri), c.expected) << "dec " << c.dec << " tri " << tri_line(c.tri);
    if (c.expected == -1) {
      EXPECT_EQ(state.initialized, was_initialized);
      if (state.initialized) {
        // The test must come before the corners are entered, or a dropped triangle would leave
        // unused vertices in the table.
        EXPECT_EQ(obj.vsize, was_vsize);
      }
    }
  }
  // Just the five cases that expect 0 are in the root's count.
  EXPECT_EQ(obj.groot->obj_cnt, 5u);
}

// Welding compares the stored floats exactly, unlike the degenerate test, which rounds. A vertex
// gets the next free number when it first appears, and later equal corners reuse that number.
TEST_F(BindrelStore, WeldingKeepsFirstAppearanceOrderAndExactEquality) {
  const float nan = std::nanf("");
  std::vector<Tri> tris = {
      {{0, 0, 0, 1, 0, 0, 0, 1, 0}},
      {{1, 0, 0, 0, 1, 0, -0.0f, 0, -0.0f}},        // -0 equals 0: all three welded
      {{1.00001f, 0, 0, 1.00002f, 0, 0, 0, 1, 0}},  // differ beyond the decimals: kept
      {{nan, 0, 0, 5, 0, 0, 5, 5, 0}},
      {{nan, 0, 0, 5, 0, 0, 6, 6, 6}},  // a NaN corner equals nothing
  };
  // The third triangle rounds to a line at 4 decimals: use more.
  opt_set_dec(6);
  add_tris(tris);
  ASSERT_EQ(obj.groot->obj_cnt, 5u);
  // The second triangle finds (1,0,0), (0,1,0) and the origin again as 1, 2 and 0. The third adds
  // 3 and 4 and reuses 2. The fourth adds 5, 6 and 7. The fifth needs a new number 8 for its NaN
  // corner, reuses 6 for (5,0,0) and adds 9, which makes ten vertices.
  const unsigned expected[5][3] = {{0, 1, 2}, {1, 2, 0}, {3, 4, 2}, {5, 6, 7}, {8, 6, 9}};
  unsigned i = 0;
  // The list is a ring closed by a sentinel: index[0] carries no triangle, so the walk begins at
  // its next and ends on coming back to it. Triangles stand in the order they were added.
  for (TriList2 *p = obj.groot->index[0]->next; p != obj.groot->index[0]; p = p->next, ++i)
    for (int k = 0; k < 3; ++k) EXPECT_EQ(p->tri->vert[k], expected[i][k]) << i << "," << k;
  EXPECT_EQ(obj.vsize, 10u);
  EXPECT_FALSE(std::signbit(obj.vtable[0].x)) << "the first appearance is stored";
  EXPECT_EQ(obj.vtable[3].x, 1.00001f);
  EXPECT_EQ(obj.vtable[4].x, 1.00002f);
}

TEST_F(BindrelStore, WeldingOfALargeObjectMatchesFirstAppearance) {
  // 150 x 150 squares: 22801 vertices, past the 16-bit tables and the first buckets.
  opt_set_vert(1);
  // A spacing of 0.5 keeps every coordinate exact in a float, so neighbouring squares compute
  // identical shared corners. With a spacing such as 0.1 they could differ in the last bit and
  // would not weld.
  std::vector<Tri> tris = grid_tris(150, 0.5f, 1.0f);
  add_tris(tris);
  opt_set_vert(0);
  // A plain map serves as the reference for the hash table.
  std::map<std::tuple<float, float, float>, unsigned> seen;
  std::vector<unsigned> expected;
  for (const Tri &t : tris)
    for (int k = 0; k < 3; ++k) {
      auto key = std::make_tuple(t.v[3 * k], t.v[3 * k + 1], t.v[3 * k + 2]);
      // emplace leaves a known key alone and returns its entry. A new key gets the map's size
      // before the insertion, which is its place in the order of first appearance.
      auto it = seen.emplace(key, unsigned(seen.size())).first;
      expected.push_back(it->second);
    }
  // 150 squares a side have 151 grid points a side, hence 151 * 151 = 22801 distinct corners out
  // of 135000.
  ASSERT_EQ(obj.vsize, 151u * 151u);
  ASSERT_EQ(seen.size(), size_t(obj.vsize));
  size_t i = 0;
  for (TriList2 *p = obj.groot->index[2]->next; p != obj.groot->index[2]; p = p->next)
    for (unsigned v : p->tri->vert) ASSERT_EQ(v, expected[i++]);
  // Reaching the end of the expected numbers shows that no triangle is absent from the list.
  EXPECT_EQ(i, expected.size());
  EXPECT_GE(obj.hash_size, obj.vsize) << "the buckets grow with the vertices";
}

TEST_F(BindrelStore, PaletteLookup) {
  opt_set_color(1, 0, 0);
  unsigned red = obj.texture_index;
  opt_set_color(1, 0, 0);
  EXPECT_EQ(obj.texture_index, red);
  // Each of these differs from red in a single component, so a lookup that skipped one of the
  // three would wrongly return red's index.
  const float others[][3] = {{0, 0, 0}, {1, 0, 0.001f}, {1, 0.5f, 0}, {0.5f, 0, 0}};
  for (const auto &c : others) {
    opt_set_color(c[0], c[1], c[2]);
    EXPECT_NE(obj.texture_index, red);
  }
  EXPECT_EQ(obj.psize, 5u);
  opt_set_texture("Wood");
  EXPECT_EQ(obj.texture_type, 1);
  // The first texture and the first colour both have index 0. An index means something only
  // together with texture_type, 1 for a texture name and 0 for a palette colour.
  EXPECT_EQ(obj.texture_index, 0u);
  opt_set_color(1, 0, 0);  // back to the first colour after a texture
  EXPECT_EQ(obj.texture_type, 0);
  EXPECT_EQ(obj.texture_index, red);
  opt_set_color(0, 0, 0);  // the first colour's value is not taken as already set
  // Black was the second colour entered, so it is found again at 1 and the palette stays at five
  // entries.
  EXPECT_EQ(obj.texture_index, 1u);
  EXPECT_EQ(obj.psize, 5u);
}

// Indexes are handed out in order of entry and must survive each enlargement, because stored
// triangles refer to colours by index.
TEST_F(BindrelStore, ThePaletteGrowsPastItsFirstBlocks) {
  for (unsigned i = 0; i < 6000; ++i) {
    opt_set_color(float(i), 0, 0);
    ASSERT_EQ(obj.texture_index, i);
  }
  // An early colour is asked for after all the growth: it must be found in its old place and not
  // entered again.
  opt_set_color(17, 0, 0);
  EXPECT_EQ(obj.texture_index, 17u);
  EXPECT_EQ(obj.psize, 6000u);
}

// Names are cleaned before they are stored and compared by case. The empty name is an entry like
// the others, which makes five.
TEST_F(BindrelStore, TextureNames) {
  struct Case {
    const char *given, *stored;
  } cases[] = {
      {"3D box", "_3D_box"},  {"Wood", "Wood"}, {"wood", "wood"},  // case counts
      {"\"Gold\"", "_Gold_"}, {"", ""},
  };
  for (const Case &c : cases) {
    opt_set_texture(c.given);
    EXPECT_EQ(obj.texture_type, 1);
    EXPECT_STREQ(obj.ttable[obj.texture_index].name, c.stored);
  }
  EXPECT_EQ(obj.tsize, 5u);
  std::string long_name(80, 'm');
  opt_set_texture(long_name.c_str());
  // At most 63 characters are kept. The underscore put before a leading digit counts towards them,
  // so below only 61 of the 80 letters remain after "_7".
  EXPECT_EQ(std::string(obj.ttable[obj.texture_index].name), std::string(63, 'm'));
  std::string digit_long = "7" + std::string(80, 'q');
  opt_set_texture(digit_long.c_str());
  EXPECT_EQ(std::string(obj.ttable[obj.texture_index].name), "_7" + std::string(61, 'q'));
}

TEST_F(BindrelStore, TheTextureTableGrows) {
  char name[16];
  for (unsigned i = 0; i < 250; ++i) {
    snprintf(name, sizeof name, "M%u", i);
    opt_set_texture(name);
    // Names are compared in full: "M30" has to become entry 30 although "M3" is already there and
    // begins the same way.
    ASSERT_EQ(obj.texture_index, i);
  }
  opt_set_texture("M3");
  EXPECT_EQ(obj.texture_index, 3u);
  EXPECT_EQ(obj.tsize, 250u);
  EXPECT_STREQ(obj.ttable[249].name, "M249");
}

// A triangle takes the material that is current when it is added; choosing the colour afterwards
// must not alter the first one.
TEST_F(BindrelStore, TrianglesCarryTheCurrentMaterialAndEnterAllThreeLists) {
  opt_set_texture("Wood");
  add_tri({{0, 0, 0, 1, 0, 0, 0, 1, 0}});
  opt_set_color(0.5f, 0.5f, 0.5f);
  add_tri({{0, 0, 1, 1, 0, 1, 0, 1, 1}});
  ASSERT_EQ(obj.groot->obj_cnt, 2u);
  // Each of the three rings is followed in both directions, since a node linked only one way would
  // pass a forward walk.
  for (TriList2 *sentinel : obj.groot->index) {
    TriList2 *first = sentinel->next, *second = first->next;
    ASSERT_EQ(second->next, sentinel);
    EXPECT_EQ(sentinel->prev, second);
    EXPECT_EQ(second->prev, first);
    EXPECT_EQ(first->tri->text_type, 1);
    // Both material indexes are 0, the first texture and the first colour; only text_type tells
    // them apart.
    EXPECT_EQ(first->tri->text_index, 0u);
    EXPECT_EQ(second->tri->text_type, 0);
    EXPECT_EQ(second->tri->text_index, 0u);
    // The lists have nodes of their own but share the triangle records, so a change to a record
    // shows in all three.
    EXPECT_EQ(first->tri, obj.groot->index[0]->next->tri);
  }
}

// Black is entered in the palette as a real colour, so that the triangle's index 0 refers to an
// existing entry.
TEST_F(BindrelStore, ATriangleBeforeAnyMaterialIsBlack) {
  add_tri({{0, 0, 0, 1, 0, 0, 0, 1, 0}});
  ASSERT_EQ(obj.psize, 1u);
  EXPECT_EQ(obj.ptable[0].red, 0.0f);
  EXPECT_EQ(obj.ptable[0].green, 0.0f);
  EXPECT_EQ(obj.ptable[0].blue, 0.0f);
  EXPECT_EQ(obj.groot->index[0]->next->tri->text_type, 0);
}

// The result calls describe the last object written. A write with no triangles must therefore
// leave the counts and extents as well as both files untouched.
TEST_F(BindrelStore, WritingWithoutTrianglesKeepsThePreviousResults) {
  add_tris(cube_tris(0, 0, 0, 1));
  opt_write_pov("cube");
  std::string inc = read_file(scene.inc), dat = read_file(scene.dat);
  opt_write_pov("nothing");  // idle
  // Choosing a material is enough to open an object, which makes this second write differ from the
  // idle one before it.
  opt_set_texture("Wood");
  opt_write_pov("nothing");  // collecting, but no triangle
  EXPECT_EQ(read_file(scene.inc), inc);
  EXPECT_EQ(read_file(scene.dat), dat);
  EXPECT_EQ(opt_get_tri_cnt(), 12u);
  EXPECT_EQ(opt_get_vert_cnt(), 8u);
  EXPECT_EQ(state.object_cnt, 1u);
  float l[6];
  // The extents come as the three minimums followed by the three maximums, so l[0] is the least x
  // and l[5] the greatest z.
  opt_get_limits(&l[0], &l[1], &l[2], &l[3], &l[4], &l[5]);
  EXPECT_EQ(l[0], -1.0f);
  EXPECT_EQ(l[5], 1.0f);
  // The open object goes on collecting; its bounds still count the root.
  add_tris(cube_tris(5, 0, 0, 1));
  opt_write_pov("second");
  EXPECT_EQ(opt_get_bounds(), 1u);
  EXPECT_EQ(opt_get_tri_cnt(), 12u);
}

TEST_F(BindrelStore, ResultsAndSceneExtentsAccumulate) {
  float g[6];
  opt_get_glimits(&g[0], &g[1], &g[2], &g[3], &g[4], &g[5]);
  // Before the first object the extents are inside out, with minimums at 1e30 and maximums at
  // -1e30, so that the first vertices replace both.
  EXPECT_EQ(g[0], 1e30f);
  EXPECT_EQ(g[3], -1e30f);
  add_tris(cube_tris(0, 0, 0, 1));
  opt_write_pov("a");
  add_tris(cube_tris(10, -3, 2, 0.5f));
  opt_write_pov("b");
  float l[6];
  opt_get_limits(&l[0], &l[1], &l[2], &l[3], &l[4], &l[5]);
  // The last cube alone: centre (10, -3, 2) and half edge 0.5 give x from 9.5 to 10.5, y from -3.5
  // to -2.5 and z from 1.5 to 2.5.
  const float last[6] = {9.5f, -3.5f, 1.5f, 10.5f, -2.5f, 2.5f};
  opt_get_glimits(&g[0], &g[1], &g[2], &g[3], &g[4], &g[5]);
  // The union with the first cube, which reaches from -1 to 1: the least x and z and the greatest
  // y come from that cube, the rest from the second.
  const float all[6] = {-1, -3.5f, -1, 10.5f, 1, 2.5f};
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(l[k], last[k]) << k;
    EXPECT_EQ(g[k], all[k]) << k;
  }
  EXPECT_EQ(opt_get_vert_cnt(), 8u);
  EXPECT_EQ(opt_get_tri_cnt(), 12u);
  // Writing closes the object and clears its root, so the next triangle starts a new one.
  EXPECT_EQ(state.initialized, 0);
  EXPECT_EQ(obj.groot, nullptr);
}

}  // namespace
