#!/usr/bin/env bash
# worm demo: the bundled script run headless builds a small model with single spheres,
# lines, an arc and a spiral, exports it as a Vivid scene (after the bundled studio merge
# file) and as CTDS points, and snapshots the front, side and top views and the preview.
set -euo pipefail
build=$1
out=$2/worm
top=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$top/examples/worm/studio.v" "$work/"
(cd "$work" && RAYSMITH_SCRIPT="$top/examples/worm/demo.txt" "$build/bin/worm" > /dev/null)
for f in demo.wrm demo.v demo.ctd front.png side.png top.png preview.png; do cp "$work/$f" "$out/"; done
source "$top/scripts/scenes.sh"
scenes_begin "$out"
scene worm demo.v "worm (examples/worm/demo.txt): Files, V, name demo.v, merge studio.v"
scene worm demo.ctd "worm (examples/worm/demo.txt): save, CTDS name demo.ctd"

echo "worm: model $out/demo.wrm, Vivid scene $out/demo.v, CTDS points $out/demo.ctd"
echo "worm: snapshots $out/front.png, $out/side.png, $out/top.png and the preview $out/preview.png"
