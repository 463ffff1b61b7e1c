#!/usr/bin/env bash
# Fails when a C++ source or header that git tracks is not formatted as
# .clang-format says; prints the files. With --fix, formats them in place.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h' '*.h.in')
if [ "${1:-}" = "--fix" ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
bad=()
for f in "${files[@]}"; do
  clang-format --dry-run -Werror "$f" >/dev/null 2>&1 || bad+=("$f")
done
if [ "${#bad[@]}" -gt 0 ]; then
  printf 'Not formatted (scripts/check-format.sh --fix formats them):\n'
  printf '  %s\n' "${bad[@]}"
  exit 1
fi
