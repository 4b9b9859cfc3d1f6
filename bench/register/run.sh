#!/usr/bin/env bash
# Register scan cost over a generated register of 200,000 records, for each deliverable, output to
# /dev/null, with each run's peak resident memory:
#   - VER with the registered-caller gate on (a copy of the station whose NUMO.CFG line 5 is Y,
#     the caller a registered call), against `yardstick gate`, the gate's scan alone;
#   - REG NAME MARIO (a search printing one record in about twelve), against `yardstick name`,
#     which writes the same answer;
#   - REG ALL (every record printed).
# The yardstick (yardstick.c) is the least a C program can do for the same answer: read() into a
# large buffer, memchr for CR, records of eight lines, the same read limits; it is linked
# statically like NUMO, so both pay the same start-up. Before timing, the answers are compared:
# the gate must let the registered caller through and turn away an unregistered one in both, and
# REG NAME's answer (everything after NUMO's four banner lines) must be byte for byte the
# yardstick's. NUMO and its yardstick are timed in one hyperfine run each. `cat` of the register
# is the floor: reading the file once without looking at it.
#
# usage: bench/register/run.sh [BUILD_DIR] [DATA_DIR] [RECORDS]
#   BUILD_DIR  the CMake build directory holding the three deliverables (default build/linux)
#   DATA_DIR   where the station is generated (default /tmp/numo-bench-register), never in the tree
#   RECORDS    register records (default 200000)
# Environment: NUMO_BENCH_EMULATOR, the command that runs the build's programs (e.g.
#   cmake/qemu-aarch64 for build/arm64); `cat` and the yardstick still run natively.
#   NUMO_BENCH_RUNS, the minimum runs per command (default 20).
#   NUMO_BENCH_DELIVERABLES, the deliverables timed (default: numo-it-win numo-it-dos numo-en-win).
# Needs: cc with a static C library, c++, hyperfine, jq, /usr/bin/time.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(cd "${1:-$root/build/linux}" && pwd)
data=${2:-/tmp/numo-bench-register}
records=${3:-200000}
runs=${NUMO_BENCH_RUNS:-20}
# shellcheck source=bench/common.sh
. "$here/../common.sh"
bench_needs cc c++ hyperfine jq /usr/bin/time

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
c++ -O2 -std=c++20 -o "$work/generate" "$here/generate.cpp"
cc -O2 -Wall -Wextra -static -o "$work/yardstick" "$here/yardstick.c"
yardstick=$work/yardstick
mkdir -p "$data"
data=$(cd "$data" && pwd)
"$work/generate" "$data" "$records" 1999 > /dev/null
register=REGISTER/REGISTER.DBU
# The gate's station: its own PG folder with line 5 set to Y, the other files linked.
gated=$data-gate
rm -rf "$gated"
mkdir -p "$gated/PG"
for f in SYSTEM REGISTER TSTHOST.LOG TSTHOST.PGS; do ln -s "$data/$f" "$gated/$f"; done
cp "$data/PG/INFO.TXT" "$data/PG/NUMO.SRV" "$gated/PG/"
awk 'NR == 5 { $0 = "Y\r" } { print }' "$data/PG/NUMO.CFG" > "$gated/PG/NUMO.CFG"
trap 'rm -rf "$work" "$gated"' EXIT
cd "$data"
cat "$register" > /dev/null  # into the page cache
caller=$(sed -n '2{s/\r$//;p;q}' "$register")  # the first record's call sign
stranger=QR0XYZ  # the generated call signs all begin with QQ

# Median of each command of a hyperfine JSON export, in milliseconds, one per line.
medians() { jq -r '.results[].median * 1000' "$1"; }
timed() {  # command... -> its median in milliseconds, alone
    hyperfine -N -w 3 -m "$runs" --output=null --export-json "$work/one.json" "$*" > /dev/null 2>&1
    medians "$work/one.json"
}
peak() {  # command... -> peak resident set in KiB
    /usr/bin/time -f %M "$@" 2>&1 > /dev/null | tail -1
}
fail() { echo "run.sh: $*" >&2; exit 1; }

