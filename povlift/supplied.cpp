/*
 * Holds a fixed table of colours, objects and textures as POV-Ray text and turns a needed name
 * into its #declare line. An entry is identified by name and kind together, since some names stand
 * for both a colour and a texture. supplied_find searches the table, and supplied_declaration
 * builds on it, falling back to a plain grey texture when the search finds nothing. The table is
 * constant, so lookups share no changing state.
 */
#include "supplied.h"

#include <cstring>

namespace {

// Colours of the classic colour table, as close as it is known; editable in the prelude.
#define COLOUR(name, rgb) \
  { name, NameKind::colour, "color rgb <" rgb ">;" }
// The braces are added here, so an entry gives only what goes inside them. The text must be a
// string literal, because the pieces are joined by the compiler. No semicolon follows: POV-Ray
// ends the #declare of a texture or object at its closing brace, whereas a colour needs the
// semicolon that COLOUR adds.
#define TEXTURE(name, text) \
  { name, NameKind::texture, "texture { " text " }" }
// The text is taken whole, so an entry must be a complete object statement with its own braces.
#define OBJECT(name, text) \
  { name, NameKind::object, text }

// A quadric lists the factors of x², y², z², then of the mixed and the linear terms, then the
// constant. Cylinder_X is thus y² + z² - 1 = 0, an endless tube of radius 1 about the x axis, and
// QCone_Y is x² - y² + z² = 0, a double cone whose radius at height y is |y|. Clear is spelled out
// because COLOUR writes rgb and it needs the filter component of rgbf. Shiny and Dull set only a
// finish and leave the pigment open. Where a text is split over lines, the space before the
// closing quote keeps two words from running together.
const Supplied table[] = {
    COLOUR("White", "1, 1, 1"),
    COLOUR("Black", "0, 0, 0"),
    COLOUR("Red", "1, 0, 0"),
    COLOUR("Green", "0, 1, 0"),
    COLOUR("Blue", "0, 0, 1"),
    COLOUR("Yellow", "1, 1, 0"),
    COLOUR("Cyan", "0, 1, 1"),
    COLOUR("Magenta", "1, 0, 1"),
    {"Clear", NameKind::colour, "color rgbf <1, 1, 1, 1>;"},
    COLOUR("Gray", "0.752941, 0.752941, 0.752941"),
    COLOUR("Grey", "0.752941, 0.752941, 0.752941"),
    COLOUR("LightGray", "0.658824, 0.658824, 0.658824"),
    COLOUR("LightGrey", "0.658824, 0.658824, 0.658824"),
    COLOUR("DimGray", "0.329412, 0.329412, 0.329412"),
    COLOUR("DimGrey", "0.329412, 0.329412, 0.329412"),
    COLOUR("Aquamarine", "0.439216, 0.858824, 0.576471"),
    COLOUR("BlueViolet", "0.623529, 0.372549, 0.623529"),
    COLOUR("Brown", "0.647059, 0.164706, 0.164706"),
    COLOUR("CadetBlue", "0.372549, 0.623529, 0.623529"),
    COLOUR("Coral", "1, 0.498039, 0"),
    COLOUR("CornflowerBlue", "0.258824, 0.258824, 0.435294"),
    COLOUR("DarkGreen", "0.184314, 0.309804, 0.184314"),
    COLOUR("DarkOliveGreen", "0.309804, 0.309804, 0.184314"),
    COLOUR("DarkOrchid", "0.6, 0.196078, 0.8"),
    COLOUR("DarkSlateBlue", "0.419608, 0.137255, 0.556863"),
    COLOUR("DarkSlateGray", "0.184314, 0.309804, 0.309804"),
    COLOUR("DarkSlateGrey", "0.184314, 0.309804, 0.309804"),
    COLOUR("DarkTurquoise", "0.439216, 0.576471, 0.858824"),
    COLOUR("Firebrick", "0.556863, 0.137255, 0.137255"),
    COLOUR("ForestGreen", "0.137255, 0.556863, 0.137255"),
    COLOUR("Gold", "0.8, 0.498039, 0.196078"),
    COLOUR("Goldenrod", "0.858824, 0.858824, 0.439216"),
    COLOUR("GreenYellow", "0.576471, 0.858824, 0.439216"),
    COLOUR("IndianRed", "0.309804, 0.184314, 0.184314"),
    COLOUR("Khaki", "0.623529, 0.623529, 0.372549"),
    COLOUR("LightBlue", "0.74902, 0.847059, 0.847059"),
    COLOUR("LightSteelBlue", "0.560784, 0.560784, 0.737255"),
    COLOUR("LimeGreen", "0.196078, 0.8, 0.196078"),
    COLOUR("Maroon", "0.556863, 0.137255, 0.419608"),
    COLOUR("MediumAquamarine", "0.196078, 0.8, 0.6"),
    COLOUR("MediumBlue", "0.196078, 0.196078, 0.8"),
    COLOUR("MediumForestGreen", "0.419608, 0.556863, 0.137255"),
    COLOUR("MediumGoldenrod", "0.917647, 0.917647, 0.678431"),
    COLOUR("MediumOrchid", "0.576471, 0.439216, 0.858824"),
    COLOUR("MediumSeaGreen", "0.258824, 0.435294, 0.258824"),
    COLOUR("MediumSlateBlue", "0.498039, 0, 1"),
    COLOUR("MediumSpringGreen", "0.498039, 1, 0"),
    COLOUR("MediumTurquoise", "0.439216, 0.858824, 0.858824"),
    COLOUR("MediumVioletRed", "0.858824, 0.439216, 0.576471"),
    COLOUR("MidnightBlue", "0.184314, 0.184314, 0.309804"),
    COLOUR("Navy", "0.137255, 0.137255, 0.556863"),
    COLOUR("NavyBlue", "0.137255, 0.137255, 0.556863"),
    COLOUR("Orange", "1, 0.5, 0"),
    COLOUR("OrangeRed", "1, 0.25, 0"),
    COLOUR("Orchid", "0.858824, 0.439216, 0.858824"),
    COLOUR("PaleGreen", "0.560784, 0.737255, 0.560784"),
    COLOUR("Pink", "0.737255, 0.560784, 0.560784"),
    COLOUR("Plum", "0.917647, 0.678431, 0.917647"),
    COLOUR("Salmon", "0.435294, 0.258824, 0.258824"),
    COLOUR("SeaGreen", "0.137255, 0.556863, 0.419608"),
    COLOUR("Sienna", "0.556863, 0.419608, 0.137255"),
    COLOUR("SkyBlue", "0.196078, 0.6, 0.8"),
    COLOUR("SlateBlue", "0, 0.498039, 1"),
    COLOUR("SpringGreen", "0, 1, 0.498039"),
    COLOUR("SteelBlue", "0.137255, 0.419608, 0.556863"),
    COLOUR("Tan", "0.858824, 0.576471, 0.439216"),
    COLOUR("Thistle", "0.847059, 0.74902, 0.847059"),
    COLOUR("Turquoise", "0.678431, 0.917647, 0.917647"),
    COLOUR("Violet", "0.309804, 0.184314, 0.309804"),
    COLOUR("VioletRed", "0.8, 0.196078, 0.6"),
    COLOUR("Wheat", "0.847059, 0.847059, 0.74902"),
    COLOUR("YellowGreen", "0.6, 0.8, 0.196078"),
    COLOUR("Brass", "0.71, 0.65, 0.26"),
    COLOUR("Copper", "0.72, 0.45, 0.2"),
    COLOUR("Bronze", "0.55, 0.47, 0.14"),
    COLOUR("Silver", "0.9, 0.91, 0.98"),

    // The quadrics of shapes.dat.
    OBJECT("Ellipsoid", "sphere { <0, 0, 0>, 1 }"),
    OBJECT("Sphere", "sphere { <0, 0, 0>, 1 }"),
    OBJECT("Cylinder_X", "quadric { <0, 1, 1>, <0, 0, 0>, <0, 0, 0>, -1 }"),
    OBJECT("Cylinder_Y", "quadric { <1, 0, 1>, <0, 0, 0>, <0, 0, 0>, -1 }"),
    OBJECT("Cylinder_Z", "quadric { <1, 1, 0>, <0, 0, 0>, <0, 0, 0>, -1 }"),
    OBJECT("QCone_X", "quadric { <-1, 1, 1>, <0, 0, 0>, <0, 0, 0>, 0 }"),
    OBJECT("QCone_Y", "quadric { <1, -1, 1>, <0, 0, 0>, <0, 0, 0>, 0 }"),
    OBJECT("QCone_Z", "quadric { <1, 1, -1>, <0, 0, 0>, <0, 0, 0>, 0 }"),

    // Textures the programs name: bindrel's default, the lathe's, textures.dat's.
    TEXTURE("DefTexture",
            "pigment { color rgb <1, 1, 1> } finish { ambient 0.1 diffuse 0.7 phong 0.5 }"),
    TEXTURE("LatheWorkTex",
            "pigment { color rgb <0.8, 0.7, 0.5> } finish { ambient 0.1 diffuse 0.7 phong 0.6 "
            "phong_size 40 }"),
    TEXTURE("Shiny", "finish { ambient 0.1 diffuse 0.6 phong 1 phong_size 30 }"),
    TEXTURE("Dull", "finish { ambient 0.1 diffuse 0.7 }"),
    TEXTURE("Mirror",
            "pigment { color rgb <1, 1, 1> } finish { ambient 0 diffuse 0 reflection 1 }"),
    TEXTURE("Glass",
            "pigment { color rgbf <1, 1, 1, 0.9> } finish { ambient 0 diffuse 0 phong 1 }"),
    TEXTURE("Chrome",
            "pigment { color rgb <0.8, 0.8, 0.85> } finish { ambient 0.15 diffuse 0.6 metallic "
            "specular 0.8 roughness 0.02 }"),
    TEXTURE("Brass",
            "pigment { color rgb <0.71, 0.65, 0.26> } finish { ambient 0.15 diffuse 0.7 metallic "
            "specular 0.8 roughness 0.03 }"),
    TEXTURE("Copper",
            "pigment { color rgb <0.72, 0.45, 0.2> } finish { ambient 0.15 diffuse 0.7 metallic "
            "specular 0.8 roughness 0.03 }"),
    TEXTURE("Gold",
            "pigment { color rgb <0.8, 0.6, 0.2> } finish { ambient 0.15 diffuse 0.7 metallic "
            "specular 0.8 roughness 0.03 }"),
    TEXTURE("Silver",
            "pigment { color rgb <0.9, 0.91, 0.98> } finish { ambient 0.15 diffuse 0.7 metallic "
            "specular 0.8 roughness 0.03 }"),
    TEXTURE("Marble",
            "pigment { marble turbulence 1 color_map { [0 color rgb <0.9, 0.9, 0.9>] [1 color rgb "
            "<0.5, 0.5, 0.55>] } } finish { ambient 0.1 diffuse 0.7 phong 0.5 }"),
};

}  // namespace

