#!/bin/bash
# Idle cost in a window: the CPU each interactive program uses while it waits for the
# user in a window on a private X server, as a share of one core, all measured side by
# side in one run (each on an X server of its own), so that the machine's load weighs on
# every figure alike. Target: under 1% each.
#   platform/bench.sh BUILD_DIR [SECONDS]
# The layer's probe program waits in the three ways a program waits: a waiting read, a
# loop of key tests, and a main loop of non-waiting reads that reads the mouse and
# rewrites a status line on every pass. The programs wait where a user leaves them:
# hueshow at its closing prompt, wavelace on its parameter screen, worm in its main loop.
set -u
build=$(cd "$1" && pwd)
seconds=${2:-10}
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/.." && pwd)
check=$here/tests/xvfb-run-check
close=$build/tests/x_close_window
for tool in "$build/tests/window_probe" "$close"; do
  [ -x "$tool" ] || { echo "idle in a window: $tool is not built (a build with tests has it)"; exit 0; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$top/examples/hueshow/colors.inc" "$work/COLORS.INC"

# measure NAME STEPS... -- PROGRAM ARGS...: the figure goes to $work/NAME.cpu.
measure() {
  local name=$1
  shift
  (cd "$work" && SDL_AUDIODRIVER=dummy "$check" "$@" 2>&1 >/dev/null | grep '^cpu:' >"$work/$name.cpu")
}
idle=(sleep=1 "cpu=$seconds")
measure probe-wait key=Return "${idle[@]}" type=q -- "$build/tests/window_probe" vga wait &
measure probe-test key=Return "${idle[@]}" type=q -- "$build/tests/window_probe" vga test &
measure probe-poll key=Return "${idle[@]}" type=q -- "$build/tests/window_probe" vga poll &
# Write mode shows every declaration without a pause and waits at the closing prompt.
measure hueshow "${idle[@]}" key=Escape -- "$build/bin/hueshow" '!' &
measure wavelace "${idle[@]}" "run=$close \$WINDOW" -- "$build/bin/wavelace" &
measure worm "${idle[@]}" "run=$close \$WINDOW" -- "$build/bin/worm" &
wait

report() {
  local figure
  figure=$(cat "$work/$1.cpu" 2>/dev/null)
  echo "idle in a window, $2: ${figure#cpu: } (target under 1%)"
}
report probe-wait "a waiting read"
report probe-test "a loop of key tests"
report probe-poll "a main loop of non-waiting reads"
report hueshow "hueshow at its closing prompt"
report wavelace "wavelace on its parameter screen"
report worm "worm in its main loop"
