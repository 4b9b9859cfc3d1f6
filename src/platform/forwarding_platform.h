// A platform that passes every call on to another one. A wrapper that changes a few calls (a
// test that fails one call, a view of the station as a terminal shows it) derives from it and
// overrides only those, so a call added to the platform reaches every wrapper through this one
// place.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace numo {

// An input file that passes every call on to another one, for a reader that counts what is read
// (the station check's census of line ends): it overrides read() and calls this one's.
class ForwardingInputFile : public InputFile {
  public:
    explicit ForwardingInputFile(std::unique_ptr<InputFile> inner) : inner_(std::move(inner)) {}

    std::ptrdiff_t read(char* buffer, std::size_t capacity, std::string& reason) override {
        return inner_->read(buffer, capacity, reason);
    }
    bool refused() const override { return inner_->refused(); }
    std::int64_t sizeAtOpen() const override { return inner_->sizeAtOpen(); }

  private:
    std::unique_ptr<InputFile> inner_;
};

class ForwardingPlatform : public ToolPlatform {
  public:
    explicit ForwardingPlatform(ToolPlatform& inner) : inner_(inner) {}

    ClockReading readClock() override { return inner_.readClock(); }
    std::string currentDirectory(int drive) override { return inner_.currentDirectory(drive); }
    std::int64_t driveFreeBytes(int drive) override { return inner_.driveFreeBytes(drive); }
    std::int64_t driveTotalBytes(int drive) override { return inner_.driveTotalBytes(drive); }
    std::int64_t freeMemoryBytes() override { return inner_.freeMemoryBytes(); }
    std::int64_t freeBytesFor(const std::string& stationPath) override {
        return inner_.freeBytesFor(stationPath);
    }
    std::unique_ptr<InputFile> openForReading(const std::string& stationPath,
                                              std::string& reason) override {
        return inner_.openForReading(stationPath, reason);
    }
    LogOpenResult openLogForAppending(const std::string& stationPath, LogOpening how,
                                      std::unique_ptr<LogFile>& file,
                                      std::string& reason) override {
        return inner_.openLogForAppending(stationPath, how, file, reason);
    }
    bool canCreateFile(const std::string& stationPath, std::string& reason) override {
        return inner_.canCreateFile(stationPath, reason);
    }
    std::int64_t steadyMilliseconds() override { return inner_.steadyMilliseconds(); }
    void pauseMilliseconds(int milliseconds) override { inner_.pauseMilliseconds(milliseconds); }
    OutputChannel& standardOutput() override { return inner_.standardOutput(); }
    bool standardErrorIsTerminal() override { return inner_.standardErrorIsTerminal(); }
    bool standardOutputIsTerminal() override { return inner_.standardOutputIsTerminal(); }
    UserLanguage userInterfaceLanguage() override { return inner_.userInterfaceLanguage(); }
    const char* localeVariable(const char* name) override { return inner_.localeVariable(name); }
    void writeStandardError(std::string_view text) override { inner_.writeStandardError(text); }
    std::string terminalText(std::string_view text) override { return inner_.terminalText(text); }
    std::string nativeFilePath(const std::string& stationPath) override {
        return inner_.nativeFilePath(stationPath);
    }
    std::string stationDirectoryText() override { return inner_.stationDirectoryText(); }
    bool directoryExists(const std::string& stationPath) override {
        return inner_.directoryExists(stationPath);
    }
    std::string nameInAnotherCase(const std::string& stationPath) override {
        return inner_.nameInAnotherCase(stationPath);
    }
    PathKind pathKind(const std::string& path) override { return inner_.pathKind(path); }
    std::string pathBeside(const std::string& path, const std::string& name) override {
        return inner_.pathBeside(path, name);
    }
    std::int64_t processNumber() override { return inner_.processNumber(); }
    CreateResult createNewFile(const std::string& path, const std::string& permissionsOf,
                               std::unique_ptr<WritableFile>& file, std::string& reason) override {
        return inner_.createNewFile(path, permissionsOf, file, reason);
    }
    std::unique_ptr<WritableFile> openToWriteInPlace(const std::string& path,
                                                     std::string& reason) override {
        return inner_.openToWriteInPlace(path, reason);
    }
    bool moveReplacing(const std::string& from, const std::string& to,
                       std::string& reason) override {
        return inner_.moveReplacing(from, to, reason);
    }
    void deleteFile(const std::string& path) override { inner_.deleteFile(path); }
    bool isStationFile(const std::string& path, const std::string& stationPath) override {
        return inner_.isStationFile(path, stationPath);
    }

  protected:
    ToolPlatform& inner_;
};

}  // namespace numo
