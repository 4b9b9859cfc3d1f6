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
    g++-mingw-w64-x86-64-posix wine wine64

echo "== Linux build"
cmake -S "$root" -B "$root/build/linux" -DCMAKE_BUILD_TYPE=Release -DNUMO_BUILD_TESTS=ON
cmake --build "$root/build/linux" -j"$jobs"

echo "== Windows build (MinGW-w64)"
cmake -S "$root" -B "$root/build/windows" -DCMAKE_BUILD_TYPE=Release -DNUMO_BUILD_TESTS=ON \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake"
cmake --build "$root/build/windows" -j"$jobs"

echo "== Linux tests"
ctest --test-dir "$root/build/linux" -j"$jobs" --output-on-failure

echo "== Windows tests under Wine"
export WINEDEBUG=-all
wineboot --init > /dev/null 2>&1 || true  # make the Wine prefix once, before parallel runs
ctest --test-dir "$root/build/windows" -j"$jobs" --output-on-failure
