#!/usr/bin/env bash
# worm benchmark: the CPU time worm uses while it idles in its main loop in a window (a
# virtual X server), as a share of one core. Target: under 5%.
set -euo pipefail
build=$1
seconds=5
work=$(mktemp -d)
xvfb_pid="" worm_pid=""
cleanup() {
  if [ -n "$worm_pid" ]; then
    kill "$worm_pid" 2>/dev/null || true
    wait "$worm_pid" 2>/dev/null || true
  fi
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

# worm starts straight into its main loop, which polls the keyboard and the mouse.
(cd "$work" && DISPLAY=$display SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy exec "$build/bin/worm" > /dev/null) &
worm_pid=$!
sleep 2  # start-up and the first drawing

ticks() { awk '{print $14 + $15}' "/proc/$worm_pid/stat"; }
hz=$(getconf CLK_TCK)
before=$(ticks)
sleep "$seconds"
after=$(ticks)
awk -v t=$((after - before)) -v hz="$hz" -v s="$seconds" \
  'BEGIN { printf "worm idle in its main loop: %.2f%% of one core over %d s (target under 5%%)\n", 100 * t / hz / s, s }'
