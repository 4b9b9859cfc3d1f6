#!/usr/bin/env bash
# Memory that runs out, at any point of a run, ends with a report and an exit code, never with a
# signal: under address-space limits stepped through the range where the program's start, its
# command line (a radio user's 128 KiB word), the SysOp's options and the run itself each meet
# their first failed allocation. A PG run that fails ends with "Runtime error 203 at NUMO."; an
# option with a line on standard error and 203.
#
# usage: memory_limit_test.sh BINARY DELIVERABLE [EMULATOR...]
set -u

# shellcheck source=common.sh
. "$(dirname "$0")/common.sh"
take_parameters "$@"
if [ ${#emulator[@]} -gt 0 ]; then
    # A limit would bound the emulator's memory, not the program's.
    echo "$deliverable: under an emulator: memory limits not checked"
    exit 0
fi

if ! command -v readelf > /dev/null || readelf -sW "$binary" 2> /dev/null | grep -q ' __asan_init$'; then
    # A sanitizer build reserves far more address space to start than any limit here leaves.
    echo "$deliverable: a sanitizer build: memory limits not checked"
    exit 0
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
s=$work/station
make_station small "$s"
# Nearly the longest word the system passes (128 KiB with its terminating zero).
word=$(head -c 131000 /dev/zero | tr '\0' 'W')

# Tries ARGS under each limit (KiB) of the range; a run may succeed, or fail as it must. Limits
# below the first one under which the program gives any answer are the system's: with a long
# word on its stack it cannot even start, and that is before the program's first instruction.
try_limits() {  # KIND FROM TO STEP ARGS...
    local kind=$1 from=$2 to=$3 step=$4 limit rc last started=no
    shift 4
    for ((limit = from; limit <= to; limit += step)); do
        # prlimit sets the limit and becomes the program, copying none of its words.
        { (cd "$s" && exec timeout 20 prlimit --as=$((limit * 1024)) -- "$binary" "$@") \
            > "$work/out" 2> "$work/err"; } 2> /dev/null
        rc=$?
        rm -f "$s/PG/NUMO.LOG"
        if [ "$started" = no ]; then
            # A dynamic program's loader that cannot map its libraries stops before the
            # program's first instruction too.
            [ "$rc" = 127 ] && grep -q 'error while loading shared libraries' "$work/err" && continue
            [ -s "$work/out" ] || [ -s "$work/err" ] || [ "$rc" -lt 128 ] || continue
            started=yes
        fi
        last=$(tail -n 1 "$work/out")
        if [ "$rc" = 124 ] || { [ "$rc" -gt 128 ] && [ "$rc" -lt 192 ]; }; then
            fail "$kind under $limit KiB: ended by a signal or hung (exit code $rc): $(head -c 200 "$work/err")"
        elif [ "$kind" = run ] && [ "$rc" != 0 ]; then
            # What was buffered goes out first, the report after it.
            [ "$rc" = 203 ] && [[ "$last" == *$'Runtime error 203 at NUMO.\r' ]] ||
                fail "$kind under $limit KiB: exit code $rc, last line '$last'"
        elif [ "$kind" != run ] && [ "$rc" = 203 ]; then
            # In the deliverable's language.
            out_of_memory="out of memory"
            [ "$italian" = 1 ] && out_of_memory="memoria esaurita"
            [ "$(cat "$work/err")" = "$deliverable: $out_of_memory" ] ||
                fail "$kind under $limit KiB: standard error '$(head -c 200 "$work/err")'"
        fi
    done
    [ "$started" = yes ] || fail "$kind: no answer under any limit from $from to $to KiB"
}

# Below the smallest limit that lets the program print its version, the system cannot even
# start it (its stack and its first pages): that is where the steps begin.
floor=
for ((limit = 500; limit <= 8000; limit += 25)); do
    # (The shell's own note of a start that crashed is not wanted here.)
    if { (cd "$s" && exec prlimit --as=$((limit * 1024)) -- "$binary" --version) \
        > /dev/null 2>&1; } 2> /dev/null; then
        floor=$limit
        break
    fi
done
if [ -z "$floor" ]; then
    fail "the program did not start under any limit up to 8000 KiB"
else
    top=$((floor + 1500))
    try_limits run "$floor" "$top" 25 QQ1XYZ x COUNT "$word"
    try_limits run "$floor" "$top" 50 QQ1XYZ x ALL
    for option in --check --help --version; do
        try_limits "$option" "$floor" "$top" 50 "$option"
    done
fi

finish "memory limit"
