#!/usr/bin/env bash
# hueshow benchmark: the CPU time hueshow uses while it waits at its closing prompt in a
# window (a virtual X server), as a share of one core. Target: under 5%.
set -euo pipefail
build=$1
top=$(cd "$(dirname "$0")/.." && pwd)
seconds=5
work=$(mktemp -d)
xvfb_pid="" hueshow_pid=""
cleanup() {
  if [ -n "$hueshow_pid" ]; then kill "$hueshow_pid" 2>/dev/null || true; wait "$hueshow_pid" 2>/dev/null || true; fi
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display number and writes it to the given descriptor.
exec 3> "$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp > "$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
exec 3>&-
display=:$(head -n 1 "$work/display")

cp "$top/examples/hueshow/colors.inc" "$work/COLORS.INC"
# Write mode shows every declaration without a pause and waits at the closing prompt.
(cd "$work" && DISPLAY=$display SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
   exec "$build/bin/hueshow" '!' > /dev/null) &
hueshow_pid=$!
sleep 2  # start-up and drawing

ticks() { awk '{print $14 + $15}' "/proc/$hueshow_pid/stat"; }
hz=$(getconf CLK_TCK)
before=$(ticks)
sleep "$seconds"
after=$(ticks)
awk -v t=$((after - before)) -v hz="$hz" -v s="$seconds" \
  'BEGIN { printf "hueshow waiting at its closing prompt: %.2f%% of one core over %d s (target under 5%%)\n", 100 * t / hz / s, s }'
