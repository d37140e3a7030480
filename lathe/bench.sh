#!/usr/bin/env bash
# Speed and peak memory of the lathe tools on very large input: gyrotorn reading a
# 100 MB stream of records and one number written with 100 million digits, torncast
# converting a profile of 32767 points.
set -euo pipefail
bin=$1/bin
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
measure "gyrotorn, 100 MB of records to POV-Ray" \
  sh -c "'$bin/gyrotorn' <'$work/records' >/dev/null 2>&1"
measure "gyrotorn, 100 MB of records to Vivid" \
  sh -c "'$bin/gyrotorn' -v <'$work/records' >/dev/null 2>&1"
rm "$work/records"

{ printf '3.'; head -c $size /dev/zero | tr '\0' '0'; printf '1 2 -1 0 -1 0\n'; } >"$work/number"
measure "gyrotorn, one number of 100 million digits" \
  sh -c "'$bin/gyrotorn' <'$work/number' >/dev/null 2>&1"
rm "$work/number"

{ printf 'bench profile'; head -c 35 /dev/zero; printf '\377\177'; } >"$work/big.lat"
truncate -s $((50 + 4 * 32767)) "$work/big.lat"
measure "torncast, 32767 points" sh -c "cd '$work' && '$bin/torncast' big >/dev/null 2>&1"
