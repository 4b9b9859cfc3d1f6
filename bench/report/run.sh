#!/usr/bin/env bash
# Times numo-report over the 1 GiB host log of the host-log benchmark, against NUMO's own ALL
# over the same log (the whole log read and listed), and reports numo-report's peak resident
# memory. The station is the one bench/hostlog/run.sh generates, made with its generator (the
# same size, seed and date give the same bytes, and a station already generated is used again).
#
# usage: bench/report/run.sh [BUILD_DIR] [DATA_DIR]
#   BUILD_DIR  the CMake build directory (default: build/linux of this repository); it is
#              configured when it has no cache yet, and numo-report and numo-it-win are built
#   DATA_DIR   where the station and the results go (default: /tmp/numo-bench, shared with
#              bench/hostlog/run.sh); nothing is written into the repository
# Environment: NUMO_BENCH_SEED (42), NUMO_BENCH_RUNS (minimum runs per command, default 10).
# Needs: cc, cmake, hyperfine, jq, /usr/bin/time.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
build=$(realpath -m "${1:-$repo/build/linux}")
data=$(realpath -m "${2:-/tmp/numo-bench}")
seed=${NUMO_BENCH_SEED:-42}
runs=${NUMO_BENCH_RUNS:-10}
bytes=1073741824

# shellcheck source=bench/common.sh
. "$here/../common.sh"
bench_outside "$repo" "$data"
bench_needs cc cmake hyperfine jq /usr/bin/time
bench_configure "$repo" "$build"
mkdir -p "$data/bin"
cmake --build "$build" --target numo-report numo-it-win -j "$(nproc)" > "$data/build-report.log" 2>&1 ||
    { cat "$data/build-report.log" >&2; exit 1; }
report=$build/numo-report
numo=$build/numo-it-win

# The host-log benchmark's station of 1 GiB, by its generator and its stamp.
today=$(date +%d/%m/%Y)
station=$data/station-1GiB
bench_station "$repo" "$station" "$bytes" "$seed" "$today" "$data/facts-1GiB"
cd "$station"
rm -f PG/NUMO.LOG
cat SYSTEM/TSTHWIN.LOG > /dev/null  # into the page cache

results=$data/results-report.md
: > "$results"
say() { printf '%s\n' "$*" | tee -a "$results"; }

# The report must count every line of the log, or the timing means nothing.
"$report" --lang en -o "$data/report.html"
lines=$(wc -l < SYSTEM/TSTHWIN.LOG)
# The English page groups the digits by three with commas.
grouped=$(printf '%s' "$lines" | sed -e ':a' -e 's/\([0-9]\)\([0-9]\{3\}\)\($\|,\)/\1,\2\3/' -e 'ta')
grep -q "<tr><td>SYSTEM\\\\TSTHWIN.LOG</td><td class=\"n\">$grouped</td>" "$data/report.html" ||
    { echo "run.sh: the report did not read all $lines lines" >&2; exit 1; }

hyperfine -N -w 2 -m "$runs" --export-json "$data/report.json" \
    "$report -o /dev/null" "$numo BENCH x ALL" --output=null > /dev/null 2>&1
mapfile -t medians < <(jq -r '.results[].median * 1000' "$data/report.json")
rss_report=$( { /usr/bin/time -f %M "$report" -o /dev/null; } 2>&1 | tail -n 1)
rss_all=$( { /usr/bin/time -f %M "$numo" BENCH x ALL > /dev/null; } 2>&1 | tail -n 1)
rm -f PG/NUMO.LOG

ms() { awk -v a="$1" 'BEGIN { printf "%.1f", a }'; }
say "# numo-report over the 1 GiB host log, $(date -u +%Y-%m-%dT%H:%MZ), $(nproc) cores, seed $seed"
say ""
say "$(stat -c %s SYSTEM/TSTHWIN.LOG) bytes, $lines lines. Medians of hyperfine runs, output to /dev/null."
say ""
say "| command | median ms | peak RSS KiB |"
say "|---|---|---|"
say "| numo-report | $(ms "${medians[0]}") | $rss_report |"
say "| numo-it-win ALL | $(ms "${medians[1]}") | $rss_all |"
say ""
say "numo-report / ALL: $(awk -v a="${medians[0]}" -v b="${medians[1]}" 'BEGIN { printf "%.2f", a / b }')"
echo "results in $results" >&2
