// The main loop, the main menu and the dialogs behind its keys.
#include "commands.h"

#include <new>
#include <string>
#include <vector>

#include "editmode.h"
#include "export.h"
#include "generators.h"
#include "model.h"
#include "mouse.h"
#include "platform.h"
#include "safeout.h"
#include "views.h"
#include "wormfile.h"

namespace {

// Set only after a successful write, so undo cannot load a file this run did not make.
bool snapshot_written = false;  // whether this run has an undo snapshot to go back to
const char *const MSG_NO_SNAPSHOT = "Nothing to undo";
const char *const MSG_NO_MEMORY = "Out of memory";

// Loads or appends a WORM file; a file that is no model, or that does not fit, leaves the
// table as it was.
void load_named(const char *name, bool append) {
  std::vector<WormSphere> spheres;
  const char *message = read_worm_file(name, spheres);
  // A null message means the file was read. The spheres are still in the local vector here, so
  // refusing them costs the table nothing.
  if (!message && append && !room_for(static_cast<long>(spheres.size()))) message = MSG_TABLE_FULL;
  if (message) {
    panel_message(message, name);
    return;
  }
  ed.loading = 1;
  redraw();
  if (append) draw_all_spheres();
  // Taken before load_spheres moves ed.next, the first free entry. With ed.next at 11 and five
  // spheres appended, entries 11 to 15 are drawn; a plain load starts at 1.
  int first = append ? ed.next : 1;
  load_spheres(spheres, append);
  draw_spheres(first, ed.next - 1);
  ed.loading = 0;
}

void load_dialog(bool append) {
  panel_text(24, "ENTER only if none.", 5);
  panel_text(25, "WORM filename: ", 5);
  std::string name = ask_text(26, "");
  if (!name.empty()) load_named(name.c_str(), append);
}

// Offers two formats in turn. An empty WORM name skips to the CTDS question, while a WORM file
// that cannot be written ends the dialog without asking it.
void save_dialog() {
  panel_text(23, "ENTER only if none.", 5);
  panel_text(24, "WORM filename: ", 5);
  std::string name = ask_text(25, "");
  if (!name.empty()) {
    if (!write_worm_file(name.c_str())) {
      panel_message(MSG_CANNOT_CREATE, name);
      return;
    }
    panel_written(name);
  }
  panel_text(26, "CTDS filename: ", 5);
  name = ask_text(27, "");
  if (name.empty()) return;
  if (write_ctds(name.c_str()))
    panel_written(name);
  else
    panel_message(MSG_CANNOT_CREATE, name);
}

void vivid_dialog() {
  clear_panel();
  panel_text(15, "Vivid formatter:", 15);
  panel_text(17, "ENTER only if none.", 5);
  panel_text(18, "VIVID filename: ", 5);
  std::string name = ask_text(19, "");
  if (name.empty()) return;
  // The scene takes its name only when it is whole; until then an old file stays.
  FILE *scene = safeout_create(name.c_str(), false);
  if (!scene) {
    panel_message(MSG_CANNOT_CREATE, name);
    return;
  }
  panel_text(20, "STUDIO Merge file:", 5);
  panel_text(21, "ENTER only if none", 5);
  std::string merge = ask_text(22, "");
  std::string connect = ask_text(23, "Connect (Y/n)");
  // ENTER alone means yes, as the capital Y in the prompt says; any other answer not starting with
  // Y leaves the cones out.
  bool cones = connect.empty() || connect[0] == 'Y' || connect[0] == 'y';
  const char *merge_message = write_vivid(scene, merge.empty() ? nullptr : merge.c_str(), cones);
  bool written = false;
  // Once the scene is created, it must end in exactly one of two ways: finished under its name, or
  // closed and then discarded. The discard follows a merge message and leaves an old file of that
  // name in place.
  if (!merge_message) {
    written = safeout_finish(scene, name.c_str());
  } else {
    safeout_fclose(scene);
    safeout_discard(name.c_str());
  }
  // Names the file at fault: the merge file when reading it gave a message, otherwise the scene.
  if (merge_message)
    panel_message(merge_message, merge);
  else if (!written)
    panel_message(MSG_CANNOT_CREATE, name);
  else
    panel_written(name);
}

void files_menu() {
  clear_panel();
  panel_text(14, "Files & such:", 15);
  panel_hot(15, "A", "ppend file in");
  panel_hot(16, "C", "lear");
  panel_hot(17, "L", "oad");
  panel_hot(18, "Q", "uit");
  panel_hot(19, "S", "ave");
  panel_hot(20, "V", "ivid Formatter");
  panel_text(22, "Choice:", 5);
  plat_text_colour(15);
  std::string answer = ask_text(23, "");
  plat_text_colour(5);
  // Only the first letter counts, in either case. Q, an empty answer and unknown letters match
  // nothing and just go back to the main menu. The cast is needed because toupper must not be
  // given a negative char.
  switch (answer.empty() ? 0 : toupper(static_cast<unsigned char>(answer[0]))) {
    case 'A': load_dialog(true); break;
    case 'L': load_dialog(false); break;
    case 'S': save_dialog(); break;
    case 'V': vivid_dialog(); break;
    case 'C':
      clear_model();
      redraw();
      break;
  }
  show_main_menu();
}

void undo() {
  if (!snapshot_written) {
    panel_message(MSG_NO_SNAPSHOT);
    show_main_menu();
    return;
  }
  load_named(ed.undo_name, false);
  show_main_menu();
}

void add_sphere_at_cursor() {
  if (!room_for(1)) {
    panel_message(MSG_TABLE_FULL);
    show_main_menu();
    return;
  }
  mouse_hide();
  // Kept because add_sphere moves ed.next on. The link flag of the entry about to be filled tells
  // whether it joins the sphere before it, n - 1.
  int n = ed.next;
  draw_sphere(ed.cursor.x, ed.cursor.y, ed.cursor.z, ed.radius);
  if (table.link[n] == 1) draw_link(n - 1, ed.cursor.x, ed.cursor.y, ed.cursor.z);
  ed.colour = 15;
  add_sphere(ed.cursor.x, ed.cursor.y, ed.cursor.z, ed.radius);
  ed.last_count = 1;
  mouse_show();
}

// Ends the current chain by clearing the link of the entry to be filled next, so the next sphere
// is not joined to the last one. An empty table, where ed.next is 1, has no chain to end.
void new_worm() {
  if (ed.next <= 1) return;
  table.link[ed.next] = 0;
  ed.worm_number++;
  // Holds for the first sphere of the new chain; add_sphere_at_cursor sets 15 again once it has
  // drawn it.
  ed.colour = 9;
}

void radius_dialog() {
  clear_panel();
  ed.radius = round_decimals(ed.radius);
  panel_text(20, ("Radius :" + screen_number(ed.radius)).c_str(), 5);
  plat_text_colour(15);
  float r = ask_number(21, "New rad:");
  // Zero and negative numbers are refused, and the radius stays as rounded above.
  if (r > 0) ed.radius = round_decimals(r);
  show_main_menu();
}

void defaults_dialog() {
  clear_panel();
  panel_text(15, "Defaults:", 15);
  panel_hot(17, "  D", "ecimals");
  panel_hot(18, "  E", "dit Snap");
  panel_hot(19, "  M", "ouse Snap");
  panel_hot(20, "esc", " exit");
  // Stays in the dialog so that several defaults can be set; Q or Esc leaves it.
  for (;;) {
    panel_text(22, "                ", 5);
    panel_text(23, "                ", 5);
    plat_locate(22, PANEL_COL);
    int key = read_key_now();
    if (key == 'Q' || key == 27) break;
    if (key == 'D') {
      std::string answer = ask_text(22, "# Decimals:");
      if (answer.empty()) continue;
      double d = leading_number(answer);
      // ed.decimals holds the scale, not the number of places: 2 is stored as 100 and 3 as 1000. 0
      // and 1 both give 10, and another number changes nothing.
      if (d == 0 || d == 1) ed.decimals = 10;
      if (d == 2) ed.decimals = 100;
      if (d == 3) ed.decimals = 1000;
    } else if (key == 'M' || key == 'E') {
      float snap = ask_number(22, "Snap Dist:");
      // A negative distance is taken as zero for both the mouse and the edit snap.
      if (snap < 0) snap = 0;
      (key == 'M' ? ed.mouse_snap : ed.edit_snap) = snap;
    }
  }
  show_main_menu();
}

void view_size_dialog() {
  static const struct {
    const char *text;
    float half, grid;
  } sizes[] = {
      {"  -25 to 25", 25, 1},   {"  -15 to 15", 15, 1},   {"  -10 to 10", 10, 1},
      {"  -50 to 50", 50, 1},   {"  -75 to 75", 75, 5},   {" -100 to 100", 100, 5},
      {" -150 to 150", 150, 5}, {" -200 to 200", 200, 5},
  };
  clear_panel();
  panel_hot(15, "V", "iew Size:");
  for (int k = 0; k < 8; k++) {
    char digit[2] = {static_cast<char>('1' + k), 0};
    panel_hot(17 + k, digit, sizes[k].text);
  }
  float choice = ask_number(25, "Choice:");
  // The choice must equal an entry exactly: 5 gives half 75 with grid step 5, while 9 or 1.5
  // matches nothing and keeps the current size.
  for (int k = 0; k < 8; k++)
    if (choice == k + 1) {
      ed.half = sizes[k].half;
      ed.grid_step = sizes[k].grid;
    }
  show_main_menu();
  redraw();
}

// True when the user quits.
bool quit_dialog() {
  clear_panel();
  if (!ask_yes(21, "Quit (y/N) ")) {
    show_main_menu();
    return false;
  }
  plat_text_colour(15);
  if (ask_yes(22, "Save (y/N)")) save_dialog();
  return true;
}

}  // namespace

