#!/usr/bin/env bash
# Builds the benchmarks in Release (in build-release, or in the folder named by
# LUMIVEX_BENCH_BUILD_DIR) and runs them. Every line shows the routine's ratio
# to its baseline beside its goal. Extra arguments go to Google Benchmark,
# e.g. ./bench.sh --benchmark_filter=ReDraw
set -euo pipefail
cd "$(dirname "$0")"
dir=${LUMIVEX_BENCH_BUILD_DIR:-build-release}
if [ ! -f "$dir/CMakeCache.txt" ]; then
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLUMIVEX_BENCH=ON
else
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DLUMIVEX_BENCH=ON >/dev/null
fi
cmake --build "$dir" --target lumivex_bench -j "$(nproc 2>/dev/null || echo 2)"
exec "$dir/bench/lumivex_bench" --benchmark_counters_tabular=true "$@"
