#!/usr/bin/env bash
# The activity log under faults that only a real process meets and a case of cases/ cannot set
# up or see: a file-size limit cutting a write short, control bytes in the caller's words (which
# a case's command line cannot hold), a symbolic link to a log that does not exist yet (whose
# target the run creates, a new file to the runner of cases), and many runs at once on a file
# system with neither hard links nor a rename that refuses to replace. Every run is bounded by
# `timeout`, so that a run that hangs fails the check instead of the test run.
#
# usage: log_faults_test.sh BINARY DELIVERABLE [EMULATOR...]
# NUMO_NO_HARD_LINKS: the no_hard_links program (built beside the tests on Linux); without it, or
# where the system refuses its filters, the checks on such file systems are skipped.
set -u

# shellcheck source=common.sh
. "$(dirname "$0")/common.sh"
take_parameters "$@"
header=$(printf 'FILE LOG - NUMO v.%s - %s\r' "$version" "$month")
stamp_re='[0-3][0-9]/[01][0-9]/[0-9]{4}  [0-2][0-9]:[0-5][0-9]:[0-5][0-9]'
native=yes  # size limits, POSIX links and system-call filters exist for Linux programs only
[ ${#emulator[@]} -gt 0 ] && native=no
limit=20    # seconds a run may take before it counts as hanging
[ "$native" = no ] && limit=120

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run_in() {  # DIR ARGS... ; leaves the exit code in $rc and the last output line in $last
    local dir=$1
    shift
    (cd "$dir" && timeout "$limit" "${emulator[@]}" "$binary" "$@" > "$work/out" 2> "$work/err")
    rc=$?
    last=$(tail -n 1 "$work/out")
}

expect() {  # NAME EXPECTED_RC EXPECTED_LAST_LINE
    [ "$rc" != 124 ] || fail "$1: the run hung ($limit s)"
    [ "$rc" = "$2" ] || fail "$1: exit code $rc, expected $2"
    [ "$last" = "$3"$'\r' ] || fail "$1: last line '$last', expected '$3'"
}

leftovers() {  # DIR: files beside NUMO.LOG that a run made
    find "$1/PG" -name 'NUMO.LOG?*' | wc -l
}

# --- A file-size limit: the write is cut short, reported as 101, and cut back whole. ---
if [ "$native" = yes ]; then
    s=$work/limit
    make_station small "$s"
    # 1000 bytes of log, a limit of one 1024-byte block: the run's line does not fit.
    printf '%s\n\r\n' "$header" > "$s/PG/NUMO.LOG"
    pad=$((1000 - $(stat -c %s "$s/PG/NUMO.LOG") - 2))
    { head -c "$pad" /dev/zero | tr '\0' 'x'; printf '\r\n'; } >> "$s/PG/NUMO.LOG"
    [ "$(stat -c %s "$s/PG/NUMO.LOG")" = 1000 ] || fail "size-limit station: log of $(stat -c %s "$s/PG/NUMO.LOG") bytes"
    cp "$s/PG/NUMO.LOG" "$work/limit.before"
    # Standard output goes to a pipe, which no file-size limit applies to.
    (cd "$s" && ulimit -f 1 && exec timeout "$limit" "$binary" QQ1XYZ x TIME) | cat > "$work/out"
    rc=${PIPESTATUS[0]}
    last=$(tail -n 1 "$work/out")
    expect "write cut short by a size limit" 101 'Runtime error 101 at PG\NUMO.LOG.'
    cmp -s "$s/PG/NUMO.LOG" "$work/limit.before" || fail "size limit: NUMO.LOG not cut back to its bytes before the run"

    # No log and no room at all: the log is made but stays empty, and the next run with room
    # writes the header first.
    s=$work/limit0
    make_station small "$s"
    (cd "$s" && ulimit -f 0 && exec timeout "$limit" "$binary" QQ1XYZ x TIME) | cat > "$work/out"
    rc=${PIPESTATUS[0]}
    last=$(tail -n 1 "$work/out")
    expect "new log under a size limit of 0" 101 'Runtime error 101 at PG\NUMO.LOG.'
    [ -f "$s/PG/NUMO.LOG" ] && [ ! -s "$s/PG/NUMO.LOG" ] || fail "size limit 0: NUMO.LOG is not there and empty"
    [ "$(leftovers "$s")" = 0 ] || fail "size limit 0: files left beside NUMO.LOG: $(ls "$s/PG")"
    run_in "$s" QQ2ABC x TIME
    log=(); mapfile -t log < "$s/PG/NUMO.LOG"
    [ "$rc" = 0 ] && [ "${#log[@]}" = 3 ] && [ "${log[0]}" = "$header" ] ||
        fail "size limit 0, then room: exit code $rc, ${#log[@]} lines, first '${log[0]-}'"
fi

# --- Control bytes in the words are logged as "?"; standard output keeps them. ---
s=$work/control
make_station small "$s"
run_in "$s" $'QQ1\r\nXY' x COUNT $'a\e[2J' $'\x1a\x7fb\t'
[ "$rc" = 0 ] || fail "control bytes: exit code $rc"
log=(); mapfile -t log < "$s/PG/NUMO.LOG"
line_re="^$stamp_re QQ1\\?\\?XY $label: COUNT A\\?\\[2J \\?\\?B\\?"$'\r'"\$"
[ "${#log[@]}" = 3 ] || fail "control bytes: NUMO.LOG has ${#log[@]} lines, expected 3"
[[ "${log[2]-}" =~ $line_re ]] || fail "control bytes: logged as '${log[2]-}'"
if [ "$native" = yes ]; then  # Wine hands a program its words in its own way
    grep -q $'a\e\\[2J' "$work/out" || fail "control bytes: the answer lost the caller's bytes"
fi

if [ "$native" = yes ]; then
    # --- A symbolic link to a log not there yet: its target is created, header first. ---
    s=$work/dangling
    make_station small "$s"
    mkdir "$s/LOGS"
    ln -s ../LOGS/NUMO.LOG "$s/PG/NUMO.LOG"
    run_in "$s" QQ1XYZ x TIME
    [ "$rc" = 0 ] || fail "dangling link as NUMO.LOG: exit code $rc, expected 0"
    run_in "$s" QQ2ABC x TIME
    log=(); mapfile -t log < "$s/LOGS/NUMO.LOG" 2> /dev/null
    if [ "${#log[@]}" != 4 ] || [ "${log[0]}" != "$header" ] || [[ ! "${log[3]}" =~ QQ2ABC ]]; then
        fail "dangling link as NUMO.LOG: target has ${#log[@]} lines, expected header, empty, 2 lines"
    fi
    [ -L "$s/PG/NUMO.LOG" ] || fail "dangling link as NUMO.LOG: the link was replaced"
    [ "$(find "$s/LOGS" -type f | wc -l)" = 1 ] || fail "dangling link: files left: $(ls "$s/LOGS")"
fi

# --- Many runs at once creating the log on a file system with neither hard links (FAT, exFAT,
# shares) nor a rename that refuses to replace (NFS): one header, first; every line whole; a line
# for every run. ---
# Each open that may create is followed by a pause, so that the other runs meet a log created
# but not yet written, every time rather than by chance.
no_links=${NUMO_NO_HARD_LINKS-}
stall=+stall
if [ "$native" = yes ] && [ -n "$no_links" ]; then
    if ! "$no_links" links true 2> /dev/null; then
        echo "$deliverable: system-call filters not allowed here: runs without hard links not checked"
        no_links=
    elif ! "$no_links" links+stall true 2> /dev/null; then
        echo "$deliverable: tracing not allowed here: runs without hard links checked without pauses"
        stall=
    fi
fi
if [ "$native" = yes ] && [ -n "$no_links" ]; then
    runs=200
    whole_re="^$stamp_re QQ[0-9]+ $label: TIME  "$'\r'"\$"
    # A sanitizer build's leak check cannot run under a tracer.
    [ -n "$stall" ] && export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
    for mode in both$stall; do
        for round in 1 2 3; do
            s=$work/concurrent-$mode-$round
            make_station small "$s"
            ends=$work/ends-$mode-$round
            mkdir "$ends"
            for i in $(seq 1 "$runs"); do
                { (cd "$s" && timeout "$limit" "$no_links" "$mode" "$binary" "QQ$i" x TIME \
                      > /dev/null 2> "$ends/$i.err"); echo $? > "$ends/$i.rc"; } &
            done
            wait
            what="concurrent runs without links or rename, round $round"
            for i in $(seq 1 "$runs"); do
                rc=$(cat "$ends/$i.rc")
                [ "$rc" = 0 ] || fail "$what: run of QQ$i ended with $rc: $(head -c 300 "$ends/$i.err")"
            done
            log=(); mapfile -t log < "$s/PG/NUMO.LOG"
            [ "${#log[@]}" = $((runs + 2)) ] || fail "$what: ${#log[@]} log lines, expected $((runs + 2))"
            [ "${log[0]}" = "$header" ] || fail "$what: first line is not the header: ${log[0]}"
            [ "${log[1]}" = $'\r' ] || fail "$what: second line is not empty"
            [ "$(grep -c "FILE LOG" "$s/PG/NUMO.LOG")" = 1 ] || fail "$what: header written more than once"
            seen=0
            for l in "${log[@]:2}"; do [[ "$l" =~ $whole_re ]] && seen=$((seen + 1)); done
            [ "$seen" = "$runs" ] || fail "$what: $seen whole lines of $runs"
            [ "$(leftovers "$s")" = 0 ] || fail "$what: $(leftovers "$s") files left beside NUMO.LOG"
        done
    done
elif [ "$native" = yes ] && [ -z "${NUMO_NO_HARD_LINKS-}" ]; then
    echo "$deliverable: NUMO_NO_HARD_LINKS not set: runs without hard links not checked"
fi

finish "log fault"
