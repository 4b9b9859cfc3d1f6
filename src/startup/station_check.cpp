#include "startup/station_check.h"

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "common/activity_log_line.h"
#include "common/cp437.h"
#include "common/cp437_table.h"
#include "common/fixed_text.h"
#include "common/host_log_line.h"
#include "common/run_failure.h"
#include "common/run_records.h"
#include "common/terminal_text.h"
#include "common/text_reader.h"
#include "platform/forwarding_platform.h"
#include "register/register_record.h"
#include "startup/activity_log.h"
#include "startup/config.h"
#include "startup/station_files.h"
#include "startup/sysop_texts.h"
#include "station/station_commands.h"

namespace numo {
namespace {

enum class Severity { warning, error };

struct Finding {
    Severity severity;
    std::string text;
};

// What a pass over a file with the shared reader saw.
struct LineScan {
    bool opened = false;
    bool readable = true;
    bool regular = true;  // false: a FIFO, a device or a socket, never read
    std::size_t lineCount = 0;
    std::vector<std::string> firstLines;  // NUMO.CFG only: its lines as read, up to line 13
};

// The line ends of a file as bytes, up to its first Ctrl-Z: what the reader takes as ordinary
// characters (a lone LF) or as an extra empty line (the CR of CR CR LF) cannot be seen in the
// lines it gives.
struct LineEndCensus {
    std::size_t loneLineFeeds = 0;
    std::size_t doubledReturns = 0;  // CR CR LF
};

struct HostLogSummary {
    std::size_t shortLines = 0;  // fewer than the ten characters of a date in columns 23-32
    std::string firstDate;
    std::string lastDate;
};

// A station file as the check lists it.
struct CheckedFile {
    std::string path;  // "\" form
    const char* what;
    LineScan scan;
    LineEndCensus lineEnds;
};

constexpr std::size_t configLinesKept = 13;

// A station file's bytes counted for the census as the reader reads them, up to the first
// Ctrl-Z, where the file ends for every reader of it.
class LineEndCounting final : public ForwardingInputFile {
  public:
    LineEndCounting(std::unique_ptr<InputFile> inner, LineEndCensus& census)
        : ForwardingInputFile(std::move(inner)), census_(census) {}
    std::ptrdiff_t read(char* buffer, std::size_t capacity, std::string& reason) override {
        const std::ptrdiff_t got = ForwardingInputFile::read(buffer, capacity, reason);
        for (std::ptrdiff_t i = 0; i < got && !ended_; ++i) {
            const char c = buffer[i];
            if (c == ctrlZ) {
                ended_ = true;
            } else {
                if (c == '\n' && last_ != '\r') ++census_.loneLineFeeds;
                if (c == '\n' && last_ == '\r' && before_ == '\r') ++census_.doubledReturns;
                before_ = last_;
                last_ = c;
            }
        }
        return got;
    }

  private:
    LineEndCensus& census_;
    char before_ = '\0';  // the two bytes before the one looked at
    char last_ = '\0';
    bool ended_ = false;
};

// A value from a station file (CP437) as a terminal may show it; `empty` for none. The table
// keeps bytes 0x00-0x7F as they are, so the control bytes become "?" after it.
std::string shown(std::string_view cp437, const char* empty) {
    if (cp437.empty()) return empty;
    std::string text;
    appendUtf8OfCp437(cp437, text);
    return shownText(text);
}

// A run's line in PG\NUMO.LOG as it usually is: the date, the time, a call sign with its SSID,
// the label, a command and an argument ("22/12/2026  18:01:40 QQ9ZZZ-15 comando: TODAYC ...").
constexpr std::int64_t usualLineBytes = 64;

// Where the settings' values begin, after their labels.
constexpr std::size_t valueColumn = 32;

// Below this the check says how many lines are left.
constexpr std::int64_t littleRoomBytes = std::int64_t{1} << 20;

std::string countText(std::size_t count, const char* one, const char* many) {
    return decimalText(static_cast<std::int64_t>(count)) + " " + (count == 1 ? one : many);
}

// The folder part of a "\" path, empty for a file in the station directory itself.
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('\\');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

class Checker {
  public:
    Checker(const BuildProfile& profile, ToolPlatform& platform)
        : profile_(profile),
          platform_(platform),
          paths_(buildPathTable(profile)),
          texts_(sysopTexts(profile.language)) {}

