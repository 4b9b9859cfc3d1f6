#!/usr/bin/env bash
# Runs every case of tests/process/cases/ as a real process of one built deliverable: a command
# line on a station, then the whole standard output byte for byte, the exit code, what NUMO.LOG
# gained and every other station file left as it was. tests/process/README.md gives the format.
#
# usage: cases_test.sh BINARY DELIVERABLE [EMULATOR...]
#   NUMO_CASES         optional: the names of the cases to run (default: all)
#   NUMO_CASE_TIMEOUT  optional: the seconds a run may take (default: 30, under an emulator 120)
set -u
export LC_ALL=C  # outputs are CP437 bytes, not text of the locale

# shellcheck source=common.sh
. "$(dirname "$0")/common.sh"
take_parameters "$@"
# The system the program is written for: a Windows program (under Wine) knows nothing of named
# pipes, devices or POSIX links; native and qemu runs are POSIX.
case "$binary" in
    *.exe | *.EXE) system=windows ;;
    *) system=posix ;;
esac
# A run that blocks (a pipe it waits on, a device it reads without end) is killed and fails.
limit=${NUMO_CASE_TIMEOUT:-30}
[ ${#emulator[@]} -gt 0 ] && limit=${NUMO_CASE_TIMEOUT:-120}

cases_dir=$process_dir/cases

work=$(mktemp -d)
chmod 755 "$work"
as_user=()
user_wine=no  # yes: a Wine server of the unprivileged user is up
cleanup() {
    if [ "$user_wine" = yes ]; then
        "${as_user[@]}" "${emulator[@]}" server-down
        # The server's folder in /tmp outlives it; the prefix names it.
        local server_dir
        server_dir=$(cat "$work/home/wine/wineserver" 2> /dev/null)
        if [[ "$server_dir" =~ ^wine-[A-Za-z0-9]+$ ]]; then
            find /tmp -maxdepth 1 -type d -name "$server_dir" -user 65534 -exec rm -rf {} +
        fi
    fi
    chmod -R u+w "$work" 2> /dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# As root every write would succeed, so the runs are made by an unprivileged user whom the file
# system can refuse; Wine then runs as that user in a Wine prefix of its own. That user may not
# reach the build or source folder: the program and the emulator's wrapper run from copies.
if [ "$(id -u)" = 0 ]; then
    mkdir -m 755 "$work/bin"
    cp "$binary" "$work/bin/" && binary=$work/bin/$(basename "$binary")
    if [ ${#emulator[@]} -gt 0 ] && [ -f "${emulator[0]}" ]; then
        cp "${emulator[0]}" "$work/bin/" && emulator[0]=$work/bin/$(basename "${emulator[0]}")
    fi
    chmod 755 "$work/bin"/*
    as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    if [ ${#emulator[@]} -gt 0 ] && [[ "$(basename "${emulator[0]}")" == wine* ]]; then
        mkdir "$work/home" && chown 65534:65534 "$work/home"
        as_user+=(env "HOME=$work/home")
        # The build tree's prefix belongs to root: that user gets a prefix of its own.
        [ "${emulator[1]-}" = --prefix ] && emulator=("${emulator[0]}" "${emulator[@]:3}")
        emulator=("${emulator[0]}" --prefix "$work/home/wine" "${emulator[@]:1}")
        user_wine=yes
        "${as_user[@]}" "${emulator[@]}" server-up ||
            { echo "cannot start Wine as an unprivileged user" >&2; exit 2; }
    fi
fi

# The bytes of file $1 with CR, LF, control and high bytes escaped, one output line per LF, so
# that a diff shows every byte.
escaped() {
    od -An -v -tx1 "$1" | tr ' ' '\n' | grep -v '^$' | awk '
        BEGIN { for (i = 32; i < 127; i++) printable[sprintf("%02x", i)] = sprintf("%c", i) }
        { if ($1 == "0d") line = line "\\r"
          else if ($1 == "0a") { print line "\\n"; line = "" }
          else if ($1 == "5c") line = line "\\\\"
          else if ($1 in printable) line = line printable[$1]
          else line = line "\\x" toupper($1) }
        END { if (line != "") print line }'
}

# Fails the case unless file $2 holds the bytes of file $3; $1 names what is compared.
compare() {
    cmp -s "$2" "$3" && return 0
    fail "$case_name: $1 differs (- expected, + actual)"
    diff -u --label expected --label actual <(escaped "$2") <(escaped "$3") >&2
}

# The case's file $1 for this deliverable: $1.DELIVERABLE where it differs, else $1.
case_file() {
    if [ -e "$case_dir/$1.$deliverable" ]; then echo "$case_dir/$1.$deliverable"; else echo "$case_dir/$1"; fi
}

# Builds the case's station in $1 from its `station` file and its `files/` folder; in a case of
# rows (`each`), @EACH@ there stands for the row's station path.
build_station() {
    local dir=$1 word path target first=yes
    while read -r word path target; do
        path=${path//@EACH@/$each}
        case "$word" in '' | '#'*) continue ;; esac
        if [ "$first" = yes ]; then
            [ "$word" = station ] || { fail "$case_name: the station file must begin with 'station NAME'"; return 1; }
            make_station "$path" "$dir"
            [ -d "$case_dir/files" ] && copy_station_files "$case_dir/files" "$dir"
            chmod -R a+rwX "$dir"  # the runs may be made by an unprivileged user
            first=no
            continue
        fi
        path=$dir/$(station_path "$path")
        case "$word" in
            missing) rm -rf "$path" ;;
            folder) rm -rf "$path" && mkdir -m 777 "$path" ;;
            read-only) chmod a-w "$path" ;;
            symlink) rm -rf "$path" && ln -s "$target" "$path" ;;
            fifo) rm -rf "$path" && mkfifo -m 666 "$path" ;;
            *) fail "$case_name: unknown station entry '$word'"; return 1 ;;
        esac
    done < "$case_dir/station"
}

# Every entry of station $1 but a NUMO.LOG file (which check_log sees to): type, mode, link
# target and file contents. A NUMO.LOG that is a folder or a link is an entry like any other.
# Links are never followed and only regular files are read: a named pipe would block the reader
# and a link to /dev/zero would never end; their type, mode and target are what is compared.
station_state() {
    local skip=./PG/NUMO.LOG
    if [ -L "$1/PG/NUMO.LOG" ] || { [ -e "$1/PG/NUMO.LOG" ] && [ ! -f "$1/PG/NUMO.LOG" ]; }; then
        skip=''
    fi
    (cd "$1" && find -P . -mindepth 1 ! -path "$skip" -printf '%y %m %p %l\n' | sort &&
        find -P . -type f ! -path "$skip" -exec cksum {} + | sort)
}

# Masks the date and time of each activity-log line of file $1 (a line may follow earlier bytes
# that had no line end).
masked_log() {
    sed -E 's#[0-3][0-9]/[01][0-9]/[0-9]{4}  [0-2][0-9]:[0-5][0-9]:[0-5][0-9] #DD/MM/YYYY  HH:MM:SS #g' "$1"
}

# Checks what NUMO.LOG gained against the case's log or log-lines file; $1 is the station, $2
# the log as it was before the run (no such file: there was none).
check_log() {
    local log=$1/PG/NUMO.LOG before=$2 expected gained lines
    expected=$(case_file log)
    if [ -f "$expected" ]; then
        [ -f "$log" ] || { fail "$case_name: no NUMO.LOG written"; return; }
        masked_log "$log" > "$run/log.masked"
        compare NUMO.LOG "$expected" "$run/log.masked"
    elif [ -f "$(case_file log-lines)" ]; then
        read -r lines < "$(case_file log-lines)"
        [ -f "$log" ] || { fail "$case_name: no NUMO.LOG written"; return; }
        [ -f "$before" ] || : > "$before"
        local size
        size=$(stat -c %s "$before")
        cmp -s -n "$size" "$before" "$log" || fail "$case_name: NUMO.LOG's earlier bytes changed"
        tail -c +$((size + 1)) "$log" > "$run/log.gained"
        gained=$(tr -cd '\n' < "$run/log.gained" | wc -c)
        [ "$gained" = "$lines" ] || fail "$case_name: NUMO.LOG gained $gained line(s), expected $lines"
        if [ -s "$run/log.gained" ] && [ "$(tail -c 1 "$run/log.gained" | od -An -tx1)" != " 0a" ]; then
            fail "$case_name: NUMO.LOG gained an unfinished line"
        fi
    elif [ -f "$before" ]; then
        cmp -s "$before" "$log" || fail "$case_name: NUMO.LOG changed"
    elif [ -f "$log" ]; then
        fail "$case_name: NUMO.LOG was created"
    fi
}

# Whether the case runs on this system: "yes", "no" (its `systems` file lists others only) or
# "bad" (a word there names no system).
runs_here() {
    [ -f "$case_dir/systems" ] || { echo yes; return; }
    local word answer=no
    local -a words
    read -r -a words < "$case_dir/systems"
    for word in "${words[@]}"; do
        case "$word" in
            posix | windows) [ "$word" = "$system" ] && answer=yes ;;
            *) echo bad; return ;;
        esac
    done
    echo "$answer"
}

# The case's expected file $1 ready to compare: in a case of rows, @EACH@ becomes the row's
# station path as NUMO names the file in its messages (the host's real names, with "\").
expected_file() {
    local file
    file=$(case_file "$1")
    [ -n "$each" ] || { echo "$file"; return; }
    local named
    named=$(station_path "$each")
    named=${named//\//\\}
    sed "s|@EACH@|${named//\\/\\\\}|g" "$file" > "$run/$1.expected"
    echo "$run/$1.expected"
}

# Runs the case (one row of it, when each is set) with the command line in words.
run_case() {
    run=$work/run
    mkdir "$run"
    station=$run/station
    build_station "$station" || { chmod -R u+w "$run" && rm -rf "$run"; return; }

    [ -f "$station/PG/NUMO.LOG" ] && cp "$station/PG/NUMO.LOG" "$run/log.before"
    station_state "$station" > "$run/state.before"
    (cd "$station" &&
        timeout -k 5 "$limit" "${as_user[@]}" "${emulator[@]}" "$binary" "${words[@]}" \
            > "$run/stdout" 2> "$run/stderr" < /dev/null)
    rc=$?
    ran=$((ran + 1))
    if [ "$rc" = 124 ] || [ "$rc" = 137 ]; then
        fail "$case_name: the run did not end within $limit s and was killed"
        chmod -R u+w "$run" && rm -rf "$run"
        return
    fi

    compare "standard output" "$(expected_file stdout)" "$run/stdout"
    expected_rc=0
    [ -f "$(case_file exit)" ] && read -r expected_rc < "$(case_file exit)"
    [ "$rc" = "$expected_rc" ] ||
        fail "$case_name: exit code $rc, expected $expected_rc: $(head -c 300 "$run/stderr")"
    check_log "$station" "$run/log.before"
    station_state "$station" > "$run/state.after"
    if ! cmp -s "$run/state.before" "$run/state.after"; then
        fail "$case_name: station files changed"
        diff "$run/state.before" "$run/state.after" >&2
    fi
    chmod -R u+w "$run" && rm -rf "$run"
}

ran=0
left_out=0
for case_dir in "$cases_dir"/*/; do
    case_dir=${case_dir%/}
    name=$(basename "$case_dir")
    case_name=$name
    if [ -n "${NUMO_CASES-}" ] && [[ " $NUMO_CASES " != *" $name "* ]]; then continue; fi
    case $(runs_here) in
        no) left_out=$((left_out + 1)) && continue ;;
        bad) fail "$name: the systems file may name only posix and windows" && continue ;;
    esac
    each=
    if [ -f "$case_dir/each" ]; then
        # One run per row: a station path, then the command line for it.
        while read -r each rest; do
            case "$each" in '' | '#'*) continue ;; esac
            case_name="$name [$each]"
            read -r -a words <<< "$rest"
            run_case
        done < "$case_dir/each"
    else
        read -r -a words < "$case_dir/cmd"  # split at spaces, never globbed
        run_case
    fi
done

[ "$ran" -gt 0 ] || [ "$left_out" -gt 0 ] || fail "no case ran"
if [ "$failures" -gt 0 ]; then
    echo "$deliverable: $failures check(s) failed in $ran cases" >&2
    exit 1
fi
if [ "$left_out" -gt 0 ]; then
    echo "$deliverable: $ran cases passed ($left_out for other systems left out)"
else
    echo "$deliverable: $ran cases passed"
fi
