#!/usr/bin/env bash
# meshwain's benchmark: synthetic tori of 10k, 100k and 1M triangles as one object and 100
# objects of 10k triangles, each translated in the default mode and with -s60, and for
# comparison as RAW triangles (-r: the reader alone, without the optimizer); then fans
# of many faces about one vertex, with and without -s60. Beside each
# run stands the floor: one pass over the same file that only reads its numbers with
# std::from_chars and writes as many bytes of text formatted with std::to_chars.
#   usage: meshwain/bench.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
top=$(cd "$(dirname "$0")/.." && pwd)
meshwain=$build/bin/meshwain
[ -x "$meshwain" ] || { echo "bench: $meshwain not built" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The helper: "time CMD..." runs a command and prints its wall seconds and peak resident
# kilobytes; "floor INPUT OUTPUT BYTES" is the floor pass.
cat > "$work/mwbench.cpp" <<'CPP'
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

static int run_timed(char **argv) {
  auto start = std::chrono::steady_clock::now();
  pid_t pid = fork();
  if (pid == 0) {
    int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    execv(argv[0], argv);
    _exit(127);
  }
  int status = 0;
  struct rusage usage;
  wait4(pid, &status, 0, &usage);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  printf("%.3f %ld\n", seconds, usage.ru_maxrss);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

static int floor_pass(const char *input, const char *output, long long bytes) {
  FILE *in = fopen(input, "rb");
  if (!in) return 1;
  std::vector<char> text;
  char chunk[1 << 16];
  for (size_t n; (n = fread(chunk, 1, sizeof chunk, in)) > 0;) text.insert(text.end(), chunk, chunk + n);
  fclose(in);
  std::vector<float> numbers;
  const char *p = text.data(), *end = p + text.size();
  while (p < end) {
    if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '.') {
      float v;
      auto r = std::from_chars(p, end, v);
      if (r.ec == std::errc()) {
        numbers.push_back(v);
        p = r.ptr;
        continue;
      }
    }
    ++p;
  }
  if (numbers.empty()) numbers.push_back(0);
  FILE *out = fopen(output, "wb");
  if (!out) return 1;
  std::vector<char> buf(1 << 20);
  size_t used = 0, next = 0, column = 0;
  for (long long written = 0; written < bytes;) {
    if (buf.size() - used < 64) {
      fwrite(buf.data(), 1, used, out);
      written += used;
      used = 0;
    }
    auto r = std::to_chars(buf.data() + used, buf.data() + buf.size(), numbers[next],
                           std::chars_format::fixed, 4);
    used = r.ptr - buf.data();
    buf[used++] = ++column % 9 ? ' ' : '\n';
    next = (next + 1) % numbers.size();
  }
  fclose(out);
  return 0;
}

int main(int argc, char **argv) {
  if (argc >= 3 && strcmp(argv[1], "time") == 0) return run_timed(argv + 2);
  if (argc == 5 && strcmp(argv[1], "floor") == 0) return floor_pass(argv[2], argv[3], atoll(argv[4]));
  fprintf(stderr, "usage: mwbench time CMD... | floor INPUT OUTPUT BYTES\n");
  return 2;
}
CPP
"${CXX:-c++}" -O2 -std=c++20 -o "$work/mwbench" "$work/mwbench.cpp"
bench=$work/mwbench

printf '%-14s %-7s %9s %9s %12s %9s %9s %9s %7s\n' case mode triangles wall_s tri_per_s peak_MB B_per_tri floor_s x_floor
declare -A wall
status=0
# The best of three runs: the least wall time, the largest peak memory.
best_of_3() {
  local best_s="" best_kb=0 s kb
  for _ in 1 2 3; do
    read -r s kb < <("$@")
    if [ -z "$best_s" ] || awk -v a="$s" -v b="$best_s" 'BEGIN { exit !(a < b) }'; then best_s=$s; fi
    [ "$kb" -le "$best_kb" ] || best_kb=$kb
  done
  echo "$best_s $best_kb"
}
while read -r name nu nv objects; do
  asc=$work/$name.asc
  "$top/examples/meshwain/make_scene.sh" "$nu" "$nv" "$objects" > "$asc"
  triangles=$((2 * nu * nv * objects))
  for mode in default -s60 -r; do
    opts=()
    [ "$mode" = default ] || opts=("$mode")
    # Relative names: the temporary folder's name has a "." that would count as the
    # start of an extension.
    read -r seconds kb < <(cd "$work" && best_of_3 "$bench" time "$meshwain" "$name.asc" out.dat "${opts[@]}")
    bytes=$(stat -c %s "$work/out.dat")
    [ ! -f "$work/out.inc" ] || bytes=$((bytes + $(stat -c %s "$work/out.inc")))
    read -r floor_s _ < <(best_of_3 "$bench" time "$bench" floor "$asc" "$work/floor.out" "$bytes")
    rm -f "$work/out.dat" "$work/out.inc" "$work/floor.out"
    wall[$name$mode]=$seconds
    awk -v n="$name" -v m="$mode" -v t="$triangles" -v s="$seconds" -v kb="$kb" -v f="$floor_s" 'BEGIN {
      printf "%-14s %-7s %9d %9.3f %12.0f %9.1f %9.1f %9.3f %7.2f\n", n, m, t, s, t / s, kb / 1024,
             kb * 1024 / t, f, s / f }'
    if [ "$name" = torus1M ] && [ "$mode" = default ]; then
      ratio=$(awk -v s="$seconds" -v f="$floor_s" 'BEGIN { printf "%.2f", s / f }')
      per_tri=$(awk -v kb="$kb" -v t="$triangles" 'BEGIN { printf "%.0f", kb * 1024 / t }')
    fi
  done
  rm -f "$asc"
