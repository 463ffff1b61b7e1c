#!/usr/bin/env bash
# Installs what is missing, builds in build/ and starts Lumivex; arguments pass through.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
scripts/build.sh build
exec build/lumivex "$@"
