#!/usr/bin/env bash
# numo-report as a process (the .exe under Wine): the page of the sample station on standard
# output and in a file, byte for byte the committed page on every system, the exit codes of bad
# usage and of a missing log, and (natively) the end of a run that memory cannot carry.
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

# A page is the committed one but for the line that says when it was made (the committed page's
# time is the in-process tests' clock), which must name this program's version.
version=$(report --version | tr -d '\r' | cut -d' ' -f2)
page_is() {  # PAGE EXPECTED_FILE
    local made='s|^(<p class="made">).*(</p>)$|\1\2|'
    grep -Fq " numo-report $version</p>" "$1" || return 1
    sed -E "$made" "$1" > "$work/page.seen"
    sed -E "$made" "$src/tests/report/$2" > "$work/page.expected"
    cmp -s "$work/page.seen" "$work/page.expected"
}

expect_page() {  # EXPECTED_FILE ARGUMENT...
    local expected=$1
    shift
    report "$@" > "$work/out" 2> "$work/err"
    local status=$?
    [ "$status" = 0 ] || fail "$*: exit $status: $(cat "$work/err")"
    page_is "$work/out" "$expected" || fail "$*: the page differs from $expected"
}

expect_page sample-it.html --to 24/12/2026
expect_page sample-en.html --lang en --to=24/12/2026 --host dos

report -o page.html --to 24/12/2026 > "$work/out" 2> "$work/err" || fail "-o: exit $?"
[ -s "$work/out" ] && fail "-o: the page went to standard output too"
page_is page.html sample-it.html || fail "-o: the file differs from sample-it.html"

# Text for a terminal ends its lines as the system does: CR LF on Windows.
case "$bin" in
    *.exe) line_end='\r\n' native_log='PG\NUMO.LOG' ;;
    *) line_end='\n' native_log=PG/NUMO.LOG ;;
esac

expect_message() {  # WHAT EXPECTED_STATUS EXPECTED_LINE ARGUMENT...: one line on standard error
    local what=$1 expected_status=$2 expected=$3
    shift 3
    report "$@" > "$work/out" 2> "$work/err"
    local status=$?
    [ "$status" = "$expected_status" ] || fail "$what: exit $status, not $expected_status"
    printf "%s$line_end" "$expected" > "$work/expected"
    cmp -s "$work/err" "$work/expected" || fail "$what: message '$(od -c "$work/err" | head -n 5)'"
    [ -s "$work/out" ] && fail "$what: something on standard output"
}

# A station file is never written over, however it is named; the message names it natively.
cp PG/NUMO.LOG "$work/log-before"
for target in PG/NUMO.LOG PG/../PG/NUMO.LOG; do
    expect_message "-o $target" 1 \
        "numo-report: $target is the station's $native_log: the page is not written over it." \
        -o "$target"
    cmp -s PG/NUMO.LOG "$work/log-before" || fail "-o $target: NUMO.LOG changed"
done

# Natively: a file-size limit cuts the write short, and the older page stays whole with no
# private file left; a link at the target is replaced, its target untouched; a FIFO is written
# to as it is.
if [ "${#emulator[@]}" = 0 ]; then
    printf 'an older page\r\n' > page.html
    { (ulimit -f 8 && exec "$bin" -o page.html) > "$work/out" 2> "$work/err"; } 2> /dev/null
    status=$?
    [ "$status" = 1 ] || fail "ulimit -f: exit $status, not 1"
    [ "$(cat "$work/err")" = "numo-report: cannot write page.html: File too large." ] ||
        fail "ulimit -f: message '$(cat "$work/err")'"
    [ "$(cat page.html)" = "$(printf 'an older page\r\n')" ] || fail "ulimit -f: the older page changed"
    leftovers=$(find . -maxdepth 1 -name '.numo-report-*')
    [ -z "$leftovers" ] || fail "ulimit -f: left $leftovers"

    printf 'the link target\n' > "$work/target.html"
    ln -sf "$work/target.html" link.html
    report -o link.html --to 24/12/2026 2> "$work/err" || fail "-o link.html: exit $?"
    [ -L link.html ] && fail "-o link.html: the link is still there"
    page_is link.html sample-it.html || fail "-o link.html: not the page"
    [ "$(cat "$work/target.html")" = "the link target" ] || fail "-o link.html: its target changed"

    mkfifo "$work/fifo"
    cat "$work/fifo" > "$work/from-fifo" &
    reader=$!
    timeout 60 "$bin" -o "$work/fifo" --to 24/12/2026 2> "$work/err" || fail "-o FIFO: exit $?"
    wait "$reader"
    [ -p "$work/fifo" ] || fail "-o FIFO: the FIFO was replaced"
    page_is "$work/from-fifo" sample-it.html || fail "-o FIFO: not the page"
fi

