#!/usr/bin/env bash
# Installs what is missing, builds the program in build/ and starts Lumivex;
# arguments pass through. Only the program is built, not the tests.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
scripts/build.sh default lumivex
exec build/lumivex "$@"
