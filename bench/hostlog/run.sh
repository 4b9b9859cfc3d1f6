#!/usr/bin/env bash
# Times the connection-log queries of NUMO on generated stations with a 10 MB and a 1 GiB host
# log, side by side with `wc -l` over the same file (the floor for any program that must find
# every line end), the yardstick (the least a C program can do for the same answer), `grep -c`
# and awk, and reports the ratios and NUMO's peak resident memory, and at the end how that
# memory grows from the smallest station to the largest. C and ALL are
# timed again under an answer limit of 20 (NUMO.CFG line 10), in a copy of the station's PG folder
# beside it, against the same queries without the limit.
#
# usage: bench/hostlog/run.sh [BUILD_DIR] [DATA_DIR]
#   BUILD_DIR  the CMake build directory of NUMO (default: build/linux of this repository);
#              it is configured when it has no cache yet, and numo-it-win is built in it
#   DATA_DIR   where the stations, the tools and the results go (default: /tmp/numo-bench);
#              nothing is written into the repository
# Environment: NUMO_BENCH_SIZES (default "10MB:10000000 1GiB:1073741824"), NUMO_BENCH_SEED (42),
#              NUMO_BENCH_RUNS (minimum runs per command, default 10), NUMO_BENCH_AWK_RUNS (3),
#              NUMO_BENCH_EMULATOR (the command that runs the build's programs, e.g.
#              cmake/qemu-aarch64 for build/arm64; the yardstick, grep and awk run natively).
# Needs: cc, cmake, hyperfine, jq, GNU grep, mawk or gawk, wc, /usr/bin/time.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
build=$(realpath -m "${1:-$repo/build/linux}")
data=$(realpath -m "${2:-/tmp/numo-bench}")
sizes=${NUMO_BENCH_SIZES:-"10MB:10000000 1GiB:1073741824"}
seed=${NUMO_BENCH_SEED:-42}
runs=${NUMO_BENCH_RUNS:-10}
awk_runs=${NUMO_BENCH_AWK_RUNS:-3}

# shellcheck source=bench/common.sh
. "$here/../common.sh"
bench_outside "$repo" "$data"
bench_needs cc cmake hyperfine jq grep awk wc /usr/bin/time

# The tools: NUMO from the build directory, the generator and the yardstick compiled here.
bench_configure "$repo" "$build"
mkdir -p "$data"
cmake --build "$build" --target numo-it-win -j "$(nproc)" > "$data/build.log" 2>&1 ||
    { cat "$data/build.log" >&2; exit 1; }
numo=$build/numo-it-win
numo_run=("${emulator[@]}" "$numo")
mkdir -p "$data/bin"
cc -O2 -Wall -Wextra -o "$data/bin/yardstick" "$here/yardstick.c"
yardstick=$data/bin/yardstick

today=$(date +%d/%m/%Y)  # NUMO's own date text; the generator gives it a share of the lines
declare -A rss_of=()
results=$data/results.md
: > "$results"
say() { printf '%s\n' "$*" | tee -a "$results"; }

# Median of each command of a hyperfine JSON export, in milliseconds, one per line.
medians() { jq -r '.results[].median * 1000' "$@"; }

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
ms() { awk -v a="$1" 'BEGIN { printf "%.1f", a }'; }

