#!/usr/bin/env bash
# Runs a test binary as one process per core, each on its share of the tests (GoogleTest
# sharding), and ends with one "N passed, N failed" line. Used for the sanitizer build, where
# starting a process per test costs more than the tests.
# Usage: scripts/sharded_tests.sh BUILD_DIR
set -uo pipefail
build="$(cd "$1" && pwd)"
shards="$(nproc)"
logs="$build/shards"
rm -rf "$logs" && mkdir -p "$logs"
pids=()
for ((i = 0; i < shards; i++)); do
  (cd "$build" && GTEST_TOTAL_SHARDS=$shards GTEST_SHARD_INDEX=$i \
    ./sluice_tests --gtest_brief=1 > "$logs/shard_$i.log" 2>&1) &
  pids+=($!)
done
status=0
codes=()
for pid in "${pids[@]}"; do
  code=0
  wait "$pid" || code=$?
  codes+=("$code")
  [ "$code" -eq 0 ] || status=1
done
passed=0
failed=0
for log in "$logs"/shard_*.log; do
  p=$(sed -n 's/^\[  PASSED  \] \([0-9]*\) tests\?\./\1/p' "$log" | tail -n 1)
  # The brief printer names each failed test once and prints no count of them.
  f=$(grep -E '^\[  FAILED  \] [A-Za-z_]' "$log" | sed 's/ (.*//; s/, where .*//' | sort -u | wc -l)
  passed=$((passed + ${p:-0}))
  failed=$((failed + ${f:-0}))
  if ! grep -q '^\[  PASSED  \]' "$log"; then
    echo "== $log ended without a summary (crashed?) =="
    tail -n 40 "$log"
    status=1
  fi
  # Each failure with the lines that say what was expected.
  grep -E -A 6 'Failure$' "$log" | head -n 80
  grep -E '^\[  FAILED  \]|^==[0-9]+==ERROR|runtime error' "$log" | head -n 40
done
for ((i = 0; i < shards; i++)); do
  # A sanitizer report at exit (a leak) fails the shard with every test passed.
  [ "${codes[$i]}" -eq 0 ] || echo "== shard $i exited with status ${codes[$i]} =="
done
echo "sanitizer tests: $passed passed, $failed failed"
[ "$failed" -eq 0 ] || status=1
exit $status
