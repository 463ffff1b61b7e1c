#!/usr/bin/env bash
# Configures (once) and builds one build folder: every target, or only the one
# named with --target. Usage: scripts/build.sh [--target NAME] DIR [cmake options...]
set -euo pipefail
target=()
if [ "${1:-}" = --target ]; then
  target=(--target "$2")
  shift 2
fi
dir=$1
shift
jobs=$(nproc 2>/dev/null || echo 2)
if [ ! -f "$dir/CMakeCache.txt" ]; then
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="${LUMIVEX_BUILD_TYPE:-RelWithDebInfo}" "$@"
fi
cmake --build "$dir" -j "$jobs" "${target[@]}"
