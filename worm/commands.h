// The main loop of worm with its one-key commands, the main menu and the small dialogs:
// pan, radius, defaults, view size, files and quit.
#pragma once

// The screen at start-up: graphics mode, mouse, views, status lines, panel title, menu.
void start_up();
// Polls the keyboard and the mouse until the user quits.
void main_loop();
void show_main_menu();
// Asks for a new view centre; an empty answer keeps a component.
void pan_dialog();
// Writes the undo snapshot of the model.
void write_snapshot();
