#!/usr/bin/env bash
# meshwain's demo: translates the hand-written still life in every output mode, and a
# generated scene of four tori, into OUT_DIR/meshwain.
#   usage: meshwain/demo.sh BUILD_DIR OUT_DIR
set -euo pipefail
build=$(cd "${1:?usage: demo.sh BUILD_DIR OUT_DIR}" && pwd)
mkdir -p "${2:?usage: demo.sh BUILD_DIR OUT_DIR}/meshwain"
out=$(cd "$2/meshwain" && pwd)
examples=$(cd "$(dirname "$0")/../examples/meshwain" && pwd)
meshwain=$build/bin/meshwain
source "$(dirname "$0")/../scripts/scenes.sh"
scenes_begin "$out"

cp "$examples/still_life.asc" "$out/"
"$examples/make_scene.sh" 40 16 4 > "$out/tori.asc"
# Relative names, so that no "." in a folder name is taken for an extension.
cd "$out"
# Runs meshwain and declares the files it wrote: a scene file, and the include file of a .dat.
run() {
  echo "meshwain $*"
  "$meshwain" "$@" > "$1.log"
  scene meshwain "$2" "meshwain $*"
  [[ $2 != *.dat ]] || scene meshwain "${2%.dat}.inc" "meshwain $*"
}
run still_life.asc still_life.dat
run still_life.asc still_life_smooth_box.dat -s60 -b
run still_life.asc still_life.raw -r
run tori.asc tori.dat -s60 -v
echo "meshwain: results in $out:"
for f in still_life.dat still_life.inc still_life_smooth_box.dat still_life_smooth_box.inc \
         still_life.raw tori.dat tori.inc; do
  echo "  $out/$f"
done
echo "  (each run's messages are in $out/<input>.log)"
