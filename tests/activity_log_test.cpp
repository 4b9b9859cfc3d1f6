// The activity log's rules over its primitives: each primitive of the native platform failing,
// or answering as a concurrent run or a file system would make it answer, at each step of
// appending to a log and of creating one. The run reports what it must, the log is left whole
// (the header once and first, lines whole or absent), nothing is left beside it, and the next
// run finds a log it can use.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "support/end_to_end.h"

namespace numo::testing {
namespace {

const std::string kept = "kept\r\n";
const std::string header = "FILE LOG - NUMO v.1.6.1w - Febbraio\r\n\r\n";
const std::string line = "01/03/1999  09:07:30 QQ1XYZ comando: TIME  \r\n";
const std::string nextLine = "01/03/1999  09:07:30 QQ2ABC comando: TIME  \r\n";
const std::string other = otherRunsLog;

struct LogCase {
    const char* name;
    bool logExists;  // `kept` is the log before the run; otherwise there is none
    std::vector<LogFault> faults;
    int exitCode;
    std::optional<std::string> log;  // the log after the run; nullopt: there is none
    std::size_t leftBehind = 0;      // files left beside the log
};

void PrintTo(const LogCase& c, std::ostream* os) {
    *os << c.name;
}

const LogCase logCases[] = {
    // An existing log: opened, locked, its size taken, the line written, closed.
    {"Appended", true, {}, 0, kept + line},
    {"OpenFails", true, {{LogStep::open}}, 5, kept},
    {"LockFails", true, {{LogStep::lock}}, 5, kept},
    {"SizeFails", true, {{LogStep::size}}, 5, kept},
    {"WriteCutShortIsCutBack", true, {{LogStep::write, LogFaultKind::cutShort}}, 101, kept},
    {"WriteFails", true, {{LogStep::write}}, 101, kept},
    // Only when the system refuses to cut back is a torn line left.
    {"CutBackFails",
     true,
     {{LogStep::write, LogFaultKind::cutShort}, {LogStep::truncate}},
     101,
     kept + line.substr(0, line.size() / 2)},
    {"CloseFailsAfterTheLine", true, {{LogStep::close}}, 101, kept + line},
    // Missing at first look, there after all: the new log cannot take its place, and the run
    // appends to the one that is there.
    {"AppearsWhileCreating", true, {{LogStep::open, LogFaultKind::missing, 1}}, 0, kept + line},

    // No log: a file under a private name, written in full, moved into place.
    {"Created", false, {}, 0, header + line},
    {"OpenFailsWithoutLog", false, {{LogStep::open}}, 5, std::nullopt},
    {"CreateFails", false, {{LogStep::create}}, 5, std::nullopt},
    {"PrivateNameTaken", false, {{LogStep::create, LogFaultKind::nameTaken, 1}}, 0, header + line},
    {"EveryPrivateNameTaken", false, {{LogStep::create, LogFaultKind::nameTaken}}, 5, std::nullopt},
    {"NewFileWriteCutShort", false, {{LogStep::write, LogFaultKind::cutShort}}, 101, std::nullopt},
    {"NewFileWriteFails", false, {{LogStep::write}}, 101, std::nullopt},
    {"NewFileCloseFails", false, {{LogStep::close}}, 101, std::nullopt},
    {"MoveFails", false, {{LogStep::move}}, 5, std::nullopt},
    {"OtherRunCreatesItFirst",
     false,
     {{LogStep::move, LogFaultKind::otherRunFirst}},
     0,
     other + line},
    // A failed write whose private file cannot be removed: it is left, and blocks nothing.
    {"RemoveFails", false, {{LogStep::write}, {LogStep::remove}}, 101, std::nullopt, 1},

    // A file system that can move only by replacing: created under its own name, filled at once.
    {"NoMoveWithoutReplacing",
     false,
     {{LogStep::move, LogFaultKind::unsupported}},
     0,
     header + line},
    {"NoMoveAndCreateFails",
     false,
     {{LogStep::move, LogFaultKind::unsupported}, {LogStep::create, LogFaultKind::fails, 2}},
     5,
     std::nullopt},
    {"NoMoveAndOtherRunFirst",
     false,
     {{LogStep::move, LogFaultKind::unsupported},
      {LogStep::create, LogFaultKind::otherRunFirst, 2}},
     0,
     other + line},
    {"NoMoveAndLockFails",
     false,
     {{LogStep::move, LogFaultKind::unsupported}, {LogStep::lock}},
     0,
     header + line},
    {"NoMoveAndWriteCutShort",
     false,
     {{LogStep::move, LogFaultKind::unsupported}, {LogStep::write, LogFaultKind::cutShort, 2}},
     101,
     std::nullopt},
    {"NoMoveAndCloseFails",
     false,
     {{LogStep::move, LogFaultKind::unsupported}, {LogStep::close, LogFaultKind::fails, 2}},
     101,
     header + line},
};

std::set<std::string> namesIn(const TestPlatform& platform, const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(platform.nativePath(folder))) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

class LogRules : public ::testing::TestWithParam<LogCase> {};

TEST_P(LogRules, LogLeftAsTheRulesSay) {
    const LogCase& c = GetParam();
    TestPlatform platform;
    writeDefaultStation(platform);
    if (c.logExists) platform.writeFile("PG\\NUMO.LOG", kept);
    std::set<std::string> before = namesIn(platform, "PG");  // but for the log
    before.erase("NUMO.LOG");
    platform.logFaults = c.faults;

    const RunResult result = runInProcess(numoItWinProfile, platform, {"QQ1XYZ", "x", "TIME"});
    EXPECT_EQ(result.exitCode, c.exitCode);
    if (c.exitCode != 0) {
        const std::string report = c.exitCode == 5 ? "Runtime error 005 at PG\\NUMO.LOG."
                                                   : "Runtime error 101 at PG\\NUMO.LOG.";
        EXPECT_BYTES_EQ(bannerOf(numoItWinProfile) + crlfLines({report}), result.output);
    }
    if (c.log) {
        EXPECT_BYTES_EQ(*c.log, platform.readFile("PG\\NUMO.LOG"));
    } else {
        EXPECT_FALSE(platform.exists("PG\\NUMO.LOG"));
    }
    std::set<std::string> expectedNames = before;
    if (c.log) expectedNames.insert("NUMO.LOG");
    const std::set<std::string> after = namesIn(platform, "PG");
    EXPECT_EQ(after.size(), expectedNames.size() + c.leftBehind);
    for (const std::string& name : expectedNames) EXPECT_EQ(after.count(name), 1u) << name;

    // The next run, without faults, finds a log it can use: the header once, and first.
    platform.logFaults.clear();
    EXPECT_EQ(runInProcess(numoItWinProfile, platform, {"QQ2ABC", "x", "TIME"}).exitCode, 0);
    EXPECT_BYTES_EQ(c.log ? *c.log + nextLine : header + nextLine,
                    platform.readFile("PG\\NUMO.LOG"));
    EXPECT_EQ(namesIn(platform, "PG").size(), before.size() + 1 + c.leftBehind);
}

INSTANTIATE_TEST_SUITE_P(EachStep, LogRules, ::testing::ValuesIn(logCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A symbolic link as the log: its target is appended to, or created header first when it is
// missing. (Windows follows links itself, and Wine's station folder has none.)
#ifndef _WIN32
TEST(LogRules, ALinkToAMissingLogCreatesItsTargetWithTheHeader) {
    TestPlatform platform;
    writeDefaultStation(platform);
    platform.makeDirectory("LOGS");
    std::filesystem::create_symlink("../LOGS/NUMO.LOG", platform.nativePath("PG\\NUMO.LOG"));
    EXPECT_EQ(runInProcess(numoItWinProfile, platform, {"QQ1XYZ", "x", "TIME"}).exitCode, 0);
    EXPECT_EQ(runInProcess(numoItWinProfile, platform, {"QQ2ABC", "x", "TIME"}).exitCode, 0);
    EXPECT_BYTES_EQ(header + line + nextLine, platform.readFile("LOGS\\NUMO.LOG"));
    EXPECT_TRUE(std::filesystem::is_symlink(platform.nativePath("PG\\NUMO.LOG")));
    EXPECT_EQ(namesIn(platform, "LOGS").size(), 1u);
}
#endif

}  // namespace
}  // namespace numo::testing
