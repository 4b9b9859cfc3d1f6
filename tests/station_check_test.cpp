// The SysOp's check of a station, the options that start it, and the note a run leaves on
// standard error at a terminal.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <new>
#include <ostream>
#include <stdexcept>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "common/terminal_text.h"
#include "startup/station_check.h"
#include "startup/sysop_options.h"
#include "startup/sysop_texts.h"
#include "startup/terminal_note.h"
#include "support/station.h"
#include "support/test_platform.h"

namespace numo {
namespace {

using testing::crlfLines;
using testing::defaultConfig;
using testing::PosixTerminalView;
using testing::TestPlatform;
using testing::writeDefaultStation;

// The test platform as a terminal would see it: POSIX paths, a fixed station directory, the
// system's reason fixed, folders looked up in the temporary station.
class TerminalPlatform final : public PosixTerminalView {
  public:
    explicit TerminalPlatform(TestPlatform& files, std::string directory = "/srv/station",
                              const std::string& reason = "Reason")
        : PosixTerminalView(files, std::move(directory)) {
        files.injectedReason = reason;
        files.fixedReason = reason;
        files.output.failReason = reason;
    }

    bool standardErrorIsTerminal() override { return true; }
    void writeStandardError(std::string_view text) override { standardError += text; }

    std::string standardError;
};

class StationCheckTest : public ::testing::Test {
  protected:
    void SetUp() override { writeDefaultStation(files); }

    StationCheck check(const BuildProfile& profile = numoEnWinProfile) {
        return checkStation(profile, platform);
    }

