// Faults injected through the platform seam, over whole answers: a read of a data file failing
// at any point, and standard output failing after any number of bytes. Each ends with the runtime
// error report of its number and location and that exit code, and leaves every file as it was:
// NUMO.LOG gains the run's whole line or nothing.
#include <gtest/gtest.h>

#include <optional>

#include <map>
#include <string>
#include <vector>

#include "support/end_to_end.h"

namespace numo::testing {
namespace {

const char* const dataFiles[] = {
    "PG\\NUMO.CFG", "SYSTEM\\TSTHWIN.LOG", "TSTHOST.LOG", "REGISTER\\REGISTER.DBU",
    "PG\\INFO.TXT", "SYSTEM\\TSTHWIN.PGS", "TSTHOST.PGS", "PG\\NUMO.SRV"};

// A station whose files are long enough for a failure to fall in the middle of an answer.
void writeBusyStation(TestPlatform& platform) {
    writeDefaultStation(platform);
    std::vector<std::string> log;
    for (int i = 0; i < 300; ++i) {
        log.push_back("QQ" + std::to_string(i % 7) + "XYZ-2  Port 1      01/03/1999 09:" +
                      std::to_string(10 + i % 50) + ":00 00:01:00 1200 baud");
    }
    setHostLog(platform, crlfLines(log));
    std::vector<std::string> records;
    for (int i = 0; i < 40; ++i) {
        for (const std::string& field :
             {std::to_string(i), "QQ" + std::to_string(i) + "XYZ", std::string("MARIO"),
              std::string("ROSSI"), std::string("ROMA"), std::string("00100"),
              std::string("QQ0BBS"), std::string("JN61FW")}) {
            records.push_back(field);
        }
    }
    platform.writeFile("REGISTER\\REGISTER.DBU", crlfLines(records));
    std::vector<std::string> card;
    for (int i = 1; i <= 23; ++i) card.push_back("card line " + std::to_string(i));
    platform.writeFile("PG\\INFO.TXT", crlfLines(card));
    setHostPgList(platform,
                  crlfLines(std::vector<std::string>(30, "NUMO     Station information")));
    platform.writeFile("PG\\NUMO.SRV",
                       crlfLines(std::vector<std::string>(30, "REQDIR   Directory")));
}

std::map<std::string, std::string> dataFileBytes(const TestPlatform& platform) {
    std::map<std::string, std::string> bytes;
    for (const char* path : dataFiles) bytes[path] = platform.readFile(path);
    return bytes;
}

struct FaultCommand {
    const char* name;
    std::vector<std::string> parameters;
    const char* readsWindows;  // the file the answer reads, for the Windows-host builds
    const char* readsDos;      // and for numo-it-dos
};

const FaultCommand faultCommands[] = {
    {"All", {"QQ1XYZ", "x", "ALL"}, "SYSTEM\\TSTHWIN.LOG", "TSTHOST.LOG"},
    {"Count", {"QQ1XYZ", "x", "COUNT", "QQ3XYZ"}, "SYSTEM\\TSTHWIN.LOG", "TSTHOST.LOG"},
    {"RegAll", {"QQ1XYZ", "x", "REG", "ALL"}, "REGISTER\\REGISTER.DBU", "REGISTER\\REGISTER.DBU"},
    {"RegMy", {"QQ1XYZ", "x", "REG", "MY"}, "SYSTEM\\TSTHWIN.LOG", "TSTHOST.LOG"},
    {"Info", {"QQ1XYZ", "x", "INFO"}, "PG\\INFO.TXT", "PG\\INFO.TXT"},
    {"Pg", {"QQ1XYZ", "x", "PG"}, "SYSTEM\\TSTHWIN.PGS", "TSTHOST.PGS"},
    {"Serv", {"QQ1XYZ", "x", "SERV"}, "PG\\NUMO.SRV", "PG\\NUMO.SRV"},
    {"Sys", {"QQ1XYZ", "x", "SYS"}, "PG\\NUMO.CFG", "PG\\NUMO.CFG"},
};

void PrintTo(const FaultCommand& c, std::ostream* os) {
    *os << c.name;
}

using FaultParam = std::tuple<FaultCommand, NamedProfile>;

class InjectedFaults : public ::testing::TestWithParam<FaultParam> {
  protected:
    const FaultCommand& command() const { return std::get<0>(GetParam()); }
    const BuildProfile& profile() const { return *std::get<1>(GetParam()).profile; }
    std::string readPath() const {
        return profile().hostFlavour == HostFlavour::dosHost ? command().readsDos
                                                             : command().readsWindows;
    }

