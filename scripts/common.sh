# shellcheck shell=bash
# Shared by test-all.sh and hardening.sh (sourced): a step run quietly into a log, and ctest's
# output without the lines of the tests that passed.

# LOG COMMAND...: the command's output only into LOG; on failure the end of LOG is shown.
quietly_into() {
    local log=$1
    shift
    if ! "$@" >> "$log" 2>&1; then
        echo "   -- failed: $*; the end of $log:"
        tail -n 40 "$log" | sed -u 's/^/   /'
        return 1
    fi
}

# ctest's output on standard input: what a reader needs of it, the failures and the summary.
ctest_summary() {
    grep --line-buffered -v -E \
        '^ *Start +[0-9]+: |^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* Passed |^Test project |^Internal ctest changing |^$'
}
