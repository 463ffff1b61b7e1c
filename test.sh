#!/usr/bin/env bash
# Installs what is missing, builds in build/ and runs every test through CTest.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
scripts/build.sh default
ctest --preset default -j "$(nproc 2>/dev/null || echo 2)"
