#include "startup/activity_log.h"

#include <cstdint>
#include <memory>

#include "common/run_failure.h"

namespace numo {
namespace {

// Runs that keep losing the race to create the log (it appears, then vanishes) give up.
constexpr int maxRounds = 4;
// Private names tried before creation is given up: each is taken only by a rare accident.
constexpr int maxPrivateNames = 16;

class LogWriter {
  public:
    LogWriter(Platform& platform, const std::string& stationPath)
        : platform_(platform), stationPath_(stationPath) {}

    void append(std::string_view header, std::string_view line) {
        const std::string path = platform_.logPath(stationPath_);
        for (int round = 0; round < maxRounds; ++round) {
            std::unique_ptr<LogFile> file;
            switch (platform_.openLogForAppending(path, file)) {
                case LogOpenResult::opened:
                    appendWhole(*file, line);
                    return;
                case LogOpenResult::failed:
                    fail(ErrorNumber::logNotOpened);
                case LogOpenResult::missing:
                    break;
            }
            if (create(path, header, line)) return;
            // Another run created the log first: append to it.
        }
        fail(ErrorNumber::logNotOpened);
    }

  private:
    [[noreturn]] void fail(ErrorNumber number) const { throw RunFailure(number, stationPath_); }

    void appendWhole(LogFile& file, std::string_view line) {
        if (!file.lock()) {
            file.close();
            fail(ErrorNumber::logNotOpened);
        }
        const std::int64_t before = file.size();
        if (before < 0) {
            file.unlock();
            file.close();
            fail(ErrorNumber::logNotOpened);
        }
        const std::ptrdiff_t put = file.write(line);
        if (put != static_cast<std::ptrdiff_t>(line.size())) {
            // The remains of a cut line would join the next run's line. Under the lock no other
            // run has written since `before`.
            file.truncate(before);
            file.unlock();
            file.close();
            fail(ErrorNumber::writeFailed);
        }
        file.unlock();
        if (!file.close()) fail(ErrorNumber::writeFailed);
    }

    // False when another run created the log first.
    bool create(const std::string& path, std::string_view header, std::string_view line) {
        std::string content;
        content.reserve(header.size() + line.size());
        content.append(header).append(line);

        std::unique_ptr<LogFile> file;
        std::string privatePath;
        for (int attempt = 0;; ++attempt) {
            privatePath = path + "." + privateName() + ".new";
            const LogCreateResult made = platform_.createLogFile(privatePath, file);
            if (made == LogCreateResult::created) break;
            if (made == LogCreateResult::failed || attempt + 1 == maxPrivateNames) {
                fail(ErrorNumber::logNotOpened);
            }
        }
        const bool written = file->write(content) == static_cast<std::ptrdiff_t>(content.size());
        const bool closed = file->close();
        if (!written || !closed) {
            platform_.removeLogFile(privatePath);
            fail(ErrorNumber::writeFailed);
        }
        switch (platform_.moveLogFile(privatePath, path)) {
            case LogMoveResult::moved:
                return true;
            case LogMoveResult::exists:
                platform_.removeLogFile(privatePath);
                return false;
            case LogMoveResult::failed:
                platform_.removeLogFile(privatePath);
                fail(ErrorNumber::logNotOpened);
            case LogMoveResult::unsupported:
                platform_.removeLogFile(privatePath);
                break;
        }
        return createInPlace(path, content);
    }

    // The last resort of a file system that can neither link nor move without replacing: the
    // log is created empty under its own name and filled under the lock at once. A run that
    // opens it in that moment may append before the header.
    bool createInPlace(const std::string& path, std::string_view content) {
        std::unique_ptr<LogFile> file;
        switch (platform_.createLogFile(path, file)) {
            case LogCreateResult::created:
                break;
            case LogCreateResult::exists:
                return false;
            case LogCreateResult::failed:
                fail(ErrorNumber::logNotOpened);
        }
        const bool locked = file->lock();
        const bool written = file->write(content) == static_cast<std::ptrdiff_t>(content.size());
        if (!written) file->truncate(0);
        if (locked) file->unlock();
        const bool closed = file->close();
        if (!written) {
            // An empty log would never get its header: leave none.
            platform_.removeLogFile(path);
            fail(ErrorNumber::writeFailed);
        }
        if (!closed) fail(ErrorNumber::writeFailed);
        return true;
    }

    // No two runs, and no run and a leftover, pick the same name but by a rare accident, which
    // the exclusive creation then catches.
    std::string privateName() {
        if (!seeded_) {
            state_ = platform_.uniqueNumber();
            seeded_ = true;
        }
        // splitmix64: a new well-mixed number each call, distinct for distinct seeds.
        state_ += 0x9E3779B97F4A7C15u;
        std::uint64_t z = state_;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        z ^= z >> 31;
        static const char hex[] = "0123456789ABCDEF";
        std::string name(16, '0');
        for (char& c : name) {
            c = hex[z & 15];
            z >>= 4;
        }
        return name;
    }

    Platform& platform_;
    const std::string& stationPath_;
    std::uint64_t state_ = 0;
    bool seeded_ = false;
};

}  // namespace

void appendToActivityLog(Platform& platform, const std::string& stationPath,
                         std::string_view header, std::string_view line) {
    LogWriter(platform, stationPath).append(header, line);
}

}  // namespace numo
