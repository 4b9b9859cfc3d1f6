// numo-report's command line as the SysOp meets it: the user's language from the environment,
// --help and --version in both languages, every message with hostile arguments shown safely,
// the refusal to pour the page onto a terminal, standard output that cannot be written, a valid
// period, and the copy of the command line that memory cannot carry.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "common/terminal_text.h"
#include "platform/forwarding_platform.h"
#include "report/report_run.h"
#include "report/report_texts.h"
#include "support/memory_io.h"
#include "support/source_file.h"
#include "support/test_platform.h"

namespace numo::testing {
namespace {

using report::ReportUser;

// A station path as the system writes it: "PG/NUMO.LOG" on POSIX.
std::string nativeName(std::string stationPath) {
#ifndef _WIN32
    std::replace(stationPath.begin(), stationPath.end(), '\\', '/');
#endif
    return stationPath;
}

// The sample station, with the clock of the committed pages.
void writeSampleStation(TestPlatform& platform) {
    platform.writeFile("SYSTEM\\TSTHWIN.LOG", sourceFile("examples/station/SYSTEM/TSTHWIN.LOG"));
    platform.writeFile("TSTHOST.LOG", sourceFile("examples/station/TSTHOST.LOG"));
    platform.writeFile("PG\\NUMO.LOG", sourceFile("tests/report/NUMO.LOG"));
    platform.writeFile("PG\\NUMO.CFG", sourceFile("examples/station/PG/NUMO.CFG"));
    platform.clock = {2026, 12, 24, 4, 10, 0, 0, 0};
}

// The test platform as a terminal on Windows shows text (CR LF), with standard error kept, one
// reason for every failure, and `stationAlias` taken for the station's PG\NUMO.LOG.
class CliPlatform final : public ForwardingPlatform {
  public:
    explicit CliPlatform(TestPlatform& inner) : ForwardingPlatform(inner) {}

    void writeStandardError(std::string_view text) override { messages += terminalText(text); }
    std::string terminalText(std::string_view text) override {
        std::string lines;
        for (const char c : text) lines += c == '\n' ? "\r\n" : std::string(1, c);
        return lines;
    }
    bool isStationFile(const std::string& path, const std::string& stationPath) override {
        if (stationAlias && path == *stationAlias) return stationPath == "PG\\NUMO.LOG";
        return ForwardingPlatform::isStationFile(path, stationPath);
    }

