#!/usr/bin/env bash
# The time of day as a real process reads it from the system's clock: TIME's date, weekday and
# time, the stamp of the run's NUMO.LOG line and the date TODAY looks for are those of the clock
# read just before and just after the run (any instant between the two, across a midnight too).
# Everything else of the answer and of the log is compared byte for byte. Each run is made in two
# time zones of their own, 45 minutes east and 30 minutes west of UTC, so that no field can be
# right by being UTC's and no minute is 00 in both; Windows programs under Wine read the same
# host clock and zone.
#
# usage: clock_test.sh BINARY DELIVERABLE [EMULATOR...]
set -u
export LC_ALL=C  # outputs are CP437 bytes, not text of the locale

# shellcheck source=common.sh
. "$(dirname "$0")/common.sh"
take_parameters "$@"
limit=20  # seconds before a run counts as hanging
[ ${#emulator[@]} -gt 0 ] && limit=120

if [ "$italian" = 1 ]; then
    date_label='Data odierna : ' time_label='Ora locale   : '
    today_header='Connessioni odierne al PMS : ' total='Totale :1 connessione(i).'
else
    date_label='Today date : ' time_label='Local time : '
    today_header='Connection this day : ' total='Total :1 cnx.'
fi
header=$(printf 'FILE LOG - NUMO v.%s - %s\r\n\r' "$version" "$month")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Runs the program in station $s with the words given; the clock before and after it in
# $before and $after (seconds since the epoch), the exit code in $rc.
run_timed() {
    before=$(date +%s)
    (cd "$s" && timeout "$limit" "${emulator[@]}" "$binary" "$@" > "$work/out" 2> "$work/err")
    rc=$?
    after=$(date +%s)
}

# Fails unless file $2 holds the bytes of file $3; $1 names what is compared.
expect_bytes() {
    cmp -s "$2" "$3" && return
    fail "$1 differs: expected, then actual:"
    od -c "$2" | tail -n 6 >&2
    od -c "$3" | tail -n 6 >&2
}

for zone in EAST-5:45 WEST+9:30; do
    export TZ=$zone
    s=$work/$zone
    make_station small "$s"

    # TIME: the date, its weekday and the time of the one reading at the start, which the log
    # line gets too.
    run_timed QQ1XYZ x TIME
    [ "$rc" = 0 ] || fail "$zone: TIME: exit code $rc: $(head -c 300 "$work/err")"
    shown_date=$(sed -n "s#^${date_label}\\([^,]*\\), .*\$#\\1#p" "$work/out" | tr -d '\r')
    shown_time=$(sed -n "s#^${time_label}\\(.*\\)\$#\\1#p" "$work/out" | tr -d '\r')
    expect_within "$zone: TIME" "$shown_date" "$shown_time" "$before" "$after"
    day=''
    at=$(instant_of "$shown_date" "$shown_time") && [ -n "$at" ] && day=${days[$(date -d "@$at" +%w)]}
    printf '%s\r\n%s%s, %s\r\n%s%s\r\n' "$banner" "$date_label" "$shown_date" "$day" \
        "$time_label" "$shown_time" > "$work/expected"
    expect_bytes "$zone: TIME's answer" "$work/expected" "$work/out"
    printf '%s\n%s  %s QQ1XYZ %s: TIME  \r\n' "$header" "$shown_date" "$shown_time" "$label" \
        > "$work/expected"
    expect_bytes "$zone: TIME's NUMO.LOG" "$work/expected" "$s/PG/NUMO.LOG"

    # TODAY: the host log has a connection today and one tomorrow; the run lists the one of its
    # own date.
    today=$(date +%d/%m/%Y)
    tomorrow=$(date -d tomorrow +%d/%m/%Y)
    printf '%-22s%s 09:01  00:05:12\r\n' 'QQ1XYZ-2  Port 1' "$today" 'QQ2ABC    Port 2' "$tomorrow" \
        > "$s/$host.LOG"
    cp "$s/PG/NUMO.LOG" "$work/log.before"
    run_timed QQ1XYZ x TODAY
    [ "$rc" = 0 ] || fail "$zone: TODAY: exit code $rc: $(head -c 300 "$work/err")"
    shown_date=$(sed -n "s#^${today_header}\\(.*\\)\$#\\1#p" "$work/out" | tr -d '\r')
    # A date is within the window when its day is that of the clock before or after the run.
    if [ "$shown_date" = "$(date -d "@$before" +%d/%m/%Y)" ] ||
        [ "$shown_date" = "$(date -d "@$after" +%d/%m/%Y)" ]; then
        grep -a -F "$shown_date" "$s/$host.LOG" > "$work/line"
    else
        fail "$zone: TODAY looked for '$shown_date', but the clock read" \
            "$(date -d "@$before" +%d/%m/%Y) before the run and $(date -d "@$after" +%d/%m/%Y) after it"
        : > "$work/line"
    fi
    { printf '%s%s%s\r\n\r\n' "$banner" "$today_header" "$shown_date"
        cat "$work/line"
        printf '\r\n%s\r\n' "$total"; } > "$work/expected"
    expect_bytes "$zone: TODAY's answer" "$work/expected" "$work/out"
    stamp=$(tail -c +$(($(stat -c %s "$work/log.before") + 1)) "$s/PG/NUMO.LOG" | cut -c 1-20)
    { cat "$work/log.before"
        printf '%s QQ1XYZ %s: TODAY  \r\n' "$stamp" "$label"; } > "$work/expected"
    expect_bytes "$zone: TODAY's NUMO.LOG" "$work/expected" "$s/PG/NUMO.LOG"
    expect_within "$zone: TODAY's NUMO.LOG stamp" "${stamp:0:10}" "${stamp:12:8}" "$before" "$after"
    [ "${stamp:0:10}" = "$shown_date" ] || fail "$zone: TODAY logged ${stamp:0:10} but looked for $shown_date"
done

finish "clock"
