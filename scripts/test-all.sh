#!/usr/bin/env bash
# Installs what is missing (Debian packages), builds everything for Linux and for Windows
# (MinGW-w64) and runs all the tests: the in-process suite and the process tests of each
# deliverable, natively and under Wine.
#
# usage: scripts/test-all.sh            (from anywhere; builds under build/)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)

"$root/scripts/install-packages.sh" cmake make g++ libgtest-dev googletest \
    g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix wine wine64 wine32:i386 \
    binutils-mingw-w64-x86-64 unzip chromium python3

echo "== Linux build"
cmake -S "$root" -B "$root/build/linux" -DCMAKE_BUILD_TYPE=Release -DNUMO_BUILD_TESTS=ON
cmake --build "$root/build/linux" -j"$jobs"

for target in windows:x86_64 windows32:i686; do
    dir=${target%%:*} arch=${target##*:}
    echo "== Windows build ($arch, MinGW-w64)"
    cmake -S "$root" -B "$root/build/$dir" -DCMAKE_BUILD_TYPE=Release -DNUMO_BUILD_TESTS=ON \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-$arch.cmake"
    cmake --build "$root/build/$dir" -j"$jobs"
done

echo "== Linux tests"
ctest --test-dir "$root/build/linux" -j"$jobs" --output-on-failure

# The Wine prefixes are made once, before the tests run in parallel.
export WINEDEBUG=-all
"$root/cmake/wine64" wineboot --init > /dev/null 2>&1 || true
"$root/cmake/wine32" wineboot --init > /dev/null 2>&1 || true
echo "== Windows x86_64 tests under Wine"
ctest --test-dir "$root/build/windows" -j"$jobs" --output-on-failure
echo "== Windows i686 tests under 32-bit Wine"
ctest --test-dir "$root/build/windows32" -j"$jobs" --output-on-failure

echo "== Packages"
"$root/scripts/package-test.sh" "$root/build/linux" "$root/build/windows32"

echo "== Hardening: static analysis, sanitizers, fuzzing"
"$root/scripts/hardening.sh" "${NUMO_FUZZ_SECONDS:-60}"

echo "== all tests passed"
