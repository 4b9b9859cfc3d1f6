#include "memory_platform.h"

namespace numo::fuzzing {
namespace {

// A file of the map open for writing; it names its file, as the map may change meanwhile.
class MemoryLogFile final : public LogFile {
  public:
    MemoryLogFile(MemoryPlatform& platform, std::string path)
        : platform_(platform), path_(std::move(path)) {}

    bool lock() override { return true; }
    void unlock() override {}
    std::int64_t size() override { return static_cast<std::int64_t>(bytes().size()); }
    std::ptrdiff_t write(std::string_view data) override {
        if (platform_.logFailure == MemoryPlatform::LogFault::writesCutShort) {
            data = data.substr(0, data.size() / 2);
        }
        bytes().append(data);
        return static_cast<std::ptrdiff_t>(data.size());
    }
    bool truncate(std::int64_t size) override {
        bytes().resize(static_cast<std::size_t>(size));
        return true;
    }
    bool close() override { return true; }

  private:
    std::string& bytes() { return platform_.files[path_]; }

    MemoryPlatform& platform_;
    std::string path_;
};

}  // namespace

std::string MemoryPlatform::currentDirectory(int drive) {
    if (drive == 0 || drive == 3) return "C:\\HOST";
    return std::string(1, static_cast<char>('A' + drive - 1)) + ":\\";
}

std::unique_ptr<InputFile> MemoryPlatform::openForReading(const std::string& stationPath) {
    const auto found = files.find(stationPath);
    if (found == files.end()) return nullptr;
    const auto failing = readFailsAfter.find(stationPath);
    const std::size_t failAt =
        failing == readFailsAfter.end() ? testing::MemoryInputFile::noFailure : failing->second;
    return std::make_unique<testing::MemoryInputFile>(found->second, readPiece, failAt);
}

LogOpenResult MemoryPlatform::openLogForAppending(const std::string& path,
                                                  std::unique_ptr<LogFile>& file) {
    if (files.count(path) == 0) return LogOpenResult::missing;
    if (logFailure == LogFault::cannotOpen) return LogOpenResult::failed;
    file = std::make_unique<MemoryLogFile>(*this, path);
    return LogOpenResult::opened;
}

LogCreateResult MemoryPlatform::createLogFile(const std::string& path,
                                              std::unique_ptr<LogFile>& file) {
    if (logFailure == LogFault::cannotOpen) return LogCreateResult::failed;
    if (files.count(path) != 0) return LogCreateResult::exists;
    files[path];
    file = std::make_unique<MemoryLogFile>(*this, path);
    return LogCreateResult::created;
}

LogMoveResult MemoryPlatform::moveLogFile(const std::string& from, const std::string& to) {
    if (files.count(to) != 0) return LogMoveResult::exists;
    const auto found = files.find(from);
    if (found == files.end()) return LogMoveResult::failed;
    files[to] = std::move(found->second);
    files.erase(from);
    return LogMoveResult::moved;
}

}  // namespace numo::fuzzing
