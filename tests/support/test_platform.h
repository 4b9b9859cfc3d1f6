// The platform the in-process tests run NUMO on: a temporary station directory, a fixed clock,
// fixed drive and memory figures, standard output captured as bytes, a record of the files
// opened, and switches for injected failures.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "build/build_profile.h"
#include "platform/platform.h"
#include "support/memory_io.h"

namespace numo::testing {

struct TestDrive {
    std::string currentDirectory;  // "C:\HOST"
    std::int64_t freeBytes = -1;
    std::int64_t totalBytes = -1;
};

class TestPlatform final : public Platform {
  public:
    TestPlatform();
    ~TestPlatform() override;
    TestPlatform(const TestPlatform&) = delete;
    TestPlatform& operator=(const TestPlatform&) = delete;

    // Station files by their "\" path, relative to the station directory.
    void writeFile(const std::string& stationPath, std::string_view bytes);
    std::string readFile(const std::string& stationPath) const;
    bool exists(const std::string& stationPath) const;
    void removeFile(const std::string& stationPath);
    void makeDirectory(const std::string& stationPath);
    std::string nativePath(const std::string& stationPath) const;
    const std::string& root() const { return root_; }

    // Platform
    ClockReading readClock() override { return clock; }
    std::string currentDirectory(int drive) override;
    std::int64_t driveFreeBytes(int drive) override;
    std::int64_t driveTotalBytes(int drive) override;
    std::int64_t freeMemoryBytes() override { return freeMemory; }
    std::unique_ptr<InputFile> openForReading(const std::string& stationPath) override;
    AppendResult appendToLog(const std::string& stationPath, std::string_view header,
                             std::string_view line) override;
    OutputChannel& standardOutput() override { return output; }
    // A file outside the station (a report's -o FILE), written by the native platform.
    bool writeWholeFile(const std::string& path, std::string_view bytes) override {
        return files_->writeWholeFile(path, bytes);
    }

    // Fixed figures. Default: Monday 1 March 1999, 09:07:30; drives 0 and 3 are C:\HOST.
    ClockReading clock{1999, 3, 1, 1, 9, 7, 30, 0};
    std::map<int, TestDrive> drives;
    std::int64_t freeMemory = 512000;

    CapturedOutput output;
    std::vector<std::string> openedFiles;  // every openForReading, in order

    // Injected failures.
    std::optional<AppendResult> logFailure;             // appendToLog gives this, touching nothing
    std::map<std::string, std::size_t> readFailsAfter;  // path -> bytes read before an error

  private:
    std::string root_;
    std::unique_ptr<Platform> files_;  // the native platform, rooted at the station directory
};

struct RunResult {
    int exitCode = -1;
    std::string output;
};

// Runs a whole NUMO run in-process; parameters are the command line from parameter 1 on.
RunResult runInProcess(const BuildProfile& profile, TestPlatform& platform,
                       const std::vector<std::string>& parameters);

// Text lines joined, each followed by CR LF.
std::string crlfLines(const std::vector<std::string>& lines);

// Bytes made readable for a failure message: CR, LF, Ctrl-Z and bytes above 127 escaped.
std::string escapedBytes(std::string_view bytes);

// The three deliverables, for parameterised tests.
struct NamedProfile {
    const char* name;  // itWin, itDos, enWin
    const BuildProfile* profile;
};
inline void PrintTo(const NamedProfile& p, std::ostream* os) {
    *os << p.name;
}
const std::vector<NamedProfile>& allProfiles();

}  // namespace numo::testing

// Byte-exact comparison that prints both sides escaped on a mismatch.
#define EXPECT_BYTES_EQ(expected, actual) \
    EXPECT_EQ(::numo::testing::escapedBytes(expected), ::numo::testing::escapedBytes(actual))