void write_snapshot() {
  if (write_worm_file(ed.undo_name))
    snapshot_written = true;
  else
    panel_message(MSG_CANNOT_CREATE, ed.undo_name);
}

// Each coordinate uses two rows, 20 and 21 for x up to 24 and 25 for z, and an empty answer keeps
// its old value. The caller must redraw the views and the menu, since neither is done here.
void pan_dialog() {
  clear_panel();
  float *component[] = {&ed.centre.x, &ed.centre.y, &ed.centre.z};
  const char *label[] = {"New X center:", "New Y center:", "New Z center:"};
  for (int k = 0; k < 3; k++) {
    panel_text(20 + 2 * k, label[k], 15);
    plat_text_colour(5);
    std::string answer = ask_text(21 + 2 * k, "");
    if (!answer.empty()) *component[k] = single(leading_number(answer));
  }
}

void show_main_menu() {
  clear_panel();
  panel_text(12, "Main Menu:", 15);
  panel_hot(13, "sp/cr ", "Sphere");
  panel_hot(14, "1", " Front ");
  // Two entries share this row. panel_hot places the first, and the second is printed where the
  // text left off, so its colours are switched by hand.
  plat_text_colour(15);
  plat_print("3");
  plat_text_colour(5);
  plat_print(" Top");
  panel_hot(15, "2", " Side  ");
  plat_text_colour(15);
  plat_print("4");
  plat_text_colour(5);
  plat_print(" Preview");
  static const char *const lines[][2] = {
      {"    A", "rc"},       {"    D", "efaults"}, {"    E", "dit"},     {"    F", "ile"},
      {"    L", "ine"},      {"    M", "ove all"}, {"    N", "ew Worm"}, {"    P", "an"},
      {"    Q", "uit"},      {"    R", "adius"},   {"    S", "piral"},   {"    U", "ndo last edit"},
      {"    V", "iew Size"},
  };
  // The count must match the table above; the entries fill rows 16 to 28.
  for (int k = 0; k < 13; k++) panel_hot(16 + k, lines[k][0], lines[k][1]);
}