    std::string messages;
    std::optional<std::string> stationAlias;
};

struct CliRun {
    int exitCode = -1;
    std::string output;    // standard output
    std::string messages;  // standard error
};

CliRun runCli(TestPlatform& platform, const std::vector<std::string>& arguments,
              const ReportUser& user, std::optional<std::string> stationAlias = std::nullopt) {
    platform.output.bytes.clear();
    CliPlatform cli(platform);
    cli.stationAlias = std::move(stationAlias);
    CliRun run;
    run.exitCode = report::runReport(cli, arguments, user);
    run.output = platform.output.bytes;
    run.messages = cli.messages;
    return run;
}

ReportUser userIn(Language language, bool terminal = false) {
    return report::reportUserOf(language, terminal);
}

// Lines for a terminal as CliPlatform shows them.
std::string shown(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

// ---------------------------------------------------------------------------------------------
// The user's language

using Environment = std::map<std::string, std::string>;

Language languageIn(const Environment& environment) {
    return report::userLanguageOf([&environment](const char* name) -> const char* {
        const auto found = environment.find(name);
        return found == environment.end() ? nullptr : found->second.c_str();
    });
}

// The first of LC_ALL, LC_MESSAGES and LANG that is set and not empty decides.
const struct EnvironmentCase {
    const char* name;
    Environment environment;
    Language language;
} environmentCases[] = {
    {"LC_ALL Italian", {{"LC_ALL", "it_IT.UTF-8"}}, Language::italian},
    {"LC_ALL empty, LANG Italian", {{"LC_ALL", ""}, {"LANG", "it"}}, Language::italian},
    {"LC_MESSAGES English before LANG Italian",
     {{"LC_MESSAGES", "en"}, {"LANG", "it"}},
     Language::english},
    {"LC_ALL English before all",
     {{"LC_ALL", "en_GB.UTF-8"}, {"LANG", "it_IT"}},
     Language::english},
    {"LC_MESSAGES Swiss Italian", {{"LC_MESSAGES", "it_CH.UTF-8"}}, Language::italian},
    {"LANG Italian alone", {{"LANG", "it_IT.UTF-8"}}, Language::italian},
    {"C", {{"LC_ALL", "C"}, {"LANG", "it_IT.UTF-8"}}, Language::english},
    {"LANG C", {{"LANG", "C.UTF-8"}}, Language::english},
    {"German", {{"LANG", "de_DE.UTF-8"}}, Language::english},
    {"nothing set", {}, Language::english},
    {"all empty", {{"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", ""}}, Language::english},
};

TEST(ReportCliLanguage, TheFirstLocaleVariableSetDecides) {
    for (const EnvironmentCase& c : environmentCases) {
        EXPECT_EQ(languageIn(c.environment), c.language) << c.name;
    }
}

// The whole help in each language, its files named as the system names them.
std::string helpIn(Language language) {
    const std::string activityLog = nativeName("PG\\NUMO.LOG");
    const std::string windowsLog = nativeName("SYSTEM\\TSTHWIN.LOG");
    if (language == Language::italian) {
        return shown({
            "uso: numo-report [OPZIONE]...",
            "Scrive in una pagina HTML il rapporto d'uso della stazione NUMO nella cartella",
            "corrente: le connessioni per giorno, mese, ora e giorno della settimana, i",
            "nominativi pi\xC3\xB9 attivi, i comandi e le esecuzioni di NUMO, dal log delle",
            "connessioni dell'host e da " + activityLog + ".",
            "",
            "  --host windows|dos  l'host: windows (predefinito) con " + windowsLog + ",",
            "                      dos con TSTHOST.LOG",
            "  --lang it|en        la lingua della pagina (predefinita: it se usi il sistema",
            "                      in italiano, altrimenti en)",
            "  --from gg/mm/aaaa   conta solo connessioni ed esecuzioni da questo giorno",
            "  --to gg/mm/aaaa     conta solo quelle fino a questo giorno; i grafici",
            "                      giornalieri finiscono l\xC3\xAC (predefinito: oggi)",
            "  -o FILE             scrive la pagina in FILE, intera o per niente, al posto",
            "                      di FILE (anche di un link, non di ci\xC3\xB2 a cui punta); mai",
            "                      sopra un file della stazione come " + activityLog,
            "  -h, --help          questo testo",
            "  -V, --version       nome e versione del programma",
            "",
            "Senza -o la pagina va sullo standard output, che non pu\xC3\xB2 essere un terminale:",
            "  numo-report > report.html",
            "",
            "Codici di uscita: 0 fatto, 1 un log mancante o illeggibile o la pagina non",
            "scritta, 2 uso errato o standard output su un terminale, 3 memoria esaurita o",
            "un altro errore inatteso.",
        });
    }
    return shown({
        "usage: numo-report [OPTION]...",
        "Writes the usage report of the NUMO station in the current directory as one",
        "HTML page: connections per day, month, hour and weekday, the busiest callers,",
        "NUMO's commands and runs, from the host's connection log and " + activityLog + ".",
        "",
        "  --host windows|dos  the host: windows (the default) with " + windowsLog + ",",
        "                      dos with TSTHOST.LOG",
        "  --lang it|en        the page's language (default: it if your system is in",
        "                      Italian, en otherwise)",
        "  --from dd/mm/yyyy   count only connections and runs from this day on",
        "  --to dd/mm/yyyy     count only those up to this day; the daily charts end on",
        "                      it (default: today)",
        "  -o FILE             write the page to FILE, whole or not at all, replacing",
        "                      FILE (a link there too, not what it leads to); never over",
        "                      a station file such as " + activityLog,
        "  -h, --help          this text",
        "  -V, --version       the program's name and version",
        "",
        "Without -o the page goes to standard output, which must not be a terminal:",
        "  numo-report > report.html",
        "",
        "Exit status: 0 done, 1 a log missing or unreadable or the page not written,",
        "2 bad usage or standard output a terminal, 3 out of memory or another",
        "unexpected failure.",
    });
}

std::string badLanguageIn(Language language) {
    return language == Language::italian
               ? shown(
                     {"numo-report: --lang vale it o en, non 'de'", "Prova 'numo-report --help'."})
               : shown({"numo-report: --lang is it or en, not 'de'", "Try 'numo-report --help'."});
}

// Over each environment: the help by both names, the version by both names and a message, whole,
// in the language the environment gives.
TEST(ReportCliLanguage, HelpVersionAndMessagesFollowTheEnvironment) {
    for (const EnvironmentCase& c : environmentCases) {
        const ReportUser user = userIn(languageIn(c.environment));
        TestPlatform platform;
        for (const char* option : {"--help", "-h"}) {
            const CliRun help = runCli(platform, {option}, user);
            EXPECT_EQ(help.exitCode, 0) << c.name << " " << option;
            EXPECT_EQ(help.output, helpIn(c.language)) << c.name << " " << option;
            EXPECT_EQ(help.messages, "") << c.name << " " << option;
        }
        for (const char* option : {"--version", "-V"}) {
            const CliRun version = runCli(platform, {option}, user);
            EXPECT_EQ(version.exitCode, 0) << c.name << " " << option;
            EXPECT_EQ(version.output, "numo-report " NUMO_VERSION "\r\n") << c.name << option;
            EXPECT_EQ(version.messages, "") << c.name << " " << option;
        }
        const CliRun bad = runCli(platform, {"--lang", "de"}, user);
        EXPECT_EQ(bad.exitCode, 2) << c.name;
        EXPECT_EQ(bad.messages, badLanguageIn(c.language)) << c.name;
        EXPECT_EQ(bad.output, "") << c.name;
    }
}

// An 80-column console shows every line of the help whole, in both languages.
TEST(ReportCliLanguage, EveryLineOfTheHelpFitsTheConsole) {
    for (const Language language : {Language::italian, Language::english}) {
        const std::string help = helpIn(language);
        std::size_t start = 0;
        for (std::size_t end; (end = help.find("\r\n", start)) != std::string::npos;
             start = end + 2) {
            const std::string line = help.substr(start, end - start);
            EXPECT_LE(terminalColumns(line), 79u) << line;
        }
    }
}

// -h and -V are the short names only alone, not letters to combine.
TEST(ReportCliLanguage, ShortNamesAreWholeArguments) {
    TestPlatform platform;
    for (const char* argument : {"-hV", "-Vh", "-H", "-v"}) {
        const CliRun run = runCli(platform, {argument}, userIn(Language::english));
        EXPECT_EQ(run.exitCode, 2) << argument;
        EXPECT_EQ(run.messages,
                  shown({std::string("numo-report: unknown argument '") + argument + "'",
                         "Try 'numo-report --help'."}))
            << argument;
    }
}

// ---------------------------------------------------------------------------------------------
// Hostile arguments

// Each as it is given, inside a name, and as a terminal is then shown it.
const struct {
    const char* name;
    std::string bytes;
    const char* shown;
} hostileTexts[] = {
    {"ESC", "\x1B]0;PWNED\x07", "?]0;PWNED?"},
    {"BEL", "\x07", "?"},
    {"CR", "\r", "?"},
    {"LF", "\n", "?"},
    {"DEL", "\x7F", "?"},
    {"CSI U+009B",
     "\xC2\x9B"
     "2J",
     "?2J"},
    {"invalid UTF-8", "\xFF\xFE", "??"},
    {"overlong slash", "\xC0\xAF", "??"},
    {"cut sequence", "\xE2\x94", "??"},
};

// Every message that shows an argument, in each language: {1} the argument as shown.
const struct {
    const char* name;
    std::function<std::vector<std::string>(const std::string&)> arguments;
    int exitCode;
    const char* italian;
    const char* english;
} argumentMessages[] = {
    {"unknown argument",
     [](const std::string& text) { return std::vector<std::string>{"--x" + text}; }, 2,
     "numo-report: argomento non riconosciuto '--x{1}'\nProva 'numo-report --help'.\n",
     "numo-report: unknown argument '--x{1}'\nTry 'numo-report --help'.\n"},
    {"--host",
     [](const std::string& text) {
         return std::vector<std::string>{"--host", text};
     },
     2, "numo-report: --host vale windows o dos, non '{1}'\nProva 'numo-report --help'.\n",
     "numo-report: --host is windows or dos, not '{1}'\nTry 'numo-report --help'.\n"},
    {"--lang", [](const std::string& text) { return std::vector<std::string>{"--lang=" + text}; },
     2, "numo-report: --lang vale it o en, non '{1}'\nProva 'numo-report --help'.\n",
     "numo-report: --lang is it or en, not '{1}'\nTry 'numo-report --help'.\n"},
    {"--from",
     [](const std::string& text) {
         return std::vector<std::string>{"--from", "1" + text};
     },
     2,
     "numo-report: --from: non \xC3\xA8 una data gg/mm/aaaa: '1{1}'\nProva 'numo-report "
     "--help'.\n",
     "numo-report: --from: not a date dd/mm/yyyy: '1{1}'\nTry 'numo-report --help'.\n"},
    {"--to", [](const std::string& text) { return std::vector<std::string>{"--to=" + text}; }, 2,
     "numo-report: --to: non \xC3\xA8 una data gg/mm/aaaa: '{1}'\nProva 'numo-report --help'.\n",
     "numo-report: --to: not a date dd/mm/yyyy: '{1}'\nTry 'numo-report --help'.\n"},
    {"-o over a station file",
     [](const std::string& text) {
         return std::vector<std::string>{"-o", "log" + text};
     },
     1, "numo-report: log{1} \xC3\xA8 il file {2} della stazione: la pagina non lo sovrascrive.\n",
     "numo-report: log{1} is the station's {2}: the page is not written over it.\n"},
    {"-o not written",
     [](const std::string& text) {
         return std::vector<std::string>{"-o", "page" + text};
     },
     1, "numo-report: impossibile scrivere page{1}: the test's reason.\n",
     "numo-report: cannot write page{1}: the test's reason.\n"},
};

std::string filled(std::string pattern, const std::string& first, const std::string& second) {
    for (const auto& [mark, value] : {std::pair{"{1}", first}, std::pair{"{2}", second}}) {
        for (std::size_t at; (at = pattern.find(mark)) != std::string::npos;) {
            pattern.replace(at, 3, value);
        }
    }
    return pattern;
}

TEST(ReportCliMessages, EveryArgumentIsShownWithoutItsControlsOrBrokenBytes) {
    for (const auto& message : argumentMessages) {
        for (const auto& hostile : hostileTexts) {
            for (const Language language : {Language::italian, Language::english}) {
                TestPlatform platform;
                writeSampleStation(platform);
                platform.replaceFaults = {{ReplaceStep::create}, {ReplaceStep::openInPlace}};
                const std::vector<std::string> arguments = message.arguments(hostile.bytes);
                const CliRun run =
                    runCli(platform, arguments, userIn(language), "log" + hostile.bytes);
                const std::string expected =
                    filled(language == Language::italian ? message.italian : message.english,
                           hostile.shown, nativeName("PG\\NUMO.LOG"));
                EXPECT_EQ(run.exitCode, message.exitCode) << message.name << ", " << hostile.name;
                EXPECT_EQ(run.messages, CliPlatform(platform).terminalText(expected))
                    << message.name << ", " << hostile.name;
                EXPECT_EQ(run.output, "") << message.name << ", " << hostile.name;
            }
        }
    }
}

// The messages without an argument, in Italian (the English ones are the suite's elsewhere).
TEST(ReportCliMessages, TheOtherMessagesInItalian) {
    const std::string windowsLog = nativeName("SYSTEM\\TSTHWIN.LOG");
    const struct {
        const char* name;
        std::vector<std::string> arguments;
        std::function<void(TestPlatform&)> station;
        int exitCode;
        std::vector<std::string> lines;
    } cases[] = {
        {"a value missing",
         {"--to"},
         nullptr,
         2,
         {"numo-report: --to richiede un valore", "Prova 'numo-report --help'."}},
        {"no file name",
         {"-o", ""},
         nullptr,
         2,
         {"numo-report: -o richiede un nome di file", "Prova 'numo-report --help'."}},
        {"from after to",
         {"--from", "02/01/2026", "--to=01/01/2026"},
         nullptr,
         2,
         {"numo-report: la data di --from viene dopo quella di --to",
          "Prova 'numo-report --help'."}},
        {"the Windows host's log missing",
         {},
         [](TestPlatform& platform) { platform.removeFile("SYSTEM\\TSTHWIN.LOG"); },
         1,
         {"numo-report: " + windowsLog +
          " non trovato: avvia numo-report nella cartella della stazione (--host dos per il "
          "TSTHOST.LOG di un host DOS)."}},
        {"the DOS host's log missing",
         {"--host", "dos"},
         [](TestPlatform& platform) { platform.removeFile("TSTHOST.LOG"); },
         1,
         {"numo-report: TSTHOST.LOG non trovato: avvia numo-report nella cartella della "
          "stazione (--host windows per " +
          windowsLog + ")."}},
        {"a log unreadable",
         {},
         [](TestPlatform& platform) { platform.readFailsAfter["SYSTEM\\TSTHWIN.LOG"] = 100; },
         1,
         {"numo-report: impossibile leggere " + windowsLog + ": the test's reason."}},
        {"standard output failing",
         {},
         [](TestPlatform& platform) { platform.output.failAfter = 0; },
         1,
         {"numo-report: impossibile scrivere sullo standard output: the test's reason."}},
    };
    for (const auto& c : cases) {
        TestPlatform platform;
        writeSampleStation(platform);
        if (c.station) c.station(platform);
        const CliRun run = runCli(platform, c.arguments, userIn(Language::italian));
        EXPECT_EQ(run.exitCode, c.exitCode) << c.name;
        EXPECT_EQ(run.messages, shown(c.lines)) << c.name;
        EXPECT_EQ(run.output, "") << c.name;
    }
}

// ---------------------------------------------------------------------------------------------
// Standard output

const char* const terminalRefusal[2] = {
    "numo-report: lo standard output \xC3\xA8 un terminale: indica un file con -o FILE\r\n"
    "             o reindirizza: numo-report > report.html\r\n",
    "numo-report: standard output is a terminal: give a file with -o FILE\r\n"
    "             or redirect: numo-report > report.html\r\n",
};

// A page poured onto a terminal helps no one: nothing is read or written, the message says how
// to give a file. With -o the page goes there; the help and version are for the terminal.
TEST(ReportCliStandardOutput, ATerminalGetsNoPage) {
    for (const Language language : {Language::italian, Language::english}) {
        const ReportUser atTerminal = userIn(language, true);
        TestPlatform platform;
        writeSampleStation(platform);
        for (const std::vector<std::string>& arguments :
             {std::vector<std::string>{}, {"--to", "24/12/2026", "--lang", "en"}}) {
            platform.openedFiles.clear();
            const CliRun refused = runCli(platform, arguments, atTerminal);
            EXPECT_EQ(refused.exitCode, 2);
            EXPECT_EQ(refused.messages, terminalRefusal[static_cast<int>(language)]);
            EXPECT_EQ(refused.output, "");
            EXPECT_EQ(platform.openedFiles, std::vector<std::string>{});
        }

        const std::string path = platform.nativePath("report.html");
        const CliRun toFile = runCli(platform, {"-o", path, "--to", "24/12/2026"}, atTerminal);
        EXPECT_EQ(toFile.exitCode, 0) << toFile.messages;
        EXPECT_EQ(toFile.messages, "");
        EXPECT_EQ(toFile.output, "");
        const CliRun notTerminal = runCli(platform, {"--to", "24/12/2026"}, userIn(language));
        EXPECT_EQ(notTerminal.exitCode, 0) << notTerminal.messages;
        EXPECT_EQ(platform.readFile("report.html"), notTerminal.output);

        EXPECT_EQ(runCli(platform, {"-h"}, atTerminal).output, helpIn(language));
        EXPECT_EQ(runCli(platform, {"-V"}, atTerminal).output, "numo-report " NUMO_VERSION "\r\n");
    }
}

// The help, the version and the page alike: a standard output that takes nothing (a full disk,
// a closed pipe) is said in one line, and the run fails.
TEST(ReportCliStandardOutput, OutputThatCannotBeWrittenIsSaid) {
    const char* const lines[2] = {
        "numo-report: impossibile scrivere sullo standard output: the test's reason.\r\n",
        "numo-report: cannot write standard output: the test's reason.\r\n",
    };
    for (const Language language : {Language::italian, Language::english}) {
        for (const std::vector<std::string>& arguments :
             {std::vector<std::string>{"--help"}, {"-V"}, {"--to", "24/12/2026"}}) {
            TestPlatform platform;
            writeSampleStation(platform);
            platform.output.failAfter = 0;
            const CliRun run = runCli(platform, arguments, userIn(language));
            EXPECT_EQ(run.exitCode, 1) << arguments[0];
            EXPECT_EQ(run.messages, lines[static_cast<int>(language)]) << arguments[0];
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The page's language and period

// Without --lang the page is in the user's language; --lang chooses another.
TEST(ReportCliPage, ThePageSpeaksTheUsersLanguageUnlessToldOtherwise) {
    const std::string italianPage = [] {
        TestPlatform platform;
        writeSampleStation(platform);
        return runCli(platform, {"--lang", "it", "--to", "24/12/2026"}, userIn(Language::english))
            .output;
    }();
    const std::string englishPage = [] {
        TestPlatform platform;
        writeSampleStation(platform);
        return runCli(platform, {"--lang", "en", "--to", "24/12/2026"}, userIn(Language::italian))
            .output;
    }();
    ASSERT_NE(italianPage.find("<html lang=\"it\">"), std::string::npos);
    ASSERT_NE(englishPage.find("<html lang=\"en\">"), std::string::npos);
    for (const auto& [language, page] :
         {std::pair{Language::italian, italianPage}, std::pair{Language::english, englishPage}}) {
        TestPlatform platform;
        writeSampleStation(platform);
        const CliRun run = runCli(platform, {"--to", "24/12/2026"}, userIn(language));
        EXPECT_EQ(run.exitCode, 0) << run.messages;
        EXPECT_EQ(run.output, page);
    }
}

// A valid --from, alone and with --to: accepted, and the page counts and states that period.
TEST(ReportCliPage, AValidPeriodIsTakenAndStated) {
    const struct {
        std::vector<std::string> arguments;
        const char* connections;  // the host log's days counted
        const char* chosen;
    } cases[] = {
        {{"--from", "21/12/2026"},
         "<p>dal 21/12/2026 al 22/12/2026 (2 giorni)</p>",
         "<p>Periodo scelto: dal 21/12/2026</p>"},
        {{"--from=20/12/2026", "--to", "21/12/2026"},
         "<p>dal 20/12/2026 al 21/12/2026 (2 giorni)</p>",
         "<p>Periodo scelto: dal 20/12/2026 al 21/12/2026</p>"},
        {{"--from", "21/12/2026", "--to=22/12/2026", "--lang", "en"},
         "<p>from 21/12/2026 to 22/12/2026 (2 days)</p>",
         "<p>Chosen period: from 21/12/2026 to 22/12/2026</p>"},
    };
    for (const auto& c : cases) {
        TestPlatform platform;
        writeSampleStation(platform);
        const CliRun run = runCli(platform, c.arguments, userIn(Language::italian));
        EXPECT_EQ(run.exitCode, 0) << c.chosen << run.messages;
        EXPECT_EQ(run.messages, "") << c.chosen;
        EXPECT_NE(run.output.find(c.connections), std::string::npos) << c.connections;
        EXPECT_NE(run.output.find(c.chosen), std::string::npos) << c.chosen;
    }
}

// ---------------------------------------------------------------------------------------------
// The program as main runs it

// The command line as main has it, argc 0 (a start without even the program's name) included.
TEST(ReportCliProgram, TheCommandLineAsMainHasIt) {
    TestPlatform platform;
    writeSampleStation(platform);
    CliPlatform cli(platform);
    const char* version[] = {"numo-report", "-V", nullptr};
    EXPECT_EQ(report::runReportProgram(cli, 2, version, userIn(Language::italian)), 0);
    EXPECT_EQ(platform.output.bytes, "numo-report " NUMO_VERSION "\r\n");

    const char* none[] = {nullptr};
    for (const int argc : {0, 1}) {
        const char* onlyName[] = {"numo-report", nullptr};
        platform.output.bytes.clear();
        cli.messages.clear();
        EXPECT_EQ(report::runReportProgram(cli, argc, argc == 0 ? none : onlyName,
                                           userIn(Language::english, true)),
                  2);
        EXPECT_EQ(cli.messages, terminalRefusal[static_cast<int>(Language::english)]);
        EXPECT_EQ(platform.output.bytes, "");
    }
}

// Memory that runs out where the run begins ends with the line in the user's language and exit
// code 3.
TEST(ReportCliProgram, MemoryThatRunsOutIsSaidInTheUsersLanguage) {
    for (const auto& [language, line] :
         {std::pair{Language::italian, "numo-report: memoria esaurita.\r\n"},
          std::pair{Language::english, "numo-report: out of memory.\r\n"}}) {
        TestPlatform platform;
        writeSampleStation(platform);
        CliPlatform cli(platform);
        EXPECT_EQ(report::reportUnexpectedFailure(cli, true, language), 3);
        EXPECT_EQ(cli.messages, line);
    }
}

}  // namespace
}  // namespace numo::testing
