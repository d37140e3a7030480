#!/usr/bin/env bash
# Writes a synthetic 3D Studio ASCII scene to standard output: a background, a camera, a
# light and OBJECTS tori of NU x NV quads each (2 x NU x NV triangles), set out on a grid.
# The tori's faces alternate between two materials.
#   usage: make_scene.sh NU NV [OBJECTS] > scene.asc
set -euo pipefail
if [ $# -lt 2 ]; then
  echo "usage: make_scene.sh NU NV [OBJECTS] > scene.asc" >&2
  exit 2
fi
awk -v nu="$1" -v nv="$2" -v objects="${3:-1}" 'BEGIN {
  pi = atan2(0, -1); big = 4; small = 1.25; spacing = 12
  side = 1; while (side * side < objects) side++
  centre = (side - 1) * spacing / 2
  print "Ambient light color: Red=0.2 Green=0.2 Blue=0.2\n"
  print "Background solid color: Red=0.05 Green=0.05 Blue=0.2\n"
  print "Named object: \"Sun\"\nDirect light"
  printf "Position:  X: %.1f Y: %.1f Z: %.1f\n", centre + 40, centre - 60, 80
  print "Light color:  Red=1.0 Green=1.0 Blue=0.95\n"
  print "Named object: \"Camera01\"\nCamera (35.0mm)"
  printf "Position:  X: %.1f Y: %.1f Z: %.1f\n", centre, centre - side * 25, side * 15
  printf "Target:  X: %.1f Y: %.1f Z: 0.0\n\n", centre, centre
  for (o = 0; o < objects; o++) {
    ox = (o % side) * spacing; oy = int(o / side) * spacing
    printf "Named object: \"Torus%03d\"\n", o + 1
    printf "Tri-mesh, Vertices: %d     Faces: %d\n", nu * nv, 2 * nu * nv
    print "Vertex list:"
    k = 0
    for (i = 0; i < nu; i++)
      for (j = 0; j < nv; j++) {
        u = 2 * pi * i / nu; v = 2 * pi * j / nv; ring = big + small * cos(v)
        printf "Vertex %d:  X: %.6f     Y: %.6f     Z: %.6f\n", k++, ox + ring * cos(u),
               oy + ring * sin(u), small * sin(v)
      }
    print "Face list:"
    f = 0
    for (i = 0; i < nu; i++)
      for (j = 0; j < nv; j++) {
        a = i * nv + j; b = ((i + 1) % nu) * nv + j
        c = ((i + 1) % nu) * nv + (j + 1) % nv; d = i * nv + (j + 1) % nv
        mtl = (i + j) % 2 ? "\"BLUE GLAZE\"" : "\"WHITE GLAZE\""
        printf "Face %d:    A:%d B:%d C:%d AB:1 BC:1 CA:0 Mtl:%s\n", f++, a, b, c, mtl
        printf "Face %d:    A:%d B:%d C:%d AB:0 BC:1 CA:1 Mtl:%s\n", f++, a, c, d, mtl
      }
    print ""
  }
}'