    StationCheck run() {
        const std::string directory = shownText(platform_.stationDirectoryText());
        wrapped(filledText(texts_.checkHeading,
                           {profile_.deliverableName, profile_.versionText, directory}),
                2);
        line("");

        std::vector<CheckedFile> files;
        for (const StationFileText& file : stationFileTexts(paths_, profile_.language)) {
            files.push_back({file.path, file.what, {}, {}});
        }
        line(texts_.filesHeading);
        for (CheckedFile& file : files) {
            // The host log's dates come from the same pass: the log may be large.
            LineEndCensus census;
            file.scan =
                scanLines(file.path, file.path == paths_.hostLogPath ? &hostLog_ : nullptr, census);
            if (file.scan.opened && file.scan.readable) file.lineEnds = census;
            listFile(file);
        }
        checkActivityLog();
        line("");

        // Each description needs its file read whole; the files are found by path.
        const auto readable = [&files](const std::string& path) -> const LineScan* {
            for (const CheckedFile& file : files) {
                if (file.path == path && file.scan.opened && file.scan.readable) return &file.scan;
            }
            return nullptr;
        };
        const LineScan* config = readable(paths_.configPath);
        if (config != nullptr) describeConfig(config->lineCount);
        if (const LineScan* hostLog = readable(paths_.hostLogPath)) {
            describeHostLog(hostLog->lineCount);
        }
        if (readable(paths_.registerPath) != nullptr) describeRegister();

        if (config != nullptr) checkLaterLines(*config);
        for (const CheckedFile& file : files) checkLineEnds(file);
        return finish();
    }

  private:
    void line(const std::string& text) {
        report_ += text;
        report_ += '\n';
    }
    // A line that may be wider than the console, its next lines `indent` columns in.
    void wrapped(const std::string& text, std::size_t indent) {
        report_ += wrappedLines(text, indent);
    }
    void warn(std::string text) { findings_.push_back({Severity::warning, std::move(text)}); }
    void fail(std::string text) { findings_.push_back({Severity::error, std::move(text)}); }
    std::string native(const std::string& path) { return platform_.nativeFilePath(path); }
    std::string shown(std::string_view cp437) const { return numo::shown(cp437, texts_.empty); }

    std::unique_ptr<TextReader> open(const std::string& path) {
        return openStationFile(platform_, path);
    }

    // One pass with the shared reader: the lines, the line ends its lines cannot show (taken
    // from the bytes as it reads them) and, for the host log, the date field of each line
    // (columns 23-32, the same at any read limit past them).
    LineScan scanLines(const std::string& path, HostLogSummary* dates, LineEndCensus& census) {
        LineScan scan;
        std::string reason;
        std::unique_ptr<InputFile> file = platform_.openForReading(path, reason);
        if (!file) {
            reportUnopened(path, shownText(reason));
            return scan;
        }
        scan.opened = true;
        if (file->refused()) {
            scan.readable = false;
            scan.regular = false;
            fail(filledText(texts_.notRegular, {native(path)}));
            return scan;
        }
        const bool keepLines = path == paths_.configPath;
        try {
            TextReader reader(std::make_unique<LineEndCounting>(std::move(file), census), path);
            while (!reader.atEnd()) {
                const std::string_view text = reader.readLine(TextReader::maxLimit);
                ++scan.lineCount;
                if (keepLines && scan.firstLines.size() < configLinesKept) {
                    scan.firstLines.emplace_back(text);
                }
                if (dates != nullptr) noteDate(dateField(text), *dates);
            }
        } catch (const RunFailure&) {
            scan.readable = false;
            fail(filledText(texts_.unreadable, {native(path)}));
        }
        return scan;
    }

