#!/usr/bin/env bash
# The period search on the slowest inputs the fields accept: each must end within 0.1 s.
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
"$build/bench/wavelace_period_bench"
