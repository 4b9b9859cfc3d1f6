#!/usr/bin/env bash
# Starts that no host makes but a system allows: standard input closed, so that the first file
# the run opens gets descriptor 0 (which is a file like any other, not a failed open); and no
# parameters at all, not even the program's name (argc 0), which must run like an empty command
# line, never abort. Linux since 5.18 turns such a start into one with an empty name (argc 1);
# the start-up tests take the empty command line through the program's path in-process.
#
# usage: start_test.sh BINARY DELIVERABLE [EMULATOR...]
# NUMO_NO_ARGUMENTS: the no_arguments launcher (Linux); without it argc 0 is not checked.
set -u

# shellcheck source=common.sh
. "$(dirname "$0")/common.sh"
take_parameters "$@"
limit=20
[ ${#emulator[@]} -gt 0 ] && limit=120

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The answer with standard input open is the one to get with it closed.
s=$work/station
make_station small "$s"
(cd "$s" && timeout "$limit" "${emulator[@]}" "$binary" QQ1XYZ x VER < /dev/null > "$work/open" 2>&1)
rm -f "$s/PG/NUMO.LOG"
(cd "$s" && timeout "$limit" "${emulator[@]}" "$binary" QQ1XYZ x VER <&- > "$work/closed" 2>&1)
rc=$?
[ "$rc" = 0 ] || fail "standard input closed: exit code $rc"
cmp -s "$work/open" "$work/closed" ||
    fail "standard input closed: the answer differs: $(head -c 300 "$work/closed" | od -c | head -5)"
[ "$(grep -c " QQ1XYZ $label: VER" "$s/PG/NUMO.LOG" 2> /dev/null)" = 1 ] ||
    fail "standard input closed: the run was not logged"

launcher=${NUMO_NO_ARGUMENTS-}
if [ ${#emulator[@]} = 0 ] && [ -n "$launcher" ] && [ -x "$launcher" ]; then
    # argc 0: the same answer as a run with an empty command line (a host never starts it so).
    rm -f "$s/PG/NUMO.LOG"
    (cd "$s" && timeout "$limit" "$binary" < /dev/null > "$work/empty" 2> /dev/null)
    rm -f "$s/PG/NUMO.LOG"
    (cd "$s" && timeout "$limit" "$launcher" "$binary" < /dev/null > "$work/argc0" 2> "$work/err")
    rc=$?
    [ "$rc" = 0 ] || fail "argc 0: exit code $rc: $(head -c 300 "$work/err")"
    cmp -s "$work/empty" "$work/argc0" || fail "argc 0: the answer differs from an empty command line's"
else
    echo "$deliverable: no launcher or under an emulator: argc 0 not checked"
fi

finish "start"
