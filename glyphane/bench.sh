#!/usr/bin/env bash
# Time glyphane takes to read one long command-file line of blanks (read 255 characters
# at a time): lines of 2, 4, 8 and 15 MB side by side, in one run, with the time per MB
# of each as a ratio to that of the shortest. A reader linear in the line's length keeps
# the ratios near 1; the old one grew with the square of the length.
#   usage: glyphane/bench.sh BUILD_DIR
set -euo pipefail
bin=$(cd "$1" && pwd)/bin
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
first_per_mb=
echo "glyphane: one command-file line of blanks, then an unknown word"
printf '%-6s %9s %9s %7s\n' MB seconds s_per_MB ratio
for mb in 2 4 8 15; do
  { head -c $((mb * 1000000)) /dev/zero | tr '\0' ' '; printf 'BOGUS\n'; } >"$work/cmd.txt"
  start=$(date +%s%N)
  (cd "$work" && "$bin/glyphane" cmd.txt >/dev/null 2>&1 </dev/null) || true
  end=$(date +%s%N)
  seconds=$(awk -v n=$((end - start)) 'BEGIN { printf "%.3f", n / 1e9 }')
  per_mb=$(awk -v s="$seconds" -v m="$mb" 'BEGIN { printf "%.4f", s / m }')
  [ -n "$first_per_mb" ] || first_per_mb=$per_mb
  awk -v m="$mb" -v s="$seconds" -v p="$per_mb" -v f="$first_per_mb" \
    'BEGIN { printf "%-6d %9.3f %9.4f %7.2f\n", m, s, p, (f > 0 ? p / f : 1) }'
  rm "$work/cmd.txt"
done
