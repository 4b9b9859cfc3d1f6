#!/usr/bin/env bash
# numo-report as a process (the .exe under Wine): the page of the sample station on standard
# output and in a file, byte for byte the committed page on every system, the exit codes of bad
# usage and of a missing log, the user's language, the refusal to write the page onto a
# terminal, a standard output that takes nothing, and (natively) the end of a run that memory
# cannot carry. Every wait is bounded.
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
cd "$work/station" || exit 1

# The user's language comes from the environment: LC_ALL, LC_MESSAGES, LANG, the first that is
# set (under Wine, Windows' own, which Wine takes from LC_ALL). English unless a check says
# otherwise: `italian report ...` runs it for an Italian user (through env, so that this shell
# itself never asks for a locale the machine may not have).
export LC_ALL=C
unset LC_MESSAGES LANG
report_environment=()
report() { env "${report_environment[@]}" timeout 120 "${emulator[@]}" "$bin" "$@"; }
italian() {
    report_environment=(LC_ALL=it_IT.UTF-8)
    "$@"
    local status=$?
    report_environment=()
    return "$status"
}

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

# Without --lang the page is in the user's language.
italian expect_page sample-it.html --to 24/12/2026
expect_page sample-it.html --lang it --to 24/12/2026
expect_page sample-en.html --to=24/12/2026 --host dos
italian expect_page sample-en.html --lang en --to=24/12/2026 --host dos

report -o page.html --to 24/12/2026 --lang it > "$work/out" 2> "$work/err" || fail "-o: exit $?"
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
    report -o link.html --to 24/12/2026 --lang it 2> "$work/err" || fail "-o link.html: exit $?"
    [ -L link.html ] && fail "-o link.html: the link is still there"
    page_is link.html sample-it.html || fail "-o link.html: not the page"
    [ "$(cat "$work/target.html")" = "the link target" ] || fail "-o link.html: its target changed"

    # The reader is in place before numo-report starts, whatever the machine's load: this shell
    # opens the FIFO read-write (an open that never waits), then for reading, and hands that
    # end to the reader; its read-write end, a writer, keeps the reader from an end of file
    # until numo-report is done. Then it lets go, and the reader sees the end.
    mkfifo "$work/fifo"
    exec 3<> "$work/fifo" 4< "$work/fifo"
    timeout 60 cat <&4 > "$work/from-fifo" 3>&- 4<&- &
    reader=$!
    exec 4<&-
    timeout 60 "$bin" -o "$work/fifo" --to 24/12/2026 --lang it 2> "$work/err" 3>&- ||
        fail "-o FIFO: exit $?"
    exec 3>&-
    wait "$reader" || fail "-o FIFO: the reader ended with $?"
    [ -p "$work/fifo" ] || fail "-o FIFO: the FIFO was replaced"
    page_is "$work/from-fifo" sample-it.html || fail "-o FIFO: not the page"
fi

# --help and --version are text for a terminal: every line ends as the system ends them.
report --version > "$work/out" || fail "--version: exit $?"
printf "%s$line_end" "$(head -n 1 "$work/out" | tr -d '\r')" > "$work/expected"
cmp -s "$work/out" "$work/expected" || fail "--version: line end '$(od -c "$work/out")'"
[[ $(tr -d '\r' < "$work/out") =~ ^numo-report\ [0-9][0-9A-Za-z.+~]*$ ]] ||
    fail "--version printed '$(cat "$work/out")'"
cp "$work/out" "$work/version"
for language in en it; do
    in_language=()
    [ "$language" = it ] && in_language=(italian)
    "${in_language[@]}" report --help > "$work/help-$language" || fail "--help ($language): exit $?"
    lines=$(wc -l < "$work/help-$language")
    crlf=$(grep -c $'\r$' "$work/help-$language")
    case "$line_end" in
        '\r\n') [ "$crlf" = "$lines" ] || fail "--help: $crlf of $lines lines end with CR LF" ;;
        *) [ "$crlf" = 0 ] || fail "--help: $crlf lines end with CR LF" ;;
    esac
    # An 80-column console shows every line whole.
    widest=$(tr -d '\r' < "$work/help-$language" | LC_ALL=C.UTF-8 wc -L)
    [ "$widest" -le 79 ] || fail "--help ($language): a line of $widest columns"
