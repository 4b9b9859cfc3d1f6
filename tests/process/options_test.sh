#!/usr/bin/env bash
# The SysOp's options as a real process: --version, --help and --check, each alone, write their
# whole text for a terminal (native line ends) with the right exit code and never touch
# PG/NUMO.LOG; --check on the sample station and on stations with each problem it reports; any
# other command line runs as a PG; the note on standard error appears at a terminal only.
#
# usage: options_test.sh BINARY DELIVERABLE [EMULATOR...]
set -u
shopt -s lastpipe  # the expected outputs are piped into the checks, which count failures

binary=$1
deliverable=$2
shift 2
emulator=("$@")
export WINEDEBUG=-all

# shellcheck source=common.sh
. "$(dirname "$0")/common.sh"
crlf() { printf '%s\r\n' "$@"; }
sample=$(cd "$(dirname "$0")/../../examples/station" && pwd)

case "$deliverable" in
    numo-it-win) version=1.6.1w host=SYSTEM/TSTHWIN texts="Italian texts, for the TSTHWIN" ;;
    numo-it-dos) version=1.6 host=TSTHOST texts="Italian texts, for the TSTHOST" ;;
    numo-en-win) version=1.6.1ew host=SYSTEM/TSTHWIN texts="English texts, for the TSTHWIN" ;;
    *) echo "unknown deliverable $deliverable" >&2; exit 2 ;;
esac

# Paths as the system writes them, line ends as the system ends lines (an emulator may run a
# Windows program or a Linux one for another processor).
if [[ "$binary" == *.exe ]]; then
    s='\'
    native_ends() { sed 's/$/\r/'; }
else
    s=/
    native_ends() { cat; }
