#!/bin/bash
# The platform layer's idle cost: the CPU a program of the layer uses while it waits for
# a key in a window (on a private X server), as a share of one core, for the three ways
# a program waits: a waiting read, a loop of key tests, and a main loop of non-waiting
# reads that reads the mouse and rewrites a status line on every pass. Target: under 5%.
#   platform/bench.sh BUILD_DIR [SECONDS]
set -u
build=$1
seconds=${2:-5}
here=$(cd "$(dirname "$0")" && pwd)
probe=$build/tests/window_probe
[ -x "$probe" ] || { echo "platform idle: $probe is not built (a build with tests has it)"; exit 0; }
for how in wait test poll; do
  figure=$("$here/tests/xvfb-run-check" sleep=1 key=Return "cpu=$seconds" type=q -- "$probe" vga "$how" 2>&1 >/dev/null |
           grep '^cpu:')
  echo "platform idle, $how: ${figure#cpu: } (target under 5%)"
done
