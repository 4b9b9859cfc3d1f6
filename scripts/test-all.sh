#!/usr/bin/env bash
# Installs what is missing (Debian packages), builds everything and runs all the tests: Linux
# x86-64, and once more without GoogleTest; Windows x86-64 and i686 (MinGW-w64, tests under
# Wine); Linux arm64 and armhf for the Raspberry Pi (Debian's cross compilers, tests under
# qemu-user). Each build runs its in-process suite and the process tests of each deliverable;
# then the packages' checks and the hardening.
#
# Each phase prints its name, a short summary and its elapsed time; its whole output goes to
# build/logs/PHASE.log. A failing test shows its output; a failing step shows the end of its log.
#
# usage: scripts/test-all.sh [PHASE...]       (from anywhere; builds under build/)
#   no PHASE: all of them, in this order:
#     install, build-linux, build-nogtest, build-windows, build-windows32, build-arm64,
#     build-armhf, test-linux, test-nogtest, test-windows, test-windows32, test-arm64,
#     test-armhf, packages, hardening
#   a build's name (linux, nogtest, windows, windows32, arm64, armhf) stands for its build and
#   its tests
# Environment: NUMO_JOBS (parallel jobs; default: the processor count), NUMO_FUZZ_SECONDS (60).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${NUMO_JOBS:-$(nproc)}
logs=$root/build/logs
mkdir -p "$logs"

builds=(linux nogtest windows windows32 arm64 armhf)
declare -A title=(
    [linux]="Linux x86-64"
    [nogtest]="Linux x86-64 without GoogleTest"
    [windows]="Windows x86-64 (MinGW-w64)"
    [windows32]="Windows i686 (MinGW-w64)"
    [arm64]="Linux arm64 (Raspberry Pi OS 64-bit)"
    [armhf]="Linux armhf (Raspberry Pi OS 32-bit)"
)
declare -A runner=(
    [linux]="natively"
    [nogtest]="natively (the process tests only)"
    [windows]="under Wine"
    [windows32]="under 32-bit Wine"
    [arm64]="under qemu-user (aarch64)"
    [armhf]="under qemu-user (arm)"
)
declare -A toolchain=(
    [linux]=""
    [nogtest]=""
    [windows]=mingw-w64-x86_64.cmake
    [windows32]=mingw-w64-i686.cmake
    [arm64]=linux-aarch64.cmake
    [armhf]=linux-armhf.cmake
)
# What `file` says of each deliverable: static executables for the processor of the build, on
# Linux static PIEs where the C library allows them (Debian's armhf has no rcrt1.o).
declare -A file_type=(
    [linux]='^ELF 64-bit LSB pie executable, x86-64, .*static-pie linked'
    [windows]='^PE32\+ executable \(console\) x86-64'
    [windows32]='^PE32 executable \(console\) Intel 80386'
    [arm64]='^ELF 64-bit LSB pie executable, ARM aarch64, .*static-pie linked'
    [armhf]='^ELF 32-bit LSB executable, ARM, EABI5 .*statically linked'
)
file_type[nogtest]=${file_type[linux]}
declare -A exe_suffix=([windows]=.exe [windows32]=.exe)
# The build without GoogleTest: CMake is told the package is not there, as on a machine without
# libgtest-dev, so that the programs and the process tests keep building and running without it.
declare -A configure_options=([nogtest]=-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON)

# --- how a phase runs and reports

log=/dev/null
phase=""
phase_started=$SECONDS
report=()

duration() { printf '%dm%02ds' $(($1 / 60)) $(($1 % 60)); }

indent() { sed -u 's/^/   /'; }

# COMMAND...: its output only into the phase's log; on failure the end of the log is shown.
quietly() {
    if ! "$@" >> "$log" 2>&1; then
        echo "   -- failed: $*; the end of $log:"
        tail -n 40 "$log" | indent
        return 1
    fi
}

# COMMAND...: its output shown (indented) and logged.
shown() {
    "$@" 2>&1 | tee -a "$log" | indent
}

# BUILD_DIR: the failing tests' output and ctest's summary shown, the line of each passing test
# only logged.
run_ctest() {
    local codes=()
    {
        ctest --test-dir "$1" -j"$jobs" --output-on-failure 2>&1 | tee -a "$log" |
            grep --line-buffered -v -E '^ *Start +[0-9]+: |^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* Passed |^Test project |^Internal ctest changing |^$' |
            indent
        codes=("${PIPESTATUS[@]}")
    } || true
    [ "${codes[0]}" = 0 ] || { echo "   -- tests failed in $1 (whole output: $log)"; return 1; }
}

begin() {  # NAME TITLE
    phase=$1
    log=$logs/$1.log
    : > "$log"
    phase_started=$SECONDS
    echo "== $2"
}

end() {
    local took=$((SECONDS - phase_started))
    echo "   $(duration "$took")"
    report+=("$(printf '%-16s %s' "$phase" "$(duration "$took")")")
    phase=""
}

