// The mouse state that the back ends move.
#pragma once

// The mouse moved to screen pixel (x, y); the position is kept within the ranges.
void mouse_moved_to(int x, int y);
// The buttons now held: bit 0 left, bit 1 right, bit 2 middle.
void mouse_buttons_now(int buttons);
// True while the cursor is shown (the driver's show count is 0).
bool mouse_cursor_shown();
