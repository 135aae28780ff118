#!/usr/bin/env bash
# Lists pairs of source folders that include each other and fails when there is one.
# A file belongs to src/<a>/<b> (or src/<a> when it sits directly there); an include is
# followed when it names a path under src/ ("platform/core/Engine.h", "screens/Page.h").
set -euo pipefail
cd "$(dirname "$0")/.."

folder_of() {  # path relative to src/ -> folder at depth two
  local p=$1 a b rest
  IFS=/ read -r a b rest <<<"$p"
  if [ -z "$rest" ] && [[ "$b" == *.* ]]; then echo "$a"; else echo "$a/$b"; fi
}

# The files of folder $1 that include a header of folder $2.
show_files() {
  local f inc
  grep -rHoE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]+"' "src/$1" |
    while IFS= read -r line; do
      f=${line%%:*}
      inc=${line#*\"}
      inc=${inc%%\"*}
      [ -f "src/$inc" ] && [ "$(folder_of "${f#src/}")" = "$1" ] && [ "$(folder_of "$inc")" = "$2" ] &&
        echo "  $1 -> $2: $f includes $inc"
    done | head -5
}

edges=$(mktemp)
trap 'rm -f "$edges"' EXIT
while IFS= read -r line; do
  file=${line%%:*}
  inc=${line#*:}
  inc=${inc#*\"}
  inc=${inc%%\"*}
  [ -f "src/$inc" ] || continue
  from=$(folder_of "${file#src/}")
  to=$(folder_of "$inc")
  [ "$from" = "$to" ] || echo "$from $to"
done < <(grep -rEo --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]+"' src) |
  sort -u >"$edges"

cycles=0
while read -r from to; do
  if [[ "$from" < "$to" ]] && grep -qx "$to $from" "$edges"; then
    echo "cycle: $from <-> $to"
    show_files "$from" "$to"
    show_files "$to" "$from"
    cycles=$((cycles + 1))
  fi
done <"$edges"

if [ "$cycles" -gt 0 ]; then
  echo "deps: $cycles folder pair(s) include each other"
  exit 1
fi
echo "deps: $(wc -l <"$edges") folder links, no folder pair includes each other"
