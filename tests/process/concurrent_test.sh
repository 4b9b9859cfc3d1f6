#!/usr/bin/env bash
# Many runs at once on a station without NUMO.LOG: one header, every line whole, none lost, no
# temporary file left. Three rounds in a row, as one lucky round proves little.
#
# usage: concurrent_test.sh BINARY DELIVERABLE [EMULATOR...]
set -u

# shellcheck source=common.sh
. "$(dirname "$0")/common.sh"
take_parameters "$@"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

runs=50
header=$(printf 'FILE LOG - NUMO v.%s - %s\r' "$version" "$month")
whole_re="^[0-3][0-9]/[01][0-9]/[0-9]{4}  [0-2][0-9]:[0-5][0-9]:[0-5][0-9] QQ[0-9]+ $label: TIME  "$'\r'"\$"
for round in 1 2 3; do
    station=$work/station-$round
    make_station small "$station"
    cd "$station" || exit 2
    ends=$work/ends-$round  # each run's exit code and error output, to name a run that failed
    mkdir "$ends"
    for i in $(seq 1 "$runs"); do
        { "${emulator[@]}" "$binary" "QQ$i" x TIME > /dev/null 2> "$ends/$i.err"; echo $? > "$ends/$i.rc"; } &
    done
    wait
    mapfile -t log < PG/NUMO.LOG
    what="round $round"
    for i in $(seq 1 "$runs"); do
        rc=$(cat "$ends/$i.rc")
        [ "$rc" = 0 ] || fail "$what: run of QQ$i ended with $rc: $(head -c 300 "$ends/$i.err")"
    done
    [ "${#log[@]}" = $((runs + 2)) ] || fail "$what: ${#log[@]} log lines, expected $((runs + 2))"
    [ "${log[0]}" = "$header" ] || fail "$what: first line is not the header"
    [ "${log[1]}" = $'\r' ] || fail "$what: second line is not empty"
    [ "$(grep -c "FILE LOG" PG/NUMO.LOG)" = 1 ] || fail "$what: header written more than once"
    seen=0
    for l in "${log[@]:2}"; do
        [[ "$l" =~ $whole_re ]] && seen=$((seen + 1))
    done
    [ "$seen" = "$runs" ] || fail "$what: $seen whole lines of $runs"
    for i in $(seq 1 "$runs"); do
        grep -q " QQ$i $label: TIME" PG/NUMO.LOG || fail "$what: line of QQ$i lost"
    done
    leftovers=$(find PG -name 'NUMO.LOG.*' | wc -l)
    [ "$leftovers" = 0 ] || fail "$what: $leftovers temporary files left"
done

finish "concurrent run"
