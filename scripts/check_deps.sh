#!/usr/bin/env bash
# Checks that source folders depend one way: by layer rank, and without cycles.
#
# A file belongs to src/<a>/<b> (or src/<a> when it sits directly there); an include is followed
# when it names a path under src/ ("platform/core/Engine.h"). Two rules, each reported with the
# file and line of the include that breaks it:
#   - a layer includes only its own rank or lower ones (the ranks below, also listed in
#     docs/architecture.md): the engine never includes the game, level play never the screens;
#   - folders include each other in no cycle of any length.
# Usage: scripts/check_deps.sh [--root DIR]   (DIR holds the src/ tree; default: this checkout)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
if [ "${1:-}" = "--root" ]; then root=$2; fi
cd "$root"

# Layer ranks, lowest first. A top folder missing here is refused, so a new one gets a rank.
ranks="platform=0 progression=1 engagement=2 ads=3 level_play=4 screens=5 game=6 app=7 studio=7 tools=7"

grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]+"' src |
  while IFS= read -r line; do
    file=${line%%:*}
    rest=${line#*:}
    number=${rest%%:*}
    inc=${rest#*\"}
    inc=${inc%%\"*}
    if [ -f "src/$inc" ]; then printf '%s\t%s\t%s:%s\n' "${file#src/}" "$inc" "$file" "$number"; fi
  done |
  awk -F '\t' -v ranks="$ranks" '
    function folder(path,   n, part) {
        n = split(path, part, "/")
        return (n <= 2) ? part[1] : part[1] "/" part[2]
    }
    function top(f,   part) { split(f, part, "/"); return part[1] }
    # Depth-first search; a grey folder met again closes a cycle, printed edge by edge.
    function visit(f,   i, t) {
        colour[f] = 1
        stack[++depth] = f
        for (i = 1; i <= outs[f]; i++) {
            t = out[f, i]
            if (colour[t] == 1) report(t)
            else if (colour[t] == 0) visit(t)
        }
        depth--
        colour[f] = 2
    }
    function report(start,   i, j, path) {
        for (i = depth; i > 0 && stack[i] != start; i--) {}
        path = ""
        for (j = i; j <= depth; j++) path = path stack[j] " -> "
        print "cycle: " path start
        for (j = i; j <= depth; j++) {
            to = (j < depth) ? stack[j + 1] : start
            print "  " where[stack[j], to] ": " stack[j] " includes " what[stack[j], to]
        }
        cycles++
    }
    BEGIN {
        n = split(ranks, pair, " ")
        for (i = 1; i <= n; i++) { split(pair[i], kv, "="); rank[kv[1]] = kv[2] }
    }
    {
        from = folder($1); to = folder($2)
        if (from == to) next
        ft = top(from); tt = top(to)
        if (!(ft in rank)) { unranked[ft] = $3; next }
        if (!(tt in rank)) { unranked[tt] = $3; next }
        if (rank[ft] < rank[tt]) {
            print $3 ": " from " (rank " rank[ft] ") includes " $2 " of " to " (rank " rank[tt] ")"
            upward++
        }
        if (!((from, to) in where)) {
            where[from, to] = $3; what[from, to] = $2
            out[from, ++outs[from]] = to
            folders[from] = 1; folders[to] = 1
            links++
        }
    }
    END {
        for (f in unranked) { print unranked[f] ": folder " f " has no rank in scripts/check_deps.sh"; bad++ }
        for (f in folders) if (colour[f] == 0) visit(f)
        if (upward + cycles + bad > 0) {
            print "deps: " upward + 0 " include(s) against the layer order, " cycles + 0 " cycle(s)"
            exit 1
        }
        print "deps: " links + 0 " folder links, all down the layer order, no cycles"
    }'
