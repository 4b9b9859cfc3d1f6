// A platform held wholly in memory for the fuzz targets: the station's files in a map, a fixed
// clock and figures, captured output, and the same failure switches as the test platform.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/platform.h"
#include "support/memory_io.h"

namespace numo::fuzzing {

class MemoryPlatform final : public Platform {
  public:
    ClockReading readClock() override { return clock; }
    std::string currentDirectory(int drive) override;
    std::int64_t driveFreeBytes(int drive) override {
        return drive == 0 || drive == 3 ? 123456789 : -1;
    }
    std::int64_t driveTotalBytes(int drive) override {
        return drive == 0 || drive == 3 ? 987654321 : -1;
    }
    std::int64_t freeMemoryBytes() override { return 300000; }
    std::unique_ptr<InputFile> openForReading(const std::string& stationPath) override;
    AppendResult appendToLog(const std::string& stationPath, std::string_view header,
                             std::string_view line) override;
    OutputChannel& standardOutput() override { return output; }

    ClockReading clock{1999, 3, 1, 1, 9, 7, 30, 0};
    std::map<std::string, std::string> files;  // by "\" path
    std::map<std::string, std::size_t> readFailsAfter;
    std::optional<AppendResult> logFailure;
    testing::CapturedOutput output;
    std::size_t readPiece = 7;  // bytes per read of a station file
};

}  // namespace numo::fuzzing
