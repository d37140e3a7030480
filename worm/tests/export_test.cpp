// The Vivid scene and the CTDS point file, byte for byte.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "export.h"
#include "model.h"
#include "testsupport.h"

namespace {

const std::string SURFACE =
    "surface = {\r\n"
    "        diffuse = 1 1 1;\r\n"
    "        ambient = 0 0 0;\r\n"
    "        specular = .2 .2 .2;\r\n"
    "        shine = 20 .5 .5 .5;\r\n"
    "        transparent = 0 0 0;\r\n"
    "        ior = 1.0;\r\n"
    "        fuzz = 0.0;\r\n"
    "        }\r\n";

// Vivid output swaps the model's y and z: the sphere at (1, 2, 3) is written as 1 3 2.
const std::string SPHERE_1 =
    "sphere = { center =       1.00000      3.00000      2.00000; radius =    0.50000; }\r\n";
// The apex is the earlier sphere and the base the one linked to it, each end with its own sphere's
// radius.
const std::string CONE_1_2 =
    "cone = { apex =      1.00000      3.00000      2.00000;apex_radius =    0.50000;"
    "base =      1.00000      4.00000      2.00000; base_radius =    0.25000; }\r\n";
const std::string SPHERE_2 =
    "sphere = { center =       1.00000      4.00000      2.00000; radius =    0.25000; }\r\n";

void add(float x, float y, float z, float r, int link) {
  // The link goes in first, while ed.next still names the slot that add_sphere is about to fill;
  // afterwards it would land on the following sphere.
  table.link[ed.next] = static_cast<int16_t>(link);
  add_sphere(x, y, z, r);
}

// One worm of two spheres, (1, 2, 3) radius 0.5 and (1, 2, 4) radius 0.25.
void one_worm() {
  init_model();
  add(1, 2, 3, 0.5f, 0);
  add(1, 2, 4, 0.25f, 1);
}

// Writes the scene and returns its bytes. Binary mode keeps the line ends as written, and the file
// is closed before it is read back so that buffered text is included. A caller that passes merged
// learns whether write_vivid returned no message.
std::string vivid(const std::string &dir, const char *merge, bool cones, bool *merged = nullptr) {
  std::string name = dir + "/scene.vo";
  FILE *f = fopen(name.c_str(), "wb");
  bool ok = write_vivid(f, merge, cones) == nullptr;
  fclose(f);
  if (merged) *merged = ok;
  return read_file(name);
}

std::string ctds(const std::string &dir) {
  std::string name = dir + "/points.ctd";
  EXPECT_TRUE(write_ctds(name.c_str()));
  return read_file(name);
}

TEST(VividExport, OneWormWithConesOrWithout) {
  one_worm();
  std::string dir = make_temp_dir("worm_vivid");
  std::string header = "\r\n//   Worm 1\r\n\r\n\r\n" + SURFACE + "\r\n";
  // A cone stands before the sphere at its base, so the second sphere follows the cone that leads
  // to it.
  EXPECT_EQ(vivid(dir, nullptr, true), header + SPHERE_1 + CONE_1_2 + SPHERE_2);
  EXPECT_EQ(vivid(dir, nullptr, false), header + SPHERE_1 + SPHERE_2);
}

TEST(VividExport, LaterWormsHaveTheirSurfaceInComments) {
  init_model();
  add(0, 0, 0, 1, 0);
  add(1, 0, 0, 1, 1);
  add(2, 0, 0, 1, 1);
  add(3, 0, 0, 1, 1);
  // Link 0 starts the second worm. The model's y of 10000000 comes out as the third coordinate;
  // with five decimals it takes 14 characters, one more than the 13-character field, and is
  // expected with a % in front.
  add(-1.5f, 10000000, 0, 0.5f, 0);
  std::string text = vivid(make_temp_dir("worm_vivid2"), nullptr, false);
  std::string second = "\r\n//   Worm 2\r\n\r\n\r\n/*\r\n" + SURFACE + "*/\r\n\r\n";
  size_t at = text.find(second);
  ASSERT_NE(at, std::string::npos) << text;
  EXPECT_EQ(
      text.substr(at + second.size()),
      "sphere = { center =      -1.50000      0.00000%10000000.00000; radius =    0.50000; }\r\n");
  // The first comment opening in the whole text must be the one in the second worm's heading,
  // which proves that none precedes it.
  EXPECT_EQ(text.find("/*"), at + second.find("/*"));  // the first worm's block is in force
}

TEST(VividExport, TheMergeFileComesFirstUnchanged) {
  one_worm();
  std::string dir = make_temp_dir("worm_merge");
  // Lines in any ending come out as DOS lines; a last line without its end still counts.
  write_file(dir + "/studio.v", "// studio\nlight = { direction = 1 1 1; }\r\n\r\nstudio = { }");
  std::string text = vivid(dir, (dir + "/studio.v").c_str(), true);
  std::string merge = "// studio\r\nlight = { direction = 1 1 1; }\r\n\r\nstudio = { }\r\n";
  EXPECT_EQ(text.substr(0, merge.size()), merge);
  EXPECT_EQ(text.substr(merge.size(), 2), "\r\n");
  // Starts as true so that the check below passes only if the call really reports the absent merge
  // file.
  bool merged = true;
  vivid(dir, (dir + "/none.v").c_str(), true, &merged);
  EXPECT_FALSE(merged);
}

TEST(VividExport, AFirstSphereThatContinuesIsLinkedToTheOrigin) {
  init_model();
  // The only sphere has a link other than 0, so no worm heading or surface is expected, just a
  // cone from a zero point of zero radius and then the sphere.
  add(1, 2, 3, 0.5f, 1);
  EXPECT_EQ(vivid(make_temp_dir("worm_origin"), nullptr, true),
            "cone = { apex =      0.00000      0.00000      0.00000;apex_radius =    0.00000;"
            "base =      1.00000      3.00000      2.00000; base_radius =    0.50000; }\r\n" +
                SPHERE_1);
}

TEST(VividExport, AnEmptyModelGivesOnlyTheMergeText) {
  init_model();
  std::string dir = make_temp_dir("worm_empty_vivid");
  write_file(dir + "/m.v", "include = x\r\n");
  EXPECT_EQ(vivid(dir, (dir + "/m.v").c_str(), true), "include = x\r\n");
  EXPECT_EQ(vivid(dir, nullptr, true), "");
}

TEST(CtdsExport, WormLinesThenFourFieldsPerSphere) {
  one_worm();
  add(-1.5f, 0.125f, 2, 0.75f, 0);
  // Unlike the Vivid scene, the point file keeps the model's order x, y, z, then the radius. The
  // link shows only in the grouping: the third sphere, with link 0, opens a new worm heading.
  EXPECT_EQ(ctds(make_temp_dir("worm_ctds")),
            "\r\n\r\n; Worm 1 \r\n;\r\n"
            "      1.00000      2.00000      3.00000      0.50000\r\n"
            "      1.00000      2.00000      4.00000      0.25000\r\n"
            "\r\n\r\n; Worm 2 \r\n;\r\n"
            "     -1.50000      0.12500      2.00000      0.75000\r\n");
  init_model();
  EXPECT_EQ(ctds(make_temp_dir("worm_ctds_empty")), "");
  // The folder "no" does not exist in the fresh directory, so the file cannot be created and the
  // call must return false.
  EXPECT_FALSE(write_ctds((make_temp_dir("worm_ctds_bad") + "/no/dir.ctd").c_str()));
}

}  // namespace
