#!/usr/bin/env bash
# povlift's benchmark. Translation: meshwain's output of the 1M-triangle torus (the
# generator of meshwain's benchmark), the .dat scene and the -r RAW list, each translated
# by povlift (faithful and --fast) beside the time meshwain took to write it; the tokenizer
# alone over the .inc is the floor. Rendering: a 100k-triangle torus at 320x240, the
# faithful and the --fast scene. The best of three runs of each translation.
#   usage: povlift/bench.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
top=$(cd "$(dirname "$0")/.." && pwd)
meshwain=$build/bin/meshwain
povlift=$build/bin/povlift
for p in "$meshwain" "$povlift" "$build/bench/povlift_lex_bench"; do
  [ -x "$p" ] || { echo "bench: $p not built" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

now() { date +%s.%N; }
# Wall seconds of the best of three runs of a command; "failed" when it fails.
best_of_3() {
  local best="" start end s
  for _ in 1 2 3; do
    start=$(now)
    "$@" > /dev/null 2> last.err || { echo failed; return; }
    end=$(now)
    s=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", b - a }')
    if [ -z "$best" ] || awk -v a="$s" -v b="$best" 'BEGIN { exit !(a < b) }'; then best=$s; fi
  done
  echo "$best"
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a == "failed" || b == "failed") print "-"; else printf "%.2f", a / b }'; }

"$top/examples/meshwain/make_scene.sh" 1000 500 1 > torus.asc
printf '%-26s %10s %10s %9s %s\n' case meshwain_s povlift_s ratio "(povlift / meshwain)"
status=0
missing=""
for mode in scene raw; do
  if [ $mode = scene ]; then out=torus.dat; opts=(); else out=torus.raw; opts=(-r); fi
  write=$(best_of_3 "$meshwain" torus.asc "$out" "${opts[@]}")
  for fast in "" --fast; do
    lift=$(best_of_3 "$povlift" "$out" -o lifted.pov $fast)
    note=""
    if [ "$lift" = failed ]; then
      note=$(tr -d '\r' < last.err | head -n 1)
      missing="$missing $out${fast:+ $fast}"
    fi
    printf '%-26s %10s %10s %9s %s\n' "1M torus $out ${fast:-faithful}" "$write" "$lift" "$(ratio "$lift" "$write")" "$note"
    if [ "$lift" != failed ] && awk -v a="$lift" -v b="$write" 'BEGIN { exit !(a > b) }'; then status=1; fi
  done
done
read -r lex_s tokens _ < <("$build/bench/povlift_lex_bench" torus.inc)
echo "tokenizer alone over torus.inc ($(($(stat -c %s torus.inc) / 1000000)) MB, $tokens tokens): ${lex_s} s"
echo "target: each translation of the 1M torus within meshwain's time: $([ $status = 0 ] && echo met || echo MISSED)${missing:+ (not measured:$missing)}"

# Rendering: a smaller torus, so that the faithful scene's nested bounds stay quick.
"$top/examples/meshwain/make_scene.sh" 250 200 1 > torus100k.asc
"$meshwain" torus100k.asc torus100k.dat -s60 > /dev/null
"$meshwain" torus100k.asc torus100k.raw -r > /dev/null
export HOME=$work DISPLAY=
printf '%-34s %10s %10s %7s\n' "render 320x240 (100k torus)" faithful_s fast_s ratio
for input in torus100k.dat torus100k.raw; do
  declare -A took=()
  for fast in "" --fast; do
    start=$(now)
    if "$povlift" "$input" -o r.pov --render r.png --size 320x240 $fast > /dev/null 2> last.err; then
      took[${fast:-faithful}]=$(awk -v a="$start" -v b="$(now)" 'BEGIN { printf "%.2f", b - a }')
    else
      took[${fast:-faithful}]=failed
    fi
  done
  printf '%-34s %10s %10s %7s\n' "$input" "${took[faithful]}" "${took[--fast]}" "$(ratio "${took[faithful]}" "${took[--fast]}")"
done
exit 0
