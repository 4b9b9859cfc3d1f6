#include "startup/activity_log.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "common/run_failure.h"

namespace numo {
namespace {

// The pause between two tries grows to this, so a short wait is noticed at once and a long one
// costs few tries.
constexpr int longestPauseMilliseconds = 16;

// Tries the lock until it is taken, the file system turns out to have none, or the wait is over.
LockResult lockWithinTheWait(Platform& platform, LogFile& file, std::string& reason) {
    const std::int64_t start = platform.steadyMilliseconds();
    int pause = 1;
    for (;;) {
        const LockResult result = file.tryLock(reason);
        if (result != LockResult::busy) return result;
        const std::int64_t left = lockWaitMilliseconds - (platform.steadyMilliseconds() - start);
        if (left <= 0) return LockResult::busy;
        platform.pauseMilliseconds(static_cast<int>(std::min<std::int64_t>(pause, left)));
        pause = std::min(pause * 2, longestPauseMilliseconds);
    }
}

// The log open for this run: a failure gives the lock back and closes the file before it ends
// the run, the first failure's reason kept.
struct OpenLog {
    LogFile& file;
    const std::string& stationPath;
    bool locked = false;

    [[noreturn]] void fail(ErrorNumber number, FailedStep step, const std::string& reason) {
        std::string ignored;
        if (locked) file.unlock();
        file.close(ignored);
        throw RunFailure(number, stationPath, step, reason);
    }
};

}  // namespace

void appendToActivityLog(Platform& platform, const std::string& stationPath,
                         std::string_view header, std::string_view line) {
    std::unique_ptr<LogFile> file;
    std::string reason;
    if (platform.openLogForAppending(stationPath, LogOpening::createWhenMissing, file, reason) !=
        LogOpenResult::opened) {
        throw RunFailure(ErrorNumber::logNotOpened, stationPath, FailedStep::openForAppending,
                         reason);
    }
    OpenLog log{*file, stationPath};
    const LockResult lock = lockWithinTheWait(platform, *file, reason);
    log.locked = lock == LockResult::locked;
    if (lock == LockResult::busy) log.fail(ErrorNumber::logNotOpened, FailedStep::lockHeld, "");
    if (!log.locked && lock != LockResult::unsupported) {
        log.fail(ErrorNumber::logNotOpened, FailedStep::lock, reason);
    }
    const std::int64_t before = file->size();
    if (before < 0) log.fail(ErrorNumber::logNotOpened, FailedStep::unknown, "");
    std::string bytes;
    if (before == 0) bytes.append(header);
    bytes.append(line);
    reason.clear();
    const std::ptrdiff_t put = file->write(bytes, reason);
    if (put != static_cast<std::ptrdiff_t>(bytes.size())) {
        // The remains of a cut line would join the next run's line. Under the lock no other run
        // has written since `before`; without one, cutting back could take another run's line.
        if (log.locked) file->truncate(before);
        log.fail(ErrorNumber::writeFailed, FailedStep::write, reason);
    }
    if (log.locked) file->unlock();
    if (!file->close(reason)) {
        throw RunFailure(ErrorNumber::writeFailed, stationPath, FailedStep::write, reason);
    }
}

}  // namespace numo
