#!/usr/bin/env bash
# Faults only a real process meets: an activity log the user may not write, a PG folder where it
# cannot be created, a folder in place of a data file. Each gives its runtime error report and
# exit code and leaves every file as it was.
#
# usage: faults_test.sh BINARY DELIVERABLE [EMULATOR...]
set -u

binary=$1
deliverable=$2
shift 2
emulator=("$@")
export WINEDEBUG=-all

# shellcheck source=common.sh
. "$(dirname "$0")/common.sh"

case "$deliverable" in
    numo-it-dos) host=TSTHOST hostname='TSTHOST' ;;
    *) host=SYSTEM/TSTHWIN hostname='SYSTEM\TSTHWIN' ;;
esac

work=$(mktemp -d)
chmod 755 "$work"
trap 'chmod -R u+w "$work" 2> /dev/null; rm -rf "$work"' EXIT



open_station() {  # the runs below may be made by an unprivileged user
    make_station "$1"
    chmod -R a+rwX "$1"
}

# As root, the write checks need a user whom the file system can refuse.
as_user=()
write_checks=yes
if [ "$(id -u)" = 0 ]; then
    if [ ${#emulator[@]} -gt 0 ]; then
        write_checks=no  # a Wine prefix belongs to one user
    else
        as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
        # That user may not reach the build folder: run a copy from the open work folder.
        cp "$binary" "$work/numo" && chmod 755 "$work/numo"
        binary=$work/numo
    fi
fi

run_in() {  # DIR ARGS... ; prints the last output line, leaves the exit code in $rc
    local dir=$1
    shift
    (cd "$dir" && "${as_user[@]}" "${emulator[@]}" "$binary" "$@" > "$work/out")
    rc=$?
    last=$(tail -n 1 "$work/out")
}

expect() {  # NAME EXPECTED_RC EXPECTED_LAST_LINE
    [ "$rc" = "$2" ] || fail "$1: exit code $rc, expected $2"
    [ "$last" = "$3"$'\r' ] || fail "$1: last line '$last', expected '$3'"
}

if [ "$write_checks" = yes ]; then
    # An existing NUMO.LOG the user may not write: 005, and the log byte for byte as it was.
    s=$work/readonly
    open_station "$s"
    printf 'FILE LOG - kept\r\n\r\nold line\r\n' > "$s/PG/NUMO.LOG"
    chmod 444 "$s/PG/NUMO.LOG"
    cp "$s/PG/NUMO.LOG" "$work/log.before"
    run_in "$s" QQ1XYZ x VER
    expect "read-only NUMO.LOG" 5 'Runtime error 005 at PG\NUMO.LOG.'
    cmp -s "$s/PG/NUMO.LOG" "$work/log.before" || fail "read-only NUMO.LOG was changed"

    # A PG folder where NUMO.LOG cannot be created: 005, and nothing left behind.
    s=$work/nocreate
    open_station "$s"
    chmod 555 "$s/PG"
    run_in "$s" QQ1XYZ x VER
    expect "PG folder not writable" 5 'Runtime error 005 at PG\NUMO.LOG.'
    [ "$(ls "$s/PG" | wc -l)" = 3 ] || fail "files left in an unwritable PG folder: $(ls "$s/PG")"
    chmod 755 "$s/PG"
fi

# A folder in place of a data file: it exists, so it is opened, and reading it fails (100).
for entry in "$host.LOG:$hostname.LOG:C QQ1XYZ" "REGISTER/REGISTER.DBU:REGISTER\\REGISTER.DBU:REG ALL" \
             "PG/INFO.TXT:PG\\INFO.TXT:INFO" "$host.PGS:$hostname.PGS:PG" "PG/NUMO.SRV:PG\\NUMO.SRV:SERV"; do
    IFS=: read -r path shown words <<< "$entry"
    s=$work/dir-$(basename "$path")
    open_station "$s"
    rm "$s/$path" && mkdir "$s/$path"
    # shellcheck disable=SC2086  # the command's words are meant to split
    run_in "$s" QQ1XYZ x $words
    expect "folder in place of $path" 100 "Runtime error 100 at $shown."
done

finish fault
