#!/usr/bin/env bash
# Builds NUMO (if needed) and runs it on a copy of the sample station, showing the CP437 output
# readably on a UTF-8 terminal. The program itself always writes CP437 with CR LF.
#
# usage: examples/run-sample.sh [DELIVERABLE] [CALLER] [COMMAND [ARGUMENTS...]]
#   DELIVERABLE  numo-it-win (default), numo-it-dos or numo-en-win
#   without a command, a short tour of the commands is shown
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=${NUMO_BUILD_DIR:-$root/build/sample}
deliverable=${1:-numo-it-win}
caller=${2:-QQ1XYZ-2}
shift $(($# > 2 ? 2 : $#))

if [ ! -x "$build/$deliverable" ]; then
    "$root/scripts/install-packages.sh" cmake make g++ libc6-dev
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DNUMO_BUILD_TESTS=OFF > /dev/null
    cmake --build "$build" -j"$(nproc)" > /dev/null
fi

station=$(mktemp -d)
trap 'rm -rf "$station"' EXIT
cp -r "$here/station/." "$station/"

show() {  # one run: the host passes caller, an unused word, the command and its arguments
    echo "\$ $deliverable $caller x $*"
    (cd "$station" && "$build/$deliverable" "$caller" x "$@" | iconv -f CP437 -t UTF-8 | tr -d '\r')
    echo
}

if [ $# -gt 0 ]; then
    show "$@"
else
    for command in "VER" "?" "C QQ1XYZ" "DATE 22/12/2026" "COUNT QQ2ABC" "REG QQ2ABC" \
                   "REG NAME MARIO" "INFO" "SYS" "PG" "SERV" "TIME"; do
        # shellcheck disable=SC2086  # the words of a command are meant to split
        show $command
    done
    echo "--- PG/NUMO.LOG of this tour ---"
    iconv -f CP437 -t UTF-8 "$station/PG/NUMO.LOG" | tr -d '\r'
fi
