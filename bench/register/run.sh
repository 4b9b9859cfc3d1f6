#!/usr/bin/env bash
# Register scan cost: times REG NAME (a search printing one record in about twelve) and REG ALL
# (every record printed) over a generated register of 200,000 records, output to /dev/null, and
# reports each run's peak resident memory. `cat` of the register is the floor: reading the file
# once without looking at it.
#
# usage: bench/register/run.sh [BUILD_DIR] [DATA_DIR] [RECORDS]
# The station is generated under DATA_DIR (default /tmp/numo-bench-register), never in the tree.
# Environment: NUMO_BENCH_EMULATOR, the command that runs the build's programs (e.g.
#   cmake/qemu-aarch64 for build/arm64); `cat` still runs natively.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(cd "${1:-$root/build/linux}" && pwd)
data=${2:-/tmp/numo-bench-register}
records=${3:-200000}
read -r -a emulator <<< "${NUMO_BENCH_EMULATOR:-}"
[ ${#emulator[@]} -eq 0 ] || emulator[0]=$(realpath "$(command -v "${emulator[0]}")")
command -v hyperfine > /dev/null || { echo "hyperfine is needed (apt-get install hyperfine)" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "/usr/bin/time is needed (apt-get install time)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
c++ -O2 -std=c++20 -o "$work/generate" "$here/generate.cpp"
mkdir -p "$data"
"$work/generate" "$data" "$records" 1999
cd "$data"

mean() {  # command... -> mean seconds
    hyperfine -N --style none --warmup 3 --min-runs 20 --output=null \
        --export-csv "$work/t.csv" "$*" > /dev/null 2>&1
    awk -F, 'NR == 2 { print $2 }' "$work/t.csv"
}

peak() {  # command... -> peak resident set in KiB
    /usr/bin/time -f %M "$@" 2>&1 > /dev/null | tail -1
}

floor=$(mean cat REGISTER/REGISTER.DBU)
if [ ${#emulator[@]} -gt 0 ]; then
    echo "EMULATED: NUMO runs under '${emulator[*]}', cat natively. These are this machine's times"
    echo "for the emulated programs (peak memory: the emulator's), not a Raspberry Pi's."
fi
printf '%-14s %-16s %10s %10s %12s\n' deliverable command "ms" "cat (ms)" "peak RSS KiB"
for deliverable in numo-it-win numo-it-dos numo-en-win; do
    for words in "REG NAME MARIO" "REG ALL"; do
        # shellcheck disable=SC2086
        t=$(mean "${emulator[@]}" "$build/$deliverable" QQ1XYZ x $words)
        # shellcheck disable=SC2086
        rss=$(peak "${emulator[@]}" "$build/$deliverable" QQ1XYZ x $words)
        awk -v d="$deliverable" -v w="$words" -v t="$t" -v f="$floor" -v r="$rss" \
            'BEGIN { printf "%-14s %-16s %10.2f %10.2f %12d\n", d, w, t * 1e3, f * 1e3, r }'
    done
done
rm -f PG/NUMO.LOG