started=$SECONDS
on_exit() {
    local status=$?
    [ -z "$phase" ] || echo "== FAILED in $phase after $(duration $((SECONDS - phase_started))) (log: $log)"
    exit "$status"
}
trap on_exit EXIT

# --- the phases

phase_install() {
    begin install "Debian packages"
    quietly "$root/scripts/install-packages.sh" \
        cmake \
        make \
        g++ \
        file \
        libgtest-dev \
        googletest \
        g++-mingw-w64-x86-64-win32 \
        g++-mingw-w64-i686-win32 \
        binutils-mingw-w64-x86-64 \
        binutils-mingw-w64-i686 \
        lintian \
        man-db \
        wine \
        wine64 \
        wine32:i386 \
        unzip \
        pandoc \
        g++-aarch64-linux-gnu \
        g++-arm-linux-gnueabihf \
        qemu-user-static \
        chromium \
        python3
    grep -h '^installing:' "$log" | indent || echo "   all present"
    end
}

phase_build() {  # BUILD
    local build=$1 dir=$root/build/$1 options=()
    [ -z "${toolchain[$build]}" ] || options=(-DCMAKE_TOOLCHAIN_FILE="$root/cmake/${toolchain[$build]}")
    [ -z "${configure_options[$build]:-}" ] || options+=("${configure_options[$build]}")
    begin "build-$build" "${title[$build]}: build"
    quietly cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DNUMO_BUILD_TESTS=ON "${options[@]}"
    quietly cmake --build "$dir" -j"$jobs"
    if [ "$build" = nogtest ] && [ -e "$dir/tests/numo_tests" ]; then
        echo "   -- GoogleTest was found all the same: this build does not test its absence"
        return 1
    fi
    local deliverable description
    for deliverable in numo-it-win numo-it-dos numo-en-win numo-report; do
        description=$(file -b "$dir/$deliverable${exe_suffix[$build]:-}")
        if ! [[ $description =~ ${file_type[$build]} ]]; then
            echo "   -- $deliverable is not the expected executable: $description"
            return 1
        fi
        echo "   $deliverable: ${description%%, BuildID*}"
    done
    end
}

phase_test() {  # BUILD
    local build=$1 wine
    begin "test-$build" "${title[$build]}: tests ${runner[$build]}"
    # The build tree's own Wine prefix (its toolchain names it) is made once, before the tests
    # run in parallel.
    case $build in
        windows) wine=wine64 ;;
        windows32) wine=wine32 ;;
        *) wine= ;;
    esac
    if [ -n "$wine" ]; then
        export WINEDEBUG=-all
        "$root/cmake/$wine" --prefix "$root/build/$build/wine-prefix" wineboot --init \
            > /dev/null 2>&1 || true
    fi
    run_ctest "$root/build/$build"
    if [ "$build" = linux ]; then
        # GoogleTest prints a parameter without a printer as its raw bytes, in every listing and
        # failure message: each parameter type has a PrintTo beside it.
        local unnamed
        unnamed=$("$root/build/linux/tests/numo_tests" --gtest_list_tests | grep 'byte object' || true)
        if [ -n "$unnamed" ]; then
            echo "   -- test parameters without a PrintTo for their type:"
            head -n 5 <<< "$unnamed" | cut -c1-110 | indent
            return 1
        fi
    fi
    end
}

phase_packages() {
    begin packages "Packages"
    shown "$root/scripts/package-test.sh" deb "$root/build/linux"
    shown "$root/scripts/package-test.sh" deb "$root/build/arm64" "$root/cmake/qemu-aarch64"
    shown "$root/scripts/package-test.sh" deb "$root/build/armhf" "$root/cmake/qemu-arm"
    shown "$root/scripts/package-test.sh" zip "$root/build/windows32"
    end
}

phase_hardening() {
    begin hardening "Hardening: static analysis, sanitizers, fuzzing"
    shown "$root/scripts/hardening.sh" "${NUMO_FUZZ_SECONDS:-60}"
    end
}

# --- which phases

all=(install)
for build in "${builds[@]}"; do all+=("build-$build"); done
for build in "${builds[@]}"; do all+=("test-$build"); done
all+=(packages hardening)

[ $# -gt 0 ] || set -- "${all[@]}"
chosen=()
for word in "$@"; do
    if [[ " ${builds[*]} " == *" $word "* ]]; then
        chosen+=("build-$word" "test-$word")
    elif [[ " ${all[*]} " == *" $word "* ]]; then
        chosen+=("$word")
    else
        echo "test-all.sh: unknown phase '$word'; the phases: ${all[*]} (or a build: ${builds[*]})" >&2
        exit 2
    fi
done

for word in "${chosen[@]}"; do
    case $word in
        build-*) phase_build "${word#build-}" ;;
        test-*) phase_test "${word#test-}" ;;
        *) "phase_$word" ;;
    esac
done

echo "== all passed in $(duration $((SECONDS - started))); full logs in build/logs/"
printf '   %s\n' "${report[@]}"
