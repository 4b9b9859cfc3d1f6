#!/usr/bin/env bash
# Installs what is missing (Debian packages), builds everything and runs all the tests: Linux
# x86-64, and once more without GoogleTest; Windows x86-64 and i686 (MinGW-w64, tests under
# Wine); Linux arm64 and armhf for the Raspberry Pi (Debian's cross compilers, tests under
# qemu-user). Each build runs its in-process suite and the process tests of each deliverable;
# then the packages' checks, that the packages come out the same from a second build, and the
# hardening.
#
# Each phase prints its name, a short summary and its elapsed time; its whole output goes to
# build/logs/PHASE.log. A failing test shows its output; a failing step shows the end of its log.
#
# usage: scripts/test-all.sh [PHASE...]       (from anywhere; builds under build/)
#   no PHASE: all of them, in this order:
#     install, build-linux, build-nogtest, build-windows, build-windows32, build-arm64,
#     build-armhf, test-linux, test-nogtest, test-windows, test-windows32, test-arm64,
#     test-armhf, packages, reproducible, hardening
#   a build's name (linux, nogtest, windows, windows32, arm64, armhf) stands for its build and
#   its tests
# Environment: NUMO_JOBS (parallel jobs; default: the processor count), NUMO_FUZZ_SECONDS (60).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${NUMO_JOBS:-$(nproc)}
logs=$root/build/logs
mkdir -p "$logs"

# One row a build: its name, its title, how its tests run, its toolchain file, what `file` says of
# each deliverable (static executables for the processor of the build, on Linux static PIEs where
# the C library allows them: Debian's armhf has no rcrt1.o) and the programs' suffix.
build_rows=(
    "linux|Linux x86-64|natively||^ELF 64-bit LSB pie executable, x86-64, .*static-pie linked|"
    "nogtest|Linux x86-64 without GoogleTest|natively (the process tests only)||^ELF 64-bit LSB pie executable, x86-64, .*static-pie linked|"
    "windows|Windows x86-64 (MinGW-w64)|under Wine|mingw-w64-x86_64.cmake|^PE32\+ executable \(console\) x86-64|.exe"
    "windows32|Windows i686 (MinGW-w64)|under 32-bit Wine|mingw-w64-i686.cmake|^PE32 executable \(console\) Intel 80386|.exe"
    "arm64|Linux arm64 (Raspberry Pi OS 64-bit)|under qemu-user (aarch64)|linux-aarch64.cmake|^ELF 64-bit LSB pie executable, ARM aarch64, .*static-pie linked|"
    "armhf|Linux armhf (Raspberry Pi OS 32-bit)|under qemu-user (arm)|linux-armhf.cmake|^ELF 32-bit LSB executable, ARM, EABI5 .*statically linked|"
)
builds=()
declare -A title runner toolchain file_type exe_suffix
for row in "${build_rows[@]}"; do
    IFS='|' read -r name name_title name_runner name_toolchain name_file_type name_suffix <<< "$row"
    builds+=("$name")
    title[$name]=$name_title
    runner[$name]=$name_runner
    toolchain[$name]=$name_toolchain
    file_type[$name]=$name_file_type
    exe_suffix[$name]=$name_suffix
done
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

# shellcheck source=common.sh
. "$root/scripts/common.sh"

# COMMAND...: its output only into the phase's log; on failure the end of the log is shown.
quietly() { quietly_into "$log" "$@"; }

# COMMAND...: its output shown (indented) and logged.
shown() {
    "$@" 2>&1 | tee -a "$log" | indent
}

# BUILD_DIR: the failing tests' output and ctest's summary shown, the line of each passing test
# only logged.
run_ctest() {
    local codes=()
    {
        ctest --test-dir "$1" -j"$jobs" --output-on-failure 2>&1 | tee -a "$log" | ctest_summary |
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
        devscripts \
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
        logrotate \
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
        quietly "$root/cmake/$wine" --prefix "$root/build/$build/wine-prefix" wineboot --init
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
    shown "$root/scripts/check-hardening.sh" "$root/build/linux" "$root/build/arm64" \
        "$root/build/armhf" "$root/build/windows" "$root/build/windows32"
    end
}

# The Linux .deb and the Windows ZIP built once more in a second folder of the build tree from
# the same sources give the same files byte for byte, and hold no path of either build folder.
phase_reproducible() {
    begin reproducible "Reproducible packages: a second build of the .deb and the ZIP"
    local build first second generator dir name other
    for build in linux windows32; do
        first=$root/build/$build
        second=$root/build/reproducible/$build
        if [ ! -f "$first/CPackConfig.cmake" ]; then
            echo "   -- $first is not built: run the phase build-$build first"
            return 1
        fi
        local options=()
        [ -z "${toolchain[$build]}" ] || options=(-DCMAKE_TOOLCHAIN_FILE="$root/cmake/${toolchain[$build]}")
        quietly cmake -S "$root" -B "$second" -DCMAKE_BUILD_TYPE=Release -DNUMO_BUILD_TESTS=OFF \
            "${options[@]}"
        quietly cmake --build "$second" -j"$jobs"
        case $build in
            linux) generator=DEB ;;
            *) generator=ZIP ;;
        esac
        for dir in "$first" "$second"; do
            rm -f "$dir"/numo_*.deb "$dir"/numo-*-windows-*.zip
            (cd "$dir" && quietly cpack -G "$generator")
        done
        local made=()
        shopt -s nullglob
        made=("$first"/numo_*.deb "$first"/numo-*-windows-*.zip)
        shopt -u nullglob
        [ ${#made[@]} = 1 ] || { echo "   -- cpack made ${#made[@]} packages in $first"; return 1; }
        name=${made[0]##*/}
        other=$second/$name
        [ -f "$other" ] || { echo "   -- $second made no $name"; return 1; }
        if ! cmp -s "$first/$name" "$other"; then
            echo "   -- $name differs between $first and $second; the first bytes that differ:"
            cmp -l "$first/$name" "$other" | head -n 10 | indent
            case $name in
                *.deb) diff <(dpkg-deb -I "$first/$name"; dpkg-deb -c "$first/$name") \
                            <(dpkg-deb -I "$other"; dpkg-deb -c "$other") | head -n 20 | indent ;;
                *.zip) diff <(zipinfo "$first/$name") <(zipinfo "$other") | head -n 20 | indent ;;
            esac
            return 1
        fi
        # No file of the package names the sources' or a build's folder (a path kept by the
        # compiler or a tool).
        local unpacked=$second/unpacked
        rm -rf "$unpacked" && mkdir -p "$unpacked"
        case $name in
            *.deb) dpkg-deb -x "$other" "$unpacked" ;;
            *) (cd "$unpacked" && unzip -q "$other") ;;
        esac
        if grep -rlaF -e "$root" "$unpacked" > "$second/paths"; then
            echo "   -- files of $name name $root:"
            sed "s#^$unpacked/##" "$second/paths" | head -n 5 | indent
            return 1
        fi
        rm -rf "$unpacked"
        echo "   $name: the same from build/$build and build/reproducible/$build"
    done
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
all+=(packages reproducible hardening)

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