    // The answer and the log of a run without faults.
    void SetUp() override {
        TestPlatform clean;
        writeBusyStation(clean);
        const RunResult result = runInProcess(profile(), clean, command().parameters);
        ASSERT_EQ(result.exitCode, 0);
        whole = result.output;
        wholeLog = clean.readFile("PG\\NUMO.LOG");
        fileSize = clean.readFile(readPath()).size();
    }

    std::string whole;
    std::string wholeLog;
    std::size_t fileSize = 0;
};

TEST_P(InjectedFaults, ReadFailingAnywhereIsReportedAsError100) {
    for (std::size_t failAt = 0; failAt < fileSize; failAt += 1 + fileSize / 23) {
        SCOPED_TRACE("read fails after " + std::to_string(failAt) + " bytes");
        TestPlatform platform;
        writeBusyStation(platform);
        const auto before = dataFileBytes(platform);
        platform.readFailsAfter[readPath()] = failAt;
        const RunResult result = runInProcess(profile(), platform, command().parameters);
        const std::string report = "Runtime error 100 at " + readPath() + ".\r\n";
        EXPECT_EQ(result.exitCode, 100);
        ASSERT_GE(result.output.size(), report.size());
        const std::size_t answered = result.output.size() - report.size();
        EXPECT_EQ(result.output.substr(answered), report);
        // What came before the report is the start of the answer, never anything else.
        EXPECT_EQ(result.output.substr(0, answered), whole.substr(0, answered));
        EXPECT_EQ(dataFileBytes(platform), before);
        const std::string log = platform.readFile("PG\\NUMO.LOG");
        // NUMO.CFG fails before anything is logged; the data files after the line is written.
        EXPECT_TRUE(log.empty() ? !platform.exists("PG\\NUMO.LOG") : log == wholeLog);
    }
}

TEST_P(InjectedFaults, OutputFailingAfterAnyByteGivesError101) {
    const std::size_t step = 1 + whole.size() / 40;
    // The whole answer fits the default buffer, so there only its final flush can fail; in a
    // small buffer the answer goes out in pieces, and the failure falls in the middle of it.
    for (const std::size_t capacity : {Output::defaultCapacity, std::size_t{97}}) {
        for (std::size_t n = 0; n < whole.size(); n += step) {
            SCOPED_TRACE("standard output fails after " + std::to_string(n) + " bytes, buffer " +
                         std::to_string(capacity));
            TestPlatform platform;
            writeBusyStation(platform);
            const auto before = dataFileBytes(platform);
            platform.outputCapacity = capacity;
            platform.output.failAfter = n;
            const RunResult result = runInProcess(profile(), platform, command().parameters);
            EXPECT_EQ(result.exitCode, 101);
            EXPECT_EQ(result.output, whole.substr(0, n));
            EXPECT_EQ(dataFileBytes(platform), before);
            EXPECT_EQ(platform.readFile("PG\\NUMO.LOG"), wholeLog);
        }
    }
}

// The activity log's primitives failing at each of their calls, through the run's own handling:
// the report of its number and no answer. The busy station has no log: a failed open makes none,
// a later step leaves the new log empty (the next run writes its header), and a failed close
// leaves the line, which the system may not have kept.
TEST_P(InjectedFaults, LogFailingAtAnyStepIsReportedAndLeavesNoTornLine) {
    const struct {
        LogStep step;
        int exitCode;
        std::optional<std::string> log;
    } steps[] = {
        {LogStep::open, 5, std::nullopt}, {LogStep::lock, 5, ""},          {LogStep::size, 5, ""},
        {LogStep::write, 101, ""},        {LogStep::close, 101, wholeLog},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE("log step " + std::to_string(static_cast<int>(step.step)) + " fails");
        TestPlatform platform;
        writeBusyStation(platform);
        platform.logFaults = {{step.step}};
        const RunResult result = runInProcess(profile(), platform, command().parameters);
        EXPECT_EQ(result.exitCode, step.exitCode);
        EXPECT_BYTES_EQ(
            bannerOf(profile()) + (step.exitCode == 101 ? "Runtime error 101 at PG\\NUMO.LOG.\r\n"
                                                        : "Runtime error 005 at PG\\NUMO.LOG.\r\n"),
            result.output);
        if (step.log) {
            EXPECT_BYTES_EQ(*step.log, platform.readFile("PG\\NUMO.LOG"));
        } else {
            EXPECT_FALSE(platform.exists("PG\\NUMO.LOG"));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(WholeAnswers, InjectedFaults,
                         ::testing::Combine(::testing::ValuesIn(faultCommands),
                                            ::testing::ValuesIn(allProfiles())),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).name;
                         });

}  // namespace
}  // namespace numo::testing
