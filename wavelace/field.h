// The field-input module: drawing texts at character cells of the graphics screen, the
// message line, and editing one input field of the parameter record at a time, with the
// character class of its input type.
#pragma once

#include "figure.h"

// Colour numbers (taken modulo 16 by the screen; colour 0 is set to show light grey).
enum {
  COL_BLUE = 1,
  COL_GREEN = 2,
  COL_MAGENTA = 5,
  COL_ERASE = 7,
  COL_SHADOW = 8,
  COL_LIT = 15,
  COL_MESSAGE = 56,
  COL_LABEL = 62,
  COL_EDIT = 63,
};

// Key codes a field ends with.
enum {
  KEY_BACKSPACE = 8,
  KEY_ENTER = 13,
  KEY_ESC = 27,
  KEY_F10 = 68,
  KEY_UP = 72,
  KEY_PGUP = 73,
  KEY_DOWN = 80,
  KEY_PGDN = 81,
};

struct field_rec {
  char label[18];
  int max_len;   // characters the field takes
  int col, row;  // field origin in character cells
  int type;      // input type 0 to 4 (character class)
};

// The field-input module's state: the fields' layout, which initfield fills in, and
// parm_field, 1 while the parameter screen is edited: values then stand 15 columns right
// of the origin.
struct FieldInput {
  field_rec field[NUM_SLOTS] = {};
  int parm_field = 0;
};
extern FieldInput fields;

void disp_text(int col, int row, const char *text, int colour);
void erase_text(int col, int row, int length);
void disp_message(const char *text);
void disp_field(int index, const char *text, int colour, int row_offset);

void initfield(char **data);
void assign_default(char **data);
int fieldinput(int index, char *buf, const char *help, int row_offset);
int control_char(int c, char *buf, int *count);
int verify(const char *prompt);
// Throws away the keys typed ahead.
void discard_keys();
