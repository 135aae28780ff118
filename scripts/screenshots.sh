#!/usr/bin/env bash
# Remakes every picture in docs/screenshots/ from the runs docs/screenshots/screenshots.list
# names (format there), offline or against a studio host on loopback.
#   bash scripts/screenshots.sh [BUILD]   remake them (BUILD: the build folder, default build)
#   bash scripts/screenshots.sh --check   only check that every picture comes from a listed run
set -euo pipefail
cd "$(dirname "$0")/.."
folder=docs/screenshots
list=$folder/screenshots.list

# The pictures each listed run writes, one path a line (from the project's root).
outputs() {
    local verb file rest
    while read -r verb file rest; do
        case "$verb" in
            '' | '#'*) ;;
            session)
                [ -f "$folder/$file" ] || { echo "$list: no $folder/$file" >&2; return 1; }
                sed -n 's/^shot[[:space:]]\+//p' "$folder/$file" ;;
            level | map)
                read -r _ _ picture _ <<<"$rest"
                echo "$folder/$picture" ;;
            *) echo "$list: unknown line \"$verb $file $rest\"" >&2; return 1 ;;
        esac
    done <"$list"
}

if [ "${1:-}" = --check ]; then
    made=$(outputs | sort -u)
    missing=0
    for picture in "$folder"/*.png; do
        if ! grep -qxF "$picture" <<<"$made"; then
            echo "$picture: no run in $list makes it" >&2
            missing=1
        fi
    done
    exit $missing
fi

build=${1:-build}
for program in sluice sluice-studio; do
    [ -x "$build/$program" ] || { echo "no $build/$program: build first (make build)" >&2; exit 1; }
done
work=$(mktemp -d)
host=
cleanup() {
    [ -z "$host" ] || { kill "$host" 2>/dev/null; wait "$host" 2>/dev/null || true; }
    rm -rf "$work"
}
trap cleanup EXIT

# Starts the studio host on a free loopback port; sets url to its address.
start_host() {
    "$build/sluice-studio" serve assets/studio_sample --port 0 </dev/null >"$work/host.log" 2>&1 &
    host=$!
    url=
    for _ in $(seq 100); do
        url=$(sed -n 's/^serving .* at \(http:[^ ]*\) .*/\1/p' "$work/host.log")
        [ -n "$url" ] && break
        sleep 0.1
    done
    [ -n "$url" ] || { cat "$work/host.log" >&2; echo "the studio host did not start" >&2; exit 1; }
}

run=0
while read -r verb file rest; do
    case "$verb" in '' | '#'*) continue ;; esac
    run=$((run + 1))
    data="$work/data-$run"
    studio=
    for option in $rest; do
        case "$option" in
            studio) studio=1 ;;
            data=*) data="$work/named-${option#data=}" ;;
        esac
    done
    mkdir -p "$data"
    case "$verb" in
        session)
            if [ -n "$studio" ]; then
                start_host
                hosts=(--config-host "$url" --override-host "${url}apps/" --location-url "${url}location")
            else
                hosts=(--offline)
            fi
            echo "== $folder/$file"
            "$build/sluice" --headless --session "$folder/$file" --data "$data" "${hosts[@]}" \
                </dev/null >"$work/run.log" 2>&1 || { cat "$work/run.log" >&2; exit 1; }
            if [ -n "$host" ]; then
                kill "$host"
                wait "$host" 2>/dev/null || true
                host=
            fi ;;
        level)
            read -r script at picture <<<"$rest"
            echo "== $folder/$picture (level $file)"
            "$build/sluice" --headless --level "$file" --script "$folder/$script" --data "$data" \
                --offline --screenshot "$folder/$picture" --at "$at" </dev/null >"$work/run.log" 2>&1 ||
                { cat "$work/run.log" >&2; exit 1; }
            ;;
        map)
            read -r script at picture clock <<<"$rest"
            echo "== $folder/$picture (map $file)"
            real=()
            [ "${clock:-}" = real ] && real=(--at-real)
            "$build/sluice" --headless --map "$folder/$file" --as-level 1 --script "$folder/$script" \
                --data "$data" --offline --screenshot "$folder/$picture" --at "$at" "${real[@]}" \
                </dev/null >"$work/run.log" 2>&1 || { cat "$work/run.log" >&2; exit 1; }
            ;;
    esac
done <"$list"
bash "$0" --check
