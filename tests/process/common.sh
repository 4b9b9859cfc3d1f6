# shellcheck shell=bash
# Shared by the process tests (sourced): failure counting, what each deliverable writes and
# reads, and the named stations a run starts from.

process_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

finish() {  # WHAT; the sourcing script sets deliverable
    # shellcheck disable=SC2154
    if [ "$failures" -gt 0 ]; then
        echo "$deliverable: $failures $1 check(s) failed" >&2
        exit 1
    fi
    echo "$deliverable: $1 checks passed"
}

# Sets version, month, italian (1 or 0), label (the activity log's word before the command),
# host (the host files' path without extension), banner (the bytes every answer begins with)
# and days (the weekdays' names in CP437, Sunday first) for deliverable $1.
# shellcheck disable=SC2034  # for the sourcing script
deliverable_facts() {
    case "$1" in
        numo-it-win) version=1.6.1w month=Febbraio italian=1 label=comando host=SYSTEM/TSTHWIN ;;
        numo-it-dos) version=1.6 month=Novembre italian=1 label=comando host=TSTHOST ;;
        numo-en-win) version=1.6.1ew month=February italian=0 label=command host=SYSTEM/TSTHWIN ;;
        *) echo "unknown deliverable $1" >&2; exit 2 ;;
    esac
    local hint='dai "NUMO ?" per avere AIUTO.'
    days=(Domenica $'Luned\x8D' $'Marted\x8D' $'Mercoled\x8D' $'Gioved\x8D' $'Venerd\x8D' Sabato)
    if [ "$italian" = 0 ]; then
        hint='type "NUMO ?" to HELP.'
        days=(Sunday Monday Tuesday Wednesday Thursday Friday Saturday)
    fi
    banner="NUMO v.$version - QQ0AAA"$'\r\n\r\n'"$hint"$'\r\n\r\n'
}

# Takes the parameters every process test gets, BINARY DELIVERABLE [EMULATOR...]: sets binary
# (an absolute path, as the runs change directory), deliverable, emulator (an array: the command
# that runs the build's programs, if any) and the deliverable's facts.
# shellcheck disable=SC2034  # for the sourcing script
take_parameters() {
    [ -f "$1" ] || { echo "no such program: $1" >&2; exit 2; }
    binary=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
    deliverable=$2
    shift 2
    emulator=("$@")
    export WINEDEBUG=-all
    deliverable_facts "$deliverable"
}

# The station path of $1, where HOST.LOG and HOST.PGS stand for the host's files.
station_path() {
    case "$1" in
        HOST.LOG | HOST.PGS) echo "$host.${1#HOST.}" ;;
        *) echo "$1" ;;
    esac
}

# Copies the files of directory $1 into station $2, placing HOST.LOG and HOST.PGS.
copy_station_files() {
    local from=$1 to=$2 file target
    while IFS= read -r -d '' file; do
        target=$to/$(station_path "${file#"$from"/}")
        mkdir -p "$(dirname "$target")"
        cp "$file" "$target"
    done < <(find "$from" -type f -print0)
}

# Makes station $2 from the named station $1: "small" (tests/process/stations/small: one line or
# record in each file), "sample" (the bundled examples/station) or "empty" (no files at all).
make_station() {  # NAME DIR
    local name=$1 dir=$2
    mkdir -p "$dir"
    case "$name" in
        empty) ;;
        sample) cp -R "$process_dir/../../examples/station/." "$dir/" ;;
        *)
            [ -d "$process_dir/stations/$name" ] || { echo "no station named $name" >&2; exit 2; }
            copy_station_files "$process_dir/stations/$name" "$dir"
            ;;
    esac
}

# The instant of date $1 (DD/MM/YYYY) and time $2 (HH:MM:SS) in the zone of TZ, in seconds since
# the epoch; nothing for a text that is no such date and time.
instant_of() {
    [[ "$1" =~ ^([0-3][0-9])/([01][0-9])/([0-9]{4})$ ]] || return 0
    local day=${BASH_REMATCH[1]} month=${BASH_REMATCH[2]} year=${BASH_REMATCH[3]}
    [[ "$2" =~ ^[0-2][0-9]:[0-5][0-9]:[0-5][0-9]$ ]] || return 0
    date -d "$year-$month-$day $2" +%s 2> /dev/null
}

# Fails unless date $2 and time $3 lie between the clock's readings $4 and $5 (seconds since the
# epoch) taken before and after the run that showed them; $1 names them. A midnight between the
# readings is a window like any other.
expect_within() {
    local at
    at=$(instant_of "$2" "$3")
    if [ -z "$at" ]; then
        fail "$1: '$2 $3' is no date and time"
    elif [ "$at" -lt "$4" ] || [ "$at" -gt "$5" ]; then
        fail "$1: $2 $3, but the clock read $(date -d "@$4" '+%d/%m/%Y %H:%M:%S') before the run" \
            "and $(date -d "@$5" '+%d/%m/%Y %H:%M:%S') after it"
    fi
}
