#include "memory_platform.h"

namespace numo::fuzzing {
namespace {

// A file of the map open for writing; it names its file, as the map may change meanwhile.
class MemoryLogFile final : public LogFile {
  public:
    MemoryLogFile(MemoryPlatform& platform, std::string path)
        : platform_(platform), path_(std::move(path)) {}

    LockResult tryLock(std::string& /*reason*/) override { return LockResult::locked; }
    void unlock() override {}
    std::int64_t size() override { return static_cast<std::int64_t>(bytes().size()); }
    std::ptrdiff_t write(std::string_view data, std::string& /*reason*/) override {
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
    bool close(std::string& /*reason*/) override { return true; }

  private:
    std::string& bytes() { return platform_.files[path_]; }

    MemoryPlatform& platform_;
    std::string path_;
};

// A file of the map written whole.
class MemoryWritableFile final : public WritableFile {
  public:
    explicit MemoryWritableFile(std::string& bytes) : bytes_(bytes) {}
    bool write(std::string_view data, std::string& /*reason*/) override {
        bytes_.append(data);
        return true;
    }
    bool flushToDisk(std::string& /*reason*/) override { return true; }
    bool close(std::string& /*reason*/) override { return true; }

  private:
    std::string& bytes_;
};

}  // namespace

CreateResult MemoryPlatform::createNewFile(const std::string& path,
                                           const std::string& /*permissionsOf*/,
                                           std::unique_ptr<WritableFile>& file,
                                           std::string& reason) {
    if (files.count(path) != 0) {
        reason = "file exists";
        return CreateResult::exists;
    }
    file = std::make_unique<MemoryWritableFile>(files[path]);
    return CreateResult::created;
}

std::unique_ptr<WritableFile> MemoryPlatform::openToWriteInPlace(const std::string& path,
                                                                 std::string& /*reason*/) {
    return std::make_unique<MemoryWritableFile>(files[path]);
}

std::string MemoryPlatform::currentDirectory(int drive) {
    if (drive == 0 || drive == 3) return "C:\\HOST";
    return std::string(1, static_cast<char>('A' + drive - 1)) + ":\\";
}

std::unique_ptr<InputFile> MemoryPlatform::openForReading(const std::string& stationPath,
                                                          std::string& reason) {
    const auto found = files.find(stationPath);
    if (found == files.end()) {
        reason = "no such file";
        return nullptr;
    }
    const auto failing = readFailsAfter.find(stationPath);
    const std::size_t failAt =
        failing == readFailsAfter.end() ? testing::MemoryInputFile::noFailure : failing->second;
    return std::make_unique<testing::MemoryInputFile>(found->second, readPiece, failAt);
}

LogOpenResult MemoryPlatform::openLogForAppending(const std::string& stationPath, LogOpening how,
                                                  std::unique_ptr<LogFile>& file,
                                                  std::string& reason) {
    if (logFailure == LogFault::cannotOpen) {
        reason = "no room";
        return LogOpenResult::failed;
    }
    if (files.count(stationPath) == 0) {
        if (how == LogOpening::existingOnly) return LogOpenResult::missing;
        files[stationPath];
    }
    file = std::make_unique<MemoryLogFile>(*this, stationPath);
    return LogOpenResult::opened;
}

bool MemoryPlatform::directoryExists(const std::string& stationPath) {
    const std::string prefix = stationPath + "\\";
    for (const auto& file : files) {
        if (file.first.compare(0, prefix.size(), prefix) == 0) return true;
    }
    return false;
}

}  // namespace numo::fuzzing
