#!/usr/bin/env bash
# Renders one tune twice into fresh folders and checks both files are the same bytes as each
# other and as the build's copy: the music step is deterministic.
# Usage: check_music_render.sh MUSIC_TOOL SOUNDFONT BUILD_MUSIC_FOLDER
set -euo pipefail
tool=$1 soundfont=$2 built=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for run in a b; do
  "$tool" "$work/$run" "$soundfont" music_fail music_complete >/dev/null
done
for f in music_fail.mid music_fail.ogg music_complete.ogg; do
  cmp "$work/a/$f" "$work/b/$f"
  cmp "$work/a/$f" "$built/$f"
done
echo "music rendering: same bytes twice and as built"
