#!/usr/bin/env bash
# Re-derives the stored end states (tests/game/end_states/*.end) of every level replay and
# scripted session: the tests run with SLUICE_WRITE_END_STATES=1 and write what they reach
# instead of comparing it. Then look at what moved (`git diff tests/game/end_states`) before
# committing it: a change that was not meant to move physics or a level must move nothing.
# Usage: scripts/end_states.sh [BUILD_DIR]   (`make end-states` builds first; JOBS=N)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
folder=tests/game/end_states
mkdir -p "$folder"
# Files of levels or sessions that no longer exist would stay behind: start afresh.
rm -f "$folder"/*.end
# The whole suite: every test that compares an end state writes its own file.
status=0
SLUICE_WRITE_END_STATES=1 bash scripts/loopback_only.sh \
  bash -c "cd '$build' && ctest -j '${JOBS:-$(nproc)}' --output-on-failure > end-states.log" ||
  status=$?
grep -E 'tests passed|\(Failed\)|\*\*\*' "$build/end-states.log" || true
echo "== end states written: $(ls "$folder"/*.end | wc -l) files =="
if git rev-parse --git-dir > /dev/null 2>&1; then
  git status --short -- "$folder"
  git --no-pager diff --stat -- "$folder"
fi
[ "$status" -eq 0 ] || echo "some tests failed (their output: $build/end-states.log): the end states are written, their other checks are not met" >&2
exit "$status"
