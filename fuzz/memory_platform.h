// A platform held wholly in memory for the fuzz targets: the station's files in a map, a fixed
// clock and figures, captured output, and failure switches like the test platform's.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/platform.h"
#include "support/memory_io.h"

namespace numo::fuzzing {

class MemoryPlatform final : public ToolPlatform {
  public:
    enum class LogFault {
        cannotOpen,      // the log can be neither opened nor created
        writesCutShort,  // every write to the log gives only half its bytes
    };

    ClockReading readClock() override { return clock; }
    std::string currentDirectory(int drive) override;
    std::int64_t driveFreeBytes(int drive) override {
        return drive == 0 || drive == 3 ? 123456789 : -1;
    }
    std::int64_t driveTotalBytes(int drive) override {
        return drive == 0 || drive == 3 ? 987654321 : -1;
    }
    std::int64_t freeMemoryBytes() override { return 300000; }
    std::unique_ptr<InputFile> openForReading(const std::string& stationPath,
                                              std::string& reason) override;
    LogOpenResult openLogForAppending(const std::string& stationPath, LogOpening how,
                                      std::unique_ptr<LogFile>& file, std::string& reason) override;
    bool canCreateFile(const std::string& /*stationPath*/, std::string& reason) override {
        if (logFailure != LogFault::cannotOpen) return true;
        reason = "no room";
        return false;
    }
    std::string nameInAnotherCase(const std::string& /*stationPath*/) override {
        return std::string();
    }
    std::int64_t steadyMilliseconds() override { return 0; }
    void pauseMilliseconds(int /*milliseconds*/) override {}
    OutputChannel& standardOutput() override { return output; }
    // A file outside the station (a report's -o FILE) lands in the map under its own name.
    PathKind pathKind(const std::string& path) override {
        return files.count(path) != 0 ? PathKind::replaceable : PathKind::nothing;
    }
    std::string pathBeside(const std::string& /*path*/, const std::string& name) override {
        return name;
    }
    std::int64_t processNumber() override { return 1; }
    CreateResult createNewFile(const std::string& path, const std::string& permissionsOf,
                               std::unique_ptr<WritableFile>& file, std::string& reason) override;
    std::unique_ptr<WritableFile> openToWriteInPlace(const std::string& path,
                                                     std::string& reason) override;
    bool moveReplacing(const std::string& from, const std::string& to,
                       std::string& /*reason*/) override {
        files[to] = files[from];
        files.erase(from);
        return true;
    }
    void deleteFile(const std::string& path) override { files.erase(path); }
    bool isStationFile(const std::string& path, const std::string& stationPath) override {
        return path == stationPath;
    }
    // No terminal; the texts for one as they are; the station's folders are where its files are.
    bool standardErrorIsTerminal() override { return false; }
    bool standardOutputIsTerminal() override { return false; }
    UserLanguage userInterfaceLanguage() override { return UserLanguage::other; }
    const char* localeVariable(const char* /*name*/) override { return nullptr; }
    std::int64_t freeBytesFor(const std::string& /*stationPath*/) override { return -1; }
    void writeStandardError(std::string_view text) override { standardError += text; }
    std::string terminalText(std::string_view text) override { return std::string(text); }
    std::string nativeFilePath(const std::string& stationPath) override { return stationPath; }
    std::string stationDirectoryText() override { return "C:\\HOST"; }
    bool directoryExists(const std::string& stationPath) override;
    std::string standardError;

    ClockReading clock{1999, 3, 1, 1, 9, 7, 30, 0};
    std::map<std::string, std::string> files;  // by "\" path
    std::map<std::string, std::size_t> readFailsAfter;
    std::optional<LogFault> logFailure;
    testing::CapturedOutput output;
    std::size_t readPiece = 7;  // bytes per read of a station file
};

}  // namespace numo::fuzzing