# --help and --version are text for a terminal: every line ends as the system ends them.
report --version > "$work/out" || fail "--version: exit $?"
printf "%s$line_end" "$(head -n 1 "$work/out" | tr -d '\r')" > "$work/expected"
cmp -s "$work/out" "$work/expected" || fail "--version: line end '$(od -c "$work/out")'"
[[ $(tr -d '\r' < "$work/out") =~ ^numo-report\ [0-9][0-9A-Za-z.+~]*$ ]] ||
    fail "--version printed '$(cat "$work/out")'"
report --help > "$work/out" || fail "--help: exit $?"
[ "$(head -n 1 "$work/out" | tr -d '\r')" = "usage: numo-report [OPTION]..." ] ||
    fail "--help begins '$(head -n 1 "$work/out")'"
lines=$(wc -l < "$work/out")
crlf=$(grep -c $'\r$' "$work/out")
case "$line_end" in
    '\r\n') [ "$crlf" = "$lines" ] || fail "--help: $crlf of $lines lines end with CR LF" ;;
    *) [ "$crlf" = 0 ] || fail "--help: $crlf lines end with CR LF" ;;
esac

# Natively, the system's reason for a failed read or write: standard output closed, the host log
# a folder or a FIFO.
if [ "${#emulator[@]}" = 0 ]; then
    report --to 24/12/2026 >&- 2> "$work/err"
    status=$?
    [ "$status" = 1 ] || fail "standard output closed: exit $status, not 1"
    [ "$(cat "$work/err")" = "numo-report: cannot write standard output: Bad file descriptor." ] ||
        fail "standard output closed: message '$(cat "$work/err")'"
    mv SYSTEM/TSTHWIN.LOG "$work/host-log"
    mkdir SYSTEM/TSTHWIN.LOG
    expect_message "a folder as host log" 1 \
        "numo-report: cannot read SYSTEM/TSTHWIN.LOG: Is a directory."
    rmdir SYSTEM/TSTHWIN.LOG
    mkfifo SYSTEM/TSTHWIN.LOG
    expect_message "a FIFO as host log" 1 \
        "numo-report: cannot read SYSTEM/TSTHWIN.LOG: not a regular file."
    rm SYSTEM/TSTHWIN.LOG
    mv "$work/host-log" SYSTEM/TSTHWIN.LOG
fi

report --from 1/1/2026 > "$work/out" 2> "$work/err"
status=$?
[ "$status" = 2 ] || fail "bad date: exit $status, not 2"
grep -qF "numo-report: --from: not a date dd/mm/yyyy: '1/1/2026'" "$work/err" ||
    fail "bad date: message '$(cat "$work/err")'"
[ -s "$work/out" ] && fail "bad date: something on standard output"

# Under a limit of its address space a run ends with the whole page or with its message and exit
# code 3, never by a signal. Below some limit the C library itself cannot start, before any code
# of the program runs: a limit where --version does not end normally is left out. The emulators
# take the limit for themselves, and a dynamically linked program (the sanitizers' build) cannot
# even load its libraries in so little, so this is for a native static build only.
if [ "${#emulator[@]}" = 0 ] && ldd "$bin" 2>&1 | grep -qE "not a dynamic executable|statically linked"; then
    limited() {  # KIB ARGUMENT...: the shell's own note of a signal goes nowhere
        local kib=$1
        shift
        { (ulimit -v "$kib" && exec "$bin" "$@") > "$work/out" 2> "$work/err"; } 2> /dev/null
    }
    ran_out=0 made=0
    for kib in $(seq 1200 20 2400); do
        limited "$kib" --version
        status=$?
        if [ "$status" != 0 ] && ! { [ "$status" = 3 ] && [ "$(cat "$work/err")" = "numo-report: out of memory." ]; }; then
            continue
        fi
        limited "$kib" --to 24/12/2026
        status=$?
        if [ "$status" = 0 ] && page_is "$work/out" sample-it.html && [ ! -s "$work/err" ]; then
            made=$((made + 1))
        elif [ "$status" = 3 ] && [ "$(cat "$work/err")" = "numo-report: out of memory." ] && [ ! -s "$work/out" ]; then
            ran_out=$((ran_out + 1))
        else
            fail "ulimit -v $kib: exit $status, standard error '$(head -c 300 "$work/err")'"
        fi
    done
    [ "$ran_out" -gt 0 ] || fail "ulimit -v: no limit made the run run out of memory"
    [ "$made" -gt 0 ] || fail "ulimit -v: no limit let the run make its page"
fi

rm TSTHOST.LOG
case "$bin" in
    *.exe) windows_log='SYSTEM\TSTHWIN.LOG' ;;
    *) windows_log=SYSTEM/TSTHWIN.LOG ;;
esac
expect_message "missing log" 1 "numo-report: TSTHOST.LOG not found: start numo-report in the \
station directory (--host windows for $windows_log)." --host dos

if [ "$failures" -gt 0 ]; then
    echo "numo-report: $failures process check(s) failed" >&2
    exit 1
fi
echo "numo-report: process checks passed"
