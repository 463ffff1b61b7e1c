#!/usr/bin/env bash
# Configures and builds one CMake preset (see CMakePresets.json).
# Usage: scripts/build.sh PRESET [target...]
set -euo pipefail
preset=$1
shift
cmake --preset "$preset" >/dev/null
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build --preset "$preset" -j "$(nproc 2>/dev/null || echo 2)" "${targets[@]}"
