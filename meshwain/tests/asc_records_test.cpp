// The quick reading of vertex and face records against the general one: for every line
// both give the same fields, bit for bit, and agree on which lines are records at all.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "asc_reader.h"

namespace {

std::string bits(float v) {
  uint32_t b;
  memcpy(&b, &v, sizeof b);
  return std::to_string(b);
}

std::string vertex_text(const VertexFields &v) {
  return std::to_string(v.number) + " " + bits(v.x) + " " + bits(v.y) + " " + bits(v.z);
}

std::string face_text(const FaceFields &f) {
  return std::to_string(f.number) + " " + std::to_string(f.a) + " " + std::to_string(f.b) + " " +
         std::to_string(f.c) + " [" + f.mtl + "]";
}

// Both readings of one line, as text: whether it is a record and its fields.
std::string general(const std::string &line) {
  VertexFields v{};
  FaceFields f{};
  std::string s = read_vertex_general(line.c_str(), v) ? "vertex " + vertex_text(v) : "-";
  s += read_face_general(line.c_str(), f) ? " face " + face_text(f) : " -";
  return s;
}

std::string quick(const std::string &line) {
  VertexFields v{};
  FaceFields f{};
  std::string s = read_vertex_quick(line.c_str(), v) ? "vertex " + vertex_text(v) : "-";
  s += read_face_quick(line.c_str(), f) ? " face " + face_text(f) : " -";
  return s;
}

// A line of exactly n characters: text padded with c.
std::string padded(std::string text, size_t n, char c) {
  text.resize(n, c);
  return text;
}

TEST(AscRecords, QuickReadingMatchesTheGeneralOneOnEdgeLines) {
  const std::vector<std::string> lines = {
      // The usual records and their headings.
      "Vertex 0:  X: 5.250000     Y: 0.000000     Z: 0.000000\n",
      "Vertex 17:  X: -5.249901     Y: -0.000000     Z: 0.015708\n",
      "Face 0:    A:0 B:500 C:501 AB:1 BC:1 CA:0 Mtl:\"WHITE GLAZE\"\n",
      "Vertex list:\n", "Face list:\n", "Vertex", "Face", "Mtl:", "X:",
      // Doubled and misplaced keywords: the first occurrence counts.
      "Vertex 1: X: 1 X: 2 Y: 3 Y: 4 Z: 5 Z: 6\n",
      "Vertex 2: Z: 9 Y: 5 X: 1\n",
      "Vertex 3: X:1\n",
      "Vertex 3: Y: 1 Z: 2\n",
      "Vertex Vertex 4: X: 7 Y: 8 Z: 9\n",
      "V Vertex 5: X: 7 Y: 8 Z: 9\n",
      "VVertex 6:X:1Y:2Z:3",
      "Vertex:X: 1 Y: 2 Z: 3",
      "X: 1 Vertex 7: Y: 2 Z: 3",
      "Vertex 8 X: 1 Y: 2 Z: 3\n",
      "VertexX: 4",
      "Vertex 9: x: 1 y: 2 z: 3 X: 4\n",
      "Face 1: CA:9 A:1 B:2 C:3 Mtl:\"M\"\n",
      "Face 2: C:5 B:4 A:3 Mtl:\"N\"\n",
      "Face 3: A:1 B:2 C:3 AB:1 BC:1 CA:1\n",
      "Face 4: A:1 B:2 C:3 Mtl \"X\"\n",
      "Face 5: A:1 B:2 C:3 Mtl \"X\" Mtl:\"Y\" Mtl:\"Z\"\n",
      "Face 6: A:1 B:2 C:3 Mt:\"X\" tl:\"Y\" Mtl\n",
      "Mtl:Face 7: A:1",
      "Face Face 8: A:1 B:2 C:3 Mtl:\"F\"\n",
      "F Face 9: A:1 B:2 C:3 Mtl:\"F\"\n",
      "Face 10:A:B:C:Mtl:\n",
      "Face 11: A:: B::: C:4:Mtl::\n",
      "Face 12: BC:7 AB:8 A:1 Mtl:\"Q\"\n",
      "FaceMtl:x",
      ":Face 13: A:1 Mtl:x",
      // Numbers: signs, spaces, points, exponents, out of range, odd forms.
      "Vertex 20: X: +5 Y: - 5 Z: -+5\n",
      "Vertex 21: X: .5 Y: 5. Z: .\n",
      "Vertex 22: X: 1e5 Y: 1e Z: 1e+\n",
      "Vertex 23: X: 1e-2Y: 1E+2Z: 2.5e-3\n",
      "Vertex 24: X: 1e39 Y: -1e39 Z: 3.4028235e38\n",
      "Vertex 25: X: 3.40282357e38 Y: 1e-45 Z: 1e-50\n",
      "Vertex 26: X: 123456789012345 Y: 1234567890123456 Z: 12345678901234567890123\n",
      "Vertex 27: X: 0.123456789012345 Y: 0.1234567890123456 Z: 000000000000000000001.5\n",
      "Vertex 28: X: 16777217 Y: 0.1 Z: 0.30000001192092896\n",
      "Vertex 29: X: 0x10 Y: inf Z: nan\n",
      "Vertex 30: X:\t\v\f\r7 Y:\n",
      "Vertex 31: X: 1.5eY: 2.5EZ: 3e",
      "Vertex 32: X: 9999999.99999999 Y: -0.0000000000000001 Z: 99999999999999.9\n",
      "Vertex 33: X: 1.00000005960464477539 Y: 1.0000000596046448 Z: 1.000000059604644\n",
      "Vertex 99999999999: X: 1\n",
      "Vertex -2147483649: X: 1\n",
      "Vertex 2147483648: X: 1\n",
      "Vertex +7: X: 1\n",
      "Vertex - 7: X: 1\n",
      "Vertex    \t12abc: X: 1\n",
      "Face -1: A:-2 B:+3 C: 4 Mtl:\n",
      "Face 99999999999999999999: A:2147483647 B:2147483648 C:-2147483648 Mtl:\n",
      "Face 1: A:1.5 B:1e3 C:0x7 Mtl:\n",
      // Names: spaces, digits first, quotes, control characters.
      "Face 40: A:1 B:2 C:3 Mtl:   \"9 LIVES\"   \n",
      "Face 41: A:1 B:2 C:3 Mtl:\t\x01\x7f\xff\n",
      "Face 42: A:1 B:2 C:3 Mtl:" + std::string(100, 'N') + "\n",
      // NUL ends the line a reader hands on.
      std::string("Vertex 50: X: 1\0 Y: 2 Z: 3\n", 27),
      std::string("Face 51: A:1 B:2\0 C:3 Mtl:x\n", 28),
      // Lines at the 255-character edge, with their fields at the far end.
      padded("Vertex 60:", 240, ' ') + "X: 1 Y: 2 Z:3",
      padded("Vertex 61: X: 1", 252, ' ') + "Y:2",
      padded("Face 62: A:1 B:2 C:3", 250, ' ') + "Mtl:",
      padded("Face 63: A:1 B:2 C:3 Mtl:", 255, 'x'),
      padded("Face 64:", 249, ' ') + "Mtl:ab",
  };
  for (const std::string &line : lines) {
    ASSERT_LE(strlen(line.c_str()), size_t(ASC_LINE_MAX)) << line;
    EXPECT_EQ(quick(line), general(line)) << line;
  }
  // The table is read as the records' rules say, not only alike: a few fields spelt out.
  EXPECT_EQ(general(lines[1]), "vertex 17 " + bits(-5.249901f) + " " + bits(-0.0f) + " " +
                                   bits(0.015708f) + " -");
  EXPECT_EQ(general("Face 1: CA:9 A:1 B:2 C:3 Mtl:\"M\"\n"), "- face 1 9 2 3 [\"M\"\n]");
}

// Lines made of the records' keywords, numbers of every form and stray characters, in
// random order and at random lengths up to the limit.
TEST(AscRecords, QuickReadingMatchesTheGeneralOneOnRandomLines) {
  const std::vector<std::string> parts = {
      "Vertex", "Face", "X:", "Y:", "Z:", "A:", "B:", "C:", "Mtl:", "Mtl", "AB:", "CA:", ":",
      " ", "  ", "\t", "-", "+", ".", "e", "E", "0", "7", "12", "4294967296", "1.5", "-0.000001",
      "3.141593", "1e-7", "2E+30", "9e99", "123456789012345", "0.1234567890123456", "\"RED\"",
      "x", "l", "M", "t", "\x01", "\xe9", "\n"};
  std::mt19937 random(12345);
  for (int n = 0; n < 200000; ++n) {
    std::string line = random() % 2 ? "Vertex " : "Face ";
    size_t want = random() % 120 + (random() % 8 == 0 ? 200 : 0);
    while (line.size() < want) line += parts[random() % parts.size()];
    if (line.size() > ASC_LINE_MAX) line.resize(ASC_LINE_MAX);
    ASSERT_EQ(quick(line), general(line)) << line;
  }
}

// The names of the last two material texts are kept, and any other text still gets its
// own name.
TEST(AscRecords, MaterialNamesTakeTurnsAndStayRight) {
  MtlNames names;
  const char *texts[] = {"\"WHITE GLAZE\"\n", "\"RED\"\n",  "\"WHITE GLAZE\"\n",
                         "\"RED\"\n",         "  9 X  \n", "\"RED\"\n",
                         "\"WHITE GLAZE\"\n", ""};
  const char *want[] = {"_WHITE_GLAZE_", "_RED_",         "_WHITE_GLAZE_",
                        "_RED_",         "_9_X",          "_RED_",
                        "_WHITE_GLAZE_", ""};
  for (size_t i = 0; i < 8; ++i) EXPECT_STREQ(mtl_name(names, texts[i]), want[i]) << i;
  EXPECT_EQ(std::string(mtl_name(names, std::string(80, 'q').c_str())), std::string(63, 'q'));
}

}  // namespace