    TestPlatform files;
    TerminalPlatform platform{files};
};

// The text from "Findings:" to the end.
std::string findingsOf(const std::string& report) {
    return report.substr(report.find("Findings:\n"));
}

TEST_F(StationCheckTest, WholeReportOfAGoodStation) {
    files.writeFile("PG\\NUMO.CFG", defaultConfig() + crlfLines({"QQ9AUT"}));
    files.writeFile("PG\\NUMO.LOG", crlfLines({"FILE LOG - NUMO v.1.6.1w - Febbraio", ""}));
    const StationCheck result = check();
    EXPECT_EQ(result.report,
              "numo-en-win 1.6.1ew: check of the station in /srv/station\n"
              "\n"
              "Files, in the order a run opens them:\n"
              "  found   PG/NUMO.CFG             settings\n"
              "  found   SYSTEM/TSTHWIN.LOG      host connection log\n"
              "  found   REGISTER/REGISTER.DBU   user register\n"
              "  found   PG/INFO.TXT             station card\n"
              "  found   SYSTEM/TSTHWIN.PGS      host PG list\n"
              "  found   PG/NUMO.SRV             server list\n"
              "  found   PG/NUMO.LOG             activity log\n"
              "\n"
              "Settings in PG/NUMO.CFG:\n"
              "  line 1  station call          QQ9ZZZ\n"
              "  line 2  system drive          3 = C:, directory C:\\HOST\n"
              "  line 3  upload drive          3 = C:\n"
              "  line 4  upload directory      UPLOAD\n"
              "  line 5  gate                  off: every caller may use NUMO\n"
              "  line 6  SysOp call            QQ9SYS\n"
              "  line 7  personal lines        hidden by INFO\n"
              "  line 8                        read and without effect\n"
              "  line 9  one more REG P call   QQ9AUT\n"
              "  line 10 answer limit          off: every answer whole\n"
              "  line 11 listing privacy       off: REG ALL and the searches for every caller\n"
              "  line 12 output characters     CP437, as the station's files\n"
              "  REG P allowed to              QQ9ZZZ (station);\n"
              "                                QQ9SYS (SysOp);\n"
              "                                QQ9AUT (line 9)\n"
              "\n"
              "Host log SYSTEM/TSTHWIN.LOG:\n"
              "  2 lines, first date 01/03/1999, last date 28/02/1999\n"
              "  0 lines too short to carry a date\n"
              "\n"
              "Register REGISTER/REGISTER.DBU:\n"
              "  1 record\n"
              "\n"
              "Findings:\n"
              "  none\n"
              "\n"
              "Result: all well.\n");
    EXPECT_EQ(result.exitCode, 0);
}

// Lines 10 to 12 as the check reads them back, in the settings block between line 9 and REG P.
// The Italian programs' check in Italian: a station with every line set and a warning.
TEST_F(StationCheckTest, WholeReportInItalian) {
    files.writeFile("PG\\NUMO.CFG", defaultConfig() + crlfLines({"QQ9AUT", "20", "S", "U"}));
    files.writeFile("PG\\NUMO.LOG", crlfLines({"FILE LOG - NUMO v.1.6.1w - Febbraio", ""}));
    const StationCheck result = check(numoItWinProfile);
    EXPECT_EQ(result.report,
              "numo-it-win 1.6.1w: controllo della stazione in /srv/station\n"
              "\n"
              "File, nell'ordine in cui un'esecuzione li apre:\n"
              "  trovato     PG/NUMO.CFG             impostazioni\n"
              "  trovato     SYSTEM/TSTHWIN.LOG      log delle connessioni dell'host\n"
              "  trovato     REGISTER/REGISTER.DBU   registro utenti\n"
              "  trovato     PG/INFO.TXT             scheda della stazione\n"
              "  trovato     SYSTEM/TSTHWIN.PGS      elenco PG dell'host\n"
              "  trovato     PG/NUMO.SRV             elenco dei server\n"
              "  trovato     PG/NUMO.LOG             log delle attivit\xC3\xA0\n"
              "\n"
              "Impostazioni in PG/NUMO.CFG:\n"
              "  riga 1  nominativo stazione   QQ9ZZZ\n"
              "  riga 2  disco di sistema      3 = C:, cartella C:\\HOST\n"
              "  riga 3  disco di upload       3 = C:\n"
              "  riga 4  cartella di upload    UPLOAD\n"
              "  riga 5  filtro registrati     disattivato: chiunque pu\xC3\xB2 usare NUMO\n"
              "  riga 6  nominativo SysOp      QQ9SYS\n"
              "  riga 7  dati personali        INFO li nasconde\n"
              "  riga 8                        letta e senza effetto\n"
              "  riga 9  REG P anche a         QQ9AUT\n"
              "  riga 10 limite risposte       le ultime 20 righe di una ricerca nel log, i\n"
              "                                primi 20 record di un elenco del registro\n"
              "  riga 11 riservatezza elenchi  disattivata: REG ALL e le ricerche per chiunque\n"
              "  riga 12 caratteri in uscita   UTF-8\n"
              "  REG P concesso a              QQ9ZZZ (stazione);\n"
              "                                QQ9SYS (SysOp);\n"
              "                                QQ9AUT (riga 9)\n"
              "\n"
              "Log dell'host SYSTEM/TSTHWIN.LOG:\n"
              "  2 righe, prima data 01/03/1999, ultima data 28/02/1999\n"
              "  righe troppo corte per contenere una data: 0\n"
              "\n"
              "Registro REGISTER/REGISTER.DBU:\n"
              "  1 record\n"
              "\n"
              "Problemi trovati:\n"
              "  avviso:  PG/NUMO.CFG riga 11 \"S\" non \xC3\xA8 un valore valido; vale come\n"
              "           riservatezza degli elenchi disattivata; se \xC3\xA8 una vecchia nota,\n"
              "           toglila dal file\n"
              "\n"
              "Risultato: 1 avviso.\n");
    EXPECT_EQ(result.exitCode, 1);
}

TEST_F(StationCheckTest, LinesTenToTwelve) {
    struct Case {
        std::vector<std::string> lines;  // lines 10 on
        const char* rows;
    };
    const Case cases[] = {
        {{"20", "y", "UTF-8", "more"},
         "  line 10 answer limit          the last 20 lines of a log query, the first 20\n"
         "                                records of a register listing\n"
         "  line 11 listing privacy       on: REG ALL and the searches only for who may\n"
         "                                use REG P\n"
         "  line 12 output characters     UTF-8\n"
         "  lines 13 and after            not read by this program\n"},
        {{"0", "N", "ascii"},
         "  line 10 answer limit          off: every answer whole\n"
         "  line 11 listing privacy       off: REG ALL and the searches for every caller\n"
         "  line 12 output characters     ASCII: letters without their marks, box lines\n"
         "                                as - = | +\n"},
        // One line or record: the singular.
        {{"1", "Y", "C"},
         "  line 10 answer limit          the last line of a log query, the first record\n"
         "                                of a register listing\n"
         "  line 11 listing privacy       on: REG ALL and the searches only for who may\n"
         "                                use REG P\n"
         "  line 12 output characters     CP437, as the station's files\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> config = {"QQ9ZZZ", "3", "3", "UPLOAD", "N",
                                           "QQ9SYS", "N", "-", ""};
        config.insert(config.end(), c.lines.begin(), c.lines.end());
        files.writeFile("PG\\NUMO.CFG", crlfLines(config));
        const std::string report = check().report;
        const std::size_t from = report.find("  line 10 ");
        const std::size_t to = report.find("  REG P allowed to");
        ASSERT_NE(from, std::string::npos) << report;
        ASSERT_NE(to, std::string::npos) << report;
        EXPECT_EQ(report.substr(from, to - from), c.rows) << c.lines[0];
    }
}

struct CheckCase {
    const char* name;
    std::function<void(TestPlatform&)> prepare;
    const char* findings;  // from "Findings:" on
    int exitCode;
};

// Cases print as their names.
void PrintTo(const CheckCase& c, std::ostream* os) {
    *os << c.name;
}

class StationProblems : public StationCheckTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(StationProblems, AreReported) {
    GetParam().prepare(files);
    const bool logThere = files.exists("PG\\NUMO.LOG");
    // A FIFO as the log is only looked at: reading it here would wait for a writer.
    const bool logRegular = std::filesystem::is_regular_file(files.nativePath("PG\\NUMO.LOG"));
    const std::string log = logRegular ? files.readFile("PG\\NUMO.LOG") : "";
    const StationCheck result = check();
    EXPECT_EQ(findingsOf(result.report), GetParam().findings);
    EXPECT_EQ(result.exitCode, GetParam().exitCode);
    EXPECT_EQ(files.exists("PG\\NUMO.LOG"), logThere) << "the check made the activity log";
    if (logRegular) {
        EXPECT_EQ(files.readFile("PG\\NUMO.LOG"), log) << "the check wrote to the log";
    }
}

const std::string nine = crlfLines({"QQ9ZZZ", "3", "3", "UPLOAD", "N", "QQ9SYS", "N", "-", ""});

const CheckCase checkCases[] = {
    CheckCase{"NoLineNine", [](TestPlatform&) {},
              "Findings:\n"
              "  warning: no line 9: QQ0AAA may read personal records (REG P); end the file\n"
              "           with an empty line 9\n\nResult: 1 warning.\n",
              1},
    CheckCase{"EmptyLineNine", [](TestPlatform& p) { p.writeFile("PG\\NUMO.CFG", nine); },
              "Findings:\n  none\n\nResult: all well.\n", 0},
    CheckCase{"LineFeedsOnly",
              [](TestPlatform& p) {
                  p.writeFile("PG\\NUMO.CFG", nine);
                  p.writeFile("PG\\INFO.TXT", "QQ9ZZZ\nStation name\n");
              },
              "Findings:\n"
              "  warning: PG/INFO.TXT has LF line ends: NUMO reads it as one long line;\n"
              "           convert it to CR LF:\n"
              "           sed -i 's/\\r*$/\\r/' PG/INFO.TXT\n\nResult: 1 warning.\n",
              1},
    CheckCase{"MissingFolder",
              [](TestPlatform& p) {
                  p.writeFile("PG\\NUMO.CFG", nine);
                  p.removeFile("SYSTEM");
              },
              "Findings:\n"
              "  error:   SYSTEM/TSTHWIN.LOG not found: the folder SYSTEM is missing\n"
              "  error:   SYSTEM/TSTHWIN.PGS not found: the folder SYSTEM is missing\n"
              "\nResult: 2 errors, 0 warnings.\n",
              2},
    CheckCase{"MissingFile",
              [](TestPlatform& p) {
                  p.writeFile("PG\\NUMO.CFG", nine);
                  p.removeFile("PG\\NUMO.SRV");
              },
              "Findings:\n"
              "  error:   PG/NUMO.SRV not found (Reason): every run stops with its message\n"
              "\nResult: 1 error, 0 warnings.\n",
              2},
    CheckCase{"FolderInPlaceOfAFile",
              [](TestPlatform& p) {
                  p.writeFile("PG\\NUMO.CFG", nine);
                  p.removeFile("PG\\INFO.TXT");
                  p.makeDirectory("PG\\INFO.TXT");
              },
              "Findings:\n"
              "  error:   PG/INFO.TXT cannot be read (a folder, or a read error): runs end\n"
              "           with runtime error 100\n\nResult: 1 error, 0 warnings.\n",
              2},
    CheckCase{"GateOnEmptyRegister",
              [](TestPlatform& p) {
                  p.writeFile("PG\\NUMO.CFG",
                              crlfLines({"QQ9ZZZ", "3", "3", "UP", "y", "QQ9SYS", "N", "-", ""}));
                  p.writeFile("REGISTER\\REGISTER.DBU", "");
              },
              "Findings:\n"
              "  warning: gate on with an empty register: every caller is refused\n"
              "\nResult: 1 warning.\n",
              1},
    CheckCase{"ShortLogLinesAndNoSuchDrive",
              [](TestPlatform& p) {
                  p.writeFile("PG\\NUMO.CFG",
                              crlfLines({"QQ9ZZZ", "3", "7", "UP", "N", "QQ9SYS", "N", "-", ""}));
                  testing::setHostLog(p, crlfLines({"QQ1XYZ", "", "QQ2ABC    10:00:00    28/0"}));
              },
              "Findings:\n"
              "  warning: line 3: drive 7 (G:) does not exist on this computer: SYS shows it\n"
              "           with -1 bytes\n"
              "  warning: SYSTEM/TSTHWIN.LOG: 3 lines are too short to carry a date in columns\n"
              "           23-32: no date query finds them\n\nResult: 2 warnings.\n",
              1},
    CheckCase{"DoubledReturns",
              [](TestPlatform& p) {
                  p.writeFile("PG\\NUMO.CFG", nine);
                  p.writeFile("PG\\NUMO.SRV", "QQ0BBS\r\r\nBBS\r\r\n");
              },
              "Findings:\n"
              "  warning: PG/NUMO.SRV has CR CR LF line ends: NUMO reads an empty line after\n"
              "           each line, which shifts every field; convert them to CR LF:\n"
              "           sed -i 's/\\r*$/\\r/' PG/NUMO.SRV\n"
              "\nResult: 1 warning.\n",
              1},
    CheckCase{"ConfigWithLineFeeds",
              [](TestPlatform& p) {
                  p.writeFile("PG\\NUMO.CFG", "QQ9ZZZ\n3\n3\nUP\nN\nQQ9SYS\nN\n-\n\n");
              },
              "Findings:\n"
              "  error:   PG/NUMO.CFG has LF line ends: NUMO reads it as one line and every\n"
              "           setting is wrong; convert it to CR LF:\n"
              "           sed -i 's/\\r*$/\\r/' PG/NUMO.CFG\n"
              "  warning: no line 9: QQ0AAA may read personal records (REG P); end the file\n"
              "           with an empty line 9\n"
              "\nResult: 1 error, 1 warning.\n",
              2},
    CheckCase{
        "NotesAfterLineEight",
        [](TestPlatform& p) {
            p.writeFile("PG\\NUMO.CFG", nine + crlfLines({"limit?", "maybe", "x", "old note"}));
        },
        "Findings:\n"
        "  warning: PG/NUMO.CFG line 10 \"limit?\" does not read as a setting: no answer\n"
        "           limit; if it is an old note, move it out of the file\n"
        "  warning: PG/NUMO.CFG line 11 \"maybe\" does not read as a setting: listing\n"
        "           privacy off; if it is an old note, move it out of the file\n"
        "  warning: PG/NUMO.CFG line 12 \"x\" does not read as a setting: output in CP437;\n"
        "           if it is an old note, move it out of the file\n"
        "  warning: PG/NUMO.CFG has text after line 12 (1 line) that no setting reads;\n"
        "           if it holds old notes, move them out of the file\n"
        "\nResult: 4 warnings.\n",
        1},
    CheckCase{"SettingsAfterLineEight",
              [](TestPlatform& p) {
                  p.writeFile("PG\\NUMO.CFG", nine + crlfLines({"20 lines", "n", "Utf-8"}));
              },
              "Findings:\n  none\n\nResult: all well.\n", 0},
    CheckCase{"LogCannotBeOpened",
              [](TestPlatform& p) {
                  p.writeFile("PG\\NUMO.CFG", nine);
                  p.writeFile("PG\\NUMO.LOG", "kept\r\n");
                  p.logFaults = {{testing::LogStep::open}};
              },
              "Findings:\n"
              "  error:   PG/NUMO.LOG cannot be opened for appending (Reason): every run that\n"
              "           reaches a command ends with runtime error 005\n"
              "\nResult: 1 error, 0 warnings.\n",
              2},
    CheckCase{"LogCannotBeCreated",
              [](TestPlatform& p) {
                  p.writeFile("PG\\NUMO.CFG", nine);
                  p.filesCannotBeCreated = true;
              },
              "Findings:\n"
              "  error:   PG/NUMO.LOG cannot be created (Reason): every run that reaches a\n"
              "           command ends with runtime error 005\n"
              "\nResult: 1 error, 0 warnings.\n",
              2},
    CheckCase{"LogLockedAtThisMoment",
              [](TestPlatform& p) {
                  p.writeFile("PG\\NUMO.CFG", nine);
                  p.writeFile("PG\\NUMO.LOG", "kept\r\n");
                  p.logFaults = {{testing::LogStep::lock, testing::LogFaultKind::busy}};
              },
              "Findings:\n"
              "  warning: PG/NUMO.LOG is locked by another program at this moment: a run waits\n"
              "           up to 2 seconds for it, then ends with runtime error 005\n"
              "\nResult: 1 warning.\n",
              1},
#ifndef _WIN32
    // Names are case-sensitive here, and FIFOs are files of their own kind.
    CheckCase{"FolderInAnotherCase",
              [](TestPlatform& p) {
                  p.writeFile("PG\\NUMO.CFG", nine);
                  std::filesystem::rename(p.nativePath("SYSTEM"), p.nativePath("System"));
              },
              "Findings:\n"
              "  error:   SYSTEM/TSTHWIN.LOG not found: the folder SYSTEM is missing, but\n"
              "           there is \"System\"; names are case-sensitive here: rename it SYSTEM\n"
              "  error:   SYSTEM/TSTHWIN.PGS not found: the folder SYSTEM is missing, but\n"
              "           there is \"System\"; names are case-sensitive here: rename it SYSTEM\n"
              "\nResult: 2 errors, 0 warnings.\n",
              2},
    CheckCase{"NotRegularFiles",
              [](TestPlatform& p) {
                  p.writeFile("PG\\NUMO.CFG", nine);
                  p.removeFile("PG\\INFO.TXT");
                  ::mkfifo(p.nativePath("PG\\INFO.TXT").c_str(), 0600);
                  ::mkfifo(p.nativePath("PG\\NUMO.LOG").c_str(), 0600);
              },
              "Findings:\n"
              "  error:   PG/INFO.TXT is not a regular file (a FIFO, a device or a socket):\n"
              "           every run ends with runtime error 100\n"
              "  error:   PG/NUMO.LOG cannot be opened for appending (Reason): every run that\n"
              "           reaches a command ends with runtime error 005\n"
              "\nResult: 2 errors, 0 warnings.\n",
              2},
#endif
};

INSTANTIATE_TEST_SUITE_P(Findings, StationProblems, ::testing::ValuesIn(checkCases),
                         [](const ::testing::TestParamInfo<CheckCase>& info) {
                             return std::string(info.param.name);
                         });

// The Italian programs' check in Italian: no station at all.
TEST_F(StationCheckTest, DosHostFilesAndAnEmptyStation) {
    for (const char* path : {"PG", "REGISTER", "SYSTEM", "TSTHOST.LOG", "TSTHOST.PGS"}) {
        files.removeFile(path);
    }
    const StationCheck result = check(numoItDosProfile);
    EXPECT_EQ(result.report,
              "numo-it-dos 1.6: controllo della stazione in /srv/station\n"
              "\n"
              "File, nell'ordine in cui un'esecuzione li apre:\n"
              "  mancante    PG/NUMO.CFG             impostazioni\n"
              "  mancante    TSTHOST.LOG             log delle connessioni dell'host\n"
              "  mancante    REGISTER/REGISTER.DBU   registro utenti\n"
              "  mancante    PG/INFO.TXT             scheda della stazione\n"
              "  mancante    TSTHOST.PGS             elenco PG dell'host\n"
              "  mancante    PG/NUMO.SRV             elenco dei server\n"
              "  mancante    PG/NUMO.LOG             log delle attivit\xC3\xA0\n"
              "\n"
              "Problemi trovati:\n"
              "  errore:  PG/NUMO.CFG non trovato: manca la cartella PG\n"
              "  errore:  TSTHOST.LOG non trovato (Reason): ogni esecuzione si ferma con il\n"
              "           suo messaggio\n"
              "  errore:  REGISTER/REGISTER.DBU non trovato: manca la cartella REGISTER\n"
              "  errore:  PG/INFO.TXT non trovato: manca la cartella PG\n"
              "  errore:  TSTHOST.PGS non trovato (Reason): ogni esecuzione si ferma con il\n"
              "           suo messaggio\n"
              "  errore:  PG/NUMO.SRV non trovato: manca la cartella PG\n"
              "\n"
              "Risultato: 6 errori, 0 avvisi.\n");
    EXPECT_EQ(result.exitCode, 2);
}

TEST_F(StationCheckTest, OptionsAreTakenOnlyAlone) {
    EXPECT_EQ(runSysopOption(numoEnWinProfile, platform, {"--version"}), 0);
    EXPECT_EQ(files.output.bytes, "numo-en-win 1.6.1ew\n");
    files.output.bytes.clear();
    EXPECT_EQ(runSysopOption(numoItWinProfile, platform, {"--help"}), 0);
    EXPECT_EQ(files.output.bytes, helpText(numoItWinProfile, platform));
    files.output.bytes.clear();
    EXPECT_EQ(runSysopOption(numoItWinProfile, platform, {"--check"}), 1);
    EXPECT_EQ(files.output.bytes, checkStation(numoItWinProfile, platform).report);
    // The short forms, alone too.
    files.output.bytes.clear();
    EXPECT_EQ(runSysopOption(numoEnWinProfile, platform, {"-V"}), 0);
    EXPECT_EQ(files.output.bytes, "numo-en-win 1.6.1ew\n");
    files.output.bytes.clear();
    EXPECT_EQ(runSysopOption(numoItWinProfile, platform, {"-h"}), 0);
    EXPECT_EQ(files.output.bytes, helpText(numoItWinProfile, platform));
    for (const std::vector<std::string>& parameters :
         std::vector<std::vector<std::string>>{{},
                                               {"--VERSION"},
                                               {"-H"},
                                               {"-v"},
                                               {"-h", "x"},
                                               {"--version", "x"},
                                               {"--check", "x", "VER"},
                                               {"QQ1XYZ", "--help"}}) {
        EXPECT_EQ(runSysopOption(numoItWinProfile, platform, parameters), std::nullopt);
    }
    EXPECT_FALSE(files.exists("PG\\NUMO.LOG"));
}

// A SysOp who starts a program by hand with fewer than the host's three parameters is told the
// layout on standard error, at a terminal only; the run itself is the same.
TEST_F(StationCheckTest, AShortCommandLineAtATerminalIsToldTheHostsLayout) {
    const std::string hint =
        "numo-en-win: the host starts the program with CALLER UNUSED COMMAND, for\n"
        "             example numo-en-win QQ1XYZ x VER; see numo-en-win --help\n";
    EXPECT_EQ(startedByHandNote(numoEnWinProfile), hint);
    const struct {
        std::vector<std::string> parameters;
        std::string standardError;
    } runs[] = {
        {{}, hint},
        {{"QQ1XYZ"}, hint},
        {{"QQ1XYZ", "VER"}, hint},
        {{"QQ1XYZ", "x", "VER"}, ""},
    };
    for (const auto& run : runs) {
        const testing::RunResult plain =
            testing::runInProcess(numoEnWinProfile, files, run.parameters);
        files.removeFile("PG\\NUMO.LOG");
        files.output.bytes.clear();
        platform.standardError.clear();
        EXPECT_EQ(runNumoWithTerminalNote(numoEnWinProfile, platform, run.parameters),
                  plain.exitCode);
        EXPECT_EQ(platform.standardError, run.standardError) << run.parameters.size();
        EXPECT_BYTES_EQ(plain.output, files.output.bytes);
        files.removeFile("PG\\NUMO.LOG");
    }
}

// Whatever fails inside an option (memory included) ends it with one line on standard error and
// the number a run would give the failure, never with terminate().
class FailingTerminal final : public ForwardingPlatform {
  public:
    FailingTerminal(ToolPlatform& inner, std::function<void()> thrower)
        : ForwardingPlatform(inner), thrower_(std::move(thrower)) {}
    std::string terminalText(std::string_view text) override {
        thrower_();
        return inner_.terminalText(text);
    }
    std::unique_ptr<InputFile> openForReading(const std::string& stationPath,
                                              std::string& reason) override {
        thrower_();
        return inner_.openForReading(stationPath, reason);
    }

