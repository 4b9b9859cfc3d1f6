#!/usr/bin/env bash
# Start-up cost: times VER and "?" of each deliverable on the sample station against a static C
# program that opens the same files and prints the same number of lines (medians of many runs).
#
# usage: bench/startup/run.sh [BUILD_DIR] [RUNS_PER_BATCH]
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(cd "${1:-$root/build/linux}" && pwd)
runs=${2:-300}
command -v hyperfine > /dev/null || { echo "hyperfine is needed (apt-get install hyperfine)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cc -O2 -static -o "$work/baseline" "$here/baseline.c"
cp -r "$root/examples/station" "$work/station"
cd "$work/station"

median() {  # command... -> median seconds of one batch
    hyperfine -N --style none --warmup 20 --runs "$runs" --output=null \
        --export-csv "$work/t.csv" "$*" > /dev/null 2>&1
    awk -F, 'NR == 2 { print $4 }' "$work/t.csv"
}

# Batches of NUMO and of the yardstick alternate, so that a drift of the machine's speed meets
# both alike; reported are the medians over the batches.
compare() {  # LINES COMMAND... -> "numo_us yardstick_us ratio"
    local lines=$1
    shift
    for _ in 1 2 3 4 5 6 7; do
        echo "$(median "$@") $(median "$work/baseline" "$lines")"
    done > "$work/batches"
    middle() { sort -g | sed -n 4p; }
    numo=$(awk '{ print $1 * 1e6 }' "$work/batches" | middle)
    base=$(awk '{ print $2 * 1e6 }' "$work/batches" | middle)
    ratio=$(awk '{ print $1 / $2 }' "$work/batches" | middle)
    printf '%.1f %.1f %.2f\n' "$numo" "$base" "$ratio"
}

printf '%-14s %-5s %12s %12s %7s\n' deliverable cmd "numo (us)" "yardstick" ratio
for deliverable in numo-it-win numo-it-dos numo-en-win; do
    [ "$deliverable" = numo-it-dos ] && cp "$root/examples/station/TSTHOST."* .
    for pair in "VER:11" "?:24"; do
        word=${pair%%:*} lines=${pair##*:}
        read -r numo base ratio < <(compare "$lines" "$build/$deliverable" QQ1XYZ x "$word")
        printf '%-14s %-5s %12s %12s %7s\n' "$deliverable" "$word" "$numo" "$base" "$ratio"
    done
done
