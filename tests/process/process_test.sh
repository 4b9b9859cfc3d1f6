#!/usr/bin/env bash
# Process-level checks of one built deliverable, for what only a real process shows: the bytes on
# real standard output (exactly one CR before each LF, also on Windows), exit codes, a closed pipe
# and a full device, the activity log written on disk, and many runs at once.
#
# usage: process_test.sh BINARY DELIVERABLE [EMULATOR...]
set -u

binary=$1
deliverable=$2
shift 2
emulator=("$@")  # e.g. wine, for the .exe files
export WINEDEBUG=-all

# shellcheck source=common.sh
. "$(dirname "$0")/common.sh"

case "$deliverable" in
    numo-it-win) version=1.6.1w month=Febbraio host=SYSTEM/TSTHWIN italian=1 ;;
    numo-it-dos) version=1.6 month=Novembre host=TSTHOST italian=1 ;;
    numo-en-win) version=1.6.1ew month=February host=SYSTEM/TSTHWIN italian=0 ;;
    *) echo "unknown deliverable $deliverable" >&2; exit 2 ;;
esac

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT



run_numo() {  # in the current directory
    "${emulator[@]}" "$binary" "$@"
}

banner() {
    crlf "NUMO v.$version - QQ0AAA" ""
    if [ "$italian" = 1 ]; then crlf 'dai "NUMO ?" per avere AIUTO.'; else crlf 'type "NUMO ?" to HELP.'; fi
    crlf ""
}

expected_ver() {
    banner
    case "$deliverable" in
        numo-it-win) crlf "" "NUMO Versione 1.6.1w - Febbraio" "" "Creato da QQ0AAA - Ugo Nessuno" "" \
                          "Mail:  QQ0AAA@QQ0BBS.IQQ.ITA.EU" "Email: qq0aaa@example.org" ;;
        numo-it-dos) crlf "" "NUMO Versione 1.6 - Novembre" "" "Creato da QQ0AAA - Ugo Nessuno" "" \
                          "Mail: QQ0AAA@QQ0OLD.IQQ.ITA.EU" ;;
        numo-en-win) crlf "" "NUMO Version 1.6.1ew - February" "" "Created by QQ0AAA - Ugo Nessuno" "" \
                          "Mail : QQ0AAA@QQ0BBS.IQQ.ITA.EU" "Email: qq0aaa@example.org" ;;
    esac
}

station=$work/station
make_station "$station"
cd "$station" || exit 2

# VER: the whole output byte for byte, exit code 0, and the activity log created on disk.
run_numo QQ1XYZ-2 x ver > "$work/ver.out"
rc=$?
[ "$rc" = 0 ] || fail "VER exit code $rc"
expected_ver > "$work/ver.expected"
cmp -s "$work/ver.out" "$work/ver.expected" || {
    fail "VER output differs"
    od -c "$work/ver.out" | head -20 >&2
}
if [ "$italian" = 1 ]; then label=comando; else label=command; fi
header=$(printf 'FILE LOG - NUMO v.%s - %s\r' "$version" "$month")
line_re="^[0-3][0-9]/[01][0-9]/[0-9]{4}  [0-2][0-9]:[0-5][0-9]:[0-5][0-9] QQ1XYZ $label: VER  "$'\r'"\$"
mapfile -t log < PG/NUMO.LOG
[ "${#log[@]}" = 3 ] || fail "NUMO.LOG has ${#log[@]} lines, expected 3"
[ "${log[0]}" = "$header" ] || fail "NUMO.LOG header: ${log[0]}"
[ "${log[1]}" = $'\r' ] || fail "NUMO.LOG second line is not empty"
[[ "${log[2]}" =~ $line_re ]] || fail "NUMO.LOG line: ${log[2]}"

# No CR is doubled and every LF has its CR, for a longer answer too.
run_numo QQ1XYZ x "?" > "$work/help.out"
if grep -q $'\r\r' "$work/help.out"; then fail "CR CR in the help output"; fi
lf=$(tr -cd '\n' < "$work/help.out" | wc -c)
crlf_count=$(grep -c $'\r$' "$work/help.out")
[ "$lf" = 24 ] && [ "$crlf_count" = 24 ] || fail "help: $lf LF and $crlf_count CR LF, expected 24"

# A missing NUMO.CFG stops with its message and exit code 0.
mkdir "$work/empty"
(cd "$work/empty" && run_numo QQ1XYZ x VER > "$work/nocfg.out")
rc=$?
[ "$rc" = 0 ] || fail "missing NUMO.CFG: exit code $rc"
{ banner; if [ "$italian" = 1 ]; then crlf 'PG\NUMO.CFG non trovato.'; else crlf 'PG\NUMO.CFG not found.'; fi; } > "$work/nocfg.expected"
cmp -s "$work/nocfg.out" "$work/nocfg.expected" || fail "missing NUMO.CFG output differs"
[ ! -e "$work/empty/PG/NUMO.LOG" ] || fail "a stopped run created NUMO.LOG"

# Standard output on a full device and on a pipe nobody reads: exit code 101, no signal.
run_numo QQ1XYZ x VER > /dev/full
rc=$?
[ "$rc" = 101 ] || fail "stdout on /dev/full: exit code $rc, expected 101"
mkfifo "$work/pipe"
exec 4<> "$work/pipe"   # open both ends without blocking
exec 5> "$work/pipe"
exec 4<&-               # close the only reader
run_numo QQ1XYZ x "?" >&5
rc=$?
exec 5>&-
[ "$rc" = 101 ] || fail "stdout on a closed pipe: exit code $rc, expected 101"

# Many runs at once on a station without NUMO.LOG: one header, every line whole, none lost;
# three rounds in a row, as one lucky round proves little.
runs=50
whole_re="^[0-3][0-9]/[01][0-9]/[0-9]{4}  [0-2][0-9]:[0-5][0-9]:[0-5][0-9] QQ[0-9]+ $label: TIME  "$'\r'"\$"
for round in 1 2 3; do
    concurrent=$work/concurrent-$round
    make_station "$concurrent"
    cd "$concurrent" || exit 2
    ends=$work/ends-$round  # each run's exit code and error output, to name a run that failed
    mkdir "$ends"
    for i in $(seq 1 "$runs"); do
        { run_numo "QQ$i" x TIME > /dev/null 2> "$ends/$i.err"; echo $? > "$ends/$i.rc"; } &
    done
    wait
    mapfile -t log < PG/NUMO.LOG
    what="concurrent runs, round $round"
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

finish process
