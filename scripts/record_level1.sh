#!/usr/bin/env bash
# Plays level 1 from its recorded solution headless, records the game's own mix and encodes it
# as docs/recordings/level_01.ogg, so the mix can be heard without running the game.
# Usage: bash scripts/record_level1.sh [BUILD_FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
wav=$(mktemp --suffix=.wav)
trap 'rm -f "$wav"' EXIT
"$build/sluice" --headless --level 1 --autoplay --record-audio "$wav"
"$build/sluice_make_music" --encode "$wav" docs/recordings/level_01.ogg
ls -l docs/recordings/level_01.ogg
