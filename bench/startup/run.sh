#!/usr/bin/env bash
# Start-up cost: times VER and "?" of each deliverable on the sample station against a static C
# program doing the same work as plainly as C allows (baseline.c: the clock, NUMO.CFG and the
# current directory, the five files checked to be regular files, the log line appended under a
# lock, the same number of lines printed), and against its bare form, which only opens and
# reads the files, appends without a lock and prints (medians of many runs).
#
# Every batch runs on one processor (taskset, where the system has it): a program of half a
# millisecond measured on whichever processor is free varies by up to a fifth from batch to
# batch, on one by a few hundredths.
#
# usage: bench/startup/run.sh [BUILD_DIR] [RUNS_PER_BATCH]
# Environment: NUMO_BENCH_EMULATOR, the command that runs the build's programs (e.g.
#   cmake/qemu-aarch64 for build/arm64); the yardstick then runs under it too, built with
#   NUMO_BENCH_CC (the build's C compiler, e.g. aarch64-linux-gnu-gcc; default cc).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(cd "${1:-$root/build/linux}" && pwd)
runs=${2:-300}
# shellcheck source=bench/common.sh
. "$here/../common.sh"
bench_needs hyperfine "${NUMO_BENCH_CC:-cc}"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Linked as the programs are: a static PIE where the C library has its start file (rcrt1.o), so
# that the yardstick pays the same relocation at start-up; a static program elsewhere.
link=(-static)
rcrt1=$("${NUMO_BENCH_CC:-cc}" -print-file-name=rcrt1.o)
[[ $rcrt1 != /* ]] || link=(-static-pie -fPIE)
"${NUMO_BENCH_CC:-cc}" -O2 "${link[@]}" -o "$work/baseline" "$here/baseline.c"
if [ ${#emulator[@]} -gt 0 ]; then
    echo "EMULATED: NUMO and the yardstick run under '${emulator[*]}'. These are this machine's"
    echo "times for the emulated programs, not a Raspberry Pi's: compare them only with each other."
fi
cp -r "$root/examples/station" "$work/station"
cd "$work/station"

# The last processor this script may run on.
pin=()
if command -v taskset > /dev/null; then
    cpus=$(taskset -pc $$ | sed 's/.*: //')
    cpu=${cpus##*[,-]}
    taskset -c "$cpu" true 2> /dev/null && pin=(taskset -c "$cpu")
fi

median() {  # command... -> median seconds of one batch
    "${pin[@]}" hyperfine -N --style none --warmup 20 --runs "$runs" --output=null \
        --export-csv "$work/t.csv" "$*" > /dev/null 2>&1
    awk -F, 'NR == 2 { print $4 }' "$work/t.csv"
}

# Batches of NUMO and of the yardstick alternate, so that a drift of the machine's speed meets
# both alike; reported are the medians over the batches.
compare() {  # LINES COMMAND... -> "numo_us yardstick_us ratio bare_us bare_ratio"
    local lines=$1
    shift
    for _ in 1 2 3 4 5 6 7; do
        echo "$(median "${emulator[@]}" "$@") $(median "${emulator[@]}" "$work/baseline" "$lines")" \
            "$(median "${emulator[@]}" "$work/baseline" "$lines" bare)"
    done > "$work/batches"
    middle() { sort -g | sed -n 4p; }
    numo=$(awk '{ print $1 * 1e6 }' "$work/batches" | middle)
    base=$(awk '{ print $2 * 1e6 }' "$work/batches" | middle)
    ratio=$(awk '{ print $1 / $2 }' "$work/batches" | middle)
    bare=$(awk '{ print $3 * 1e6 }' "$work/batches" | middle)
    bare_ratio=$(awk '{ print $1 / $3 }' "$work/batches" | middle)
    printf '%.1f %.1f %.2f %.1f %.2f\n' "$numo" "$base" "$ratio" "$bare" "$bare_ratio"
}

printf '%-14s %-5s %12s %12s %7s %12s %7s\n' deliverable cmd "numo (us)" "yardstick" ratio \
    "bare (us)" ratio
for deliverable in numo-it-win numo-it-dos numo-en-win; do
    [ "$deliverable" = numo-it-dos ] && cp "$root/examples/station/TSTHOST."* .
    for pair in "VER:11" "?:24"; do
        word=${pair%%:*} lines=${pair##*:}
        read -r numo base ratio bare bare_ratio < <(compare "$lines" "$build/$deliverable" QQ1XYZ x "$word")
        printf '%-14s %-5s %12s %12s %7s %12s %7s\n' "$deliverable" "$word" "$numo" "$base" "$ratio" \
            "$bare" "$bare_ratio"
    done
done
[ ${#emulator[@]} -eq 0 ] || echo "(emulated under ${emulator[*]}: not a Raspberry Pi's times)"
