// The declarations old scenes took from include files nobody has today (colors.dat,
// shapes.dat, textures.dat and the textures the programs name), as POV-Ray 3.7 text.
#pragma once
#include <cstdio>
#include <span>
#include <string>

#include "lift.h"

struct Supplied {
  const char *name;
  NameKind kind;
  const char *text;  // what follows "#declare NAME = "
};

// Every declaration povlift can supply.
std::span<const Supplied> supplied_table();
// The supplied declaration of name; nullptr when povlift has none.
const Supplied *supplied_find(const std::string &name, NameKind kind);
// The prelude's "#declare" of a needed name: the supplied one, or for a texture povlift
// does not know, an editable placeholder.
std::string supplied_declaration(const std::string &name, NameKind kind);
