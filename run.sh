#!/usr/bin/env bash
# Installs what is missing, builds the program (only the program: the tests and
# benchmarks wait for ./test.sh) in build/ and starts Lumivex; arguments pass through.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
scripts/build.sh --target lumivex build
exec build/lumivex "$@"
