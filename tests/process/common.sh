# Shared by the process tests (sourced): failure counting and a small station in CP437 with
# CR LF line ends. `host` names the host files' base (SYSTEM/TSTHWIN or TSTHOST).

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

crlf() { printf '%s\r\n' "$@"; }

make_station() {  # DIR
    local dir=$1
    mkdir -p "$dir/PG" "$dir/REGISTER" "$dir/SYSTEM"
    crlf QQ9ZZZ 3 3 UPLOAD N QQ9SYS N - > "$dir/PG/NUMO.CFG"
    crlf "QQ1XYZ-2  Port 1      01/03/1999 09:01  00:05:12" > "$dir/$host.LOG"
    crlf 1 QQ1XYZ MARIO ROSSI ROMA 00100 QQ0BBS JN61FW > "$dir/REGISTER/REGISTER.DBU"
    crlf QQ9ZZZ "Station name" > "$dir/PG/INFO.TXT"
    crlf "NUMO     Station information" > "$dir/$host.PGS"
    crlf "REQDIR   Directory server" > "$dir/PG/NUMO.SRV"
}

finish() {  # WHAT
    if [ "$failures" -gt 0 ]; then
        echo "$deliverable: $failures $1 check(s) failed" >&2
        exit 1
    fi
    echo "$deliverable: $1 checks passed"
}
