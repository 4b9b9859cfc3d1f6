// Whole runs through start-up: banner, general commands, the stops for missing files, the
// activity log and the runtime error report.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/run_failure.h"
#include "startup/run_numo.h"
#include "startup/sysop_options.h"
#include "startup/terminal_note.h"
#include "support/end_to_end.h"

namespace numo::testing {
namespace {

const std::vector<std::string> italianHelp = {
    "Usa : NUMO C [nominativo]",
    "           COUNT [nominativo]",
    "           ALL",
    "           DATE [data]",
    "           DATEC [data] [nominativo]",
    "           TODAYC [nominativo]",
    "           TODAY",
    "           REG [nominativo]",
    "           REG P [nominativo]",
    "           REG MY",
    "           REG ALL",
    "           REG NAME [nome]",
    "           REG BBS [bbs]",
    "           REG CITY [citt\x85]",
    "           REG LOC [locator]",
    "           INFO",
    "           SYS",
    "           PG",
    "           SERV",
    "           TIME",
};

const std::vector<std::string> englishHelp = {
    "Usa : NUMO C [call]",
    "           COUNT [call]",
    "           ALL",
    "           DATE [date]",
    "           DATEC [date] [call]",
    "           TODAYC [call]",
    "           TODAY",
    "           REG [call]",
    "           REG P [call]",
    "           REG MY",
    "           REG ALL",
    "           REG NAME [name]",
    "           REG BBS [bbs]",
    "           REG CITY [city]",
    "           REG LOC [locator]",
    "           INFO",
    "           SYS",
    "           PG",
    "           SERV",
    "           TIME",
};

const std::vector<std::string> italianVersion = {"",
                                                 "NUMO Versione 1.6.1w - Febbraio",
                                                 "",
                                                 "Creato da QQ0AAA - Ugo Nessuno",
                                                 "",
                                                 "Mail:  QQ0AAA@QQ0BBS.IQQ.ITA.EU",
                                                 "Email: qq0aaa@example.org"};
const std::vector<std::string> englishVersion = {"",
                                                 "NUMO Version 1.6.1ew - February",
                                                 "",
                                                 "Created by QQ0AAA - Ugo Nessuno",
                                                 "",
                                                 "Mail : QQ0AAA@QQ0BBS.IQQ.ITA.EU",
                                                 "Email: qq0aaa@example.org"};
// The DOS host's earlier version has no Internet mail line.
const std::vector<std::string> dosVersion = {"", "NUMO Versione 1.6 - Novembre",
                                             "", "Creato da QQ0AAA - Ugo Nessuno",
                                             "", "Mail: QQ0AAA@QQ0OLD.IQQ.ITA.EU"};

const std::vector<std::string> notFound = {"Comando non trovato !"};
const std::vector<std::string> notFoundEnglish = {"Command not found!"};

auto removing(std::string path) {
    return [path](TestPlatform& p) { p.removeFile(path); };
}

auto removingBoth(std::string windowsPath, std::string dosPath) {
    return [=](TestPlatform& p) {
        p.removeFile(windowsPath);
        p.removeFile(dosPath);
    };
}

const std::vector<EndToEndCase> generalCases = {
    {"Help", {"QQ1XYZ-2", "x", "?"}, {}, italianHelp, englishHelp},
    {"Version", {"QQ1XYZ", "x", "ver"}, {}, italianVersion, englishVersion, dosVersion},
    {"VersionMixedCase", {"QQ1XYZ", "x", "Ver"}, {}, italianVersion, englishVersion, dosVersion},
    {"Time",
     {"QQ1XYZ", "x", "time"},
     {},
     {"", "Data odierna : 01/03/1999, Luned\x8D", "Ora locale   : 09:07:30"},
     {"", "Today date : 01/03/1999, Monday", "Local time : 09:07:30"}},
    {"UnknownWord", {"QQ1XYZ", "x", "VERS"}, {}, notFound, notFoundEnglish},
    {"HelpWithSuffix", {"QQ1XYZ", "x", "?X"}, {}, notFound, notFoundEnglish},
    {"NoCommandWord", {"QQ1XYZ"}, {}, notFound, notFoundEnglish},
    {"NoParametersAtAll", {}, {}, notFound, notFoundEnglish},
    {"OverLongWordIsCutBeforeDispatch",
     {"QQ1XYZ", "x", "verVERVERVER"},
     {},
     notFound,
     notFoundEnglish},
    {"MissingConfig",
     {"QQ1XYZ", "x", "VER"},
     removing("PG\\NUMO.CFG"),
     {"PG\\NUMO.CFG non trovato."},
     {"PG\\NUMO.CFG not found."}},
    {"MissingHostLog",
     {"QQ1XYZ", "x", "VER"},
     removingBoth("SYSTEM\\TSTHWIN.LOG", "TSTHOST.LOG"),
     {"TSTHOST.LOG non trovato."},
     {"TSTHOST.LOG not found."}},
    {"MissingHostLogAndRegisterNamesTheLogOnly",
     {"QQ1XYZ", "x", "VER"},
     [](TestPlatform& p) {
         p.removeFile("SYSTEM\\TSTHWIN.LOG");
         p.removeFile("TSTHOST.LOG");
         p.removeFile("REGISTER\\REGISTER.DBU");
     },
     {"TSTHOST.LOG non trovato."},
     {"TSTHOST.LOG not found."}},
    {"MissingRegister",
     {"QQ1XYZ", "x", "VER"},
     removing("REGISTER\\REGISTER.DBU"),
     {"REGISTER.DBU non trovato."},
     {"REGISTER.DBU not found."}},
    {"MissingStationCard",
     {"QQ1XYZ", "x", "VER"},
     removing("PG\\INFO.TXT"),
     {"PG\\INFO.TXT non trovato."},
     {"PG\\INFO.TXT not found."}},
    {"MissingPgList",
     {"QQ1XYZ", "x", "VER"},
     removingBoth("SYSTEM\\TSTHWIN.PGS", "TSTHOST.PGS"),
     {"TSTHOST.PGS non trovato."},
     {"TSTHOST.PGS not found."}},
    {"MissingServerList",
     {"QQ1XYZ", "x", "VER"},
     removing("PG\\NUMO.SRV"),
     {"PG\\NUMO.SRV non trovato."},
     {"PG\\NUMO.SRV not found."}},
    {"ConfigThatIsADirectory",
     {"QQ1XYZ", "x", "VER"},
     [](TestPlatform& p) {
         p.removeFile("PG\\NUMO.CFG");
         p.makeDirectory("PG\\NUMO.CFG");
     },
     {"Runtime error 100 at PG\\NUMO.CFG."},
     {"Runtime error 100 at PG\\NUMO.CFG."},
     {},
     100},
};

NUMO_END_TO_END_SUITE(GeneralCommands, generalCases);

// What main passes on of its arguments: parameter 1 on, and nothing at all for a start without
// even the program's name (argc 0, which Linux since 5.18 no longer lets a process make).
TEST(CommandLine, FromParameterOneOnAndNoneWithoutEvenTheProgramsName) {
    const char* none[] = {nullptr};
    EXPECT_EQ(commandLineParameters(0, none), std::vector<std::string>{});
    const char* nameOnly[] = {"numo-it-win", nullptr};
    EXPECT_EQ(commandLineParameters(1, nameOnly), std::vector<std::string>{});
    const char* host[] = {"numo-it-win", "QQ1XYZ-2", "x", "TIME", nullptr};
    EXPECT_EQ(commandLineParameters(4, host), (std::vector<std::string>{"QQ1XYZ-2", "x", "TIME"}));
}

// Each deliverable opens only its own host's files.
TEST(HostPaths, DosBuildReadsTheDosHostFiles) {
    TestPlatform platform;
    writeDefaultStation(platform);
    platform.removeFile("TSTHOST.LOG");
    EXPECT_BYTES_EQ(bannerOf(numoItDosProfile) + crlfLines({"TSTHOST.LOG non trovato."}),
                    runInProcess(numoItDosProfile, platform, {"QQ1XYZ", "x", "VER"}).output);
    // The Windows-host build finds its own host log, so it answers instead of stopping.
    const RunResult windows = runInProcess(numoItWinProfile, platform, {"QQ1XYZ", "x", "TIME"});
    EXPECT_EQ(windows.exitCode, 0);
    EXPECT_BYTES_EQ(
        bannerOf(numoItWinProfile) +
            crlfLines({"", "Data odierna : 01/03/1999, Luned\x8D", "Ora locale   : 09:07:30"}),
        windows.output);
}

TEST(HostPaths, WindowsBuildsReadTheSystemDirectory) {
    for (const BuildProfile* profile : {&numoItWinProfile, &numoEnWinProfile}) {
        TestPlatform platform;
        writeDefaultStation(platform);
        platform.removeFile("SYSTEM\\TSTHWIN.PGS");
        const std::string expected = profile->language == Language::english
                                         ? "TSTHOST.PGS not found."
                                         : "TSTHOST.PGS non trovato.";
        EXPECT_BYTES_EQ(bannerOf(*profile) + crlfLines({expected}),
                        runInProcess(*profile, platform, {"QQ1XYZ", "x", "VER"}).output);
    }
}

TEST(StartupOrder, ConfigThenTheFiveDataFilesInOrder) {
    TestPlatform platform;
    writeDefaultStation(platform);
    runInProcess(numoItWinProfile, platform, {"QQ1XYZ", "x", "VER"});
    const std::vector<std::string> expected = {"PG\\NUMO.CFG",           "SYSTEM\\TSTHWIN.LOG",
                                               "REGISTER\\REGISTER.DBU", "PG\\INFO.TXT",
                                               "SYSTEM\\TSTHWIN.PGS",    "PG\\NUMO.SRV"};
    EXPECT_EQ(platform.openedFiles, expected);
}

class ActivityLog : public ::testing::TestWithParam<NamedProfile> {
  protected:
    void SetUp() override { writeDefaultStation(platform); }
    const BuildProfile& profile() const { return *GetParam().profile; }
    std::string header() const {
        return std::string("FILE LOG - NUMO v.") + profile().versionText + " - " +
               profile().monthText + "\r\n\r\n";
    }
    std::string label() const {
        return profile().language == Language::english ? " command: " : " comando: ";
    }
    TestPlatform platform;
};

TEST_P(ActivityLog, CreatedWithItsHeaderThenAppended) {
    ASSERT_FALSE(platform.exists("PG\\NUMO.LOG"));
    runInProcess(profile(), platform, {"QQ1XYZ-2", "x", "todayc", "QQ1XYZ"});
    const std::string first = "01/03/1999  09:07:30 QQ1XYZ" + label() + "TODAYC QQ1XYZ \r\n";
    EXPECT_BYTES_EQ(header() + first, platform.readFile("PG\\NUMO.LOG"));

    platform.clock.second = 31;
    runInProcess(profile(), platform, {"QQ1XYZ", "x", "VERS"});
    const std::string second = "01/03/1999  09:07:31 QQ1XYZ" + label() + "VERS  \r\n";
    EXPECT_BYTES_EQ(header() + first + second, platform.readFile("PG\\NUMO.LOG"));
}

TEST_P(ActivityLog, MarkerAfterAFirstArgumentP) {
    runInProcess(profile(), platform, {"QQ9SYS", "x", "REG", "p", "qq2abc"});
    runInProcess(profile(), platform, {"QQ9SYS", "x", "DATE", "P"});
    EXPECT_BYTES_EQ(header() + "01/03/1999  09:07:30 QQ9SYS" + label() + "REG P QQ2ABC  <--\r\n" +
                        "01/03/1999  09:07:30 QQ9SYS" + label() + "DATE P   <--\r\n",
                    platform.readFile("PG\\NUMO.LOG"));
}

TEST_P(ActivityLog, ExistingLogGetsTheLineAfterItsBytesAsTheyAre) {
    platform.writeFile("PG\\NUMO.LOG", "old line without end");
    runInProcess(profile(), platform, {"", "", "?"});
    EXPECT_BYTES_EQ("old line without end01/03/1999  09:07:30 " + label() + "?  \r\n",
                    platform.readFile("PG\\NUMO.LOG"));
}

// An empty log (a killed creator, a SysOp who emptied it) has no header yet.
TEST_P(ActivityLog, EmptyExistingLogGetsTheHeader) {
    platform.writeFile("PG\\NUMO.LOG", "");
    runInProcess(profile(), platform, {"QQ1XYZ", "", "TIME"});
    EXPECT_BYTES_EQ(header() + "01/03/1999  09:07:30 QQ1XYZ" + label() + "TIME  \r\n",
                    platform.readFile("PG\\NUMO.LOG"));
}

TEST_P(ActivityLog, ControlBytesOfTheWordsAreLoggedAsQuestionMarks) {
    const RunResult result = runInProcess(profile(), platform,
                                          {"QQ1\r\nXY", "x", "COUNT", "a\x1B[2J",
                                           "\x1A\x7F\x85"
                                           "b\t"});
    EXPECT_BYTES_EQ(header() + "01/03/1999  09:07:30 QQ1??XY" + label() +
                        "COUNT A?[2J ??\x85"
                        "B?\r\n",
                    platform.readFile("PG\\NUMO.LOG"));
    // The answer keeps the caller's bytes as they were.
    const std::string countHeader = profile().language == Language::english
                                        ? "Count for a\x1B[2J:"
                                        : "Totale numero connessioni per a\x1B[2J nel PMS :";
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_BYTES_EQ(bannerOf(profile()) + crlfLines({countHeader}), result.output);
}

TEST_P(ActivityLog, StopsLeaveNoLine) {
    platform.removeFile("PG\\INFO.TXT");
    runInProcess(profile(), platform, {"QQ1XYZ", "x", "VER"});
    platform.removeFile("PG\\NUMO.CFG");
    runInProcess(profile(), platform, {"QQ1XYZ", "x", "VER"});
    EXPECT_FALSE(platform.exists("PG\\NUMO.LOG"));
}

struct LogFailureCase {
    const char* name;
    LogFault fault;
    const char* report;
    int exitCode;
    bool logExists;  // a log "kept\r\n" is there before the run; otherwise there is none
};
void PrintTo(const LogFailureCase& c, std::ostream* os) {
    *os << c.name;
}

// The log's primitives fail on the native platform; the run's own handling of each failure
// reports it and leaves the log as it was.
class ActivityLogFailure : public ::testing::TestWithParam<LogFailureCase> {};

TEST_P(ActivityLogFailure, ReportedAndTheCommandDoesNotRun) {
    TestPlatform platform;
    writeDefaultStation(platform);
    if (GetParam().logExists) platform.writeFile("PG\\NUMO.LOG", "kept\r\n");
    platform.logFaults = {GetParam().fault};
    const RunResult result = runInProcess(numoItWinProfile, platform, {"QQ1XYZ", "x", "VER"});
    EXPECT_EQ(result.exitCode, GetParam().exitCode);
    EXPECT_BYTES_EQ(bannerOf(numoItWinProfile) + crlfLines({GetParam().report}), result.output);
    if (GetParam().logExists) {
        EXPECT_BYTES_EQ("kept\r\n", platform.readFile("PG\\NUMO.LOG"));
    } else {
        EXPECT_FALSE(platform.exists("PG\\NUMO.LOG"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Log, ActivityLogFailure,
    ::testing::Values(
        LogFailureCase{
            "CannotOpen", {LogStep::open}, "Runtime error 005 at PG\\NUMO.LOG.", 5, true},
        LogFailureCase{"LockedElsewhere",
                       {LogStep::lock, LogFaultKind::busy},
                       "Runtime error 005 at PG\\NUMO.LOG.",
                       5,
                       true},
        LogFailureCase{"WriteCutShort",
                       {LogStep::write, LogFaultKind::cutShort},
                       "Runtime error 101 at PG\\NUMO.LOG.",
                       101,
                       true},
        LogFailureCase{
            "WriteFails", {LogStep::write}, "Runtime error 101 at PG\\NUMO.LOG.", 101, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ActivityLogFile, LogThatIsADirectoryCannotBeOpened) {
    TestPlatform platform;
    writeDefaultStation(platform);
    platform.makeDirectory("PG\\NUMO.LOG");
    const RunResult result = runInProcess(numoItWinProfile, platform, {"QQ1XYZ", "x", "VER"});
    EXPECT_EQ(result.exitCode, 5);
    EXPECT_BYTES_EQ(bannerOf(numoItWinProfile) + crlfLines({"Runtime error 005 at PG\\NUMO.LOG."}),
                    result.output);
}

// A start with no parameters at all (argc 0, which kernels before Linux 5.18 let any program
// make) gives the program an empty command line; it takes the program's own path from there:
// no SysOp option, then the run with its note for a terminal. It answers and logs like any
// command line without a command word, and never aborts.
class StandardErrorTerminal final : public ForwardingPlatform {
  public:
    explicit StandardErrorTerminal(TestPlatform& files) : ForwardingPlatform(files) {}
    bool standardErrorIsTerminal() override { return true; }
    void writeStandardError(std::string_view text) override { standardError += text; }
    std::string standardError;
};

TEST_P(ActivityLog, NoParametersAtAllAreAnsweredAndLogged) {
    const std::string answer =
        bannerOf(profile()) +
        crlfLines({profile().language == Language::english ? "Command not found!"
                                                           : "Comando non trovato !"});
    const std::string line = "01/03/1999  09:07:30 " + label() + "  \r\n";
    const std::vector<std::string> none;
    // Standard error a pipe, as from a host: nothing on it.
    EXPECT_EQ(runSysopOption(profile(), platform, none), std::nullopt);
    EXPECT_EQ(runNumoWithTerminalNote(profile(), platform, none), 0);
    EXPECT_BYTES_EQ(answer, platform.output.bytes);
    EXPECT_BYTES_EQ(header() + line, platform.readFile("PG\\NUMO.LOG"));
    EXPECT_EQ(platform.standardError, "");
    // At a terminal: the same answer and line, and the note on how a host starts the program.
    platform.output.bytes.clear();
    StandardErrorTerminal terminal(platform);
    EXPECT_EQ(runSysopOption(profile(), terminal, none), std::nullopt);
    EXPECT_EQ(runNumoWithTerminalNote(profile(), terminal, none), 0);
    EXPECT_BYTES_EQ(answer, platform.output.bytes);
    EXPECT_BYTES_EQ(header() + line + line, platform.readFile("PG\\NUMO.LOG"));
    EXPECT_EQ(terminal.standardError, startedByHandNote(profile()));
}

INSTANTIATE_TEST_SUITE_P(AllDeliverables, ActivityLog, ::testing::ValuesIn(allProfiles()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StandardOutputFailure, ExitCode101WheneverTheOutputBreaks) {
    TestPlatform platform;
    writeDefaultStation(platform);
    const std::string whole = runInProcess(numoItWinProfile, platform, {"Q", "x", "?"}).output;
    // With the whole answer in one buffer only the last write can fail; a small buffer makes
    // every write of the answer one that may fail.
    for (const std::size_t capacity : {Output::defaultCapacity, std::size_t{61}}) {
        for (std::size_t n = 0; n < whole.size(); n += 7) {
            TestPlatform failing;
            writeDefaultStation(failing);
            failing.outputCapacity = capacity;
            failing.output.failAfter = n;
            const RunResult result = runInProcess(numoItWinProfile, failing, {"Q", "x", "?"});
            EXPECT_EQ(result.exitCode, 101) << "after " << n << " bytes, buffer " << capacity;
            EXPECT_BYTES_EQ(whole.substr(0, n), result.output);
        }
    }
}

TEST(ReadFailure, ConfigReadErrorIsReported) {
    TestPlatform platform;
    writeDefaultStation(platform);
    platform.readFailsAfter["PG\\NUMO.CFG"] = 4;
    const RunResult result = runInProcess(numoEnWinProfile, platform, {"Q", "x", "VER"});
    EXPECT_EQ(result.exitCode, 100);
    EXPECT_BYTES_EQ(bannerOf(numoEnWinProfile) + crlfLines({"Runtime error 100 at PG\\NUMO.CFG."}),
                    result.output);
    EXPECT_FALSE(platform.exists("PG\\NUMO.LOG"));
}

}  // namespace
}  // namespace numo::testing
