# Sourced by each demo.sh: the list of scene files the demo wrote, which scripts/gallery
# reads, so that a new output of a demo shows in the gallery once its demo declares it.
# The list is FOLDER/scenes.list, one line a file:
#   program|file (in FOLDER)|the command line that made it|a note shown instead of a picture
# The note is for a file that is not a scene; the gallery renders every file without one.

# Starts the demo's list afresh in the folder.
scenes_begin() {
  scenes_list=$1/scenes.list
  : > "$scenes_list"
}

# scene PROGRAM FILE COMMAND [NOTE]
scene() {
  local IFS='|'
  echo "$*" >> "$scenes_list"
}
