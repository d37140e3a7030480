#!/usr/bin/env bash
# Writes vase.lat, the bundled binary lathe profile: 48 header bytes (a text label
# padded with zero bytes; torncast never reads them), the point count as a signed
# 16-bit little-endian number, then each point as x and radius, two more such numbers.
set -euo pipefail
out=${1:-vase.lat}
points=(0 0   0 30   4 30   8 12   20 10   32 18   46 34   58 38   70 30   80 18
        86 16   92 22   96 22   96 0)
short() { printf "\\x$(printf %02x $(($1 & 255)))\\x$(printf %02x $((($1 >> 8) & 255)))"; }
{
  label="Raysmith lathe profile: vase"
  printf '%s' "$label"
  head -c $((48 - ${#label})) /dev/zero
  short $((${#points[@]} / 2))
  for v in "${points[@]}"; do short "$v"; done
} > "$out"
