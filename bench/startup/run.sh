#!/usr/bin/env bash
# Start-up cost: times VER and "?" of each deliverable on the sample station against a static C
# program that opens the same files and prints the same number of lines (median of many runs).
#
# usage: bench/startup/run.sh [BUILD_DIR] [RUNS]
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(cd "${1:-$root/build/linux}" && pwd)
runs=${2:-1000}
command -v hyperfine > /dev/null || { echo "hyperfine is needed (apt-get install hyperfine)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cc -O2 -static -o "$work/baseline" "$here/baseline.c"
cp -r "$root/examples/station" "$work/station"
cd "$work/station"

median() {  # command... -> median seconds
    hyperfine -N --style none --warmup 50 --runs "$runs" --output=null \
        --export-csv "$work/t.csv" "$*" > /dev/null
    awk -F, 'NR == 2 { print $4 }' "$work/t.csv"
}

printf '%-14s %-5s %12s %12s %7s\n' deliverable cmd "numo (us)" "yardstick" ratio
for deliverable in numo-it-win numo-it-dos numo-en-win; do
    [ "$deliverable" = numo-it-dos ] && cp "$root/examples/station/TSTHOST."* .
    for pair in "VER:11" "?:24"; do
        word=${pair%%:*} lines=${pair##*:}
        numo=$(median "$build/$deliverable" QQ1XYZ x "$word")
        base=$(median "$work/baseline" "$lines")
        awk -v d="$deliverable" -v w="$word" -v n="$numo" -v b="$base" \
            'BEGIN { printf "%-14s %-5s %12.1f %12.1f %7.2f\n", d, w, n * 1e6, b * 1e6, n / b }'
    done
done
