#!/usr/bin/env bash
# The folder-dependency check passes on the tree and refuses, naming the file and line:
# the engine including the game, a cycle through six folders closed by one include, and a
# cycle between folders of one rank.
set -uo pipefail
src_dir=$1
check="$src_dir/scripts/check_deps.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

expect() {  # expect NAME PASS|FAIL PATTERN ROOT
  local name=$1 want=$2 pattern=$3 root=$4 out code
  out=$(bash "$check" --root "$root" 2>&1); code=$?
  if { [ "$want" = PASS ] && [ $code -ne 0 ]; } || { [ "$want" = FAIL ] && [ $code -eq 0 ]; } ||
     ! grep -qE -- "$pattern" <<<"$out"; then
    echo "FAILED $name (exit $code):"; echo "$out" | sed 's/^/  /'
    failures=$((failures + 1))
  fi
}

copy_tree() { rm -rf "$work/$1"; mkdir -p "$work/$1"; cp -r "$src_dir/src" "$work/$1/"; }

expect tree PASS 'all down the layer order, no cycles' "$src_dir"

copy_tree engine_includes_game
echo '#include "level_play/pins/PinType.h"' >>"$work/engine_includes_game/src/platform/video/FfmpegSupport.cpp"
line=$(wc -l <"$work/engine_includes_game/src/platform/video/FfmpegSupport.cpp")
expect engine_includes_game FAIL \
  "src/platform/video/FfmpegSupport.cpp:$line: platform/video \(rank 0\) includes level_play/pins/PinType.h" \
  "$work/engine_includes_game"

# ads/adapters -> level_play/pins -> level_play/hints -> level_play/session -> ... -> ads/adapters
copy_tree six_folder_cycle
sed -i '0,/#include <string>/s//#include <string>\n#include "level_play\/pins\/PinType.h"/' \
  "$work/six_folder_cycle/src/ads/adapters/AdAdapterHost.h"
expect six_folder_cycle FAIL 'src/ads/adapters/AdAdapterHost.h:[0-9]+: ads/adapters \(rank 3\) includes level_play/pins/PinType.h' \
  "$work/six_folder_cycle"

# Three folders of the same rank in a ring: no rank is broken, the cycle is.
ring="$work/ring/src/platform"
mkdir -p "$ring/a" "$ring/b" "$ring/c"
echo '#include "platform/b/B.h"' >"$ring/a/A.h"
echo '#include "platform/c/C.h"' >"$ring/b/B.h"
printf '// the ring closes here\n#include "platform/a/A.h"\n' >"$ring/c/C.h"
expect ring FAIL 'cycle: .*platform/(a|b|c) -> .*platform/(a|b|c)' "$work/ring"
expect ring_names_line FAIL 'src/platform/c/C.h:2: platform/c includes platform/a/A.h' "$work/ring"

# A top folder with no rank is refused, so a new layer has to be placed.
mkdir -p "$work/unranked/src/platform/a" "$work/unranked/src/extras/x"
echo '#include "platform/a/A.h"' >"$work/unranked/src/extras/x/X.h"
echo '// engine' >"$work/unranked/src/platform/a/A.h"
expect unranked FAIL 'folder extras has no rank' "$work/unranked"

if [ $failures -gt 0 ]; then echo "$failures case(s) failed"; exit 1; fi
echo "check_deps: all cases passed"
