#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for SECONDS (default 60).
# Crashing inputs are kept under fuzz/crashes/ for a regression test.
set -euo pipefail
cd "$(dirname "$0")"
seconds=${1:-60}
scripts/setup.sh clang libclang-rt-14-dev
scripts/build.sh fuzz lumivex_fuzz_reader lumivex_fuzz_json lumivex_fuzz_run
mkdir -p fuzz/crashes
status=0
for target in reader json run; do
  work=build-fuzz/corpus-$target
  dict=project.dict
  if [ "$target" = json ]; then dict=json.dict; fi
  mkdir -p "$work"
  echo "== fuzzing $target for $seconds s"
  if ! build-fuzz/fuzz/lumivex_fuzz_$target "$work" fuzz/corpus -dict="fuzz/$dict" \
      -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix=fuzz/crashes/$target- -print_final_stats=1; then
    status=1
  fi
done
exit $status