    // Each finding ends with the command that converts the file, on lines of its own so that
    // it can be copied as it is.
    void checkLineEnds(const CheckedFile& file) {
        const std::string path = native(file.path);
        const std::string command = "\n" + conversionCommands(path);
        if (file.lineEnds.loneLineFeeds > 0 && file.path == paths_.configPath) {
            // One long line: line 1 takes every setting and the other lines are empty.
            fail(filledText(texts_.configLineFeeds, {path}) + command);
        } else if (file.lineEnds.loneLineFeeds > 0) {
            warn(filledText(texts_.lineFeeds, {path}) + command);
        }
        if (file.lineEnds.doubledReturns > 0) {
            warn(filledText(texts_.doubledReturns, {path}) + command);
        }
    }

    // Commands the SysOp can type where the path is written this way, one a line, that write
    // the file again with CR LF line ends: sed takes any CRs before the LF as one.
    static std::string conversionCommands(const std::string& path) {
        if (path.find('\\') != std::string::npos) {
            return "type " + path + " | more /p > NUMO.NEW\nmove /y NUMO.NEW " + path;
        }
        return "sed -i 's/\\r*$/\\r/' " + path;
    }

    // Lines 9 to 12 take effect when they are there; an older file may keep notes after line 8.
    void checkLaterLines(const LineScan& scan) {
        const auto text = [&scan](std::size_t number) -> std::string_view {
            return number <= scan.firstLines.size() ? std::string_view(scan.firstLines[number - 1])
                                                    : std::string_view();
        };
        const auto noted = [this](std::size_t number, std::string_view value, const char* means) {
            warn(filledText(texts_.notASetting,
                            {native(paths_.configPath),
                             decimalText(static_cast<std::int64_t>(number)), shown(value), means}));
        };
        const std::string_view limit = text(10);
        if (!limit.empty() && (limit[0] < '0' || limit[0] > '9')) {
            noted(10, limit, texts_.noLimitMeant);
        }
        const std::string_view privacy = text(11);
        if (!privacy.empty() && std::string_view("YyNn").find(privacy[0]) == std::string::npos) {
            noted(11, privacy, texts_.noPrivacyMeant);
        }
        const std::string_view characters = text(12);
        if (!characters.empty() &&
            std::string_view("UuAaCc").find(characters[0]) == std::string::npos) {
            noted(12, characters, texts_.cp437Meant);
        }
        if (scan.lineCount > 12) {
            warn(filledText(texts_.linesAfter12,
                            {native(paths_.configPath),
                             countText(scan.lineCount - 12, texts_.line, texts_.lines)}));
        }
    }

    static void noteDate(std::string_view date, HostLogSummary& summary) {
        if (date.size() < 10) {
            ++summary.shortLines;
            return;
        }
        if (summary.firstDate.empty()) summary.firstDate = date;
        summary.lastDate = date;
    }

    void reportUnopened(const std::string& path, const std::string& reason) {
        const std::string folder = folderOf(path);
        if (!folder.empty() && !platform_.directoryExists(folder)) {
            const std::string other = platform_.nameInAnotherCase(folder);
            if (!other.empty()) {
                fail(filledText(texts_.folderInOtherCase,
                                {native(path), native(folder), shownText(other)}));
            } else {
                fail(filledText(texts_.folderMissing, {native(path), native(folder)}));
            }
            return;
        }
        fail(reason.empty() ? filledText(texts_.notFound, {native(path)})
                            : filledText(texts_.notFoundBecause, {native(path), reason}));
    }