  private:
    std::function<void()> thrower_;
};

TEST_F(StationCheckTest, OptionsEndEveryFailureWithALine) {
    const struct {
        std::function<void()> thrower;
        int exitCode;
        const char* line;
    } failures[] = {
        {[] { throw std::bad_alloc(); }, 203, "numo-en-win: out of memory\n"},
        {[] { throw std::logic_error("x"); }, 217, "numo-en-win: unexpected failure\n"},
    };
    for (const auto& failure : failures) {
        for (const char* option : {"--version", "--help", "--check"}) {
            platform.standardError.clear();
            FailingTerminal failing(platform, failure.thrower);
            EXPECT_EQ(runSysopOption(numoEnWinProfile, failing, {option}), failure.exitCode)
                << option;
            EXPECT_EQ(platform.standardError, failure.line) << option;
        }
    }
}

// The note on standard error: which failure, where and why; standard output unchanged.
struct NoteCase {
    const char* name;
    std::function<void(TestPlatform&)> prepare;
    const char* note;
    int exitCode;
};

void PrintTo(const NoteCase& c, std::ostream* os) {
    *os << c.name;
}

class TerminalNotes : public StationCheckTest, public ::testing::WithParamInterface<NoteCase> {};

TEST_P(TerminalNotes, NameTheFileTheDirectoryAndTheReason) {
    GetParam().prepare(files);
    const testing::RunResult plain =
        testing::runInProcess(numoEnWinProfile, files, {"QQ1XYZ", "x", "VER"});
    files.removeFile("PG\\NUMO.LOG");
    files.output.bytes.clear();
    int exitCode = -1;
    EXPECT_EQ(runAndNote(numoEnWinProfile, platform, {"QQ1XYZ", "x", "VER"}, exitCode),
              GetParam().note);
    EXPECT_EQ(exitCode, GetParam().exitCode);
    EXPECT_EQ(plain.exitCode, exitCode);
    EXPECT_BYTES_EQ(plain.output, files.output.bytes);
}

const NoteCase noteCases[] = {
    NoteCase{"None", [](TestPlatform&) {}, "", 0},
    NoteCase{"MissingConfig", [](TestPlatform& p) { p.removeFile("PG\\NUMO.CFG"); },
             "numo-en-win: cannot open PG/NUMO.CFG in /srv/station: Reason\n", 0},
    NoteCase{"MissingHostList", [](TestPlatform& p) { p.removeFile("SYSTEM\\TSTHWIN.PGS"); },
             "numo-en-win: cannot open SYSTEM/TSTHWIN.PGS in /srv/station: Reason\n", 0},
    NoteCase{"MissingRegisterBehindTheGate",
             [](TestPlatform& p) {
                 p.writeFile("PG\\NUMO.CFG", testing::crlfLines({"QQ9ZZZ", "3", "3", "UPLOAD", "Y",
                                                                 "QQ9SYS", "N", "-"}));
                 p.removeFile("REGISTER\\REGISTER.DBU");
             },
             "numo-en-win: cannot open REGISTER/REGISTER.DBU in /srv/station: Reason\n", 0},
    NoteCase{"UnreadableConfig", [](TestPlatform& p) { p.readFailsAfter["PG\\NUMO.CFG"] = 3; },
             "numo-en-win: cannot read PG/NUMO.CFG in /srv/station: Reason\n", 100},
    NoteCase{"LogNotOpened", [](TestPlatform& p) { p.logFaults = {{testing::LogStep::open}}; },
             "numo-en-win: cannot open PG/NUMO.LOG for appending in /srv/station: Reason\n", 5},
    NoteCase{"LogLockedElsewhere",
             [](TestPlatform& p) {
                 p.logFaults = {{testing::LogStep::lock, testing::LogFaultKind::busy}};
             },
             "numo-en-win: cannot lock PG/NUMO.LOG in /srv/station: another program held it\n"
             "             for 2 seconds\n",
             5},
    NoteCase{"LogNotLocked", [](TestPlatform& p) { p.logFaults = {{testing::LogStep::lock}}; },
             "numo-en-win: cannot lock PG/NUMO.LOG in /srv/station: Reason\n", 5},
    NoteCase{"FolderAsConfig",
             [](TestPlatform& p) {
                 p.removeFile("PG\\NUMO.CFG");
                 p.makeDirectory("PG\\NUMO.CFG");
             },
             "numo-en-win: cannot read PG/NUMO.CFG in /srv/station: it is a folder\n", 100},
#ifndef _WIN32
    NoteCase{"FifoAsHostLog",
             [](TestPlatform& p) {
                 p.removeFile("SYSTEM\\TSTHWIN.LOG");
                 ::mkfifo(p.nativePath("SYSTEM\\TSTHWIN.LOG").c_str(), 0600);
             },
             "numo-en-win: cannot read SYSTEM/TSTHWIN.LOG in /srv/station: it is not a\n"
             "             regular file\n",
             100},
#endif
    NoteCase{"LogNotWritten", [](TestPlatform& p) { p.logFaults = {{testing::LogStep::write}}; },
             "numo-en-win: cannot write PG/NUMO.LOG in /srv/station: Reason\n", 101},
    NoteCase{"StandardOutputFailed", [](TestPlatform& p) { p.output.failAfter = 10; },
             "numo-en-win: cannot write to standard output: Reason\n", 101},
};

// The Italian programs' notes in Italian, the system's reason as the system gives it.
TEST_F(StationCheckTest, NotesInItalian) {
    const struct {
        std::function<void(TestPlatform&)> prepare;
        const char* note;
    } notes[] = {
        {[](TestPlatform& p) { p.removeFile("PG\\NUMO.CFG"); },
         "numo-it-win: impossibile aprire PG/NUMO.CFG in /srv/station: Reason\n"},
        {[](TestPlatform& p) {
             p.logFaults = {{testing::LogStep::lock, testing::LogFaultKind::busy}};
         },
         "numo-it-win: impossibile bloccare PG/NUMO.LOG in /srv/station: un altro\n"
         "             programma lo ha tenuto bloccato per 2 secondi\n"},
        {[](TestPlatform& p) {
             p.removeFile("PG\\NUMO.CFG");
             p.makeDirectory("PG\\NUMO.CFG");
         },
         "numo-it-win: impossibile leggere PG/NUMO.CFG in /srv/station: \xC3\xA8 una cartella\n"},
    };
    for (const auto& note : notes) {
        TestPlatform station;
        writeDefaultStation(station);
        TerminalPlatform terminal(station);
        note.prepare(station);
        int exitCode = -1;
        EXPECT_EQ(runAndNote(numoItWinProfile, terminal, {"QQ1XYZ", "x", "VER"}, exitCode),
                  note.note);
    }
    EXPECT_EQ(startedByHandNote(numoItDosProfile),
              "numo-it-dos: l'host avvia il programma con CHIAMANTE NON_USATO COMANDO, per\n"
              "             esempio numo-it-dos QQ1XYZ x VER; vedi numo-it-dos --help\n");
}

INSTANTIATE_TEST_SUITE_P(Failures, TerminalNotes, ::testing::ValuesIn(noteCases),
                         [](const ::testing::TestParamInfo<NoteCase>& info) {
                             return std::string(info.param.name);
                         });

// A --check, --help or --version whose text cannot be written says so on standard error, with
// the number a run gives a failed write.
TEST_F(StationCheckTest, OptionsSayWhenTheirTextCannotBeWritten) {
    const struct {
        const BuildProfile& profile;
        const char* line;
    } languages[] = {
        {numoEnWinProfile, "numo-en-win: cannot write to standard output: Reason\n"},
        {numoItWinProfile, "numo-it-win: impossibile scrivere sullo standard output: Reason\n"},
    };
    for (const auto& language : languages) {
        for (const char* option : {"--version", "--help", "--check"}) {
            for (std::size_t accepted : {0, 10}) {
                files.output.bytes.clear();
                files.output.failAfter = accepted;
                platform.standardError.clear();
                EXPECT_EQ(runSysopOption(language.profile, platform, {option}), 101) << option;
                EXPECT_EQ(platform.standardError, language.line) << option << " " << accepted;
            }
        }
    }
    EXPECT_FALSE(files.exists("PG\\NUMO.LOG"));
}

// A station file that a run would meet as a FIFO is listed as special, never read.
#ifndef _WIN32
TEST_F(StationCheckTest, WholeReportWithAFifoAsStationFile) {
    files.writeFile("PG\\NUMO.CFG", nine);
    files.writeFile("PG\\NUMO.LOG", crlfLines({"FILE LOG", ""}));
    files.removeFile("PG\\INFO.TXT");
    ASSERT_EQ(::mkfifo(files.nativePath("PG\\INFO.TXT").c_str(), 0600), 0);
    const StationCheck result = check();
    EXPECT_EQ(result.report,
              "numo-en-win 1.6.1ew: check of the station in /srv/station\n"
              "\n"
              "Files, in the order a run opens them:\n"
              "  found   PG/NUMO.CFG             settings\n"
              "  found   SYSTEM/TSTHWIN.LOG      host connection log\n"
              "  found   REGISTER/REGISTER.DBU   user register\n"
              "  special PG/INFO.TXT             station card\n"
              "  found   SYSTEM/TSTHWIN.PGS      host PG list\n"
              "  found   PG/NUMO.SRV             server list\n"
              "  found   PG/NUMO.LOG             activity log\n"
              "\n"
              "Settings in PG/NUMO.CFG:\n"
              "  line 1  station call          QQ9ZZZ\n"
              "  line 2  system drive          3 = C:, directory C:\\HOST\n"
              "  line 3  upload drive          3 = C:\n"
              "  line 4  upload directory      UPLOAD\n"
              "  line 5  gate                  off: every caller may use NUMO\n"
              "  line 6  SysOp call            QQ9SYS\n"
              "  line 7  personal lines        hidden by INFO\n"
              "  line 8                        read and without effect\n"
              "  line 9  one more REG P call   nobody (line 9 is empty)\n"
              "  line 10 answer limit          off: every answer whole\n"
              "  line 11 listing privacy       off: REG ALL and the searches for every caller\n"
              "  line 12 output characters     CP437, as the station's files\n"
              "  REG P allowed to              QQ9ZZZ (station); QQ9SYS (SysOp)\n"
              "\n"
              "Host log SYSTEM/TSTHWIN.LOG:\n"
              "  2 lines, first date 01/03/1999, last date 28/02/1999\n"
              "  0 lines too short to carry a date\n"
              "\n"
              "Register REGISTER/REGISTER.DBU:\n"
              "  1 record\n"
              "\n"
              "Findings:\n"
              "  error:   PG/INFO.TXT is not a regular file (a FIFO, a device or a socket):\n"
              "           every run ends with runtime error 100\n"
              "\n"
              "Result: 1 error, 0 warnings.\n");
    EXPECT_EQ(result.exitCode, 2);
}
#endif

// A file that the scan read but that is refused when its description opens it again (swapped
// for a FIFO in between): one line on standard error that names it, and the run's number.
TEST_F(StationCheckTest, AFileRefusedAtItsSecondOpenEndsTheCheckWithALine) {
    const struct {
        const char* path;
        const char* line;
    } files2[] = {
        {"PG\\NUMO.CFG", "numo-en-win: cannot read PG/NUMO.CFG in /srv/station\n"},
        {"REGISTER\\REGISTER.DBU",
         "numo-en-win: cannot read REGISTER/REGISTER.DBU in /srv/station\n"},
    };
    for (const auto& file : files2) {
        files.refusedFromOpen = {{file.path, 2}};
        files.openedFiles.clear();
        files.output.bytes.clear();
        platform.standardError.clear();
        EXPECT_EQ(runSysopOption(numoEnWinProfile, platform, {"--check"}), 100) << file.path;
        EXPECT_EQ(platform.standardError, file.line);
        EXPECT_EQ(files.output.bytes, "");
    }
}

// The room left for the log on its file system: less than a header and a line is an error
// (every run would end with 101), under 1 MiB a warning with about how many lines still fit.
TEST_F(StationCheckTest, RoomForTheActivityLog) {
    // numo-en-win's header: "FILE LOG - NUMO v.1.6.1ew - February", CR LF, CR LF.
    const std::int64_t header = 40;
    const std::int64_t line = 64;
    const struct {
        std::int64_t freeBytes;
        const char* findings;
        int exitCode;
    } cases[] = {
        {0,
         "Findings:\n"
         "  error:   PG/NUMO.LOG: the free space on its disk is 0 bytes, less than a\n"
         "           header and one line: every run that reaches a command ends with\n"
         "           runtime error 101\n"
         "\nResult: 1 error, 0 warnings.\n",
         2},
        {header + line - 1,
         "Findings:\n"
         "  error:   PG/NUMO.LOG: the free space on its disk is 103 bytes, less than a\n"
         "           header and one line: every run that reaches a command ends with\n"
         "           runtime error 101\n"
         "\nResult: 1 error, 0 warnings.\n",
         2},
        {header + line,
         "Findings:\n"
         "  warning: PG/NUMO.LOG: the free space on its disk is 104 bytes, room for about\n"
         "           1 line; once it is full every run ends with runtime error 101\n"
         "\nResult: 1 warning.\n",
         1},
        {500000,
         "Findings:\n"
         "  warning: PG/NUMO.LOG: the free space on its disk is 500000 bytes, room for\n"
         "           about 7811 lines; once it is full every run ends with runtime error\n"
         "           101\n"
         "\nResult: 1 warning.\n",
         1},
        {(std::int64_t{1} << 20) - 1,
         "Findings:\n"
         "  warning: PG/NUMO.LOG: the free space on its disk is 1048575 bytes, room for\n"
         "           about 16383 lines; once it is full every run ends with runtime error\n"
         "           101\n"
         "\nResult: 1 warning.\n",
         1},
        {std::int64_t{1} << 20, "Findings:\n  none\n\nResult: all well.\n", 0},
        // The system cannot tell.
        {-1, "Findings:\n  none\n\nResult: all well.\n", 0},
    };
    files.writeFile("PG\\NUMO.CFG", nine);
    for (const bool logThere : {false, true}) {
        if (logThere) files.writeFile("PG\\NUMO.LOG", crlfLines({"FILE LOG", ""}));
        for (const auto& c : cases) {
            files.stationFreeBytes = c.freeBytes;
            const StationCheck result = check();
            EXPECT_EQ(findingsOf(result.report), c.findings) << c.freeBytes;
            EXPECT_EQ(result.exitCode, c.exitCode) << c.freeBytes;
        }
    }
    // In Italian, with the singular for one line: numo-it-win's header is one byte shorter.
    files.stationFreeBytes = header - 1 + line;
    EXPECT_EQ(
        check(numoItWinProfile).report.substr(check(numoItWinProfile).report.find("Problemi")),
        "Problemi trovati:\n"
        "  avviso:  PG/NUMO.LOG: lo spazio libero sul suo disco \xC3\xA8 di 103 byte,\n"
        "           abbastanza per circa 1 riga; a disco pieno ogni esecuzione finisce\n"
        "           con runtime error 101\n"
        "\nRisultato: 1 avviso.\n");
}

// Text from outside reaches the terminal with its controls and broken UTF-8 as "?", wherever it
// enters: the check's heading and a reason in it, the note, the hint's run.
struct HostileName {
    const char* name;
    std::string raw;
    std::string shown;
};

const HostileName hostileNames[] = {
    {"Escapes", "st\x1B]0;PWNED\x07\x1B[2J\x1B[31mRED", "st?]0;PWNED??[2J?[31mRED"},
    {"Bell",
     "a\x07"
     "b",
     "a?b"},
    {"CarriageReturn", "a\rb", "a?b"},
    {"LineFeed", "a\nb", "a?b"},
    {"Delete",
     "a\x7F"
     "b",
     "a?b"},
    {"Csi",
     "a\xC2\x9B"
     "31m",
     "a?31m"},
    {"InvalidUtf8",
     "a\xFF\xFE"
     "b",
     "a??b"},
    {"Overlong",
     "a\xC0\xAF\xE0\x80\xAF"
     "b",
     "a?????b"},
    {"Kept", "caff\xC3\xA8 \xE2\x94\x80", "caff\xC3\xA8 \xE2\x94\x80"},
};

// True when every line of `text` is as a terminal may show it.
bool isShownText(const std::string& text) {
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = text.substr(start, end - start);
        if (shownText(line) != line) return false;
    }
    return start == text.size();
}

TEST(TerminalTexts, OutsideTextIsShownWithoutControls) {
    for (const HostileName& name : hostileNames) {
        SCOPED_TRACE(name.name);
        TestPlatform files;
        writeDefaultStation(files);
        files.removeFile("PG\\NUMO.CFG");
        TerminalPlatform hostile(files, "/srv/" + name.raw, "Reason " + name.raw);
        TerminalPlatform tame(files, "/srv/" + name.shown, "Reason " + name.shown);

        const std::string report = checkStation(numoEnWinProfile, hostile).report;
        EXPECT_EQ(report, checkStation(numoEnWinProfile, tame).report);
        EXPECT_EQ(report.substr(0, report.find('\n') + 1),
                  "numo-en-win 1.6.1ew: check of the station in /srv/" + name.shown + "\n");
        EXPECT_NE(report.find("PG/NUMO.CFG not found (Reason " + name.shown + ")"),
                  std::string::npos);
        EXPECT_TRUE(isShownText(report));

        int exitCode = -1;
        const std::string note =
            runAndNote(numoEnWinProfile, hostile, {"QQ1XYZ", "x", "VER"}, exitCode);
        EXPECT_EQ(note, runAndNote(numoEnWinProfile, tame, {"QQ1XYZ", "x", "VER"}, exitCode));
        EXPECT_EQ(note, wrappedLines("numo-en-win: cannot open PG/NUMO.CFG in /srv/" + name.shown +
                                         ": Reason " + name.shown,
                                     13));
        EXPECT_TRUE(isShownText(note));

        // A command line of the SysOp's own, never shown.
        files.output.bytes.clear();
        runNumoWithTerminalNote(numoEnWinProfile, hostile, {name.raw});
        runNumoWithTerminalNote(numoEnWinProfile, tame, {name.shown});
        EXPECT_EQ(hostile.standardError, tame.standardError);
        EXPECT_EQ(hostile.standardError, note + startedByHandNote(numoEnWinProfile));
        EXPECT_TRUE(isShownText(hostile.standardError));
    }
}

// Values from the station's files are CP437: converted by the table, their control bytes then
// shown as "?" (0x9B is a CP437 letter, not a terminal's CSI).
TEST(TerminalTexts, StationValuesAreShownWithoutControls) {
    const auto reportFor = [](const std::string& call, const std::string& date) {
        TestPlatform files;
        writeDefaultStation(files);
        files.writeFile("PG\\NUMO.CFG",
                        crlfLines({call, "3", "3", "UP\x1B[2J", "N", call, "N", "-", ""}));
        testing::setHostLog(files, crlfLines({"QQ1XYZ-2  14:02:11    " + date + " 09:01"}));
        TerminalPlatform terminal(files);
        return checkStation(numoEnWinProfile, terminal).report;
    };
    const std::string report = reportFor("QQ9\x1B[2J\x07\x7F\x9B", "01/0\x1B/1999");
    EXPECT_EQ(report, reportFor("QQ9?[2J??\x9B", "01/0?/1999"));
    EXPECT_NE(report.find("  line 1  station call          QQ9?[2J??\xC2\xA2\n"),
              std::string::npos);
    EXPECT_NE(report.find("  line 4  upload directory      UP?[2J\n"), std::string::npos);
    EXPECT_NE(report.find("first date 01/0?/1999, last date 01/0?/1999\n"), std::string::npos);
    EXPECT_TRUE(isShownText(report));
}

// No line of --help, --check, the notes or the hint is wider than the console, in every
// deliverable, for stations that give every finding, in a station folder with a long path; a
// path longer than a line is still there whole, in pieces.
void expectWithinTheConsole(const std::string& text, const std::string& what) {
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = text.substr(start, end - start);
        EXPECT_LE(terminalColumns(line), terminalWidth) << what << ":\n" << line;
    }
}

