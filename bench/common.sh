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
