#!/usr/bin/env bash
# Runs a test binary as GoogleTest shards, one process per core at a time, and ends with one
# "N passed, N failed" line. Used for the sanitizer build, where starting a process per test
# costs more than the tests. There are four shards per core, so that the slow tests spread
# and no core waits long for the last shard.
# Usage: scripts/sharded_tests.sh BUILD_DIR
set -uo pipefail
build="$(cd "$1" && pwd)"
cores="$(nproc)"
shards=$((cores * 4))
logs="$build/shards"
rm -rf "$logs" && mkdir -p "$logs"
export build shards logs
seq 0 $((shards - 1)) | xargs -P "$cores" -I{} bash -c '
  cd "$build" && GTEST_TOTAL_SHARDS=$shards GTEST_SHARD_INDEX={} \
    ./sluice_tests --gtest_brief=1 > "$logs/shard_{}.log" 2>&1
  echo $? > "$logs/shard_{}.code"'
status=0
passed=0
failed=0
for ((i = 0; i < shards; i++)); do
  log="$logs/shard_$i.log"
  code=$(cat "$logs/shard_$i.code" 2> /dev/null || echo 1)
  p=$(sed -n 's/^\[  PASSED  \] \([0-9]*\) tests\?\./\1/p' "$log" | tail -n 1)
  # The brief printer names each failed test once and prints no count of them.
  f=$(grep -E '^\[  FAILED  \] [A-Za-z_]' "$log" | sed 's/ (.*//; s/, where .*//' | sort -u | wc -l)
  passed=$((passed + ${p:-0}))
  failed=$((failed + ${f:-0}))
  if ! grep -q '^\[  PASSED  \]' "$log"; then
    echo "== $log ended without a summary (crashed?) =="
    tail -n 40 "$log"
  fi
  # Each failure with the lines that say what was expected.
  grep -E -A 6 'Failure$' "$log" | head -n 80
  grep -E '^\[  FAILED  \]|^==[0-9]+==ERROR|runtime error' "$log" | head -n 40
  # A sanitizer report at exit (a leak) fails the shard with every test passed.
  if [ "$code" -ne 0 ]; then
    echo "== shard $i exited with status $code =="
    status=1
  fi
done
echo "sanitizer tests: $passed passed, $failed failed"
[ "$failed" -eq 0 ] || status=1
exit $status
