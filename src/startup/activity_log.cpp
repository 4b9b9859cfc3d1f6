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
LockResult lockWithinTheWait(Platform& platform, LogFile& file) {
    const std::int64_t start = platform.steadyMilliseconds();
    int pause = 1;
    for (;;) {
        const LockResult result = file.tryLock();
        if (result != LockResult::busy) return result;
        const std::int64_t left = lockWaitMilliseconds - (platform.steadyMilliseconds() - start);
        if (left <= 0) return LockResult::busy;
        platform.pauseMilliseconds(static_cast<int>(std::min<std::int64_t>(pause, left)));
        pause = std::min(pause * 2, longestPauseMilliseconds);
    }
}

// The log open for this run: a failure gives the lock back and closes the file before it ends
// the run.
struct OpenLog {
    LogFile& file;
    const std::string& stationPath;
    bool locked = false;

    [[noreturn]] void fail(ErrorNumber number) {
        if (locked) file.unlock();
        file.close();
        throw RunFailure(number, stationPath);
    }
};

}  // namespace

void appendToActivityLog(Platform& platform, const std::string& stationPath,
                         std::string_view header, std::string_view line) {
    std::unique_ptr<LogFile> file;
    if (platform.openLogForAppending(stationPath, LogOpening::createWhenMissing, file) !=
        LogOpenResult::opened) {
        throw RunFailure(ErrorNumber::logNotOpened, stationPath);
    }
    OpenLog log{*file, stationPath};
    const LockResult lock = lockWithinTheWait(platform, *file);
    log.locked = lock == LockResult::locked;
    if (!log.locked && lock != LockResult::unsupported) log.fail(ErrorNumber::logNotOpened);
    const std::int64_t before = file->size();
    if (before < 0) log.fail(ErrorNumber::logNotOpened);
    std::string bytes;
    if (before == 0) bytes.append(header);
    bytes.append(line);
    const std::ptrdiff_t put = file->write(bytes);
    if (put != static_cast<std::ptrdiff_t>(bytes.size())) {
        // The remains of a cut line would join the next run's line. Under the lock no other run
        // has written since `before`; without one, cutting back could take another run's line.
        if (log.locked) file->truncate(before);
        log.fail(ErrorNumber::writeFailed);
    }
    if (log.locked) file->unlock();
    if (!file->close()) throw RunFailure(ErrorNumber::writeFailed, stationPath);
}

}  // namespace numo
