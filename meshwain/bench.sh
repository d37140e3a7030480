#!/usr/bin/env bash
# meshwain's benchmark: synthetic tori of 1M triangles (default mode, -s60, -b, -u and, for
# comparison, -r: the reader alone) and of 4M triangles (default), each run side by side
# with its floor, one pass over the same file that only reads its numbers with
# std::from_chars and writes as many bytes of text formatted with std::to_chars. Every
# round prints the floor, the program and their ratio; the medians of the rounds are
# compared with the targets. The outputs of the 1M runs are checked against the SHA-256
# sums in meshwain/bench-checksums.txt. Then fans of many faces about one vertex, with and
# without -s60.
#   usage: meshwain/bench.sh BUILD_DIR [ROUNDS]   (default 5 rounds; RAYSMITH_THREADS as usual)
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
rounds=${2:-5}
top=$(cd "$(dirname "$0")/.." && pwd)
meshwain=$build/bin/meshwain
[ -x "$meshwain" ] || { echo "bench: $meshwain not built" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$top/scripts/bench_rounds.sh"
bench_helper_build "$work"
helper=$work/bench_helper

# case, tori size, options, target ratio on one thread, target on two threads or more
cases=(
  "torus100k 250 200 default - -"
  "torus1M 1000 500 default 1.5 1.0"
  "torus1M 1000 500 -s60 1.8 1.2"
  "torus1M 1000 500 -b 1.3 0.9"
  "torus1M 1000 500 -u 1.3 0.9"
  "torus1M 1000 500 -r - -"
  "torus4M 2000 1000 default 1.6 1.1"
)
# Relative names: the temporary folder's name has a "." that would count as the start of
# an extension.
"$top/examples/meshwain/make_scene.sh" 250 200 >"$work/torus100k.asc"
"$top/examples/meshwain/make_scene.sh" 1000 500 >"$work/torus1M.asc"
"$top/examples/meshwain/make_scene.sh" 2000 1000 >"$work/torus4M.asc"

echo "meshwain: $(nproc) cores, RAYSMITH_THREADS=${RAYSMITH_THREADS:-unset}, $rounds rounds"
printf '%-5s %-8s %-8s %8s %8s %7s %8s %9s\n' round case mode floor_s prog_s ratio peak_MB B_per_tri
status=0
for ((r = 1; r <= rounds; r++)); do
  for c in "${cases[@]}"; do
    read -r name nu nv mode _ <<<"$c"
    opts=()
    [ "$mode" = default ] || opts=("$mode")
    rm -f "$work"/out.*
    read -r seconds kb < <(cd "$work" && "$helper" time "$meshwain" "$name.asc" out.dat "${opts[@]}")
    bytes=$(cat "$work"/out.* | wc -c)
    if [ "$name" = torus1M ]; then
      sum=$(cd "$work" && { "$meshwain" "$name.asc" out.dat "${opts[@]}" && cat $(ls out.* | sort); } | sha256sum | cut -c1-64)
      want=$(awk -v m="$mode" '$1 == m { print $2 }' "$top/meshwain/bench-checksums.txt")
      if [ "$sum" != "$want" ]; then
        echo "bench: torus1M $mode output differs from the recorded checksum ($sum)" >&2
        status=1
      fi
    fi
    read -r floor_s _ < <("$helper" time "$helper" floor "$work/$name.asc" "$work/floor.out" "$bytes" float4)
    rm -f "$work"/out.* "$work/floor.out"
    triangles=$((2 * nu * nv))
    awk -v r="$r" -v n="$name" -v m="$mode" -v f="$floor_s" -v s="$seconds" -v kb="$kb" -v t="$triangles" 'BEGIN {
      printf "%-5d %-8s %-8s %8.3f %8.3f %7.2f %8.1f %9.1f\n", r, n, m, f, s, s / f, kb / 1024, kb * 1024 / t }' |
      tee -a "$work/rounds"
  done
done

echo "medians of $rounds rounds ($(nproc) cores; targets for ${RAYSMITH_THREADS:-all} threads):"
printf '%-8s %-8s %8s %8s %7s %9s %8s %s\n' case mode floor_s prog_s ratio B_per_tri target verdict
threads=${RAYSMITH_THREADS:-$(nproc)}
for c in "${cases[@]}"; do
  read -r name nu nv mode target1 target2 <<<"$c"
  target=$target2
  [ "$threads" != 1 ] || target=$target1
  grep -E "^[0-9]+ +$name +$mode " "$work/rounds" >"$work/one" || true
  f=$(median "$work/one" 4)
  s=$(median "$work/one" 5)
  ratio=$(median "$work/one" 6)
  per_tri=$(median "$work/one" 8)
  verdict=-
  if [ "$target" != - ]; then
    if awk -v a="$ratio" -v b="$target" 'BEGIN { exit !(a <= b) }'; then verdict=met; else verdict=MISSED; fi
  fi
  printf '%-8s %-8s %8.3f %8.3f %7.2f %9.1f %8s %s\n' "$name" "$mode" "$f" "$s" "$ratio" "$per_tri" "$target" "$verdict"