done
[ "$(head -n 1 "$work/help-en" | tr -d '\r')" = "usage: numo-report [OPTION]..." ] ||
    fail "--help begins '$(head -n 1 "$work/help-en")'"
[ "$(head -n 1 "$work/help-it" | tr -d '\r')" = "uso: numo-report [OPZIONE]..." ] ||
    fail "--help in Italian begins '$(head -n 1 "$work/help-it")'"
printf "numo-report: --lang is it or en, not 'de'${line_end}Try 'numo-report --help'.$line_end" \
    > "$work/bad-en"
printf "numo-report: --lang vale it o en, non 'de'${line_end}Prova 'numo-report --help'.$line_end" \
    > "$work/bad-it"

# Over environments (natively all of them; under Wine, which takes Windows' language from LC_ALL,
# those that set it): the help by both names, the version by both names and a message, whole.
if [ "${#emulator[@]}" = 0 ]; then
    environments=("LC_ALL=it_IT.UTF-8 it" "LC_ALL= LANG=it it" "LC_MESSAGES=en LANG=it en"
        "LC_ALL=C en" "LC_ALL=C.UTF-8 LANG=it_IT.UTF-8 en" "en")
else
    environments=("LC_ALL=it_IT.UTF-8 it" "LC_ALL=C en")
fi
for row in "${environments[@]}"; do
    read -ra words <<< "$row"
    language=${words[-1]}
    unset 'words[-1]'
    in_environment() { env -u LC_ALL -u LC_MESSAGES -u LANG "${words[@]}" timeout 120 \
        "${emulator[@]}" "$bin" "$@"; }
    for option in --help -h; do
        in_environment "$option" > "$work/out" 2> "$work/err" || fail "$row $option: exit $?"
        cmp -s "$work/out" "$work/help-$language" || fail "$row $option: not the help in $language"
        [ -s "$work/err" ] && fail "$row $option: '$(cat "$work/err")' on standard error"
    done
    for option in --version -V; do
        in_environment "$option" > "$work/out" 2> "$work/err" || fail "$row $option: exit $?"
        cmp -s "$work/out" "$work/version" || fail "$row $option: '$(cat "$work/out")'"
    done
    in_environment --lang de > "$work/out" 2> "$work/err"
    status=$?
    [ "$status" = 2 ] || fail "$row --lang de: exit $status, not 2"
    cmp -s "$work/err" "$work/bad-$language" || fail "$row --lang de: '$(cat "$work/err")'"
    [ -s "$work/out" ] && fail "$row --lang de: something on standard output"
done

# At a terminal (script gives the program one) and without -o nothing is written, the message
# says how to give a file, exit code 2; in each language. Standard error goes to a file, as the
# system writes it there (under Wine in the console's code page, è as 8A, with CR LF); what
# reaches the terminal must be nothing (but Wine's console's codes for its cursor).
if command -v script > /dev/null; then
    for language in en it; do
        locale=C.UTF-8
        lines=("numo-report: standard output is a terminal: give a file with -o FILE"
            "             or redirect: numo-report > report.html")
        if [ "$language" = it ]; then
            locale=it_IT.UTF-8
            e_grave=è
            # Wine writes the console's code page, qemu-user the program's own UTF-8.
            case "$bin" in *.exe) e_grave=$'\x8a' ;; esac
            lines=("numo-report: lo standard output $e_grave un terminale: indica un file con -o FILE"
                "             o reindirizza: numo-report > report.html")
        fi
        printf "%s$line_end" "${lines[@]}" > "$work/expected"
        printf -v command '%q ' env "LC_ALL=$locale" "${emulator[@]}" "$bin" --to 24/12/2026
        timeout 120 script -eqc "$command 2> $(printf %q "$work/err")" /dev/null < /dev/null \
            > "$work/out"
        status=$?
        [ "$status" = 2 ] || fail "a terminal ($language): exit $status, not 2"
        cmp -s "$work/err" "$work/expected" ||
            fail "a terminal ($language): '$(od -c "$work/err" | head -n 12)'"
        [ -z "$(sed -e $'s/\e\\[?25[lh]//g' "$work/out")" ] ||
            fail "a terminal ($language): the terminal got '$(od -c "$work/out" | head -n 5)'"
    done
else
    echo "numo-report: no script (bsdutils): the terminal's refusal not checked as a process"
fi

