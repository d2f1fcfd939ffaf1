#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer) and
# runs each for SECONDS (default 60) on a temporary copy of its seed corpus in tests/fuzz/corpus,
# which is never grown. Exits non-zero when any target finds a crash, a sanitizer report, a leak,
# an allocation over the limit or an input that runs too long; the input that did it is kept in
# build/fuzz/findings/ and the target's log beside it.
#
#   scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"

# One allocation of more than this is a fault for inputs of a few KB; so is a process this big.
malloc_limit_mb=256
rss_limit_mb=1024
# One input that takes longer than this is a hang.
timeout_s=10

cmake --preset fuzz > /dev/null
cmake --build --preset fuzz
findings=build/fuzz/findings
mkdir -p "$findings"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failed=()
for target in config image_list wave_list module; do
  cp -r "tests/fuzz/corpus/$target" "$work/$target"
  log="$findings/$target.log"
  echo "fuzz_$target: ${seconds} s"
  if build/fuzz/tests/fuzz/fuzz_$target "$work/$target" -max_total_time="$seconds" \
      -rss_limit_mb="$rss_limit_mb" -malloc_limit_mb="$malloc_limit_mb" -timeout="$timeout_s" \
      -artifact_prefix="$findings/$target-" -print_final_stats=1 > "$log" 2>&1; then
    grep -E '^stat::number_of_executed_units|^#[0-9]+ *DONE' "$log" | sed 's/^/  /'
  else
    failed+=("$target")
    echo "fuzz_$target FOUND A FAULT (log: $log)"
    grep -E 'ERROR|SUMMARY|Test unit written' "$log" | sed 's/^/  /' | head -20
  fi
done

if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzzing failed: ${failed[*]}"
  exit 1
fi
echo "fuzzing: no findings in ${seconds} s per target"