say "# NUMO host log queries, $(date -u +%Y-%m-%dT%H:%MZ), $(nproc) cores, seed $seed"
say ""
say "NUMO: $numo, on $(lscpu | sed -n 's/^Model name: *//p' | head -n 1), $(uname -sr)."
say "Medians of hyperfine runs; NUMO, wc -l and the yardstick (timed together, one run) write to"
say "/dev/null, grep and awk to a pipe (GNU grep stops at its first match on /dev/null)."
if [ ${#emulator[@]} -gt 0 ]; then
    say ""
    say "EMULATED: NUMO runs under '${emulator[*]}', the others natively. NUMO's figures are this"
    say "machine's times and memory for the emulated program, not a Raspberry Pi's."
fi

for entry in $sizes; do
    label=${entry%%:*}
    bytes=${entry#*:}
    station=$data/station-$label
    bench_station "$repo" "$station" "$bytes" "$seed" "$today" "$data/facts-$label"
    read -r -a facts < "$data/facts-$label"
    declare -A fact=()
    for f in "${facts[@]}"; do fact[${f%%=*}]=${f#*=}; done
    past=${fact[date]}
    call=${fact[call]}
    log=SYSTEM/TSTHWIN.LOG
    # DATEC asks for a call sign that connected on the past date: the first such line's.
    past_call=$(awk -v d="$past" 'substr($0, 23, 10) == d { w = $1; sub(/-.*/, "", w); print w; exit }' \
        RS='\r\n' "$station/$log")
    # The same station with an answer limit of 20: its own PG folder, the other files linked.
    limited=$data/station-$label-limit20
    rm -rf "$limited"
    mkdir -p "$limited/PG"
    for f in SYSTEM REGISTER TSTHOST.LOG TSTHOST.PGS; do ln -s "$station/$f" "$limited/$f"; done
    cp "$station/PG/INFO.TXT" "$station/PG/NUMO.SRV" "$limited/PG/"
    { cat "$station/PG/NUMO.CFG"; printf 'QQ0AAA\r\n20\r\n'; } > "$limited/PG/NUMO.CFG"
    declare -A numo_ms=()
    cd "$station"
    rm -f PG/NUMO.LOG
    cat "$log" > /dev/null  # into the page cache

    say ""
    say "## $label log: ${fact[bytes]} bytes, ${fact[lines]} lines; today $today (${fact[todayLines]} lines), DATE $past (${fact[dateLines]}), call $call (${fact[callLines]})"
    say ""
    say "| query | NUMO ms | wc -l ms | NUMO/wc -l | yardstick ms | NUMO/yardstick | grep -c ms | NUMO/grep | awk ms | NUMO/awk | NUMO peak RSS KiB |"
    say "|---|---|---|---|---|---|---|---|---|---|---|"

    call_awk="{ w = \$1; sub(/-.*/, \"\", w); if (w == \"$call\") n++ } END { print n + 0 }"
    for query in TODAY TODAYC DATE DATEC COUNT C ALL C20 ALL20; do
        cd "$station"
        label_of_query=""
        case $query in
            TODAY) words=(TODAY); yard=(date "$log" "$today")
                   grep_args=(-c -F "$today"); awk_prog="substr(\$0, 23, 10) == \"$today\" { n++ } END { print n + 0 }" ;;
            TODAYC) words=(TODAYC "$call"); yard=(datecall "$log" "$today" "$call")
                   grep_args=(-c -E "^${call}[- ].{15,}$today"); awk_prog="substr(\$0, 23, 10) == \"$today\" { w = \$1; sub(/-.*/, \"\", w); if (w == \"$call\") n++ } END { print n + 0 }" ;;
            DATE)  words=(DATE "$past"); yard=(date "$log" "$past")
                   grep_args=(-c -F "$past"); awk_prog="substr(\$0, 23, 10) == \"$past\" { n++ } END { print n + 0 }" ;;
            DATEC) words=(DATEC "$past" "$past_call"); yard=(datecall "$log" "$past" "$past_call")
                   grep_args=(-c -E "^${past_call}[- ].{15,}$past"); awk_prog="substr(\$0, 23, 10) == \"$past\" { w = \$1; sub(/-.*/, \"\", w); if (w == \"$past_call\") n++ } END { print n + 0 }" ;;
            COUNT) words=(COUNT "$call"); yard=(call "$log" "$call")
                   grep_args=(-c -E "^${call}[- ]"); awk_prog=$call_awk ;;
            C)     words=(C "$call"); yard=(call "$log" "$call")
                   grep_args=(-c -E "^${call}[- ]"); awk_prog=$call_awk ;;
            ALL)   words=(ALL); yard=(all "$log")
                   grep_args=(-c ""); awk_prog="{ print substr(\$0, 1, 79) }" ;;
            # Under the limit: the same queries and tools, run in the limited station.
            C20)   words=(C "$call"); yard=(call "$log" "$call")
                   grep_args=(-c -E "^${call}[- ]"); awk_prog=$call_awk
                   cd "$limited"; label_of_query=" (limit 20)" ;;
            ALL20) words=(ALL); yard=(all "$log")
                   grep_args=(-c ""); awk_prog="{ print substr(\$0, 1, 79) }"
                   cd "$limited"; label_of_query=" (limit 20)" ;;
        esac
        # The same count from NUMO's total line and from the yardstick, or the timing means nothing.
        numo_total=$("${numo_run[@]}" BENCH x "${words[@]}" | tail -n 1 | tr -dc '0-9')
        numo_total=${numo_total:-0}  # nothing found: no total line
        yard_total=$("$yardstick" "${yard[@]}" | tail -n 1)
        if [ "$numo_total" != "$yard_total" ]; then
            echo "run.sh: $query: NUMO counted $numo_total, the yardstick $yard_total" >&2
            exit 1
        fi
        numo_cmd="${numo_run[*]} BENCH x ${words[*]}"
        wc_cmd="wc -l $log"
        yard_cmd="$yardstick ${yard[*]}"
        grep_cmd="grep ${grep_args[*]@Q} $log"
        awk_cmd="awk ${awk_prog@Q} $log"
        hyperfine -N -w 2 -m "$runs" --output=null --export-json "$data/null.json" \
            "$numo_cmd" "$wc_cmd" "$yard_cmd" > /dev/null 2>&1
        hyperfine -N -w 1 -m "$runs" --output=pipe --export-json "$data/pipe.json" \
            "$grep_cmd" > /dev/null 2>&1
        # awk is slower by far: a few runs tell enough.
        hyperfine -N -w 1 -r "$awk_runs" --output=pipe --export-json "$data/awk.json" \
            "$awk_cmd" > /dev/null 2>&1
        mapfile -t null_ms < <(medians "$data/null.json")
        mapfile -t pipe_ms < <(medians "$data/pipe.json" "$data/awk.json")
        rss=$( { /usr/bin/time -f %M "${numo_run[@]}" BENCH x "${words[@]}" > /dev/null; } 2>&1 | tail -n 1)
        numo_ms[$query]=${null_ms[0]}
        rss_of[$label:$query]=$rss
        say "| ${words[*]}$label_of_query | $(ms "${null_ms[0]}") | $(ms "${null_ms[1]}") | $(ratio "${null_ms[0]}" "${null_ms[1]}") | $(ms "${null_ms[2]}") | $(ratio "${null_ms[0]}" "${null_ms[2]}") | $(ms "${pipe_ms[0]}") | $(ratio "${null_ms[0]}" "${pipe_ms[0]}") | $(ms "${pipe_ms[1]}") | $(ratio "${null_ms[0]}" "${pipe_ms[1]}") | $rss |"
    done
    say ""
    say "Under the limit against without it: C $(ratio "${numo_ms[C20]}" "${numo_ms[C]}"), ALL $(ratio "${numo_ms[ALL20]}" "${numo_ms[ALL]}") (NUMO ms over NUMO ms)."
    cd "$data"
    rm -rf "$limited"
done
# Peak memory from the smallest station to the largest: it should not grow with the log.
read -r -a labels <<< "$(for entry in $sizes; do printf '%s ' "${entry%%:*}"; done)"
if [ ${#labels[@]} -gt 1 ]; then
    first=${labels[0]}
    last=${labels[${#labels[@]} - 1]}
    growth=0
    highest=0
    for query in TODAY TODAYC DATE DATEC COUNT C ALL C20 ALL20; do
        grew=$(( ${rss_of[$last:$query]} - ${rss_of[$first:$query]} ))
        if [ "$grew" -gt "$growth" ]; then growth=$grew; fi
        if [ "${rss_of[$last:$query]}" -gt "$highest" ]; then highest=${rss_of[$last:$query]}; fi
    done
    say ""
    say "Peak RSS from the $first to the $last station: grows by at most $growth KiB; the highest is $highest KiB."
fi
say ""
say "grep for the call-sign queries: grep -c -E '^CALL[- ]'; with a date: '^CALL[- ].{15,}DATE'"
say "(counts lines with the date anywhere after the call; only its time is compared); for ALL: grep -c ''."
echo "results in $results" >&2
