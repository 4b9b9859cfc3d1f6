#include "report/report_run.h"

#include <new>
#include <optional>
#include <string_view>

#include "build/build_profile.h"
#include "common/fixed_text.h"
#include "common/output.h"
#include "common/run_failure.h"
#include "common/terminal_text.h"
#include "common/whole_file.h"
#include "report/report_data.h"
#include "report/report_date.h"
#include "report/report_html.h"
#include "report/report_texts.h"
#include "startup/config.h"
#include "startup/run_context.h"
#include "startup/station_files.h"

#ifndef NUMO_VERSION
#error "NUMO_VERSION is the project's version"
#endif

namespace numo::report {
namespace {

// The help, the station's files named as the system names them.
std::string usageText(ToolPlatform& platform, const ReportTexts& texts) {
    return filledText(texts.usage,
                      {platform.nativeFilePath(buildPathTable(numoItWinProfile).activityLogPath),
                       platform.nativeFilePath(numoItWinProfile.hostLogPath),
                       platform.nativeFilePath(numoItDosProfile.hostLogPath)});
}

// "TEXT: REASON." or, without a reason, "TEXT.", as one line.
std::string withReason(std::string text, const std::string& reason) {
    if (!reason.empty()) text += ": " + reason;
    return text + ".\n";
}

struct ReportOptions {
    const BuildProfile* host = &numoItWinProfile;
    std::optional<Language> language;  // the user's when not given
    ReportPeriod period;
    std::optional<std::string> outputPath;
    bool help = false;
    bool version = false;
};

// Every text from the command line enters a message through shownText, once, where it enters.
struct UsageError {
    std::string message;
};

// The options that take a value.
bool takesValue(std::string_view name) {
    // Keep this list in step with setOption: a name added here but not there would fall into its
    // last branch and be taken as the output file.
    return name == "--host" || name == "--lang" || name == "--from" || name == "--to" ||
           name == "-o" || name == "--output";
}

Day dateOption(const ReportTexts& texts, const std::string& name, const std::string& text) {
    const std::optional<Day> day = dayOfText(text);
    if (!day) throw UsageError{filledText(texts.notADate, {name, shownText(text)})};
    return *day;
}

void setOption(const ReportTexts& texts, ReportOptions& options, const std::string& name,
               const std::string& value) {
    if (name == "--host") {
        if (value == "windows") {
            options.host = &numoItWinProfile;
        } else if (value == "dos") {
            options.host = &numoItDosProfile;
        } else {
            throw UsageError{filledText(texts.badHost, {shownText(value)})};
        }
    } else if (name == "--lang") {
        if (value == "it") {
            options.language = Language::italian;
        } else if (value == "en") {
            options.language = Language::english;
        } else {
            throw UsageError{filledText(texts.badLanguage, {shownText(value)})};
        }
    } else if (name == "--from") {
        options.period.firstDay = dateOption(texts, name, value);
    } else if (name == "--to") {
        options.period.lastDay = dateOption(texts, name, value);
    } else {
        if (value.empty()) throw UsageError{filledText(texts.needsFileName, {name})};
        options.outputPath = value;
    }
}

// Options as "--name value" or "--name=value"; -o only as "-o FILE"; -h and -V only alone.
ReportOptions parseOptions(const ReportTexts& texts, const std::vector<std::string>& arguments) {
    ReportOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const std::size_t equals =
            argument.rfind("--", 0) == 0 ? argument.find('=') : std::string::npos;
        const std::string name = argument.substr(0, equals);
        if (argument == "--help" || argument == "-h") {
            options.help = true;
            continue;
        }
        if (argument == "--version" || argument == "-V") {
            options.version = true;
            continue;
        }
        if (!takesValue(name)) {
            throw UsageError{filledText(texts.unknownArgument, {shownText(argument)})};
        }
        std::string value;
        if (equals != std::string::npos) {
            value = argument.substr(equals + 1);
        } else if (i + 1 < arguments.size()) {
            value = arguments[++i];
        } else {
            throw UsageError{filledText(texts.needsValue, {name})};
        }
        setOption(texts, options, name, value);
    }
    if (options.period.firstDay && options.period.lastDay &&
        *options.period.firstDay > *options.period.lastDay) {
        throw UsageError{texts.fromAfterTo};
    }
    return options;
}

void writeToStandardOutput(ToolPlatform& platform, std::string_view text) {
    Output out(platform.standardOutput());
    out.write(text);
    out.flush();
}

// Text for a terminal (--help, --version) as the system shows it: CR LF on Windows.
void writeForTerminal(ToolPlatform& platform, std::string_view text) {
    writeToStandardOutput(platform, platform.terminalText(text));
}

Day dayOf(const ClockReading& clock) {
    // The year is typed first so that / builds a date. Between plain integers it would divide:
    // 2024 / 5 / 7 is 57.
    return Day{std::chrono::year{clock.year} / clock.month / clock.day};
}

// The station file, of either host's layout, that `path` would replace, if any: a page is never
// written over one.
std::optional<std::string> stationFileAt(ToolPlatform& platform, const std::string& path) {
    for (const BuildProfile* host : {&numoItWinProfile, &numoItDosProfile}) {
        const PathTable paths = buildPathTable(*host);
        for (const std::string* stationPath :
             {&paths.activityLogPath, &paths.hostLogPath, &paths.hostPgListPath, &paths.configPath,
              &paths.stationCardPath, &paths.serverListPath, &paths.registerPath}) {
            if (platform.isStationFile(path, *stationPath)) return *stationPath;
        }
    }
    return std::nullopt;
}

// The station's call sign, NUMO.CFG line 1 as a run reads it; "" when the file is missing or
// cannot be read: the page then goes without it.
std::string stationCallOf(ToolPlatform& platform, const PathTable& paths,
                          const BuildProfile& host) {
    try {
        const std::unique_ptr<TextReader> config = openStationFile(platform, paths.configPath);
        if (!config) return {};
        return readConfig(*config, platform, host).stationCall;
    } catch (const RunFailure&) {
        return {};
    }
}

// A station where NUMO has never run has no activity log yet: the page says so.
ActivityLogFigures activityFiguresOf(ToolPlatform& platform, const std::string& path,
                                     const ReportPeriod& period, Day windowLastDay) {
    const std::unique_ptr<TextReader> activityLog = openStationFile(platform, path);
    if (!activityLog) return ActivityLogFigures();
    return gatherActivityLog(*activityLog, period, windowLastDay);
}

// Why the page may not go where it is to go: onto a terminal, or over a station file. The exit
// code then, with the message written; nothing when it may.
std::optional<int> refusedTarget(ToolPlatform& platform, const ReportOptions& options,
                                 const ReportUser& user, const ReportTexts& texts) {
    // A page poured onto a terminal is of no use to anyone there.
    if (!options.outputPath && user.standardOutputIsTerminal) {
        platform.writeStandardError(std::string("numo-report: ") + texts.standardOutputIsTerminal +
                                    "\n");
        return reportBadUsage;
    }
    if (!options.outputPath) return std::nullopt;
    const std::optional<std::string> station = stationFileAt(platform, *options.outputPath);
    if (!station) return std::nullopt;
    platform.writeStandardError("numo-report: " +
                                filledText(texts.stationFile, {shownText(*options.outputPath),
                                                               platform.nativeFilePath(*station)}) +
                                "\n");
    return reportFileFailed;
}

// The host's log, or nothing with the message that names it and the other host's log.
std::unique_ptr<TextReader> openHostLog(ToolPlatform& platform, const ReportOptions& options,
                                        const PathTable& paths, const ReportTexts& texts) {
    std::unique_ptr<TextReader> hostLog = openStationFile(platform, paths.hostLogPath);
    if (hostLog) return hostLog;
    const bool windowsHost = options.host == &numoItWinProfile;
    const std::string otherLog =
        platform.nativeFilePath((windowsHost ? numoItDosProfile : numoItWinProfile).hostLogPath);
    platform.writeStandardError(
        "numo-report: " +
        filledText(windowsHost ? texts.windowsHostLogMissing : texts.dosHostLogMissing,
                   {platform.nativeFilePath(paths.hostLogPath), otherLog}) +
        "\n");
    return nullptr;
}

// The page, from one pass over each log.
std::string pageOf(ToolPlatform& platform, const ReportOptions& options, const ReportUser& user,
                   const PathTable& paths, TextReader& hostLog) {
    // The daily charts end on the period's last day, or today.
    const ClockReading clock = platform.readClock();
    const Day windowLastDay = options.period.lastDay.value_or(dayOf(clock));
    const HostLogFigures hostFigures = gatherHostLog(hostLog, options.period, windowLastDay);
    const ActivityLogFigures activityFigures =
        activityFiguresOf(platform, paths.activityLogPath, options.period, windowLastDay);
    ReportLayout layout;
    layout.language = options.language.value_or(user.pageLanguage);
    layout.period = options.period;
    layout.stationCall = stationCallOf(platform, paths, *options.host);
    layout.madeAt = dateTextOf(clock) + " " + timeTextOf(clock).substr(0, 5);  // no seconds
    layout.version = NUMO_VERSION;
    return reportPage({hostFigures, activityFigures, paths.hostLogPath, paths.activityLogPath},
                      layout);
}

// A read or write that failed, with the system's reason as the failing call gave it.
int reportFailure(ToolPlatform& platform, const ReportTexts& texts, const RunFailure& failure) {
    std::string what;
    if (failure.location == standardOutputLocation) {
        what = texts.cannotWriteStandardOutput;
    } else {
        what = filledText(
            failure.number == ErrorNumber::writeFailed ? texts.cannotWrite : texts.cannotRead,
            {platform.nativeFilePath(failure.location)});
    }
    // A FIFO or a device is refused without a system call failing: the reason is the report's.
    const std::string reason =
        failure.step == FailedStep::notRegular ? "not a regular file" : failure.reason;
    platform.writeStandardError(withReason("numo-report: " + what, reason));
    return reportFileFailed;
}

// The run without its last guard: every failure it tests for ends here with its message.
int makeReport(ToolPlatform& platform, const std::vector<std::string>& arguments,
               const ReportUser& user) {
    const ReportTexts& texts = reportTexts(user.language);
    ReportOptions options;
    try {
        options = parseOptions(texts, arguments);
    } catch (const UsageError& error) {
        platform.writeStandardError("numo-report: " + error.message + "\n" + texts.tryHelp);
        return reportBadUsage;
    }
    try {
        if (options.help) {
            writeForTerminal(platform, usageText(platform, texts));
            return reportDone;
        }
        if (options.version) {
            // A name and a number: the same line in every language.
            writeForTerminal(platform, "numo-report " NUMO_VERSION "\n");
            return reportDone;
        }
        if (const std::optional<int> refused = refusedTarget(platform, options, user, texts)) {
            return *refused;
        }
        const PathTable paths = buildPathTable(*options.host);
        const std::unique_ptr<TextReader> hostLog = openHostLog(platform, options, paths, texts);
        if (!hostLog) return reportFileFailed;
        const std::string page = pageOf(platform, options, user, paths, *hostLog);
        if (!options.outputPath) {
            writeToStandardOutput(platform, page);
        } else if (std::string reason;
                   !replaceWholeFile(platform, *options.outputPath, page, reason)) {
            platform.writeStandardError(withReason(
                "numo-report: " + filledText(texts.cannotWrite, {shownText(*options.outputPath)}),
                reason));
            return reportFileFailed;
        }
        return reportDone;
    } catch (const RunFailure& failure) {
        return reportFailure(platform, texts, failure);
    }
}

}  // namespace

