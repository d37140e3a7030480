#!/usr/bin/env bash
# wavelace demo: the default figure, rotated by 30 degrees, written in all six forms into
# the output folder, with a PNG snapshot of the preview.
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
mkdir -p "${2:-demo-out}/wavelace"
out=$(cd "${2:-demo-out}/wavelace" && pwd)
top=$(cd "$(dirname "$0")/.." && pwd)
(cd "$out" && RAYSMITH_SCRIPT="$top/examples/wavelace/demo.script" \
   RAYSMITH_CLOCK=1992-01-06T14:03:09 "$build/bin/wavelace" >/dev/null)
for f in WAVE.DAT WAVE.V WAVES.V WAVE.CTD WAVE.RAW WAVEC.RAW wavelace-preview.png; do
  echo "wavelace: $out/$f"
done
source "$top/scripts/scenes.sh"
scenes_begin "$out"
made="wavelace (examples/wavelace/demo.script)"
scene wavelace WAVE.DAT "$made: O, P, name wave, colours Red Green Blue"
scene wavelace WAVE.V "$made: O, V, B (beaded), name wave"
scene wavelace WAVES.V "$made: O, V, S (smooth), name waves"
scene wavelace WAVE.CTD "$made: O, C, name wave"
scene wavelace WAVE.RAW "$made: O, R, A (z order), name wave"
scene wavelace WAVEC.RAW "$made: O, R, C (CTDS order), name wavec"