done <<'CASES'
torus10k 100 50 1
torus100k 250 200 1
torus1M 1000 500 1
objects100x10k 100 50 100
CASES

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
  read -r plain _ < <(cd "$work" && best_of_3 "$bench" time "$meshwain" "$name.asc" out.dat)
  read -r smooth _ < <(cd "$work" && best_of_3 "$bench" time "$meshwain" "$name.asc" out.dat -s60)
  rm -f "$work/$name.asc" "$work/out.dat" "$work/out.inc"
  ratio=$(awk -v a="$plain" -v b="$smooth" 'BEGIN { printf "%.2f", b / a }')
  printf '%-16s %9d %9.3f %9.3f %9.2f\n' "$name" "$((copies > 0 ? copies : n))" "$plain" "$smooth" "$ratio"
  [ "$name" = steep_fan20k ] || fan_ratio=$(awk -v a="$fan_ratio" -v b="$ratio" 'BEGIN { print (b > a ? b : a) }')
done <<'FANS'
flat_fan50k 50000 0 0
cone_fan50k 50000 0.05 0
same_face200k 0 0 200000
steep_fan20k 20000 2 0
FANS

growth=$(awk -v a="${wall[torus100kdefault]}" -v b="${wall[torus1Mdefault]}" 'BEGIN { printf "%.2f", b / a }')
nlogn=$(awk 'BEGIN { printf "%.2f", 1e6 * log(1e6) / (1e5 * log(1e5)) }')
verdict() { if awk "BEGIN { exit !($1) }"; then echo met; else echo MISSED; status=1; fi; }
echo "target: 1M-triangle torus within 2.5x the floor: ${ratio}x -> $(verdict "$ratio <= 2.5")"
echo "target: time 100k -> 1M grows no faster than n log n (${nlogn}x): ${growth}x -> $(verdict "$growth <= $nlogn")"
echo "target: peak memory under 300 bytes per triangle (1M torus): ${per_tri} -> $(verdict "$per_tri < 300")"
echo "target: -s60 on the flat and shallow fans and the repeated face within 3x the time without: ${fan_ratio}x -> $(verdict "$fan_ratio <= 3")"
exit 0
