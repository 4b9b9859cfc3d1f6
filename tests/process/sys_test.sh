#!/usr/bin/env bash
# SYS as a real process reports it: the platform's own drive and memory figures, checked for
# their layout (labels, widths, one CR LF per line) and for agreeing with each other, since the
# figures themselves differ from machine to machine.
#
# usage: sys_test.sh BINARY DELIVERABLE [EMULATOR...]
set -u
export LC_ALL=C      # the report is CP437 bytes, not UTF-8 text

# shellcheck source=common.sh
. "$(dirname "$0")/common.sh"
take_parameters "$@"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
station=$work/station
make_station small "$station"

cd "$station" || exit 2
before=$(date +%s)
"${emulator[@]}" "$binary" QQ1XYZ x SYS > "$work/sys.out"
rc=$?
after=$(date +%s)
[ "$rc" = 0 ] || fail "exit code $rc, expected 0"

# Line ends: every line ends with exactly one CR LF, and no CR stands anywhere else.
if [ -s "$work/sys.out" ] && [ "$(tail -c 1 "$work/sys.out" | od -An -c | tr -d ' ')" != '\n' ]; then
    fail "the output does not end with a line end"
fi
bad_ends=$(awk 'BEGIN { RS = "\n"; bad = 0 }
                { if ($0 !~ /\r$/ || substr($0, 1, length($0) - 1) ~ /\r/) bad++ }
                END { print bad }' "$work/sys.out")
[ "$bad_ends" = 0 ] || fail "$bad_ends line(s) without exactly one CR before the LF"

mapfile -t lines < <(tr -d '\r' < "$work/sys.out")

if [ "$italian" = 1 ]; then
    hint='dai "NUMO ?" per avere AIUTO.'
    title='Sistema in uso ' date='Data odierna        : ' time='Ora locale          : '
    memory='Memoria libera RAM  : ' disk='Disco sistema       : ' dir='Directory sistema   : '
    free='Spazio libero    ' used='Spazio usato     ' size='Dimensione disco '
    upload_disk='Disco di Upload     : ' upload_dir='Directory di Upload : '
    version_label='Numo versione       : '
else
    hint='type "NUMO ?" to HELP.'
    title='System in use ' date='Today date          : ' time='Local time          : '
    memory='System memory free  : ' disk='System disk         : ' dir='System directory    : '
    free='Bytes free       ' used='Used space       ' size='Disk size        '
    upload_disk='Upload disk         : ' upload_dir='Upload directory    : '
    version_label='Numo version        : '
fi

# Checks line $1 (counted from 1) against the whole text $2.
expect_line() {
    [ "${lines[$1 - 1]-<missing>}" = "$2" ] || fail "line $1: '${lines[$1 - 1]-<missing>}', expected '$2'"
}
# Checks line $1 against the extended regular expression $2; the groups stay in BASH_REMATCH.
match_line() {
    [[ "${lines[$1 - 1]-}" =~ $2 ]] || { fail "line $1: '${lines[$1 - 1]-<missing>}' does not match $2"; return 1; }
}
# True when $1 (the filling spaces) and $2 (the figure) make a right alignment to width $3.
aligned() {
    local fill=${#1} figure=${#2} width=$3
    if [ "$figure" -ge "$width" ]; then [ "$fill" = 0 ]; else [ $((fill + figure)) = "$width" ]; fi
}
# The megabyte figure of a byte count: two decimals, halves away from zero.
mbytes_of() {
    local bytes=$1 sign=''
    if [ "$bytes" -lt 0 ]; then sign=-; bytes=$((-bytes)); fi
    local hundredths=$(( bytes / 1048576 * 100 + (bytes % 1048576 * 100 + 524288) / 1048576 ))
    printf '%s%d.%02d' "$sign" $((hundredths / 100)) $((hundredths % 100))
}

[ "${#lines[@]}" = 18 ] || fail "${#lines[@]} lines, expected 18 (no upload block for drives 3 and 3)"

expect_line 1 "NUMO v.$version - QQ0AAA"
expect_line 2 ""
expect_line 3 "$hint"
expect_line 4 ""
expect_line 5 "${title}QQ9ZZZ PMS:"
expect_line 6 ""
# The date, its weekday and the time: the clock's between the readings before and after the run.
shown_date='' shown_day='' shown_time=''
if match_line 7 "^${date}([0-3][0-9]/[01][0-9]/[0-9]{4}), (.*)\$"; then
    shown_date=${BASH_REMATCH[1]} shown_day=${BASH_REMATCH[2]}
fi
if match_line 8 "^${time}([0-2][0-9]:[0-5][0-9]:[0-5][0-9])\$"; then shown_time=${BASH_REMATCH[1]}; fi
if [ -n "$shown_date" ] && [ -n "$shown_time" ]; then
    expect_within "date and time" "$shown_date" "$shown_time" "$before" "$after"
    at=$(instant_of "$shown_date" "$shown_time")
    [ -z "$at" ] || [ "$shown_day" = "${days[$(date -d "@$at" +%w)]}" ] ||
        fail "line 7: the day's name '$shown_day' is not that of $shown_date"
fi
if match_line 9 "^${memory}( *)([0-9]+) byte\$"; then
    aligned "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}" 6 || fail "memory figure not right-aligned to 6"
    [ "${BASH_REMATCH[2]}" -ge 65536 ] || fail "memory figure ${BASH_REMATCH[2]} below 65536"
fi

drive_text=''
if match_line 10 "^${disk}([A-Z]:)\$"; then drive_text=${BASH_REMATCH[1]}; fi
if match_line 11 "^${dir}(.*)\$"; then
    directory=${BASH_REMATCH[1]}
    [ "${directory:0:3}" = "$drive_text\\" ] || fail "system directory '$directory' is not on $drive_text\\"
    [ "${#directory}" -le 79 ] || fail "system directory longer than 79 characters"
    if [ ${#emulator[@]} = 0 ]; then
        # Natively the system drive is C:, standing for the working directory's file system.
        native="C:$(pwd -P | tr / '\\')"
        [ "$directory" = "${native:0:79}" ] || fail "system directory '$directory', expected '${native:0:79}'"
    fi
fi

# The system drive block: free and size with their megabytes, and used = total - free.
figure_re='(-?[0-9]+) byte \(( *)(-?[0-9]+\.[0-9]{2}) Mbyte\)'
free_bytes='' total_bytes='' used_bytes=''
if match_line 12 "^${free}${drive_text} : ${figure_re}\$"; then
    free_bytes=${BASH_REMATCH[1]}
    aligned "${BASH_REMATCH[2]}" "${BASH_REMATCH[3]}" 7 || fail "free megabytes not right-aligned to 7"
    [ "${BASH_REMATCH[3]}" = "$(mbytes_of "$free_bytes")" ] || fail "free megabytes ${BASH_REMATCH[3]} for $free_bytes bytes"
fi
if match_line 13 "^${used}${drive_text} : (-?[0-9]+) byte \$"; then used_bytes=${BASH_REMATCH[1]}; fi
if match_line 14 "^${size}${drive_text} : ${figure_re}\$"; then
    total_bytes=${BASH_REMATCH[1]}
    aligned "${BASH_REMATCH[2]}" "${BASH_REMATCH[3]}" 7 || fail "size megabytes not right-aligned to 7"
    [ "${BASH_REMATCH[3]}" = "$(mbytes_of "$total_bytes")" ] || fail "size megabytes ${BASH_REMATCH[3]} for $total_bytes bytes"
fi
if [ -n "$free_bytes" ] && [ -n "$used_bytes" ] && [ -n "$total_bytes" ]; then
    [ "$used_bytes" = $((total_bytes - free_bytes)) ] ||
        fail "used $used_bytes bytes, but total $total_bytes - free $free_bytes = $((total_bytes - free_bytes))"
    [ "$total_bytes" -gt 0 ] || fail "the system drive has no size: $total_bytes bytes"
fi

expect_line 15 "${upload_disk}${drive_text}"
expect_line 16 "${upload_dir}${drive_text}\\UPLOAD"
expect_line 17 "${version_label}${version} - ${month}"
expect_line 18 ""

if [ "$failures" -gt 0 ]; then
    echo "--- output:" >&2
    od -c "$work/sys.out" | head -40 >&2
    echo "$deliverable: $failures SYS check(s) failed" >&2
    exit 1
fi
echo "$deliverable: SYS process checks passed"