std::string withoutSpacesAndBreaks(const std::string& text) {
    std::string kept;
    for (const char c : text) {
        if (c != ' ' && c != '\n') kept += c;
    }
    return kept;
}

TEST(TerminalTexts, EveryLineFitsTheConsole) {
    const std::string longPath = "/srv/" + std::string(100, 'a') + "/" + std::string(90, 'b');
    std::vector<CheckCase> stations(std::begin(checkCases), std::end(checkCases));
    stations.push_back({"LogIsAFolder",
                        [](TestPlatform& p) {
                            p.removeFile("PG\\NUMO.LOG");
                            p.makeDirectory("PG\\NUMO.LOG");
                        },
                        "", 2});
    stations.push_back({"NoRoom", [](TestPlatform& p) { p.stationFreeBytes = 10; }, "", 2});
    stations.push_back({"LittleRoom", [](TestPlatform& p) { p.stationFreeBytes = 5000; }, "", 1});
    stations.push_back({"LongDirectories",
                        [](TestPlatform& p) {
                            p.drives[3].currentDirectory = "C:\\" + std::string(76, 'D');
                            p.writeFile(
                                "PG\\NUMO.CFG",
                                crlfLines({"QQ9ZZZ-15", "3", "3", std::string(79, 'U'), "N",
                                           "QQ9SYS-15", "N", "-", "QQ9AUT-15", "1", "y", "A"}));
                        },
                        "", 0});
    for (const testing::NamedProfile& named : testing::allProfiles()) {
        const BuildProfile& profile = *named.profile;
        for (const std::string& directory : {std::string("/srv/station"), longPath}) {
            for (const CheckCase& station : stations) {
                TestPlatform files;
                writeDefaultStation(files);
                station.prepare(files);
                // A reason from the system, and none.
                TerminalPlatform terminal(files, directory, station.exitCode == 2 ? "" : "Reason");
                const std::string report = checkStation(profile, terminal).report;
                expectWithinTheConsole(report, std::string(named.name) + " " + station.name);
                EXPECT_NE(withoutSpacesAndBreaks(report).find(withoutSpacesAndBreaks(directory)),
                          std::string::npos);
            }
            for (const NoteCase& note : noteCases) {
                TestPlatform files;
                writeDefaultStation(files);
                note.prepare(files);
                TerminalPlatform terminal(files, directory);
                int exitCode = -1;
                const std::string text =
                    runAndNote(profile, terminal, {"QQ1XYZ", "x", "VER"}, exitCode);
                expectWithinTheConsole(text, std::string(named.name) + " " + note.name);
                // Every note but standard output's names the station folder.
                if (!text.empty() && text.find("standard output") == std::string::npos) {
                    EXPECT_NE(withoutSpacesAndBreaks(text).find(withoutSpacesAndBreaks(directory)),
                              std::string::npos)
                        << note.name << "\n"
                        << text;
                }
            }
            TestPlatform files;
            TerminalPlatform terminal(files, directory);
            expectWithinTheConsole(helpText(profile, terminal), named.name);
        }
        expectWithinTheConsole(startedByHandNote(profile), named.name);
    }
}

}  // namespace
}  // namespace numo
