#!/usr/bin/env bash
# numo-report's peak resident memory over logs of many distinct keys, the cases that decide its
# memory: a NUMO.LOG of RUNS lines (1,000,000), each with a call sign and a command word of its
# own, and a host log of CALLERS lines (10,000,000), each a call sign of its own. The stations
# are written by distinct_logs.py beside this script (kept, and used again, under DATA_DIR).
#
# usage: bench/report/memory.sh [BUILD_DIR] [DATA_DIR]
#   BUILD_DIR  the CMake build directory (default: build/linux of this repository); numo-report
#              is built there (configured first when the directory has no cache yet)
#   DATA_DIR   where the stations and the pages go (default: /tmp/numo-bench-report)
# Environment: NUMO_BENCH_RUNS, NUMO_BENCH_CALLERS (the line counts above).
# Needs: cmake, python3, /usr/bin/time.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
build=$(realpath -m "${1:-$repo/build/linux}")
data=$(realpath -m "${2:-/tmp/numo-bench-report}")
runs=${NUMO_BENCH_RUNS:-1000000}
callers=${NUMO_BENCH_CALLERS:-10000000}

# shellcheck source=bench/common.sh
. "$here/../common.sh"
bench_outside "$repo" "$data"
bench_needs cmake python3 /usr/bin/time
bench_configure "$repo" "$build"
mkdir -p "$data"
cmake --build "$build" --target numo-report -j "$(nproc)" > "$data/build.log" 2>&1 ||
    { cat "$data/build.log" >&2; exit 1; }

station() {  # NAME CALLERS RUNS: the station, generated once for these counts
    local dir=$data/$1
    if [ "$(cat "$dir/.generated" 2>/dev/null)" != "$2 $3" ]; then
        rm -rf "$dir"
        python3 "$here/distinct_logs.py" "$dir" "$2" "$3"
        echo "$2 $3" > "$dir/.generated"
    fi
    echo "$dir"
}

measure() {  # LABEL STATION
    local kib
    kib=$(cd "$2" && { /usr/bin/time -f %M "$build/numo-report" -o "$data/$1.html"; } 2>&1 | tail -n 1)
    printf '| %s | %s |\n' "$1" "$kib"
}

echo "| logs | peak RSS KiB |"
echo "|---|---|"
measure "NUMO.LOG of $runs distinct lines" "$(station runs 1000 "$runs")"
measure "host log of $callers distinct callers" "$(station callers "$callers" 0)"
