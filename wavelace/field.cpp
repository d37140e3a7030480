/*
 * Draws text in character cells of the graphics screen and lets the user edit one field at a time.
 * initfield has to run before disp_field and fieldinput, which read the layout it stores in
 * fields. fieldinput loops over keys: accepted checks printable ones against the field's type,
 * control_char decodes the others, and the code of the key that ended the loop is returned. Help,
 * hints and questions share one message line.
 */
#include "field.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "error_fn.h"
#include "platform.h"

FieldInput fields;

static const char *const type_message[5] = {
    "Please press: <0-9>",       "Please press: <0-9 || .>",  "Please press: <X,Y,Z>",
    "Please press: <0-9 || - >", "Please press: <A-Z | 0-9>",
};

// A cell is 8 by 10 pixels; the text starts 2 pixels below the cell's top, inside the strip that
// erase_text clears.
void disp_text(int col, int row, const char *text, int colour) {
  plat_text_xy(8 * col, 10 * row + 2, text, colour);
}

void erase_text(int col, int row, int length) {
  plat_bar(8 * col, 10 * row, 8 * col + 8 * length, 10 * row + 9, COL_ERASE);
}

void disp_message(const char *text) {
  char line[71];
  snprintf(line, sizeof line, "%s", text);
  // Longer text has been cut to 70 characters, so the centred line starts no further left than
  // column (80 - 70) / 2 = 5, where the erased strip begins.
  erase_text(5, 32, 70);
  disp_text((80 - static_cast<int>(strlen(line))) / 2, 32, line, COL_MESSAGE);
}

void disp_field(int index, const char *text, int colour, int row_offset) {
  const field_rec &f = fields.field[index];
  int col = f.col + (fields.parm_field == 1 ? 15 : 0);
  erase_text(col, f.row + row_offset, f.max_len);
  disp_text(col, f.row + row_offset, text, colour);
}

void initfield(char **data) {
  fields = FieldInput{};
  for (int i = 0; i < NUM_SLOTS; ++i) {
    snprintf(fields.field[i].label, sizeof fields.field[i].label, "%s", label[i]);
    fields.field[i].max_len = slot_max[i];
    fields.field[i].type = slot_type[i];
    fields.field[i].col = 2;
    fields.field[i].row = 3 + i;
    strcpy(data[i], field_default[i]);
  }
  fields.field[SLOT_ANGLE].col = 48, fields.field[SLOT_ANGLE].row = 32;
  fields.field[SLOT_FNAME].col = 37, fields.field[SLOT_FNAME].row = 2;
  fields.field[SLOT_NCOLORS].col = 55, fields.field[SLOT_NCOLORS].row = 2;
  fields.field[SLOT_COLOR].col = 33, fields.field[SLOT_COLOR].row = 4;
  fields.field[SLOT_EQUATIONS].col = 2, fields.field[SLOT_EQUATIONS].row = 14;
}

void assign_default(char **data) {
  for (int i = 0; i < NUM_SLOTS; ++i) strcpy(data[i], field_default[i]);
}

static bool accepted(int type, int c) {
  switch (type) {
    case 0: return c >= '0' && c <= '9';
    case 1: return (c >= '0' && c <= '9') || c == '.';
    // strchr also finds the string's terminating zero, so c = 0 must be refused separately.
    case 2: return strchr("XYZxyz", c) != nullptr && c != 0;
    case 3: return (c >= '0' && c <= '9') || c == '.' || c == '-';
    default: return c >= 32 && c <= 126;
  }
}

int fieldinput(int index, char *buf, const char *help, int row_offset) {
  const field_rec &f = fields.field[index];
  disp_field(index, buf, COL_EDIT, row_offset);
  // Counting starts at 0 although buf still holds the old text: a first accepted character
  // replaces it, a first Backspace clears it all, and Enter at once keeps it.
  int count = 0;
  bool fresh = true;
  int code;
  do {
    code = 0;
    int c = plat_read_key();
    // error_fn does not return for this code, so type_message is never indexed out of range.
    if (f.type < 0 || f.type > 4) error_fn(ERR_INTERNAL, "fieldinput");
    bool control = (c >= 0 && c < 32) || c == 127;
    if (!control && accepted(f.type, c)) {
      disp_message(help);
      if (fresh) buf[0] = '\0', fresh = false;
      if (count < f.max_len) buf[count++] = static_cast<char>(c), buf[count] = '\0';
      disp_field(index, buf, COL_EDIT, row_offset);
    } else if (control) {
      disp_message(help);
      code = control_char(c, buf, &count);
      disp_field(index, buf, COL_EDIT, row_offset);
    } else {
      disp_message(type_message[f.type]);
    }
  } while (code != KEY_ENTER && code != KEY_ESC && code != KEY_F10 && code != KEY_UP &&
           code != KEY_PGUP && code != KEY_DOWN && code != KEY_PGDN);
  if (buf[0] == '\0') strcpy(buf, field_default[index]);
  disp_field(index, buf, COL_MESSAGE, row_offset);
  return code;
}

// Any control character other than Backspace, Enter and Esc is taken as the prefix of an
// extended key, so a plain Tab waits for one more key.
int control_char(int c, char *buf, int *count) {
  switch (c) {
    case 8:
      if (*count > 0) --*count;
      buf[*count] = '\0';
      return KEY_BACKSPACE;
    case 13: return KEY_ENTER;
    case 27: return KEY_ESC;
    default:
      // The letters are the KEY_ values themselves, 'D' being 68; a second key not listed, 'P'
      // (80) among them, counts as Down.
      switch (plat_read_key()) {
        case 'D': return KEY_F10;
        case 'H': return KEY_UP;
        case 'I': return KEY_PGUP;
        case 'Q': return KEY_PGDN;
        default: return KEY_DOWN;
      }
  }
}

void discard_keys() {
  while (plat_key_waiting()) plat_read_key();
}

int verify(const char *prompt) {
  char question[96];
  snprintf(question, sizeof question, "%s(Y or N)?", prompt);
  disp_message(question);
  // Keys typed before the question appeared must not answer it.
  discard_keys();
  for (;;) {
    int c = plat_read_key();
    if (c == 'Y' || c == 'y') return 1;
    if (c == 'N' || c == 'n') return 0;
  }
}
