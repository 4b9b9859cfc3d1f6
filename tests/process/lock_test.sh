#!/usr/bin/env bash
# A lock on PG/NUMO.LOG that is not a run's turn of a few microseconds (another program holding
# it, a run stopped while holding it) never makes a run wait without end: the run gives up after
# its wait of two seconds with "Runtime error 005 at PG\NUMO.LOG.", writes nothing to the log,
# and the next run after the lock is gone appends as usual.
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
native=yes
[ ${#emulator[@]} -gt 0 ] && native=no
limit=20  # seconds before a run counts as waiting without end
[ "$native" = no ] && limit=120

case "$binary" in
    *.exe) modes=(exclusive whole) ;;
    *) modes=(write read far-byte ofd stopped) ;;
esac

work=$(mktemp -d)
holder_pid=
cleanup() {
    if [ -n "$holder_pid" ]; then
        kill -CONT "$holder_pid" 2> /dev/null
        kill -KILL "$holder_pid" 2> /dev/null
        wait "$holder_pid" 2> /dev/null
    fi
    rm -rf "$work"
}
trap cleanup EXIT

for mode in "${modes[@]}"; do
    s=$work/$mode
    make_station small "$s"
    printf 'FILE LOG - NUMO v.%s - %s\r\n\r\n' "$version" "$month" > "$s/PG/NUMO.LOG"
    cp "$s/PG/NUMO.LOG" "$work/before"
    (cd "$s" && exec "${emulator[@]}" "$holder" "$mode" PG/NUMO.LOG held release) &
    holder_pid=$!
    for _ in $(seq 1 600); do
        [ -e "$s/held" ] && break
        kill -0 "$holder_pid" 2> /dev/null || break
        sleep 0.1
    done
    if [ ! -e "$s/held" ]; then
        fail "$mode: the holder did not take its lock"
        continue
    fi
    started=$(date +%s%N)
    (cd "$s" && timeout "$limit" "${emulator[@]}" "$binary" QQ1XYZ x TIME > "$work/out" 2> "$work/err")
    rc=$?
    took_ms=$((($(date +%s%N) - started) / 1000000))
    last=$(tail -n 1 "$work/out")
    if [ "$rc" = 124 ]; then
        fail "$mode: the run was still waiting after $limit s"
    else
        [ "$rc" = 5 ] || fail "$mode: exit code $rc, expected 5 ($(head -c 300 "$work/err"))"
        [ "$last" = 'Runtime error 005 at PG\NUMO.LOG.'$'\r' ] || fail "$mode: last line '$last'"
        # Two seconds of waiting and the start of a program: well under three natively.
        if [ "$native" = yes ] && [ "$took_ms" -ge 3000 ]; then
            fail "$mode: the run gave up only after $took_ms ms"
        fi
    fi
    cmp -s "$s/PG/NUMO.LOG" "$work/before" || fail "$mode: NUMO.LOG changed while it was locked"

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
done

finish "foreign lock"
