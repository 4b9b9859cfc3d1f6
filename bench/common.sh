# shellcheck shell=bash
# What the benchmark scripts share, sourced by each: its tools checked, its data kept out of the
# repository, its build directory configured, and the emulator its programs may run under.
# Each function stops the script with exit 2 and a line naming the script on a fault of use.

bench_name=$(basename "$0")

# bench_needs TOOL...: every tool is on the PATH.
bench_needs() {
    local tool
    for tool in "$@"; do
        command -v "$tool" > /dev/null || { echo "$bench_name: $tool is missing" >&2; exit 2; }
    done
}

# bench_outside REPO DATA_DIR: the data directory lies outside the repository.
bench_outside() {
    case "$2/" in "$1"/*) echo "$bench_name: DATA_DIR must lie outside the repository" >&2; exit 2 ;; esac
}

# bench_configure REPO BUILD_DIR: a Release build directory, configured when it has no cache yet.
bench_configure() {
    [ -f "$2/CMakeCache.txt" ] || cmake -S "$1" -B "$2" -DCMAKE_BUILD_TYPE=Release > /dev/null
}

# The command that runs the build's programs (NUMO_BENCH_EMULATOR, e.g. cmake/qemu-aarch64),
# as the array `emulator`, its program as an absolute path: the runs change directory.
read -r -a emulator <<< "${NUMO_BENCH_EMULATOR:-}"
[ ${#emulator[@]} -eq 0 ] || emulator[0]=$(realpath "$(command -v "${emulator[0]}")")

# bench_station REPO STATION BYTES SEED TODAY FACTS: the generated station of BYTES bytes, made
# by bench/hostlog/generate_station.c (compiled into the station's parent's bin folder) with its
# facts in FACTS. A station made with the same size, seed, date and generator is used again; a
# change to the generator makes it again.
bench_station() {
    local repo=$1 station=$2 bytes=$3 seed=$4 today=$5 facts=$6
    local source=$repo/bench/hostlog/generate_station.c bin
    bin=$(dirname "$station")/bin
    local stamp
    stamp="$bytes $seed $today $(cksum < "$source")"
    [ "$(cat "$station/.generated" 2>/dev/null)" = "$stamp" ] && return 0
    mkdir -p "$bin"
    cc -O2 -Wall -Wextra -o "$bin/generate_station" "$source"
    rm -rf "$station"
    local started
    started=$(date +%s.%N)
    "$bin/generate_station" "$station" "$bytes" "$seed" "$today" > "$facts"
    echo "generated $station in $(awk -v a="$started" -v b="$(date +%s.%N)" \
        'BEGIN { printf "%.1f", b - a }') s" >&2
    echo "$stamp" > "$station/.generated"
}