    void listFile(const CheckedFile& file) {
        const char* state = !file.scan.opened     ? texts_.stateMissing
                            : !file.scan.regular  ? texts_.stateSpecial
                            : !file.scan.readable ? texts_.stateUnread
                                                  : texts_.stateFound;
        listed(state, file.path, file.what);
    }

    void listed(const char* state, const std::string& path, const char* what) {
        wrapped("  " + padded(state, texts_.stateWidth) + padded(native(path), 24) + what,
                2 + texts_.stateWidth + 24);
    }

    // The log as a run will meet it, opened for appending as this user, never written to.
    void checkActivityLog() {
        const std::string& path = paths_.activityLogPath;
        const char* what = texts_.whatActivityLog;
        if (platform_.directoryExists(path)) {
            listed(texts_.stateFolder, path, what);
            fail(filledText(texts_.logIsAFolder, {native(path)}));
            return;
        }
        std::unique_ptr<LogFile> file;
        std::string reason;
        switch (platform_.openLogForAppending(path, LogOpening::existingOnly, file, reason)) {
            case LogOpenResult::opened:
                listed(texts_.stateFound, path, what);
                switch (file->tryLock(reason)) {
                    case LockResult::busy:
                        warn(filledText(texts_.logLocked,
                                        {native(path), decimalText(lockWaitMilliseconds / 1000)}));
                        break;
                    case LockResult::locked:
                        file->unlock();
                        break;
                    default:
                        break;
                }
                file->close(reason);
                checkRoomForTheLog();
                return;
            case LogOpenResult::missing:
                reason.clear();
                if (platform_.canCreateFile(path, reason)) {
                    listed(texts_.stateNew, path, texts_.whatNewActivityLog);
                    checkRoomForTheLog();
                    return;
                }
                listed(texts_.stateMissing, path, what);
                // A missing folder is a finding of the station files already.
                if (!platform_.directoryExists(folderOf(path))) return;
                fail(filledText(texts_.logNotCreated, {native(path), shownText(reason)}));
                return;
            case LogOpenResult::failed:
                break;
        }
        listed(texts_.stateFound, path, what);
        fail(filledText(texts_.logNotOpened, {native(path), shownText(reason)}));
    }

    // A write that does not fit is 101 for the run that makes it: a header and a line must fit
    // for the first run, a line for each later one.
    void checkRoomForTheLog() {
        const std::string& path = paths_.activityLogPath;
        const std::int64_t free = platform_.freeBytesFor(path);
        if (free < 0 || free >= littleRoomBytes) return;
        const std::int64_t header = static_cast<std::int64_t>(
            activityHeaderStart.size() + std::strlen(profile_.versionText) +
            activityHeaderMonth.size() + std::strlen(profile_.monthText) + 4);
        const std::string room =
            countText(static_cast<std::size_t>(free), texts_.byte, texts_.bytes);
        const std::int64_t lines = (free - header) / usualLineBytes;
        if (free - header < usualLineBytes) {
            fail(filledText(texts_.logNoRoom, {native(path), room}));
        } else {
            warn(filledText(texts_.logLittleRoom, {native(path), room,
                                                   countText(static_cast<std::size_t>(lines),
                                                             texts_.line, texts_.lines)}));
        }
    }

    // A column of `width`, and at least one space before the next one.
    static std::string padded(const std::string& text, std::size_t width) {
        return leftAligned(text + " ", width);
    }

    void setting(const char* label, const std::string& value) {
        wrapped("  " + padded(label, valueColumn - 2) + value, valueColumn);
    }

    std::string driveText(int drive, const std::string& diskText, const char* lineNumber) {
        std::string text = decimalText(drive) + " = ";
        text += drive == 0 ? filledText(texts_.currentDrive, {shown(diskText)}) : shown(diskText);
        if (platform_.driveTotalBytes(drive) < 0) {
            text += texts_.noSuchDriveHere;
            warn(filledText(texts_.noSuchDrive, {lineNumber, decimalText(drive), shown(diskText)}));
        }
        return text;
    }

