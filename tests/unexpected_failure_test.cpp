// Failures the program does not expect: an allocation that fails (203) and any other exception
// (217) end the run with "Runtime error NNN at NUMO." after what was already buffered, and an
// exit code, never with terminate(); also when the report itself cannot be written.
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/forwarding_platform.h"
#include "startup/run_numo.h"
#include "support/end_to_end.h"

namespace numo::testing {
namespace {

// The platform calls where a failure is planted.
enum class Call { readClock, currentDirectory, freeMemory, driveFreeBytes, openFile, appendLog };

// The test platform, except that the chosen call throws.
class ThrowingPlatform final : public ForwardingPlatform {
  public:
    ThrowingPlatform(TestPlatform& station, Call call, std::function<void()> thrower)
        : ForwardingPlatform(station), call_(call), thrower_(std::move(thrower)) {}

    ClockReading readClock() override {
        at(Call::readClock);
        return inner_.readClock();
    }
    std::string currentDirectory(int drive) override {
        at(Call::currentDirectory);
        return inner_.currentDirectory(drive);
    }
    std::int64_t driveFreeBytes(int drive) override {
        at(Call::driveFreeBytes);
        return inner_.driveFreeBytes(drive);
    }
    std::int64_t freeMemoryBytes() override {
        at(Call::freeMemory);
        return inner_.freeMemoryBytes();
    }
    std::unique_ptr<InputFile> openForReading(const std::string& stationPath,
                                              std::string& reason) override {
        at(Call::openFile);
        return inner_.openForReading(stationPath, reason);
    }
    LogOpenResult openLogForAppending(const std::string& stationPath, LogOpening how,
                                      std::unique_ptr<LogFile>& file,
                                      std::string& reason) override {
        at(Call::appendLog);
        return inner_.openLogForAppending(stationPath, how, file, reason);
    }

  private:
    void at(Call call) {
        if (call == call_) thrower_();
    }

    Call call_;
    std::function<void()> thrower_;
};

void outOfMemory() {
    throw std::bad_alloc();
}
void logicError() {
    throw std::logic_error("unexpected");
}
void notAnException() {
    throw 42;
}

// SYS lines 1 to 7 of numo-it-win on the default station: what is buffered before the first
// drive figure is asked for.
const std::vector<std::string> sysUpToDirectory = {"Sistema in uso QQ9ZZZ PMS:",
                                                   "",
                                                   "Data odierna        : 01/03/1999, Luned\x8D",
                                                   "Ora locale          : 09:07:30",
                                                   "Memoria libera RAM  : 577536 byte",
                                                   "Disco sistema       : C:",
                                                   "Directory sistema   : C:\\HOST"};

struct FailureCase {
    const char* name;
    std::vector<std::string> parameters;
    Call call;
    void (*thrower)();
    bool banner;                        // the banner was buffered before the failure
    std::vector<std::string> buffered;  // lines after the banner, before the report
    const char* report;
    int exitCode;
};

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

const std::vector<FailureCase> failureCases = {
    // Before the banner: the report alone.
    {"OutOfMemoryReadingTheClock",
     {"QQ1XYZ", "x", "VER"},
     Call::readClock,
     outOfMemory,
     false,
     {},
     "Runtime error 203 at NUMO.",
     203},
    {"AnythingElseReadingTheClock",
     {"QQ1XYZ", "x", "VER"},
     Call::readClock,
     notAnException,
     false,
     {},
     "Runtime error 217 at NUMO.",
     217},
    // While the settings are read, the station files opened, the activity line written.
    {"OutOfMemoryReadingTheSettings",
     {"QQ1XYZ", "x", "SYS"},
     Call::currentDirectory,
     outOfMemory,
     true,
     {},
     "Runtime error 203 at NUMO.",
     203},
    {"OutOfMemoryOpeningAFile",
     {"QQ1XYZ", "x", "PG"},
     Call::openFile,
     outOfMemory,
     true,
     {},
     "Runtime error 203 at NUMO.",
     203},
    {"LogicErrorWritingTheActivityLine",
     {"QQ1XYZ", "x", "PG"},
     Call::appendLog,
     logicError,
     true,
     {},
     "Runtime error 217 at NUMO.",
     217},
    // In the middle of an answer: the lines already made go out first.
    {"OutOfMemoryInTheMiddleOfSys",
     {"QQ1XYZ", "x", "SYS"},
     Call::freeMemory,
     outOfMemory,
     true,
     {sysUpToDirectory.begin(), sysUpToDirectory.begin() + 4},
     "Runtime error 203 at NUMO.",
     203},
    {"AnythingElseInTheMiddleOfSys",
     {"QQ1XYZ", "x", "SYS"},
     Call::driveFreeBytes,
     notAnException,
     true,
     sysUpToDirectory,
     "Runtime error 217 at NUMO.",
     217},
};

class UnexpectedFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(UnexpectedFailure, EndsWithItsReportAfterWhatWasBuffered) {
    const FailureCase& c = GetParam();
    TestPlatform station;
    writeDefaultStation(station);
    ThrowingPlatform platform(station, c.call, c.thrower);
    std::vector<std::string> lines = c.buffered;
    lines.emplace_back(c.report);
    const std::string expected =
        (c.banner ? bannerOf(numoItWinProfile) : std::string()) + crlfLines(lines);

    const int exitCode = runNumo(numoItWinProfile, platform, c.parameters);
    EXPECT_EQ(exitCode, c.exitCode);
    EXPECT_BYTES_EQ(expected, station.output.bytes);
}

INSTANTIATE_TEST_SUITE_P(Cases, UnexpectedFailure, ::testing::ValuesIn(failureCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Standard output that throws on every write: the answer and then the report fail the same
// way, and the run still ends with its number.
class ThrowingOutput final : public OutputChannel {
  public:
    bool write(const char*, std::size_t) override {
        ++writes;
        throw std::bad_alloc();
    }
    int writes = 0;
};

class ThrowingOutputPlatform final : public ForwardingPlatform {
  public:
    explicit ThrowingOutputPlatform(TestPlatform& station) : ForwardingPlatform(station) {}
    OutputChannel& standardOutput() override { return output; }

    ThrowingOutput output;
};

TEST(UnexpectedFailureWhileReporting, EndsWithTheNumberAlone) {
    TestPlatform station;
    writeDefaultStation(station);
    ThrowingOutputPlatform platform(station);
    EXPECT_EQ(runNumo(numoItWinProfile, platform, {"QQ1XYZ", "x", "VER"}), 203);
    EXPECT_EQ(platform.output.writes, 2);  // the answer, then the report
}

}  // namespace
}  // namespace numo::testing