fi
hostlog=${host//\//$s}.LOG
hostpgs=${host//\//$s}.PGS

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run_numo() {  # in the current directory; stdout to $work/out, stderr to $work/err
    "${emulator[@]}" "$binary" "$@" > "$work/out" 2> "$work/err"
    rc=$?
}

run_in() {  # DIR ARGS...
    local back=$PWD
    cd "$1" || exit 2
    shift
    run_numo "$@"
    cd "$back" || exit 2
}

# The directory a check looked in differs from run to run (and Wine shows its own drive).
masked() {
    local cr=$'\r'
    sed -e "s/: check of the station in [^$cr]*/: check of the station in DIR/" \
        -e "s/, directory [^$cr]*/, directory DIR/" "$work/out"
}

compare() {  # NAME EXPECTED_RC EXPECTED_FILE ACTUAL_FILE
    [ "$rc" = "$2" ] || fail "$1: exit code $rc, expected $2"
    cmp -s "$3" "$4" || fail "$1: output differs:$(diff "$3" "$4" | head -20)"
    [ ! -s "$work/err" ] || fail "$1: wrote to standard error: $(head -3 "$work/err")"
}

no_log() {  # NAME DIR
    [ ! -e "$2/PG/NUMO.LOG" ] || fail "$1: wrote PG/NUMO.LOG"
}

station=$work/station
make_station small "$station"
cd "$station" || exit 2

# --version: one line.
run_numo --version
echo "$deliverable $version" | native_ends > "$work/expected"
compare "--version" 0 "$work/expected" "$work/out"
no_log "--version" "$station"

# --help: the whole text.
{
    echo "$deliverable $version: NUMO, station information for a packet-radio mailbox"
    echo "($texts host)."
    echo
    echo "The host starts it once per command a connected user types, in the station"
    echo "directory, with the caller's call sign, one unused parameter, the command and"
    echo "its arguments:"
    echo "  $deliverable CALLER UNUSED COMMAND [ARGUMENT [ARGUMENT]]"
    echo "  $deliverable QQ1XYZ-2 x TODAYC QQ1XYZ"
    echo "It answers on standard output (CP437, CR LF) and appends one line per run to"
    echo "its activity log."
    echo
    echo "Station files, relative to the current directory:"
    printf '  %-23s%s\n' "PG${s}NUMO.CFG" "settings" "$hostlog" "host connection log" \
        "REGISTER${s}REGISTER.DBU" "user register" "PG${s}INFO.TXT" "station card" \
        "$hostpgs" "host PG list" "PG${s}NUMO.SRV" "server list" \
        "PG${s}NUMO.LOG" "activity log (written by NUMO)"
    echo
    echo "Exit codes:"
    echo "  0    an answer, a refusal or a stop on a missing file"
    echo "  5    runtime error 005: the activity log cannot be opened, created or locked"
    echo "  100  runtime error 100: a station file cannot be read"
    echo "  101  runtime error 101: a write failed (activity log or standard output)"
    echo "  203  runtime error 203: memory ran out"
    echo "  217  runtime error 217: another unexpected failure"
    echo
    echo "Options, each alone as the only parameter (nothing is logged):"
    echo "  -h, --help     this text"
    echo "  -V, --version  the program's name and version"
    echo "  --check        check the station in the current directory: exit code 0"
    echo "                 all well, 1 warnings, 2 errors"
    echo
    echo "The SysOp guide: man $deliverable on Linux, also /usr/share/doc/numo/sysop.md.gz;"
    echo "sysop.txt in the Windows ZIP."
} | native_ends > "$work/expected"
run_numo --help
compare "--help" 0 "$work/expected" "$work/out"
no_log "--help" "$station"

# Only the exact options, and only alone: anything else is a PG run (banner first, logged).
for words in "--Version" "--version x" "--check QQ1XYZ x VER"; do
    # shellcheck disable=SC2086  # the words are meant to split
    run_numo $words
    [ "$rc" = 0 ] || fail "'$words': exit code $rc"
    [ "$(head -n 1 "$work/out")" = $'NUMO v.'"$version"$' - QQ0AAA\r' ] ||
        fail "'$words' did not run as a PG: $(head -n 1 "$work/out")"
    [ -f PG/NUMO.LOG ] || fail "'$words' was not logged"
    rm -f PG/NUMO.LOG
done

# The head of every check: the files a run opens.
files_block() {  # STATE... (one per file, in the order a run opens them)
    echo "Files, in the order a run opens them:"
    printf '  %-8s%-24s%s\n' "$1" "PG${s}NUMO.CFG" "settings" "$2" "$hostlog" "host connection log" \
        "$3" "REGISTER${s}REGISTER.DBU" "user register" "$4" "PG${s}INFO.TXT" "station card" \
        "$5" "$hostpgs" "host PG list" "$6" "PG${s}NUMO.SRV" "server list"
    if [ "$7" = new ]; then
        printf '  %-8s%-24s%s\n' new "PG${s}NUMO.LOG" \
            "activity log, created by the first run that reaches a command"
    else
        printf '  %-8s%-24s%s\n' "$7" "PG${s}NUMO.LOG" "activity log"
    fi
    echo
}

settings_block() {  # GATE LINE9 REGP [LINE2DRIVE]
    echo "Settings in PG${s}NUMO.CFG:"
    printf '  %-30s%s\n' "line 1  station call" QQ9ZZZ \
        "line 2  system drive" "${4:-3 = C:}, directory DIR"
    printf '  %-30s%s\n' "line 3  upload drive" "3 = C:" "line 4  upload directory" UPLOAD \
        "line 5  gate" "$1" "line 6  SysOp call" "$5" "line 7  personal lines" "hidden by INFO" \
        "line 8" "read and without effect" "line 9  one more REG P call" "$2" \
        "line 10 answer limit" "off: every answer whole" \
        "line 11 listing privacy" "off: REG ALL and the searches for every caller" \
        "line 12 output characters" "CP437, as the station's files" "REG P allowed to" "$3"
    echo
}

gate_off="off: every caller may use NUMO"

check_station() {  # NAME DIR EXPECTED_RC ; the expected output on stdin
    native_ends > "$work/expected"
    run_in "$2" --check
    masked > "$work/masked"
    compare "--check: $1" "$3" "$work/expected" "$work/masked"
}

# The sample station as shipped: all well.
cp -r "$sample" "$work/sample"
{
    echo "$deliverable $version: check of the station in DIR"
    echo
    files_block found found found found found found new
    settings_block "$gate_off" "nobody (line 9 is empty)" "QQ9ZZZ (station, SysOp)" "" QQ9ZZZ
    echo "Host log $hostlog:"
    echo "  7 lines, first date 20/12/2026, last date 22/12/2026"
    echo "  0 lines too short to carry a date"
    echo
    echo "Register REGISTER${s}REGISTER.DBU:"
    echo "  5 records"
    echo
    echo "Findings:"
    echo "  none"
    echo
    echo "Result: all well."
} | check_station "the sample station" "$work/sample" 0
no_log "--check" "$work/sample"

register_block() {  # RECORDS
    echo "Register REGISTER${s}REGISTER.DBU:"
    echo "  $1"
    echo
}
host_log_block() {  # LINES DATES SHORT
    echo "Host log $hostlog:"
    echo "  $1, $2"
    echo "  $3 too short to carry a date"
    echo
}
one_line_log="1 line, first date 01/03/1999, last date 01/03/1999"

# The station the guide warns of: an 8-line NUMO.CFG, a list with LF line ends and no REGISTER
# folder.
b=$work/broken
make_station small "$b"
rm -r "$b/REGISTER"
printf 'REQDIR   Directory server\nREQFIL   File server\n' > "$b/PG/NUMO.SRV"
{
    echo "$deliverable $version: check of the station in DIR"
    echo
    files_block found found missing found found found new
    settings_block "$gate_off" "none in the file: QQ0AAA, the author" \
        "QQ9ZZZ (station); QQ9SYS (SysOp); QQ0AAA (line 9)" "" QQ9SYS
    host_log_block "1 line" "first date 01/03/1999, last date 01/03/1999" "0 lines"
    echo "Findings:"
    echo "  error:   REGISTER${s}REGISTER.DBU not found: the folder REGISTER is missing"
    echo "  warning: no line 9: QQ0AAA may read personal records (REG P); end the file with an empty line 9"
    echo "  warning: PG${s}NUMO.SRV has LF line ends: NUMO reads it as one long line; convert it to CR LF"
    echo
    echo "Result: 1 error, 2 warnings."
} | check_station "8-line NUMO.CFG, LF line ends, missing folder" "$b" 2
no_log "--check" "$b"

# The gate on with an empty register; a host-log line too short for a date; a drive that does
# not exist (9, I:); a folder in place of NUMO.LOG.
g=$work/gate
make_station small "$g"
crlf QQ9ZZZ 9 3 UPLOAD Y QQ9SYS N - QQ9AUT > "$g/PG/NUMO.CFG"
: > "$g/REGISTER/REGISTER.DBU"
crlf "QQ1XYZ-2  Port 1      01/03/1999 09:01  00:05:12" "QQ2ABC    Port 1" > "$g/$host.LOG"
mkdir "$g/PG/NUMO.LOG"
{
    echo "$deliverable $version: check of the station in DIR"
    echo
    files_block found found found found found found folder
    settings_block "on: only callers in the register may use NUMO" QQ9AUT \
        "QQ9ZZZ (station); QQ9SYS (SysOp); QQ9AUT (line 9)" "9 = I:, no such drive here" QQ9SYS
    host_log_block "2 lines" "first date 01/03/1999, last date 01/03/1999" "1 line"
    register_block "0 records"
    echo "Findings:"
    echo "  error:   PG${s}NUMO.LOG is a folder: runs end with runtime error 005"
    echo "  warning: line 2: drive 9 (I:) does not exist on this computer: SYS shows it with -1 bytes"
    echo "  warning: $hostlog: 1 line is too short to carry a date in columns 23-32: no date query finds them"
    echo "  warning: gate on with an empty register: every caller is refused"
    echo
    echo "Result: 1 error, 3 warnings."
} | check_station "gate, short log line, no such drive, NUMO.LOG a folder" "$g" 2

# No station at all: every file missing, nothing created.
e=$work/empty
mkdir "$e"
{
    echo "$deliverable $version: check of the station in DIR"
    echo
    files_block missing missing missing missing missing missing missing
    echo "Findings:"
    echo "  error:   PG${s}NUMO.CFG not found: the folder PG is missing"
    if [ "$host" = TSTHOST ]; then
        echo "  error:   TSTHOST.LOG not found (REASON): every run stops with its message"
    else
        echo "  error:   $hostlog not found: the folder SYSTEM is missing"
    fi
    echo "  error:   REGISTER${s}REGISTER.DBU not found: the folder REGISTER is missing"
    echo "  error:   PG${s}INFO.TXT not found: the folder PG is missing"
    if [ "$host" = TSTHOST ]; then
        echo "  error:   TSTHOST.PGS not found (REASON): every run stops with its message"
    else
        echo "  error:   $hostpgs not found: the folder SYSTEM is missing"
    fi
    echo "  error:   PG${s}NUMO.SRV not found: the folder PG is missing"
    echo
    echo "Result: 6 errors, 0 warnings."
} | native_ends > "$work/expected"
run_in "$e" --check
# The system's reason for a missing file is its own text.
masked | sed -e 's/ not found ([^)]*):/ not found (REASON):/' > "$work/masked"
compare "--check: no station" 2 "$work/expected" "$work/masked"
[ -z "$(ls -A "$e")" ] || fail "--check created files in an empty directory: $(ls -A "$e")"

# A named pipe and a device as station files (also as Wine shows them to a Windows program):
# errors of the check, never an abort, and nothing waited on.
p=$work/special
make_station small "$p"
crlf QQ9ZZZ 3 3 UPLOAD N QQ9SYS N - "" > "$p/PG/NUMO.CFG"
rm "$p/PG/INFO.TXT" "$p/PG/NUMO.SRV"
mkfifo "$p/PG/INFO.TXT"
ln -s /dev/zero "$p/PG/NUMO.SRV"
{
    echo "Findings:"
    echo "  error:   PG${s}INFO.TXT is not a regular file (a FIFO, a device or a socket): every run ends with runtime error 100"
    echo "  error:   PG${s}NUMO.SRV is not a regular file (a FIFO, a device or a socket): every run ends with runtime error 100"
    echo
    echo "Result: 2 errors, 0 warnings."
} | native_ends > "$work/expected"
(cd "$p" && timeout 120 "${emulator[@]}" "$binary" --check > "$work/out" 2> "$work/err")
rc=$?
sed -n '/^Findings:\r*$/,$p' "$work/out" > "$work/masked"
compare "--check: a named pipe and a device as station files" 2 "$work/expected" "$work/masked"

# What every run would meet, seen by the check as the user who runs it: NUMO.LOG read-only, a
# read-only PG folder, a link into a missing folder, named pipes as a station file and as the
# log (refused, never waited on), a folder in another letter case, NUMO.CFG with LF line ends.
# As root every write would succeed: the checks of permissions run as an unprivileged user, from
# a copy of the program that user may reach. Linux programs only (permissions, pipes, links).
if [[ "$binary" != *.exe ]]; then
    as_user=()
    user_binary=$binary
    if [ "$(id -u)" = 0 ]; then
        mkdir -m 755 "$work/bin"
        cp "$binary" "$work/bin/" && user_binary=$work/bin/$(basename "$binary")
        chmod 755 "$user_binary" "$work"
        user_emulator=("${emulator[@]}")
        if [ ${#emulator[@]} -gt 0 ] && [ -f "${emulator[0]}" ]; then
            cp "${emulator[0]}" "$work/bin/" && user_emulator[0]=$work/bin/$(basename "${emulator[0]}")
            chmod 755 "${user_emulator[0]}"
        fi
        as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    else
        user_emulator=("${emulator[@]}")
    fi
    check_as_user() {  # NAME DIR EXPECTED_RC ; the expected findings on stdin
        cat > "$work/expected"
        (cd "$2" && timeout 60 "${as_user[@]}" "${user_emulator[@]}" "$user_binary" --check \
            > "$work/out" 2> "$work/err")
        rc=$?
        sed -n '/^Findings:$/,$p' "$work/out" | sed -e 's/ (\([A-Z][a-z][^)]*\)):/ (REASON):/' \
            > "$work/masked"
        compare "--check: $1" "$3" "$work/expected" "$work/masked"
    }
    findings() {  # LINE... ; then the result line
        echo "Findings:"
        local line
        for line in "$@"; do [ -n "$line" ] && echo "  $line"; done
        echo
    }
    user_station() {  # DIR: the small station with an empty line 9 and a log
        make_station small "$1"
        crlf QQ9ZZZ 3 3 UPLOAD N QQ9SYS N - "" > "$1/PG/NUMO.CFG"
        printf 'FILE LOG\r\n\r\n' > "$1/PG/NUMO.LOG"
        chmod -R a+rwX "$1"  # the checks may be made by an unprivileged user
    }
    ends_005="every run that reaches a command ends with runtime error 005"

    r=$work/log-read-only
    user_station "$r"
    chmod a-w "$r/PG/NUMO.LOG"
    { findings "error:   PG/NUMO.LOG cannot be opened for appending (REASON): $ends_005"
      echo "Result: 1 error, 0 warnings."; } | check_as_user "NUMO.LOG read-only" "$r" 2

    r=$work/pg-read-only
    user_station "$r"
    rm "$r/PG/NUMO.LOG"
    chmod a-w "$r/PG"
    { findings "error:   PG/NUMO.LOG cannot be created (REASON): $ends_005"
      echo "Result: 1 error, 0 warnings."; } | check_as_user "PG read-only" "$r" 2
    chmod u+w "$r/PG"

    r=$work/link-into-nowhere
    user_station "$r"
    rm "$r/PG/NUMO.LOG"
    ln -s ../GONE/NUMO.LOG "$r/PG/NUMO.LOG"
    { findings "error:   PG/NUMO.LOG cannot be created (REASON): $ends_005"
      echo "Result: 1 error, 0 warnings."; } | check_as_user "NUMO.LOG a link into a missing folder" "$r" 2

    r=$work/pipes
    user_station "$r"
    rm "$r/PG/INFO.TXT" "$r/PG/NUMO.LOG"
    mkfifo -m 666 "$r/PG/INFO.TXT" "$r/PG/NUMO.LOG"
    { findings "error:   PG/INFO.TXT is not a regular file (a FIFO, a device or a socket): every run ends with runtime error 100" \
          "error:   PG/NUMO.LOG cannot be opened for appending (REASON): $ends_005"
      echo "Result: 2 errors, 0 warnings."; } | check_as_user "named pipes as a station file and as the log" "$r" 2

    r=$work/lower-case
    user_station "$r"
    mv "$r/REGISTER" "$r/register"
    { findings "error:   REGISTER/REGISTER.DBU not found: the folder REGISTER is missing, but there is \"register\"; names are case-sensitive here: rename it REGISTER"
      echo "Result: 1 error, 0 warnings."; } | check_as_user "a folder in lower case" "$r" 2

    r=$work/config-lf
    user_station "$r"
    printf 'QQ9ZZZ\n3\n3\nUPLOAD\nN\nQQ9SYS\nN\n-\n\n' > "$r/PG/NUMO.CFG"
    { findings "error:   PG/NUMO.CFG has LF line ends: NUMO reads it as one line and every setting is wrong; convert it to CR LF: sed -i 's/\\r*\$/\\r/' PG/NUMO.CFG" \
          "warning: no line 9: QQ0AAA may read personal records (REG P); end the file with an empty line 9"
      echo "Result: 1 error, 1 warning."; } | check_as_user "NUMO.CFG with LF line ends" "$r" 2
    # The command the check gives mends the file.
    (cd "$r" && sed -i 's/\r*$/\r/' PG/NUMO.CFG)
    { findings "none"; echo "Result: all well."; } | check_as_user "NUMO.CFG converted" "$r" 0
fi

# At a terminal, a stop on a missing file also tells the SysOp on standard error where it
# looked and why; with standard error not a terminal (any host) nothing is written there.
run_in "$e" QQ1XYZ x VER
[ ! -s "$work/err" ] || fail "standard error written without a terminal: $(cat "$work/err")"
if [ ${#emulator[@]} = 0 ] && command -v script > /dev/null; then
    # script(1) runs it on a terminal; standard output goes elsewhere, standard error stays there.
    (cd "$e" && script -qec "'$binary' QQ1XYZ x VER > /dev/null" /dev/null > "$work/tty")
    printf '%s: cannot open PG/NUMO.CFG in %s: No such file or directory\r\n' \
        "$deliverable" "$(cd "$e" && pwd -P)" > "$work/expected"
    cmp -s "$work/expected" "$work/tty" ||
        fail "note at a terminal: $(cat -A "$work/tty"), expected $(cat -A "$work/expected")"
    [ -z "$(ls -A "$e")" ] || fail "the stop created files: $(ls -A "$e")"
fi

finish "options"