// The model is set up before anything is drawn from it, and the graphics mode before any text,
// mouse or view appears.
void start_up() {
  init_model();
  plat_set_mode(PLAT_VGA640x480);
  plat_text_colour(5);
  mouse_start();
  redraw();
  status_lines();
  panel_text(1, "    WORM(v0.4b)", 7);
  panel_text(2, "  sphere chains", 7);
  panel_text(3, "  for ray tracers", 7);
  panel_text(4, "  (Raysmith)", 7);
  plat_text_colour(15);
  show_main_menu();
}

// Carries out the main-menu command of key; true when the user quits.
static bool command(int key) {
  switch (key) {
    case 'Q':
      if (quit_dialog()) return true;
      break;
    case '1':
    case '2':
    case '3':
      // The keys 1, 2 and 3 become the view numbers 1, 2 and 3.
      set_view(key - '0');
      redraw();
      break;
    case '4':
      preview();
      show_main_menu();
      break;
    case ' ':
    case 13: add_sphere_at_cursor(); break;
    case 'N': new_worm(); break;
    case 'C':
    case 'P':
      pan_dialog();
      redraw();
      show_main_menu();
      break;
    case 'U': undo(); break;
    case 'A': arc(); break;
    case 'L': line(); break;
    case 'S': spiral(); break;
    case 'M':
    case 19: shift_all(); break;
    case 'R': radius_dialog(); break;
    case 'D': defaults_dialog(); break;
    case 'E':
      // ed.next is 1 while the table is empty, so there must be a sphere to edit.
      if (ed.next > 1) edit_mode();
      break;
    case 'F': files_menu(); break;
    case 'V': view_size_dialog(); break;
  }
  return false;
}

// A command, and its dialogs, that finds no memory ends with a message; the model stays,
// for every file a command reads is read whole before the table changes.
void main_loop() {
  for (;;) {
    int key = read_key_now();
    try {
      if (command(key)) return;
    } catch (const std::bad_alloc &) {
      // The dialog may have stopped with the panel half filled, so the menu is shown again before
      // the next key is read.
      panel_message(MSG_NO_MEMORY);
      show_main_menu();
    }
    poll_cursor();
  }
}
