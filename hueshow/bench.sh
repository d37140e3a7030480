#!/usr/bin/env bash
# hueshow benchmark: the CPU time hueshow uses while it waits at its closing prompt in a
# window (a private X server), as a share of one core. Target: under 5%.
set -euo pipefail
build=$(cd "$1" && pwd)
top=$(cd "$(dirname "$0")/.." && pwd)
seconds=5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$top/examples/hueshow/colors.inc" "$work/COLORS.INC"
# Write mode shows every declaration without a pause and waits at the closing prompt.
figure=$(cd "$work" && SDL_AUDIODRIVER=dummy "$top/platform/tests/xvfb-run-check" \
           sleep=1 "cpu=$seconds" key=Escape -- "$build/bin/hueshow" '!' 2>&1 >/dev/null | grep '^cpu:')
echo "hueshow waiting at its closing prompt: ${figure#cpu: } (target under 5%)"
