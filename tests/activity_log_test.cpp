// The activity log's rules over its primitives: each primitive of the native platform failing,
// or answering as another program, another run or a file system would make it answer, at each
// step of appending to a log, empty, missing or not. The run reports what it must, the log is left
// whole (the header once and first, lines whole or absent), nothing is made beside it, the wait
// for a lock has its end, and the next run finds a log it can use.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "startup/activity_log.h"
#include "support/end_to_end.h"

namespace numo::testing {
namespace {

const std::string kept = "kept\r\n";
const std::string header = "FILE LOG - NUMO v.1.6.1w - Febbraio\r\n\r\n";
const std::string line = "01/03/1999  09:07:30 QQ1XYZ comando: TIME  \r\n";
const std::string nextLine = "01/03/1999  09:07:30 QQ2ABC comando: TIME  \r\n";
const std::string otherHeader = otherRunsHeader;
const std::string otherLine = otherRunsLine;

enum class Before { missing, empty, kept };

struct LogCase {
    const char* name;
    Before before;
    std::vector<LogFault> faults;
    int exitCode;
    std::string log;  // the log after the run
};

void PrintTo(const LogCase& c, std::ostream* os) {
    *os << c.name;
}

// A lock held by another process for good.
const LogFault heldForGood{LogStep::lock, LogFaultKind::busy};

const LogCase logCases[] = {
    // An existing log: opened, locked, its size taken, the line written, closed.
    {"Appended", Before::kept, {}, 0, kept + line},
    {"OpenFails", Before::kept, {{LogStep::open}}, 5, kept},
    {"LockFails", Before::kept, {{LogStep::lock}}, 5, kept},
    {"SizeFails", Before::kept, {{LogStep::size}}, 5, kept},
    {"WriteCutShortIsCutBack", Before::kept, {{LogStep::write, LogFaultKind::cutShort}}, 101, kept},
    {"WriteFails", Before::kept, {{LogStep::write}}, 101, kept},
    // Only when the system refuses to cut back is a torn line left.
    {"CutBackFails",
     Before::kept,
     {{LogStep::write, LogFaultKind::cutShort}, {LogStep::truncate}},
     101,
     kept + line.substr(0, line.size() / 2)},
    {"CloseFailsAfterTheLine", Before::kept, {{LogStep::close}}, 101, kept + line},
    {"OtherRunAppendsFirst",
     Before::kept,
     {{LogStep::lock, LogFaultKind::otherRunFirst, 1}},
     0,
     kept + otherLine + line},

    // The lock: waited for while another holds it, within the wait's end.
    {"LockHeldAWhile",
     Before::kept,
     {{LogStep::lock, LogFaultKind::busy, 1}, {LogStep::lock, LogFaultKind::busy, 2}},
     0,
     kept + line},
    {"LockHeldForGood", Before::kept, {heldForGood}, 5, kept},
    {"LockHeldForGoodOnANewLog", Before::missing, {heldForGood}, 5, ""},
    // A file system without locks: one write, never cut back.
    {"NoLocks", Before::kept, {{LogStep::lock, LogFaultKind::unsupported}}, 0, kept + line},
    {"NoLocksNewLog",
     Before::missing,
     {{LogStep::lock, LogFaultKind::unsupported}},
     0,
     header + line},
    {"NoLocksWriteCutShort",
     Before::kept,
     {{LogStep::lock, LogFaultKind::unsupported}, {LogStep::write, LogFaultKind::cutShort}},
     101,
     kept + line.substr(0, line.size() / 2)},

    // No log: created empty, then the header and the line in one write under the lock.
    {"Created", Before::missing, {}, 0, header + line},
    {"CreatedAndOtherRunFirst",
     Before::missing,
     {{LogStep::lock, LogFaultKind::otherRunFirst, 1}},
     0,
     otherHeader + otherLine + line},
    {"NewLogWriteCutShort", Before::missing, {{LogStep::write, LogFaultKind::cutShort}}, 101, ""},
    {"NewLogWriteFails", Before::missing, {{LogStep::write}}, 101, ""},
    {"NewLogCloseFails", Before::missing, {{LogStep::close}}, 101, header + line},
    // An empty log (a killed creator, a cut-back, a SysOp who emptied it) gets the header.
    {"EmptyGetsTheHeader", Before::empty, {}, 0, header + line},
    {"EmptyWriteCutShort", Before::empty, {{LogStep::write, LogFaultKind::cutShort}}, 101, ""},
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
    if (c.before != Before::missing) {
        platform.writeFile("PG\\NUMO.LOG", c.before == Before::kept ? kept : "");
    }
    std::set<std::string> expectedNames = namesIn(platform, "PG");
    platform.logFaults = c.faults;

    const RunResult result = runInProcess(numoItWinProfile, platform, {"QQ1XYZ", "x", "TIME"});
    EXPECT_EQ(result.exitCode, c.exitCode);
    if (c.exitCode != 0) {
        const std::string report = c.exitCode == 5 ? "Runtime error 005 at PG\\NUMO.LOG."
                                                   : "Runtime error 101 at PG\\NUMO.LOG.";
        EXPECT_BYTES_EQ(bannerOf(numoItWinProfile) + crlfLines({report}), result.output);
    }
    // A failed open makes no file; any other step finds the log made.
    const bool made =
        c.before != Before::missing || c.faults.empty() || c.faults.front().step != LogStep::open;
    if (made) {
        EXPECT_BYTES_EQ(c.log, platform.readFile("PG\\NUMO.LOG"));
        expectedNames.insert("NUMO.LOG");
    } else {
        EXPECT_FALSE(platform.exists("PG\\NUMO.LOG"));
    }
    EXPECT_EQ(namesIn(platform, "PG"), expectedNames);
    // The wait for a lock ends within its bound, in pauses of a few milliseconds.
    int waited = 0;
    for (const int pause : platform.pauses) {
        EXPECT_GE(pause, 1);
        EXPECT_LE(pause, 16);
        waited += pause;
    }
    EXPECT_LE(waited, lockWaitMilliseconds);
    if (c.exitCode == 5 && c.faults.front().step == LogStep::lock &&
        c.faults.front().kind == LogFaultKind::busy) {
        EXPECT_EQ(waited, lockWaitMilliseconds);
    }

    // The next run, without faults, finds a log it can use: the header once, and first.
    platform.logFaults.clear();
    EXPECT_EQ(runInProcess(numoItWinProfile, platform, {"QQ2ABC", "x", "TIME"}).exitCode, 0);
    EXPECT_BYTES_EQ(c.log.empty() ? header + nextLine : c.log + nextLine,
                    platform.readFile("PG\\NUMO.LOG"));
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
    EXPECT_EQ(namesIn(platform, "LOGS"), std::set<std::string>{"NUMO.LOG"});
}
#endif

}  // namespace
}  // namespace numo::testing
