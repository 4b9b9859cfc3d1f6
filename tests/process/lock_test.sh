#!/usr/bin/env bash
# A lock on PG/NUMO.LOG that is not a run's turn of a few microseconds (another program holding
# it, a run stopped while holding it) never makes a run wait without end: the run gives up with
# "Runtime error 005 at PG\NUMO.LOG.", writes nothing to the log, and the next run after the
# lock is gone appends as usual. The holder has its lock before the run starts (it says so
# through a file), and the run's only bound is `timeout`'s, which catches a wait without end
# however loaded the machine is: how long the wait takes is the benchmark's to measure.
#
# usage: lock_test.sh BINARY DELIVERABLE [EMULATOR...]
# NUMO_LOCK_HOLDER: the lock_holder program of this build (run through the same emulator).
set -u

# shellcheck source=common.sh
. "$(dirname "$0")/common.sh"
take_parameters "$@"

holder=${NUMO_LOCK_HOLDER-}
if [ -z "$holder" ] || [ ! -f "$holder" ]; then
    echo "$deliverable: NUMO_LOCK_HOLDER not set: foreign locks not checked"
    exit 0
fi
limit=20  # seconds before a run (or the holder's start) counts as waiting without end
[ ${#emulator[@]} -gt 0 ] && limit=120

case "$binary" in
    *.exe) modes=(exclusive whole) ;;
    *) modes=(write read far-byte ofd stopped) ;;
esac

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '%sRuntime error 005 at PG\\NUMO.LOG.\r\n' "$banner" > "$work/expected"

# One kind of lock, in a station of its own: run in a subshell, which reports its failures on
# standard error and gives their number as its exit code. The kinds run at the same time, as
# each run's wait for its lock is time that nothing else needs.
check_mode() {
    local mode=$1 s=$work/$1 holder_pid='' deadline rc
    # shellcheck disable=SC2317  # called by the trap
    let_go() {
        [ -n "$holder_pid" ] || return 0
        kill -CONT "$holder_pid" 2> /dev/null
        kill -KILL "$holder_pid" 2> /dev/null
        wait "$holder_pid" 2> /dev/null
    }
    trap let_go EXIT
    make_station small "$s"
    printf 'FILE LOG - NUMO v.%s - %s\r\n\r\n' "$version" "$month" > "$s/PG/NUMO.LOG"
    cp "$s/PG/NUMO.LOG" "$s.before"
    (cd "$s" && exec "${emulator[@]}" "$holder" "$mode" PG/NUMO.LOG held release) &
    holder_pid=$!
    deadline=$((SECONDS + limit))
    while [ ! -e "$s/held" ] && [ "$SECONDS" -lt "$deadline" ] && kill -0 "$holder_pid" 2> /dev/null; do
        sleep 0.05
    done
    if [ ! -e "$s/held" ]; then
        fail "$mode: the holder did not take its lock"
        exit "$failures"
    fi
    (cd "$s" && timeout "$limit" "${emulator[@]}" "$binary" QQ1XYZ x TIME > "$s.out" 2> "$s.err")
    rc=$?
    if [ "$rc" = 124 ]; then
        fail "$mode: the run was still waiting after $limit s"
    else
        [ "$rc" = 5 ] || fail "$mode: exit code $rc, expected 5 ($(head -c 300 "$s.err"))"
        cmp -s "$s.out" "$work/expected" ||
            fail "$mode: the answer differs: $(od -c "$s.out" | tail -n 4)"
    fi
    cmp -s "$s/PG/NUMO.LOG" "$s.before" || fail "$mode: NUMO.LOG changed while it was locked"

    # The lock gone, the next run appends.
    kill -CONT "$holder_pid" 2> /dev/null
    : > "$s/release"
    wait "$holder_pid"
    holder_pid=
    (cd "$s" && timeout "$limit" "${emulator[@]}" "$binary" QQ2ABC x TIME > /dev/null 2>&1)
    rc=$?
    [ "$rc" = 0 ] || fail "$mode: after the lock was gone: exit code $rc"
    [ "$(grep -c " QQ2ABC $label: TIME" "$s/PG/NUMO.LOG")" = 1 ] ||
        fail "$mode: after the lock was gone: no line in NUMO.LOG"
    exit "$failures"
}

checks=()
for mode in "${modes[@]}"; do
    check_mode "$mode" &
    checks+=($!)
done
for check in "${checks[@]}"; do
    wait "$check"
    failures=$((failures + $?))
done

finish "foreign lock"
