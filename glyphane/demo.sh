#!/usr/bin/env bash
# glyphane demo: "Raysmith" in each of the four letter styles, written for POV-Ray and
# rendered to PNG, with the Vivid and Polyray versions of each written beside them.
#   glyphane/demo.sh BUILD_DIR OUT_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
mkdir -p "$2/glyphane"
out=$(cd "$2/glyphane" && pwd)
home=$(mktemp -d)  # POV-Ray keeps its user settings there, out of the results
trap 'rm -rf "$home"' EXIT
top=$(cd "$(dirname "$0")/.." && pwd)
glyphane="$build/bin/glyphane"
examples="$top/examples/glyphane"
source "$top/scripts/scenes.sh"
scenes_begin "$out"
cd "$out"

# Colours for the texture names of the examples, in the old POV-Ray syntax.
declare -A colour=([Brass]="red 0.8 green 0.6 blue 0.25" [Chrome]="red 0.75 green 0.8 blue 0.9"
                   [Marble]="red 0.9 green 0.88 blue 0.82" [Copper]="red 0.85 green 0.45 blue 0.25")

# Runs glyphane on a command file; an earlier demo's output is overwritten.
letter() {
  echo o | "$glyphane" "$1" > /dev/null
}

for style in square round beveled domed; do
  cmd="$examples/$style.cmd"
  base="raysmith_$style"
  letter "$cmd"
  scene glyphane "${base^^}.INC" "glyphane examples/glyphane/$style.cmd"
  texture=$(sed -n 's/^TEXTURE  *\([A-Za-z_]*\).*/\1/p' "$cmd")
  # The wrapper scene: the suggested camera without its comment marks, a light, a texture.
  {
    echo "#version 1.0;"
    echo "#declare $texture = texture { color ${colour[$texture]} ambient 0.25 diffuse 0.75 phong 0.6 }"
    tr -d '\r' < "${base^^}.INC" | sed -n '/^\/\/camera {/,/^\/\/}/s|^//||p'
    echo "light_source { < -3 4 -12 > color red 1 green 1 blue 1 }"
    echo "light_source { < 6 2 -8 > color red 0.4 green 0.4 blue 0.4 }"
    echo "#include \"${base^^}.INC\""
  } > "$base.pov"
  if HOME="$home" DISPLAY= povray "+I$base.pov" "+O$base.png" +FN +W640 +H480 -D -P -V +A0.3 \
       > "$base.log" 2>&1; then
    rm -f "$base.log"
    echo "glyphane: $out/$base.png (scene $out/$base.pov, lettering $out/${base^^}.INC)"
  else
    echo "glyphane: POV-Ray could not render $base.pov, see $out/$base.log"
  fi
  # The same lettering for the other two tracers: later pairs of a command file win.
  for tracer in vivid polyray; do
    ext=$([ $tracer = vivid ] && echo VIV || echo PI)
    { cat "$cmd"; echo; echo "TRACER $tracer OUTPUTFILE ${base}.$ext"; } > "${base}_$tracer.cmd"
    letter "${base}_$tracer.cmd"
    rm -f "${base}_$tracer.cmd"
    scene glyphane "${base^^}.$ext" "glyphane $style.cmd with TRACER $tracer OUTPUTFILE ${base}.$ext"
    echo "glyphane: $out/${base^^}.$ext ($tracer)"
  done
done
