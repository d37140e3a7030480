#!/usr/bin/env bash
# Speed and peak memory of the lathe tools on very large input: gyrotorn reading a
# 100 MB stream of records (in rounds beside its floor) and one number written with 100
# million digits, torncast converting a profile of 32767 points.
#   usage: lathe/bench.sh BUILD_DIR [ROUNDS]   (default 5 rounds)
set -euo pipefail
bin=$(cd "$1" && pwd)/bin
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
size=100000000

measure() {  # measure LABEL COMMAND...: wall time and peak resident size of COMMAND
  local label=$1
  shift
  if [ -x /usr/bin/time ]; then
    /usr/bin/time -o "$work/time" -f "%e %M" "$@"
    read -r seconds kb <"$work/time"
    echo "lathe: $label: ${seconds} s, peak ${kb} KB"
  else
    local start end
    start=$(date +%s%N)
    "$@"
    end=$(date +%s%N)
    echo "lathe: $label: $(((end - start) / 1000000)) ms (peak memory needs /usr/bin/time)"
  fi
}

# Records of 100 bytes, one in ten with a band.
record="12.5$(printf '%040d' 0) 3.25$(printf '%040d' 0)"
{ for i in 1 2 3 4 5 6 7 8 9; do echo "$record 0.0000000"; done; echo "$record -1.000000"; } \
  >"$work/ten"
(set +o pipefail; yes "$(cat "$work/ten")" | head -c $size >"$work/records")
# gyrotorn on the records, side by side with its floor: the same parse of every number
# with std::from_chars and as many bytes of text written with std::to_chars, in rounds.
top=$(cd "$(dirname "$0")/.." && pwd)
. "$top/scripts/bench_rounds.sh"
bench_helper_build "$work"
rounds=${2:-5}
echo "lathe: $(nproc) cores, $rounds rounds of gyrotorn on 100 MB of records"
printf '%-5s %-7s %8s %8s %7s\n' round mode floor_s prog_s ratio
for ((r = 1; r <= rounds; r++)); do
  for mode in pov -v; do
    opts=()
    [ "$mode" = pov ] || opts=("$mode")
    "$bin/gyrotorn" "${opts[@]}" <"$work/records" >"$work/out" 2>/dev/null
    bytes=$(stat -c %s "$work/out")
    rm "$work/out"
    read -r seconds _ < <("$work/bench_helper" time /bin/sh -c "exec '$bin/gyrotorn' ${opts[*]} <'$work/records' 2>/dev/null")
    read -r floor_s _ < <("$work/bench_helper" time "$work/bench_helper" floor "$work/records" "$work/floor.out" "$bytes" double6)
    rm -f "$work/floor.out"
    awk -v r="$r" -v m="$mode" -v f="$floor_s" -v s="$seconds" 'BEGIN {
      printf "%-5d %-7s %8.3f %8.3f %7.2f\n", r, m, f, s, s / f }' | tee -a "$work/rounds"
  done
done
for mode in pov -v; do
  grep -E "^[0-9]+ +$mode " "$work/rounds" >"$work/one"
  ratio=$(median "$work/one" 5)
  if awk -v a="$ratio" 'BEGIN { exit !(a <= 1.1) }'; then verdict=met; else verdict=MISSED; fi
  echo "target: gyrotorn $mode within 1.1x its floor, median of $rounds rounds: floor $(median "$work/one" 3) s, gyrotorn $(median "$work/one" 4) s, ${ratio}x -> $verdict"
done
measure "gyrotorn, 100 MB of records to POV-Ray" \
  sh -c "'$bin/gyrotorn' <'$work/records' >/dev/null 2>&1"
rm "$work/records"

{ printf '3.'; head -c $size /dev/zero | tr '\0' '0'; printf '1 2 -1 0 -1 0\n'; } >"$work/number"
measure "gyrotorn, one number of 100 million digits" \
  sh -c "'$bin/gyrotorn' <'$work/number' >/dev/null 2>&1"
rm "$work/number"

{ printf 'bench profile'; head -c 35 /dev/zero; printf '\377\177'; } >"$work/big.lat"
truncate -s $((50 + 4 * 32767)) "$work/big.lat"
measure "torncast, 32767 points" sh -c "cd '$work' && '$bin/torncast' big >/dev/null 2>&1"
