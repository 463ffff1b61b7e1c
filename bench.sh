#!/usr/bin/env bash
# Builds the benchmarks in Release (the release preset, in build-release/) and
# runs them. Every line shows the routine's ratio to its baseline beside its
# goal. Extra arguments go to Google Benchmark, e.g.
# ./bench.sh --benchmark_filter=ReDraw
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
scripts/build.sh release lumivex_bench
exec build-release/bench/lumivex_bench --benchmark_counters_tabular=true "$@"