ReportUser reportUserOf(Language language, bool standardOutputIsTerminal) {
    return ReportUser{language, language, standardOutputIsTerminal};
}

int runReport(ToolPlatform& platform, const std::vector<std::string>& arguments,
              const ReportUser& user) noexcept {
    try {
        return makeReport(platform, arguments, user);
    } catch (const std::bad_alloc&) {
        return reportUnexpectedFailure(platform, true, user.language);
    } catch (...) {
        return reportUnexpectedFailure(platform, false, user.language);
    }
}

int runReport(ToolPlatform& platform, const std::vector<std::string>& arguments) noexcept {
    return runReport(platform, arguments, ReportUser());
}

int runReportProgram(ToolPlatform& platform, int argc, const char* const* argv,
                     const ReportUser& user) noexcept {
    try {
        const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
        return runReport(platform, arguments, user);
    } catch (const std::bad_alloc&) {
        return reportUnexpectedFailure(platform, true, user.language);
    } catch (...) {
        return reportUnexpectedFailure(platform, false, user.language);
    }
}

int reportUnexpectedFailure(ToolPlatform& platform, bool outOfMemory, Language language) noexcept {
    // Texts of fixed bytes: writing them needs no memory of their own.
    try {
        const ReportTexts& texts = reportTexts(language);
        platform.writeStandardError(outOfMemory ? texts.outOfMemory : texts.unexpectedFailure);
    } catch (...) {
        // Standard error cannot take it either: the exit code remains.
    }
    return reportFailed;
}

}  // namespace numo::report
