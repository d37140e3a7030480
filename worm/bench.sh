#!/usr/bin/env bash
# worm benchmark: the CPU time worm uses while it idles in its main loop in a window (a
# private X server), as a share of one core. Target: under 5%.
set -euo pipefail
build=$(cd "$1" && pwd)
top=$(cd "$(dirname "$0")/.." && pwd)
seconds=5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# worm starts straight into its main loop, which polls the keyboard and the mouse; it is
# ended when the measurement is done.
figure=$(cd "$work" && SDL_AUDIODRIVER=dummy TIMEOUT=1 "$top/platform/tests/xvfb-run-check" \
           sleep=1 "cpu=$seconds" -- "$build/bin/worm" 2>&1 >/dev/null | grep '^cpu:' || true)
echo "worm idle in its main loop: ${figure#cpu: } (target under 5%)"
