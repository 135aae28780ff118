#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz/*.cpp) with clang-14 in build-fuzz and runs each for a
# bounded time. Fails if any target crashes or cannot be built.
# Usage: scripts/fuzz.sh [seconds per target, default 30]
# With FUZZ_BUILD=DIR it uses that build folder as it is configured (CI's sanitizer build,
# made with clang-14, SLUICE_FUZZ=ON and fuzzer-no-link), so the libraries are built once.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-fuzz"
if [ -n "${FUZZ_BUILD:-}" ]; then build="$(cd "$FUZZ_BUILD" && pwd)"; fi
seconds="${1:-30}"

# The libraries get coverage instrumentation too (fuzzer-no-link); without it libFuzzer
# would only see the few lines of each target's own file.
[ -n "${FUZZ_BUILD:-}" ] || cmake -S "$root" -B "$build" -G Ninja \
  -DSLUICE_FUZZ=ON -DSLUICE_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++-14 \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -fsanitize-coverage-ignorelist=$root/fuzz/coverage_ignore.txt" \
  > /dev/null

targets=()
for src in "$root"/fuzz/*.cpp; do
  [ -e "$src" ] || continue
  targets+=("$(basename "$src" .cpp)")
done
if [ ${#targets[@]} -eq 0 ]; then
  echo "fuzz: no targets in fuzz/"
  exit 0
fi

cmake --build "$build" --target "${targets[@]}"

# Seed inputs per target (files or patterns under the repository): libFuzzer reads them, new
# finds go to the corpus folder only.
seeds_for() {
  case "$1" in
    map_loader_fuzz) echo "assets/levels/*.tmj" ;;
    config_documents_fuzz)
      echo "assets/config/*.xml assets/studio_sample/*.xml assets/studio_sample/apps/*.xml" ;;
    ad_plan_fuzz) echo "tests/game/sessions/*.json" ;;
    notification_schedule_fuzz) echo "fuzz/seeds/notification_schedule/*" ;;
    picture_fuzz) echo "tests/platform/net/fixtures/tiny.jpg assets/studio_sample/pictures/*_icon.png" ;;
    video_fuzz) echo "assets/studio_sample/videos/*_mini.mp4" ;;
    input_script_fuzz) echo "assets/levels/level_0*.solution assets/levels/level_0*.fail" ;;
    link_allowlist_fuzz) echo "fuzz/seeds/link_allowlist/*" ;;
    session_script_fuzz) echo "tests/game/sessions/*.session docs/screenshots/*.session" ;;
  esac
}

failed=()
for t in "${targets[@]}"; do
  corpus="$build/corpus/$t"
  mkdir -p "$corpus"
  seeds=()
  patterns="$(seeds_for "$t")"
  if [ -n "$patterns" ]; then
    seeds=("$build/seeds/$t")
    rm -rf "${seeds[0]}"
    mkdir -p "${seeds[0]}"
    # Unquoted on purpose: each pattern expands to its files.
    (cd "$root" && for pattern in $patterns; do cp $pattern "$build/seeds/$t/"; done)
  fi
  echo "fuzz: running $t for ${seconds}s"
  if ! (cd "$build" && "./$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 "$corpus" "${seeds[@]}"); then
    failed+=("$t")
  fi
done

if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzz: FAILED: ${failed[*]} (crash inputs are in $build)"
  exit 1
fi
echo "fuzz: all ${#targets[@]} targets ran clean"