    void describeConfig(std::size_t lineCount) {
        std::unique_ptr<TextReader> reader = open(paths_.configPath);
        if (!reader) return;
        Config config;
        try {
            config = readConfig(*reader, platform_, profile_);
        } catch (const RunFailure&) {
            return;
        }
        line(filledText(texts_.settingsHeading, {native(paths_.configPath)}));
        setting(texts_.line1, shown(config.stationCall));
        setting(texts_.line2, driveText(config.systemDrive, config.systemDiskText, "2") +
                                  filledText(texts_.directory, {shown(config.systemDirectory)}));
        setting(texts_.line3, driveText(config.uploadDrive, config.uploadDiskText, "3"));
        setting(texts_.line4, shown(config.uploadDirectory));
        setting(texts_.line5, config.gateEnabled ? texts_.gateOn : texts_.gateOff);
        setting(texts_.line6, shown(config.sysopCall));
        setting(texts_.line7, showsPersonalLines(config.privacyFlag) ? texts_.personalShown
                                                                     : texts_.personalHidden);
        setting(texts_.line8, texts_.line8Value);
        if (lineCount < 9) {
            setting(texts_.line9, filledText(texts_.line9Author, {profile_.authorCall}));
            warn(filledText(texts_.noLine9, {profile_.authorCall}));
        } else {
            setting(texts_.line9, config.privilegedAuthorCall.empty()
                                      ? std::string(texts_.line9Nobody)
                                      : shown(config.privilegedAuthorCall));
        }
        describeLaterLines(config, lineCount);
        setting(texts_.regPAllowedTo, privilegedCalls(config));
        line("");
        gateEnabled_ = config.gateEnabled;
    }

    // Lines 10 to 12: each is off unless the SysOp sets it; lines after them are never read.
    void describeLaterLines(const Config& config, std::size_t lineCount) {
        const std::string limit = decimalText(config.answerLimit);
        setting(texts_.line10, config.answerLimit == 0   ? std::string(texts_.limitOff)
                               : config.answerLimit == 1 ? std::string(texts_.limitOnOne)
                                                         : filledText(texts_.limitOn, {limit}));
        setting(texts_.line11, config.listingPrivacy ? texts_.privacyOn : texts_.privacyOff);
        const char* characters = texts_.charactersCp437;
        if (config.outputCharacters == CharacterSet::utf8) characters = texts_.charactersUtf8;
        if (config.outputCharacters == CharacterSet::ascii) characters = texts_.charactersAscii;
        setting(texts_.line12, characters);
        if (lineCount > 12) setting(texts_.lines13On, texts_.notRead);
    }

    // Who may use REG P, each call sign once, with the lines that name it.
    std::string privilegedCalls(const Config& config) const {
        const struct {
            const std::string& call;
            const char* role;
        } roles[] = {
            {config.stationCall, texts_.roleStation},
            {config.sysopCall, texts_.roleSysop},
            {config.privilegedAuthorCall, texts_.roleLine9},
        };
        std::vector<std::pair<std::string, std::string>> calls;
        for (const auto& role : roles) {
            if (role.call.empty()) continue;
            bool known = false;
            for (auto& [call, names] : calls) {
                if (call == role.call) {
                    names += std::string(", ") + role.role;
                    known = true;
                }
            }
            if (!known) calls.emplace_back(role.call, role.role);
        }
        if (calls.empty()) return texts_.nobody;
        std::vector<std::string> named;
        std::size_t columns = 0;
        for (const auto& [call, names] : calls) {
            named.push_back(shown(call) + " (" + names + ")");
            columns += terminalColumns(named.back()) + 2;
        }
        // Each call sign with its lines on a line of its own when they do not fit on one.
        const char* between = columns - 2 <= terminalWidth - valueColumn ? "; " : ";\n";
        std::string text;
        for (const std::string& call : named) {
            if (!text.empty()) text += between;
            text += call;
        }
        return text;
    }

