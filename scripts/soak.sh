#!/usr/bin/env bash
# The long soak: random walks of a simulated user over the editor and the
# commands (tests/soak), built with the address and undefined-behaviour
# sanitizers, one random seed after another for HOURS (default 1; a fraction
# such as 0.5 will do). Walks run LUMIVEX_SOAK_JOBS at a time (default 1), each
# for at most LUMIVEX_SOAK_WALK seconds (default 300).
#
# The seed of every walk that finds a fault or ends in a sanitizer report is
# printed with its output kept under build-asan/soak-logs/; replay it with
#   build-asan/tests/soak/lumivex_soak --seed N --examples examples --trace
# (the same seed walks the same way, whatever it runs for). Exits 1 when any
# walk failed.
set -euo pipefail
cd "$(dirname "$0")/.."
hours=${1:-1}
jobs=${LUMIVEX_SOAK_JOBS:-1}
walk=${LUMIVEX_SOAK_WALK:-300}
total=$(awk -v h="$hours" 'BEGIN { s = h * 3600; if (s < 1) exit 1; printf "%d", s }') ||
  { echo "usage: scripts/soak.sh [HOURS]" >&2; exit 2; }

scripts/setup.sh
scripts/build.sh sanitize lumivex_soak
soak=build-asan/tests/soak/lumivex_soak
logs=build-asan/soak-logs
mkdir -p "$logs"
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1"
export LSAN_OPTIONS="suppressions=$PWD/.ci/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"

end=$(($(date +%s) + total))
results=$(mktemp)
trap 'rm -f "$results"' EXIT

worker() {
  while :; do
    local left=$((end - $(date +%s)))
    [ "$left" -gt 0 ] || break
    local seconds=$((left < walk ? left : walk))
    local seed
    seed=$(od -An -N8 -tu8 /dev/urandom | tr -d ' ')
    local out="$logs/seed-$seed.txt"
    if "$soak" --seed "$seed" --seconds "$seconds" --examples examples >"$out" 2>&1; then
      # "lumivex_soak: seed N: A actions, ..."
      echo "ok $(sed -n 's/^lumivex_soak: seed [0-9]*: \([0-9]*\) actions.*/\1/p' "$out")" >>"$results"
      rm -f "$out"
    else
      echo "FAIL $seed" >>"$results"
      echo "== seed $seed failed; its output is in $out:"
      tail -n 30 "$out"
    fi
  done
}

echo "== soaking for $total s, $jobs walk(s) at a time"
for ((j = 0; j < jobs; j++)); do worker & done
wait

walks=$(grep -c '' "$results" || true)
actions=$(awk '$1 == "ok" { n += $2 } END { print n + 0 }' "$results")
failed=$(grep -c '^FAIL' "$results" || true)
echo "== $walks walks, $actions actions in the walks without a fault, $failed failed"
if [ "$failed" -gt 0 ]; then
  echo "== failed seeds:"
  sed -n 's/^FAIL //p' "$results"
  exit 1
fi
