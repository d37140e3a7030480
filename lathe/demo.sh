#!/usr/bin/env bash
# The lathe tools on the bundled examples: torncast converts the binary vase profile,
# gyrotorn turns it and the hand-written goblet profile into POV-Ray and Vivid objects,
# and POV-Ray 3.7 renders each POV-Ray object.
set -euo pipefail
build=$1
out=$2/lathe
top=$(cd "$(dirname "$0")/.." && pwd)
examples=$top/examples/lathe
bin=$build/bin
mkdir -p "$out"
source "$top/scripts/scenes.sh"
scenes_begin "$out"

cp "$examples/vase.lat" "$out/vase.lat"
(cd "$out" && "$bin/torncast" vase >/dev/null 2>&1)
# A point list (x, radius, wall) is a lathe profile, not a scene: gyrotorn's objects of it
# show it.
scene torncast vase.dat "torncast vase" "a lathe profile (x, radius, wall), not a scene: its object is gyrotorn's vase.inc"
cp "$examples/goblet.dat" "$out/goblet.dat"

for name in vase goblet; do
  "$bin/gyrotorn" <"$out/$name.dat" >"$out/$name.inc" 2>/dev/null
  "$bin/gyrotorn" -v <"$out/$name.dat" >"$out/$name.v" 2>/dev/null
  scene gyrotorn "$name.inc" "gyrotorn < $name.dat > $name.inc"
  scene gyrotorn "$name.v" "gyrotorn -v < $name.dat > $name.v"
done

render() {
  local name=$1 work
  work=$(mktemp -d)
  cp "$examples/lathe-scene.pov" "$examples/lathe-shapes.inc" "$work/"
  cp "$out/$name.inc" "$work/lathework.inc"
  (cd "$work" && HOME="$work" DISPLAY= povray +Ilathe-scene.pov +O"$out/$name.png" +FN \
      +W640 +H480 +A0.3 -D -P -V >"$work/log" 2>&1) || { cat "$work/log"; rm -rf "$work"; exit 1; }
  rm -rf "$work"
}
render vase
render goblet

echo "lathe: torncast point list from examples/lathe/vase.lat: $out/vase.dat"
for name in vase goblet; do
  echo "lathe: $name POV-Ray object: $out/$name.inc"
  echo "lathe: $name Vivid object:   $out/$name.v"
  echo "lathe: $name render:         $out/$name.png"
done
