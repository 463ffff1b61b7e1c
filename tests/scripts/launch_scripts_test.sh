#!/usr/bin/env bash
# The launch scripts on a copy of themselves, with cmake and ctest stood in by
# stubs that log their arguments: ./run.sh builds only the program before it
# starts it, ./test.sh builds every target before it runs the tests.
# Usage: launch_scripts_test.sh SOURCE_DIR
set -euo pipefail
src=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/tree/scripts" "$work/tree/build" "$work/bin"
cp "$src/run.sh" "$src/test.sh" "$work/tree/"
cp "$src/scripts/build.sh" "$work/tree/scripts/"
# Installing packages is not what this checks.
printf '#!/usr/bin/env bash\n' >"$work/tree/scripts/setup.sh"
for tool in cmake ctest; do
  printf '#!/usr/bin/env bash\necho "%s $*" >>"%s/log"\n' "$tool" "$work" >"$work/bin/$tool"
done
printf '#!/usr/bin/env bash\necho "lumivex $*" >>"%s/log"\n' "$work" >"$work/tree/build/lumivex"
chmod +x "$work"/tree/*.sh "$work"/tree/scripts/*.sh "$work"/bin/* "$work/tree/build/lumivex"

passes=0 failures=0
check() {  # check WHAT PATTERN: some line of the log matches PATTERN
  if grep -Eq -- "$2" "$work/log"; then
    echo "ok: $1"
    passes=$((passes + 1))
  else
    echo "FAILED: $1 (log:)"
    sed 's/^/  /' "$work/log"
    failures=$((failures + 1))
  fi
}
check_not() {  # check_not WHAT PATTERN: no line of the log matches PATTERN
  if grep -Eq -- "$2" "$work/log"; then
    echo "FAILED: $1 (log:)"
    sed 's/^/  /' "$work/log"
    failures=$((failures + 1))
  else
    echo "ok: $1"
    passes=$((passes + 1))
  fi
}

: >"$work/log"
PATH="$work/bin:$PATH" "$work/tree/run.sh" examples/periscope.lmx
check "run.sh configures the default preset" '^cmake --preset default$'
check "run.sh builds the program target" '^cmake --build --preset default .*--target lumivex$'
check_not "run.sh builds nothing but the program" '^cmake --build --preset default( -j [0-9]+)?$'
check "run.sh starts the program with its arguments" '^lumivex examples/periscope\.lmx$'

: >"$work/log"
PATH="$work/bin:$PATH" "$work/tree/test.sh"
check "test.sh builds every target" '^cmake --build --preset default -j [0-9]+$'
check "test.sh runs the tests" '^ctest --preset default'

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