// The span takes its length from the array, so a new entry needs no count changed. It refers to
// static storage and stays valid for the whole run.
std::span<const Supplied> supplied_table() { return table; }

// The kind decides between entries of one name: "Gold" as a colour is rgb <0.8, 0.498039,
// 0.196078>, as a texture it has the pigment <0.8, 0.6, 0.2> and a metallic finish. Names compare
// exactly, upper and lower case included. The first match wins, so a second entry with the same
// name and kind would never be reached. The result points into the table and must not be freed.
const Supplied *supplied_find(const std::string &name, NameKind kind) {
  for (const Supplied &s : table)
    if (s.kind == kind && name == s.name) return &s;
  return nullptr;
}

std::string supplied_declaration(const std::string &name, NameKind kind) {
  // For "Red" as a colour this gives "#declare Red = color rgb <1, 0, 0>;" and a line end.
  if (const Supplied *s = supplied_find(name, kind))
    return "#declare " + name + " = " + s->text + "\n";
  // The fallback does not look at kind and writes a texture in every case, so it fits only a
  // texture name. A caller that needs a colour or an object should first make sure that
  // supplied_find knows it. The name goes in as it stands and must already be a valid POV-Ray
  // identifier.
  return "// A texture the scene names but does not declare: edit to taste.\n#declare " + name +
         " = texture { pigment { color rgb <0.8, 0.8, 0.8> } finish { ambient 0.1 diffuse 0.7 "
         "phong 0.3 } }\n";
}
