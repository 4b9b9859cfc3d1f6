#!/usr/bin/env bash
# The checks that prove the behaviour holds under bad input and faults: formatting, clang-tidy and
# cppcheck with no finding left, the whole test suite in an AddressSanitizer +
# UndefinedBehaviorSanitizer build, and a bounded run of each fuzz target.
#
# usage: scripts/hardening.sh [FUZZ_SECONDS]     (default 60 per target)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
fuzz_seconds=${1:-60}

"$root/scripts/install-packages.sh" clang libclang-rt-14-dev clang-tidy clang-format cppcheck \
    libgtest-dev cmake make

cd "$root"
sources=$(git ls-files 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'fuzz/*.cpp' 'fuzz/*.h')

echo "== layers"
"$root/scripts/check-layers.sh"

echo "== clang-format"
# shellcheck disable=SC2086  # one word per file
clang-format --dry-run --Werror $sources

echo "== clang-tidy"
cmake -S . -B build/linux -DCMAKE_EXPORT_COMPILE_COMMANDS=ON > /dev/null
run-clang-tidy -p build/linux -quiet -j "$jobs" "$root/src/" > build/clang-tidy.log 2>&1 || {
    grep -E "(error|warning):" build/clang-tidy.log | sort -u >&2
    exit 1
}

echo "== cppcheck"
cppcheck --enable=warning,performance,portability --std=c++20 --inline-suppr --error-exitcode=1 \
    --quiet -I src src

echo "== ASan + UBSan build and tests"
CC=clang CXX=clang++ cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DNUMO_SANITIZE=ON -DNUMO_BUILD_TESTS=ON > /dev/null
cmake --build build/asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build/asan -j"$jobs" --output-on-failure

echo "== fuzzing, $fuzz_seconds s per target"
CC=clang CXX=clang++ cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNUMO_FUZZ=ON \
    -DNUMO_BUILD_TESTS=OFF > /dev/null
cmake --build build/fuzz -j"$jobs" --target fuzz_reader fuzz_run
for target in reader run; do
    work=build/fuzz/work-$target
    rm -rf "$work" && mkdir -p "$work/corpus" "$work/finds"
    if ! build/fuzz/fuzz/fuzz_$target -max_total_time="$fuzz_seconds" -max_len=8192 \
            -artifact_prefix="$work/finds/" -print_final_stats=1 "$work/corpus" \
            "fuzz/corpus/$target" > "$work/log" 2>&1; then
        tail -n 40 "$work/log" >&2
        echo "fuzz_$target found a fault; its input is in $work/finds" >&2
        exit 1
    fi
    grep -E "^stat::number_of_executed_units" "$work/log" || true
done
