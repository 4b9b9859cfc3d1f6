#!/usr/bin/env bash
# Standard output that breaks under a real process: a full device and a pipe whose reader has
# gone. Each is a write error (101), never a signal.
#
# usage: broken_output_test.sh BINARY DELIVERABLE [EMULATOR...]
set -u

# shellcheck source=common.sh
. "$(dirname "$0")/common.sh"
take_parameters "$@"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
make_station small "$work/station"
cd "$work/station" || exit 2

run_numo() { "${emulator[@]}" "$binary" "$@"; }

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

finish "broken output"
