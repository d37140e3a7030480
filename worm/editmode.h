// The edit mode: picking spheres with the mouse to delete, insert, move, re-size or split
// them, selecting by box or by worm for the Box/Worm menu, and deleting the last run.
#pragma once

// Clears the panel, redraws the views and shows the edit menu.
void show_edit_menu();
// The edit mode, from the main menu's E (only with spheres in the table).
void edit_mode();
// The sphere under the cursor in the current view (the last one within the edit snap), or 0.
int pick();
