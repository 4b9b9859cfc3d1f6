#!/usr/bin/env bash
# numo-report as a process (the .exe under Wine): the page of the sample station on standard
# output and in a file, byte for byte the committed page on every system, and the exit codes
# of bad usage and of a missing log.
#
# usage: process_test.sh NUMO_REPORT SOURCE_DIR [EMULATOR...]
set -u
bin=$(realpath "$1")
src=$2
shift 2
emulator=("$@")

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

work=$(mktemp -d "$PWD/report-process.XXXXXX")
trap 'rm -rf "$work"' EXIT
cp -R "$src/examples/station" "$work/station"
cp "$src/tests/report/NUMO.LOG" "$work/station/PG/NUMO.LOG"
cd "$work/station"

report() { "${emulator[@]}" "$bin" "$@"; }

expect_page() {  # EXPECTED_FILE ARGUMENT...
    local expected=$1
    shift
    report "$@" > "$work/out" 2> "$work/err"
    local status=$?
    [ "$status" = 0 ] || fail "$*: exit $status: $(cat "$work/err")"
    cmp -s "$work/out" "$src/tests/report/$expected" || fail "$*: the page differs from $expected"
}

expect_page sample-it.html --to 24/12/2026
expect_page sample-en.html --lang en --to=24/12/2026 --host dos

report -o page.html --to 24/12/2026 > "$work/out" 2> "$work/err" || fail "-o: exit $?"
[ -s "$work/out" ] && fail "-o: the page went to standard output too"
cmp -s page.html "$src/tests/report/sample-it.html" || fail "-o: the file differs from sample-it.html"

version=$(report --version)
[[ $version =~ ^numo-report\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "--version printed '$version'"

report --from 1/1/2026 > "$work/out" 2> "$work/err"
status=$?
[ "$status" = 2 ] || fail "bad date: exit $status, not 2"
grep -qF "numo-report: --from: not a date dd/mm/yyyy: '1/1/2026'" "$work/err" ||
    fail "bad date: message '$(cat "$work/err")'"
[ -s "$work/out" ] && fail "bad date: something on standard output"

rm TSTHOST.LOG
report --host dos > "$work/out" 2> "$work/err"
status=$?
[ "$status" = 1 ] || fail "missing log: exit $status, not 1"
grep -qF "numo-report: TSTHOST.LOG not found" "$work/err" ||
    fail "missing log: message '$(cat "$work/err")'"

if [ "$failures" -gt 0 ]; then
    echo "numo-report: $failures process check(s) failed" >&2
    exit 1
fi
echo "numo-report: process checks passed"
