#!/usr/bin/env bash
# Builds the benchmarks in Release (the release preset, in build-release/) and
# runs them. Every line shows the routine's ratio to its baseline beside its
# goal, and a summary at the end lists them all; the exit status is non-zero
# when a ratio misses its goal. valgrind counts the start-up's instructions.
# Extra arguments go to Google Benchmark, e.g.
# ./bench.sh --benchmark_filter=ReDraw
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh valgrind
scripts/build.sh release lumivex_bench
exec build-release/bench/lumivex_bench "$@"