# A standard output that takes nothing: a full disk (natively) and a closed pipe, said in one
# line, exit code 1; the help, the version and the page alike.
if [ "${#emulator[@]}" = 0 ]; then
    for arguments in --help -V "--to 24/12/2026"; do
        # shellcheck disable=SC2086 # the words of the arguments
        report $arguments > /dev/full 2> "$work/err"
        status=$?
        [ "$status" = 1 ] || fail "$arguments > /dev/full: exit $status, not 1"
        [ "$(cat "$work/err")" = "numo-report: cannot write standard output: No space left on device." ] ||
            fail "$arguments > /dev/full: '$(cat "$work/err")'"
        italian report $arguments > /dev/full 2> "$work/err"
        [ "$(cat "$work/err")" = "numo-report: impossibile scrivere sullo standard output: No space left on device." ] ||
            fail "$arguments > /dev/full (it): '$(cat "$work/err")'"
        # A pipe whose reader is gone before the program starts: this shell holds the FIFO's
        # only reader, opens it for writing, then lets the reader go.
        rm -f "$work/pipe"
        mkfifo "$work/pipe"
        exec 5<> "$work/pipe" 6> "$work/pipe"
        exec 5<&-
        report $arguments >&6 2> "$work/err"
        status=$?
        exec 6>&-
        [ "$status" = 1 ] || fail "$arguments to a closed pipe: exit $status, not 1"
        [ "$(cat "$work/err")" = "numo-report: cannot write standard output: Broken pipe." ] ||
            fail "$arguments to a closed pipe: '$(cat "$work/err")'"
    done
fi

# A valid period, --from alone and with --to: the page states it and counts the days within.
period_is() {  # WHAT CONNECTIONS CHOSEN ARGUMENT...
    local what=$1 connections=$2 chosen=$3
    shift 3
    report "$@" > "$work/out" 2> "$work/err"
    local status=$?
    [ "$status" = 0 ] || fail "$what: exit $status: $(cat "$work/err")"
    [ -s "$work/err" ] && fail "$what: '$(cat "$work/err")' on standard error"
    grep -Fqx "$connections" "$work/out" || fail "$what: no line '$connections'"
    grep -Fqx "$chosen" "$work/out" || fail "$what: no line '$chosen'"
}
period_is "--from alone" "<p>from 21/12/2026 to 22/12/2026 (2 days)</p>" \
    "<p>Chosen period: from 21/12/2026</p>" --from 21/12/2026 --lang en
period_is "--from and --to" "<p>dal 20/12/2026 al 21/12/2026 (2 giorni)</p>" \
    "<p>Periodo scelto: dal 20/12/2026 al 21/12/2026</p>" --from=20/12/2026 --to 21/12/2026 --lang it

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
        limited "$kib" --to 24/12/2026 --lang it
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

    # The copy of the command line is the program's first allocation: with a word of nearly the
    # longest size the system passes, some limits leave room to start but not for that copy.
    # Each limit gives the version or the line in the user's language; below the first that
    # does, the system cannot start the program (prlimit sets the limit and becomes it, copying
    # none of its words).
    word=$(head -c 131000 /dev/zero | tr '\0' 'W')
    first_ran_out=0 started=no
    for kib in $(seq 1000 20 3000); do
        for language in en it; do
            locale=C out_of_memory="numo-report: out of memory."
            if [ "$language" = it ]; then
                locale=it_IT.UTF-8 out_of_memory="numo-report: memoria esaurita."
            fi
            { env LC_ALL=$locale timeout 60 prlimit --as=$((kib * 1024)) -- "$bin" --version -o "$word" \
                > "$work/out" 2> "$work/err"; } 2> /dev/null
            status=$?
            if [ "$status" = 0 ] && cmp -s "$work/out" "$work/version" && [ ! -s "$work/err" ]; then
                started=yes
            elif [ "$status" = 3 ] && [ "$(cat "$work/err")" = "$out_of_memory" ] && [ ! -s "$work/out" ]; then
                started=yes
                first_ran_out=$((first_ran_out + 1))
            elif [ "$started" = yes ]; then
                fail "prlimit $kib KiB ($language): exit $status, standard error '$(head -c 300 "$work/err")'"
            fi
        done
    done
    [ "$first_ran_out" -gt 0 ] || fail "prlimit: no limit made the copy of the command line fail"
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
