// What the two POV-Ray readers share: the record of one reading (the open files with
// their includes, the file's declarations, the output), and the reading of numbers,
// vectors, colours and textures, which both dialects write alike.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "extent.h"
#include "lexer.h"
#include "lift.h"
#include "pov_out.h"

// What an identifier of the file stands for.
enum class DeclKind { number, vector, colour, texture, object };

struct Decl {
  DeclKind kind = DeclKind::number;
  double value = 0;    // a number
  Vec3 v;              // a vector
  Extent extent;       // an object, where it lies before it is placed
  bool empty = false;  // an object that holds nothing (it was not written)
  bool used = false;   // an object placed or used by another declaration
};

struct PovReader {
  Lift *l = nullptr;
  LexStyle style;
  std::vector<std::unique_ptr<Lexer>> files;  // the file being read last; its includers before it
  std::map<std::string, Decl> decls;
  std::vector<std::string> object_order;  // declared objects, in order of declaration
  int placed = 0;                         // objects placed in the scene
  int depth = 0;                          // blocks open inside one another
  PovOut out;
};

// A number as written, and its value.
struct Number {
  double value = 0;
  std::string text;
};

// A vector as the POV-Ray 3.7 text "<x, y, z>", and its value.
struct Vector {
  Vec3 v;
  std::string text;
};

void reader_open(PovReader &r, Lift &l, const std::string &path, LexStyle style);
// Writes the translated text into the scene's body and closes everything.
void reader_finish(PovReader &r);
// Closes everything after a failure.
void reader_abandon(PovReader &r);
// When the file placed no object, its declared objects that nothing else uses are placed,
// so that the scene shows what the file holds.
void place_unused_declarations(PovReader &r);
// A whole reading: opens the file, reads its statements with read_statements, places the
// declarations nothing used and finishes; after a failure closes everything and throws on.
template <class ReadStatements>
void reader_read(PovReader &r, Lift &l, const std::string &path, LexStyle style,
                 ReadStatements read_statements) {
  reader_open(r, l, path, style);
  try {
    read_statements();
    place_unused_declarations(r);
    reader_finish(r);
  } catch (...) {
    reader_abandon(r);
    throw;
  }
}

// The file being read and the line of its last token, for messages.
const std::string &reader_file(const PovReader &r);
[[noreturn]] void reader_fail(PovReader &r, long line, const std::string &what);
[[noreturn]] void reader_unexpected(PovReader &r, const Token &t, const std::string &where);

// Around the reading of a block that may hold blocks: a file may not nest them deeper than
// a reader's stack allows.
void enter_block(PovReader &r);
void leave_block(PovReader &r);

// Tokens of the file and its includes; the end of an included file goes on in its includer.
Token next(PovReader &r);
Token peek(PovReader &r);
bool peek_is(PovReader &r, std::string_view text);
void expect(PovReader &r, std::string_view text);
// Follows an include: the named file, looked up beside the including file, is read next.
// False when there is no such file.
bool reader_include(PovReader &r, const std::string &name, long line);
// Names of the old include files povlift replaces by its own declarations.
bool supplied_include(const std::string &name);
// The file name of an include statement, its keyword already read: the file beside the
// scene is followed, or an old include file is taken as supplied, in the dialect's order
// of preference; anything else fails at the statement's line. `where` names the statement
// in messages.
void read_include_statement(PovReader &r, bool supplied_first, const std::string &where);

// A number, with a sign that the tokenizer may give apart, or a declared number's name.
Number read_number(PovReader &r);
// "<x y z>", commas allowed, or the name of a vector the file declared.
Vector read_vector(PovReader &r);
// A scale: a vector or one number for all three axes. A component of 0 (which POV-Ray 3.7
// would change to 1, with a warning) is widened to ten units of its last written decimal (at most
// 1), so that a flattened object or bound keeps all it held.
Vector read_scale(PovReader &r);
bool is_transform(std::string_view word);
// After "translate", "rotate" or "scale": moves the extent and gives the POV-Ray 3.7 text.
std::string read_transform(PovReader &r, std::string_view word, Extent &e);

// After "color" or "colour": a colour name, or its red, green, blue and alpha parts;
// the POV-Ray 3.7 colour ("rgb <r, g, b>", "rgbf <...>" or the name).
std::string read_colour(PovReader &r);
// The items of an old texture up to the word end ("}" or "end_texture", consumed); the
// POV-Ray 3.7 "texture { ... }".
std::string read_texture(PovReader &r, std::string_view end);

// The camera block of either dialect after its opening, up to the word end. The old
// tracers moved the location at once by a translate, where POV-Ray 3.7 would move the whole
// camera after aiming it: the translate is folded into the location (and into a look_at
// written before it). The camera becomes the scene's unless --camera auto.
void read_camera_items(PovReader &r, std::string_view end);

// A declaration after its keyword: the name and "=" read, "#declare NAME = " written at
// start, the value's first token looked at. `where` names the construct in messages.
struct Declaration {
  std::string name;
  Token value;
  long start = 0;
};
Declaration read_declaration_start(PovReader &r, const std::string &where);
// The value when it is a vector, a number or a colour, read and written with its name
// declared; false, with nothing read, for any other value.
bool read_declared_value(PovReader &r, const Declaration &d);

// Declarations: records a name of the file's own, and looks one up (nullptr when the file
// has not declared it).
Decl &declare(PovReader &r, const std::string &name, DeclKind kind);
Decl *find_decl(PovReader &r, const std::string &name);
// The place of an object in the scene: counted, and its extent taken into the scene's box.
void place_object(PovReader &r, const Extent &e);