floor=$(timed cat "$register")
if [ ${#emulator[@]} -gt 0 ]; then
    echo "EMULATED: NUMO runs under '${emulator[*]}', cat and the yardstick natively. These are"
    echo "this machine's times for the emulated programs (peak memory: the emulator's), not a"
    echo "Raspberry Pi's."
fi
echo "$records records, $(wc -c < "$register") bytes; gate caller $caller; medians of hyperfine runs"
printf '%-12s %-15s %9s %9s %8s %9s %8s %9s\n' deliverable command "NUMO ms" "yard ms" "NUMO/yd" \
    "cat ms" "NUMO/cat" "peak KiB"
row() {  # deliverable words numo_ms yard_ms rss
    awk -v d="$1" -v w="$2" -v t="$3" -v y="$4" -v f="$floor" -v r="$5" 'BEGIN {
        ys = y == "" ? "-" : sprintf("%.2f", y); yr = y == "" ? "-" : sprintf("%.2f", t / y)
        printf "%-12s %-15s %9.2f %9s %8s %9.2f %8.2f %9d\n", d, w, t, ys, yr, f, t / f, r }'
}
for deliverable in ${NUMO_BENCH_DELIVERABLES:-numo-it-win numo-it-dos numo-en-win}; do
    numo=("${emulator[@]}" "$build/$deliverable")
    language=it
    [ "$deliverable" = numo-en-win ] && language=en

    # VER with the gate on: the registered caller passes (VER's answer, as with the gate off),
    # the stranger is refused, in NUMO as in the yardstick.
    (cd "$gated" && "${numo[@]}" "$caller" x VER) > "$work/gate-on"
    "${numo[@]}" "$caller" x VER > "$work/gate-off"
    cmp -s "$work/gate-on" "$work/gate-off" || fail "$deliverable: the gate turned $caller away"
    (cd "$gated" && "${numo[@]}" "$stranger" x VER) | grep -q -F "$stranger " ||
        fail "$deliverable: the gate let $stranger through"
    [ "$("$yardstick" gate "$register" "$caller")" = pass ] || fail "yardstick: $caller refused"
    [ "$("$yardstick" gate "$register" "$stranger")" = refuse ] || fail "yardstick: $stranger passed"
    cd "$gated"
    hyperfine -N -w 3 -m "$runs" --output=null --export-json "$work/pair.json" \
        "${numo[*]} $caller x VER" "$yardstick gate $register $caller" > /dev/null 2>&1
    mapfile -t ms < <(medians "$work/pair.json")
    rss=$(peak "${numo[@]}" "$caller" x VER)
    rm -f PG/NUMO.LOG
    cd "$data"
    row "$deliverable" "VER (gate on)" "${ms[0]}" "${ms[1]}" "$rss"

    # REG NAME: the same answer from both, byte for byte, before they are timed.
    "${numo[@]}" QQ1XYZ x REG NAME MARIO | tail -n +5 > "$work/numo-name"
    "$yardstick" name "$register" MARIO "$language" > "$work/yard-name"
    cmp -s "$work/numo-name" "$work/yard-name" ||
        fail "$deliverable: REG NAME MARIO differs from the yardstick's answer"
    hyperfine -N -w 3 -m "$runs" --output=null --export-json "$work/pair.json" \
        "${numo[*]} QQ1XYZ x REG NAME MARIO" "$yardstick name $register MARIO $language" \
        > /dev/null 2>&1
    mapfile -t ms < <(medians "$work/pair.json")
    rss=$(peak "${numo[@]}" QQ1XYZ x REG NAME MARIO)
    row "$deliverable" "REG NAME MARIO" "${ms[0]}" "${ms[1]}" "$rss"

    t=$(timed "${numo[@]}" QQ1XYZ x REG ALL)
    rss=$(peak "${numo[@]}" QQ1XYZ x REG ALL)
    row "$deliverable" "REG ALL" "$t" "" "$rss"
done
rm -f PG/NUMO.LOG
