// The viewer's screen: the frame and titles, the table rows, the prompts, the error
// message and the text screen of an abort.
#pragma once
#include <string>

#include "declaration.h"

const int ROWS_PER_PAGE = 14;  // table rows on one page, in the attributes 1 to 14

// The 640 x 480 screen with its titles, the text window of rows 5 to 20, and the frame.
void start_screen();
// The pause prompt at column 20 of the next text line.
void show_pause_prompt();
// Clears the rows of the table and redraws the frame around them.
void clear_page();
// Sets attribute attr to the declaration's colour and draws its row on the next text
// line. False when a channel is outside 0..63 and the colour cannot be set.
bool draw_row(int attr, const ColorDeclaration &decl);
// The closing prompt at column 25 of the next text line.
void show_closing_prompt();
// The error handler's message at column 2 of the current text line.
void show_error_message(const std::string &message);
// The 80-column text screen with "* Aborted by user *" in light red.
void show_abort_screen();
// Waits for a key and takes it whole (an extended key is a 0 and its scan code).
int wait_key();
