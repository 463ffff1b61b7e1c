#!/usr/bin/env bash
# Configures (once) and builds one build folder. Usage: scripts/build.sh DIR [cmake options...]
set -euo pipefail
dir=$1
shift
jobs=$(nproc 2>/dev/null || echo 2)
if [ ! -f "$dir/CMakeCache.txt" ]; then
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="${LUMIVEX_BUILD_TYPE:-RelWithDebInfo}" "$@"
fi
cmake --build "$dir" -j "$jobs"