    void describeHostLog(std::size_t lineCount) {
        const HostLogSummary& summary = hostLog_;
        const std::string shortLines = decimalText(static_cast<std::int64_t>(summary.shortLines));
        line(filledText(texts_.hostLogHeading, {native(paths_.hostLogPath)}));
        wrapped("  " + countText(lineCount, texts_.line, texts_.lines) + ", " +
                    (summary.firstDate.empty()
                         ? std::string(texts_.noDates)
                         : filledText(texts_.dates,
                                      {shown(summary.firstDate), shown(summary.lastDate)})),
                4);
        wrapped("  " + filledText(
                           texts_.tooShort,
                           {countText(summary.shortLines, texts_.line, texts_.lines), shortLines}),
                4);
        line("");
        if (summary.shortLines > 0) {
            warn(filledText(
                texts_.shortDateLines,
                {native(paths_.hostLogPath),
                 countText(summary.shortLines, texts_.lineIs, texts_.linesAre), shortLines}));
        }
    }

    void describeRegister() {
        std::unique_ptr<TextReader> reader = open(paths_.registerPath);
        if (!reader) return;
        std::size_t records = 0;
        RegisterRecord record;
        try {
            while (readRegisterRecord(*reader, record)) ++records;
        } catch (const RunFailure&) {
            return;
        }
        line(filledText(texts_.registerHeading, {native(paths_.registerPath)}));
        line("  " + countText(records, texts_.record, texts_.records));
        line("");
        registerRecords_ = records;
        registerRead_ = true;
    }

    StationCheck finish() {
        if (gateEnabled_ && registerRead_ && registerRecords_ == 0) {
            warn(texts_.gateWithEmptyRegister);
        }
        std::size_t errors = 0;
        std::size_t warnings = 0;
        line(texts_.findingsHeading);
        // Errors first: they stop every run.
        for (Severity severity : {Severity::error, Severity::warning}) {
            for (const Finding& finding : findings_) {
                if (finding.severity != severity) continue;
                const bool isError = severity == Severity::error;
                const std::string mark = isError ? texts_.errorMark : texts_.warningMark;
                wrapped(mark + finding.text, terminalColumns(mark));
                ++(isError ? errors : warnings);
            }
        }
        if (findings_.empty()) line(std::string("  ") + texts_.none);
        line("");
        StationCheck result;
        const std::string errorCount = countText(errors, texts_.error, texts_.errors);
        const std::string warningCount = countText(warnings, texts_.warning, texts_.warnings);
        if (errors > 0) {
            line(filledText(texts_.resultErrors, {errorCount, warningCount}));
            result.exitCode = 2;
        } else if (warnings > 0) {
            line(filledText(texts_.resultWarnings, {warningCount}));
            result.exitCode = 1;
        } else {
            line(texts_.resultWell);
        }
        result.report = std::move(report_);
        return result;
    }

    const BuildProfile& profile_;
    ToolPlatform& platform_;
    const PathTable paths_;
    const SysopTexts& texts_;
    std::string report_;
    std::vector<Finding> findings_;
    HostLogSummary hostLog_;
    bool gateEnabled_ = false;
    bool registerRead_ = false;
    std::size_t registerRecords_ = 0;
};

}  // namespace

std::vector<StationFileText> stationFileTexts(const PathTable& paths, Language language) {
    const SysopTexts& texts = sysopTexts(language);
    return {
        {paths.configPath, texts.whatSettings},   {paths.hostLogPath, texts.whatHostLog},
        {paths.registerPath, texts.whatRegister}, {paths.stationCardPath, texts.whatStationCard},
        {paths.hostPgListPath, texts.whatPgList}, {paths.serverListPath, texts.whatServerList},
    };
}

StationCheck checkStation(const BuildProfile& profile, ToolPlatform& platform) {
    return Checker(profile, platform).run();
}

}  // namespace numo
