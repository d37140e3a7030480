# What the benchmarks share, sourced by each bench.sh: the helper built into $work, and
# the medians of the rounds.
#   bench_helper_build WORK   builds WORK/bench_helper
#   median FILE COLUMN        the median of a column of numbers
bench_helper_build() {
  "${CXX:-c++}" -O2 -std=c++20 -o "$1/bench_helper" "$(dirname "${BASH_SOURCE[0]}")/bench_helper.cpp"
}
median() {
  sort -g -k "$2,$2" "$1" | awk -v c="$2" '{ v[NR] = $c } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
