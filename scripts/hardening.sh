#!/usr/bin/env bash
# The checks that prove the behaviour holds under bad input and faults: formatting, clang-tidy and
# cppcheck with no finding left, the whole test suite in an AddressSanitizer +
# UndefinedBehaviorSanitizer build, and a bounded run of each fuzz target. Uses the clang of the
# machine, whichever version Debian installed. Each step prints one line or its findings; the
# builds' and tests' whole output goes to build/logs/hardening-*.log.
#
# usage: scripts/hardening.sh [FUZZ_SECONDS]     (default 60 per target)
# Environment: NUMO_JOBS (parallel jobs; default: the processor count).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${NUMO_JOBS:-$(nproc)}
fuzz_seconds=${1:-60}
logs=$root/build/logs

# libclang-rt-dev: the sanitizer and libFuzzer runtimes of the default clang.
"$root/scripts/install-packages.sh" \
    clang \
    libclang-rt-dev \
    clang-tidy \
    clang-format \
    cppcheck \
    libgtest-dev \
    cmake \
    make

cd "$root"
mkdir -p "$logs"
rm -f "$logs"/hardening-*.log
sources=$(git ls-files 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'fuzz/*.cpp' 'fuzz/*.h')

# run-clang-tidy without a version in its name comes with Debian's clang-tidy; a machine with only
# a versioned clang has the one of its major version.
clang_major=$(clang --version | sed -n 's/.*clang version \([0-9][0-9]*\).*/\1/p' | head -n 1)
run_clang_tidy=$(command -v run-clang-tidy || command -v "run-clang-tidy-$clang_major" ||
    command -v "run-clang-tidy-$clang_major.py") || {
    echo "run-clang-tidy is missing (clang $clang_major)" >&2
    exit 1
}
echo "== clang $clang_major: $(command -v clang), $run_clang_tidy"

# shellcheck source=common.sh
. "$root/scripts/common.sh"

echo "== layers"
"$root/scripts/check-layers.sh"

echo "== clang-format"
# shellcheck disable=SC2086  # one word per file
clang-format --dry-run --Werror $sources

echo "== clang-tidy"
cmake -S . -B build/linux -DCMAKE_EXPORT_COMPILE_COMMANDS=ON > /dev/null
"$run_clang_tidy" -p build/linux -quiet -j "$jobs" "$root/src/" > "$logs/hardening-clang-tidy.log" 2>&1 || {
    grep -E "(error|warning):" "$logs/hardening-clang-tidy.log" | sort -u >&2
    exit 1
}

echo "== cppcheck"
cppcheck --enable=warning,performance,portability --std=c++20 --inline-suppr --error-exitcode=1 \
    --quiet -I src src

echo "== ASan + UBSan build and tests"
quietly_into "$logs/hardening-asan-build.log" env CC=clang CXX=clang++ cmake -S . -B build/asan \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNUMO_SANITIZE=ON -DNUMO_BUILD_TESTS=ON
quietly_into "$logs/hardening-asan-build.log" cmake --build build/asan -j"$jobs"
codes=()
{
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
        ctest --test-dir build/asan -j"$jobs" --output-on-failure 2>&1 |
        tee "$logs/hardening-asan-tests.log" | ctest_summary
    codes=("${PIPESTATUS[@]}")
} || true
[ "${codes[0]}" = 0 ] || { echo "-- sanitizer tests failed (whole output: $logs/hardening-asan-tests.log)" >&2; exit 1; }

echo "== fuzzing, $fuzz_seconds s per target"
quietly_into "$logs/hardening-fuzz-build.log" env CC=clang CXX=clang++ cmake -S . -B build/fuzz \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNUMO_FUZZ=ON -DNUMO_BUILD_TESTS=OFF
quietly_into "$logs/hardening-fuzz-build.log" cmake --build build/fuzz -j"$jobs" --target fuzz_reader fuzz_run \
    fuzz_report
for target in reader run report; do
    work=build/fuzz/work-$target
    rm -rf "$work" && mkdir -p "$work/corpus" "$work/finds"
    if ! build/fuzz/fuzz/fuzz_$target -max_total_time="$fuzz_seconds" -max_len=8192 \
            -artifact_prefix="$work/finds/" -print_final_stats=1 "$work/corpus" \
            "fuzz/corpus/$target" > "$work/log" 2>&1; then
        tail -n 40 "$work/log" >&2
        echo "fuzz_$target found a fault; its input is in $work/finds" >&2
        exit 1
    fi
    echo "fuzz_$target: $(grep -E "^stat::number_of_executed_units" "$work/log" | tr -dc '0-9') runs, no fault"
done
