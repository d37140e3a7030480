#!/usr/bin/env bash
# hueshow demo: the bundled colour table shown headless, in display mode (two pages, a
# snapshot of each) and in write mode (COLORS.NEW and a snapshot of the last page).
set -euo pipefail
build=$1
out=$2/hueshow
top=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$top/examples/hueshow/colors.inc" "$work/COLORS.INC"

cat > "$work/show.txt" <<SCRIPT
shot $out/hueshow-page1.png
key Space
shot $out/hueshow-page2.png
key Enter
SCRIPT
(cd "$work" && RAYSMITH_SCRIPT=show.txt RAYSMITH_SOUNDLOG="$out/sounds.log" "$build/bin/hueshow" >/dev/null)

cat > "$work/write.txt" <<SCRIPT
shot $out/hueshow-write.png
key Enter
SCRIPT
(cd "$work" && RAYSMITH_SCRIPT=write.txt "$build/bin/hueshow" '!' >/dev/null)
cp "$work/COLORS.NEW" "$out/COLORS.NEW"

echo "hueshow: display mode snapshots $out/hueshow-page1.png and $out/hueshow-page2.png"
echo "hueshow: write mode snapshot $out/hueshow-write.png, tidied table $out/COLORS.NEW"
echo "hueshow: sounds of the display run in $out/sounds.log"