done
verdict() { if awk "BEGIN { exit !($1) }"; then echo met; else echo MISSED; fi; }
for mode in default -s60 -b -u; do
  per_tri=$(grep -E "^[0-9]+ +torus1M +$mode " "$work/rounds" | sort -g -k8,8 | tail -1 | awk '{ printf "%.0f", $8 }')
  echo "target: peak memory at most 250 bytes per triangle (1M torus, $mode, largest of the rounds): $per_tri -> $(verdict "$per_tri <= 250")"
done
grep -E "^[0-9]+ +torus100k +default " "$work/rounds" >"$work/one"
small=$(median "$work/one" 5)
grep -E "^[0-9]+ +torus1M +default " "$work/rounds" >"$work/one"
growth=$(awk -v a="$small" -v b="$(median "$work/one" 5)" 'BEGIN { printf "%.2f", b / a }')
nlogn=$(awk 'BEGIN { printf "%.2f", 1e6 * log(1e6) / (1e5 * log(1e5)) }')
echo "target: time 100k -> 1M grows no faster than n log n (${nlogn}x), medians: ${growth}x -> $(verdict "$growth <= $nlogn")"

# best_of_3 CMD...: the least wall time of three runs, and the largest peak memory.
best_of_3() {
  local best_s="" best_kb=0 s kb
  for _ in 1 2 3; do
    read -r s kb < <("$@")
    if [ -z "$best_s" ] || awk -v a="$s" -v b="$best_s" 'BEGIN { exit !(a < b) }'; then best_s=$s; fi
    [ "$kb" -le "$best_kb" ] || best_kb=$kb
  done
  echo "$best_s $best_kb"
}
# Smoothing where many faces share one vertex: fans about one apex (a flat disc of equal
# normals, a shallow cone of distinct normals all within the angle, a steep cone whose
# normals spread past it) and one face repeated; each with -s60 beside the same run
# without smoothing.
fan_scene() {
  awk -v n="$1" -v h="$2" -v copies="$3" 'BEGIN {
    pi = atan2(0, -1)
    print "Named object: \"Fan\""
    if (copies > 0) {
      printf "Tri-mesh, Vertices: 3     Faces: %d\nVertex list:\n", copies
      print "Vertex 0:  X: 0.000000     Y: 0.000000     Z: 0.000000"
      print "Vertex 1:  X: 1.000000     Y: 0.000000     Z: 0.500000"
      print "Vertex 2:  X: 0.000000     Y: 1.000000     Z: 0.000000"
      print "Face list:"
      for (f = 0; f < copies; f++) printf "Face %d:    A:0 B:1 C:2 AB:1 BC:1 CA:1 Mtl:\"RED\"\n", f
      exit
    }
    printf "Tri-mesh, Vertices: %d     Faces: %d\nVertex list:\n", n + 1, n
    printf "Vertex 0:  X: 0.000000     Y: 0.000000     Z: %.6f\n", h
    for (i = 0; i < n; i++)
      printf "Vertex %d:  X: %.6f     Y: %.6f     Z: 0.000000\n", i + 1, cos(2 * pi * i / n), sin(2 * pi * i / n)
    print "Face list:"
    for (i = 0; i < n; i++)
      printf "Face %d:    A:0 B:%d C:%d AB:1 BC:1 CA:1 Mtl:\"RED\"\n", i, i + 1, (i + 1) % n + 1
  }'
}
echo
printf '%-16s %9s %9s %9s %9s\n' fan triangles plain_s s60_s ratio
fan_ratio=0
while read -r name n height copies; do
  fan_scene "$n" "$height" "$copies" > "$work/$name.asc"
  read -r plain _ < <(cd "$work" && best_of_3 "$helper" time "$meshwain" "$name.asc" out.dat)
  read -r smooth _ < <(cd "$work" && best_of_3 "$helper" time "$meshwain" "$name.asc" out.dat -s60)
  rm -f "$work/$name.asc" "$work/out.dat" "$work/out.inc"
  ratio=$(awk -v a="$plain" -v b="$smooth" 'BEGIN { printf "%.2f", b / a }')
  printf '%-16s %9d %9.3f %9.3f %9.2f\n' "$name" "$((copies > 0 ? copies : n))" "$plain" "$smooth" "$ratio"
  case $name in
    steep_fan*) eval "steep_${n}=$smooth" ;;
    *) fan_ratio=$(awk -v a="$fan_ratio" -v b="$ratio" 'BEGIN { print (b > a ? b : a) }') ;;
  esac
done <<'FANS'
flat_fan50k 50000 0 0
cone_fan50k 50000 0.05 0
same_face200k 0 0 200000
steep_fan20k 20000 2 0
steep_fan50k 50000 2 0
FANS

echo "target: -s60 on the flat and shallow fans and the repeated face within 3x the time without: ${fan_ratio}x -> $(verdict "$fan_ratio <= 3")"
# Each distinct normal of the steep fan has about 38% of the fan within the angle, and
# its exact sum in list order takes every one of them: the time grows with the distinct
# normals times the fan (its 6-decimal vertices leave about 10,000 distinct normals at
# 20k and at 50k faces); the grid of directions cuts only the faces compared in vain.
awk -v a="$steep_20000" -v b="$steep_50000" 'BEGIN {
  printf "steep fan 20k -> 50k with -s60: %.2fx the time (2.5x the faces)\n", b / a }'
exit $status
