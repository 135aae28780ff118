#!/usr/bin/env bash
# Renders one tune twice into fresh folders and checks both files are the same bytes as each
# other and as the build's copy: the music step is deterministic.
# Usage: check_music_render.sh SOUNDFONT BUILD_MUSIC_FOLDER MUSIC_TOOL...
# (the tool's command: in a cross build, the emulator and the tool)
set -euo pipefail
soundfont=$1 built=$2
shift 2
tool=("$@")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for run in a b; do
  "${tool[@]}" "$work/$run" "$soundfont" music_fail music_complete >/dev/null
done
for f in music_fail.mid music_fail.ogg music_complete.ogg; do
  cmp "$work/a/$f" "$work/b/$f"
  cmp "$work/a/$f" "$built/$f"
done
echo "music rendering: same bytes twice and as built"
