#!/usr/bin/env bash
# Cross-builds the game, the tools and the tests for arm64 (Debian's cross compilers against
# the arm64 libraries in .deps/arm64-sysroot) and runs every test under qemu-aarch64 in the
# loopback-only namespace. The level replays and the scripted sessions compare their end
# states with the stored x86-64 ones (tests/game/end_states/), so an arm64 machine that steps
# a level differently fails them.
# Usage: scripts/cross_arm64.sh [BUILD_DIR]   (default build-arm64; JOBS=N for the build and
#        the tests, default nproc)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build-arm64}"
jobs="${JOBS:-$(nproc)}"
started=$SECONDS

bash scripts/bootstrap.sh --arm64
cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$PWD/scripts/arm64_toolchain.cmake" \
  -DSLUICE_BENCH=OFF > /dev/null
cmake --build "$build" -j "$jobs"
built=$SECONDS
file "$build/sluice_tests" | grep -q "ARM aarch64" || {
  echo "cross_arm64: $build/sluice_tests is not an arm64 program" >&2
  exit 1
}

# Tests qemu-user cannot run: the system link opener's, which start a program through
# posix_spawnp.
# - Those that open an address start tests/tools/record_args, an arm64 program, without the
#   emulator in front (the opener is the game's own code), and without the kernel's
#   binfmt_misc handler for arm64 (a machine-wide setting this script leaves alone) the kernel
#   cannot start it. Tests that start our programs themselves put the emulator in front
#   (tests/OwnProgram.h); host programs (Tiled, sh) start as they are.
# - MissingProgramFails: under qemu-user, posix_spawnp of a missing program reports success
#   (qemu runs glibc's shared-memory vfork as a plain fork, so the failed exec in the child
#   never reaches the parent).
cannot_run=(
  'SystemLinkOpener\.'
)
exclude=$(IFS='|'; echo "${cannot_run[*]}")
echo "== tests under qemu-aarch64 (loopback only), leaving out: ${exclude} =="
status=0
bash scripts/loopback_only.sh bash -c \
  "cd '$build' && ctest -j '$jobs' --timeout 900 --output-on-failure -E '$exclude'" |
  tee "$build/arm64-tests.log" || status=$?
# The end states compared with the stored x86-64 ones: every level's two replays, and the
# scripted sessions (tests/game/end_states/).
replays=$(grep -cE 'Levels/EveryLevel\..* Passed' "$build/arm64-tests.log" || true)
echo "cross_arm64: $replays level tests with both replays at their x86-64 end states;" \
  "$(grep -E 'tests passed' "$build/arm64-tests.log" || echo 'no test summary')"
echo "cross_arm64: build $((built - started)) s, tests $((SECONDS - built)) s"
exit $status
