#include "startup/station_check.h"

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "common/cp437_table.h"
#include "common/fixed_text.h"
#include "common/host_log_line.h"
#include "common/run_failure.h"
#include "common/run_records.h"
#include "common/text_reader.h"
#include "register/register_record.h"
#include "startup/activity_log.h"
#include "startup/config.h"
#include "startup/station_files.h"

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

// A value from a station file (CP437) as UTF-8, control bytes shown as "?".
std::string shown(std::string_view cp437) {
    if (cp437.empty()) return "(empty)";
    std::string safe(cp437);
    for (char& c : safe) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    }
    std::string text;
    appendUtf8OfCp437(safe, text);
    return text;
}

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
    Checker(const BuildProfile& profile, Platform& platform)
        : profile_(profile), platform_(platform), paths_(buildPathTable(profile)) {}

    StationCheck run() {
        const std::string directory = platform_.stationDirectoryText();
        line(std::string(profile_.deliverableName) + " " + profile_.versionText +
             ": check of the station in " + directory);
        line("");

        std::vector<CheckedFile> files;
        for (const StationFileText& file : stationFileTexts(paths_)) {
            files.push_back({file.path, file.what, {}, {}});
        }
        line("Files, in the order a run opens them:");
        for (CheckedFile& file : files) {
            // The host log's dates come from the same pass: the log may be large.
            file.scan = scanLines(file.path, file.path == paths_.hostLogPath ? &hostLog_ : nullptr);
            if (file.scan.opened && file.scan.readable) file.lineEnds = countLineEnds(file.path);
            listFile(file);
        }
        checkActivityLog();
        line("");

        const LineScan& configScan = files[0].scan;
        if (configScan.opened && configScan.readable) describeConfig(configScan.lineCount);
        if (files[1].scan.opened && files[1].scan.readable)
            describeHostLog(files[1].scan.lineCount);
        if (files[2].scan.opened && files[2].scan.readable) describeRegister();

        if (configScan.opened && configScan.readable) checkLaterLines(configScan);
        for (const CheckedFile& file : files) checkLineEnds(file);
        return finish();
    }

  private:
    void line(const std::string& text) {
        report_ += text;
        report_ += '\n';
    }
    void warn(std::string text) { findings_.push_back({Severity::warning, std::move(text)}); }
    void fail(std::string text) { findings_.push_back({Severity::error, std::move(text)}); }
    std::string native(const std::string& path) { return platform_.nativeFilePath(path); }

    std::unique_ptr<TextReader> open(const std::string& path) {
        return openStationFile(platform_, path);
    }

    // One pass with the shared reader: the lines, LF line ends and, for the host log, the
    // date field of each line (columns 23-32, the same at any read limit past them).
    LineScan scanLines(const std::string& path, HostLogSummary* dates) {
        LineScan scan;
        std::unique_ptr<InputFile> file = platform_.openForReading(path);
        if (!file) {
            reportUnopened(path, platform_.systemErrorText());
            return scan;
        }
        scan.opened = true;
        if (file->refused()) {
            scan.readable = false;
            scan.regular = false;
            fail(native(path) +
                 " is not a regular file (a FIFO, a device or a socket): every run ends with "
                 "runtime error 100");
            return scan;
        }
        const bool keepLines = path == paths_.configPath;
        try {
            TextReader reader(std::move(file), path);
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
            fail(native(path) + " cannot be read (a folder, or a read error): runs end with " +
                 "runtime error 100");
        }
        return scan;
    }

    LineEndCensus countLineEnds(const std::string& path) {
        LineEndCensus census;
        std::unique_ptr<InputFile> file = platform_.openForReading(path);
        if (!file || file->refused()) return census;
        std::string buffer(64 * 1024, '\0');
        char before = '\0';  // the two bytes before the one looked at
        char last = '\0';
        for (;;) {
            const std::ptrdiff_t got = file->read(buffer.data(), buffer.size());
            if (got <= 0) return census;  // a read error was reported by the pass before
            for (std::ptrdiff_t i = 0; i < got; ++i) {
                const char c = buffer[static_cast<std::size_t>(i)];
                if (c == '\x1A') return census;
                if (c == '\n') {
                    if (last != '\r') ++census.loneLineFeeds;
                    if (last == '\r' && before == '\r') ++census.doubledReturns;
                }
                before = last;
                last = c;
            }
        }
    }

    void checkLineEnds(const CheckedFile& file) {
        if (file.lineEnds.loneLineFeeds > 0 && file.path == paths_.configPath) {
            // One long line: line 1 takes every setting and the other lines are empty.
            fail(native(file.path) +
                 " has LF line ends: NUMO reads it as one line and every setting is wrong; "
                 "convert it to CR LF: " +
                 conversionCommand(native(file.path)));
        } else if (file.lineEnds.loneLineFeeds > 0) {
            warn(native(file.path) +
                 " has LF line ends: NUMO reads it as one long line; convert it to CR LF");
        }
        if (file.lineEnds.doubledReturns > 0) {
            warn(native(file.path) +
                 " has CR CR LF line ends: NUMO reads an empty line after each line, which "
                 "shifts every field; convert them to CR LF");
        }
    }

    // A command the SysOp can type where the path is written this way.
    static std::string conversionCommand(const std::string& path) {
        if (path.find('\\') != std::string::npos) {
            return "type " + path + " | more /p > NUMO.NEW && move /y NUMO.NEW " + path;
        }
        return "sed -i 's/\\r*$/\\r/' " + path;
    }

    // Lines 9 to 12 take effect when they are there; an older file may keep notes after line 8.
    void checkLaterLines(const LineScan& scan) {
        const auto text = [&scan](std::size_t number) -> std::string_view {
            return number <= scan.firstLines.size() ? scan.firstLines[number - 1] : "";
        };
        const auto noted = [this](std::size_t number, std::string_view value, const char* means) {
            warn(native(paths_.configPath) + " line " + decimalText(number) + " \"" + shown(value) +
                 "\" does not read as a setting: " + means +
                 "; if it is an old note, move it out of the file");
        };
        const std::string_view limit = text(10);
        if (!limit.empty() && (limit[0] < '0' || limit[0] > '9')) {
            noted(10, limit, "no answer limit");
        }
        const std::string_view privacy = text(11);
        if (!privacy.empty() && std::string_view("YyNn").find(privacy[0]) == std::string::npos) {
            noted(11, privacy, "listing privacy off");
        }
        const std::string_view characters = text(12);
        if (!characters.empty() &&
            std::string_view("UuAaCc").find(characters[0]) == std::string::npos) {
            noted(12, characters, "output in CP437");
        }
        if (scan.lineCount > 12) {
            warn(native(paths_.configPath) + " has " +
                 countText(scan.lineCount - 12, "line", "lines") +
                 " after line 12, which no setting reads; if they are old notes, move them out "
                 "of the file");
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
                fail(native(path) + " not found: the folder " + native(folder) +
                     " is missing, but there is \"" + other + "\"; names are case-sensitive " +
                     "here: rename it " + native(folder));
            } else {
                fail(native(path) + " not found: the folder " + native(folder) + " is missing");
            }
            return;
        }
        std::string text = native(path) + " not found";
        if (!reason.empty()) text += " (" + reason + ")";
        fail(text + ": every run stops with its message");
    }

    void listFile(const CheckedFile& file) {
        const char* state = !file.scan.opened     ? "missing "
                            : !file.scan.regular  ? "special "
                            : !file.scan.readable ? "unread  "
                                                  : "found   ";
        line(std::string("  ") + state + padded(native(file.path), 24) + file.what);
    }

    // The log as a run will meet it, opened for appending as this user, never written to.
    void checkActivityLog() {
        const std::string& path = paths_.activityLogPath;
        const auto listed = [this, &path](const char* state, const char* what) {
            line(std::string("  ") + state + padded(native(path), 24) + what);
        };
        if (platform_.directoryExists(path)) {
            listed("folder  ", "activity log");
            fail(native(path) + " is a folder: runs end with runtime error 005");
            return;
        }
        std::unique_ptr<LogFile> file;
        switch (platform_.openLogForAppending(path, LogOpening::existingOnly, file)) {
            case LogOpenResult::opened:
                listed("found   ", "activity log");
                switch (file->tryLock()) {
                    case LockResult::busy:
                        warn(native(path) + " is locked by another program at this moment: a " +
                             "run waits up to " + decimalText(lockWaitMilliseconds / 1000) +
                             " seconds for it, then ends with runtime error 005");
                        break;
                    case LockResult::locked:
                        file->unlock();
                        break;
                    default:
                        break;
                }
                file->close();
                return;
            case LogOpenResult::missing:
                if (platform_.canCreateFile(path)) {
                    listed("new     ",
                           "activity log, created by the first run that reaches a "
                           "command");
                    return;
                }
                {
                    const std::string reason = platform_.systemErrorText();
                    listed("missing ", "activity log");
                    // A missing folder is a finding of the station files already.
                    if (!platform_.directoryExists(folderOf(path))) return;
                    fail(native(path) + " cannot be created (" + reason +
                         "): every run that reaches a command ends with runtime error 005");
                }
                return;
            case LogOpenResult::failed:
                break;
        }
        const std::string reason = platform_.systemErrorText();
        listed("found   ", "activity log");
        fail(native(path) + " cannot be opened for appending (" + reason +
             "): every run that reaches a command ends with runtime error 005");
    }

    // A column of `width`, and at least one space before the next one.
    static std::string padded(const std::string& text, std::size_t width) {
        return leftAligned(text + " ", width);
    }

    void setting(const char* label, const std::string& value) {
        line("  " + padded(label, 30) + value);
    }

    std::string driveText(int drive, const std::string& diskText, const char* lineName) {
        std::string text = decimalText(drive) + " = ";
        text += drive == 0 ? "the current drive, " + shown(diskText) : shown(diskText);
        if (platform_.driveTotalBytes(drive) < 0) {
            text += ", no such drive here";
            warn(std::string(lineName) + ": drive " + decimalText(drive) + " (" + shown(diskText) +
                 ") does not exist on this computer: SYS shows it with -1 bytes");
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
        line("Settings in " + native(paths_.configPath) + ":");
        setting("line 1  station call", shown(config.stationCall));
        setting("line 2  system drive",
                driveText(config.systemDrive, config.systemDiskText, "line 2") + ", directory " +
                    shown(config.systemDirectory));
        setting("line 3  upload drive",
                driveText(config.uploadDrive, config.uploadDiskText, "line 3"));
        setting("line 4  upload directory", shown(config.uploadDirectory));
        setting("line 5  gate", config.gateEnabled ? "on: only callers in the register may use NUMO"
                                                   : "off: every caller may use NUMO");
        setting("line 6  SysOp call", shown(config.sysopCall));
        const bool personal = !config.privacyFlag.empty() &&
                              (config.privacyFlag[0] == 'Y' || config.privacyFlag[0] == 'y');
        setting("line 7  personal lines", personal ? "shown by INFO" : "hidden by INFO");
        setting("line 8", "read and without effect");
        if (lineCount < 9) {
            setting("line 9  one more REG P call",
                    "none in the file: " + std::string(profile_.authorCall) + ", the author");
            warn("no line 9: " + std::string(profile_.authorCall) +
                 " may read personal records (REG P); end the file with an empty line 9");
        } else {
            setting("line 9  one more REG P call", config.privilegedAuthorCall.empty()
                                                       ? "nobody (line 9 is empty)"
                                                       : shown(config.privilegedAuthorCall));
        }
        describeLaterLines(config, lineCount);
        setting("REG P allowed to", privilegedCalls(config));
        line("");
        gateEnabled_ = config.gateEnabled;
    }

    // Lines 10 to 12: each is off unless the SysOp sets it; lines after them are never read.
    void describeLaterLines(const Config& config, std::size_t lineCount) {
        setting("line 10 answer limit", config.answerLimit == 0
                                            ? std::string("off: every answer whole")
                                            : "the last " + decimalText(config.answerLimit) +
                                                  " lines of a log query, the first " +
                                                  decimalText(config.answerLimit) +
                                                  " records of a register listing");
        setting("line 11 listing privacy",
                config.listingPrivacy ? "on: REG ALL and the searches only for who may use REG P"
                                      : "off: REG ALL and the searches for every caller");
        const char* characters = "CP437, as the station's files";
        if (config.outputCharacters == CharacterSet::utf8) characters = "UTF-8";
        if (config.outputCharacters == CharacterSet::ascii) {
            characters = "ASCII: letters without their marks, box lines as - = | +";
        }
        setting("line 12 output characters", characters);
        if (lineCount > 12) setting("lines 13 and after", "not read by this program");
    }

    // Who may use REG P, each call sign once, with the lines that name it.
    static std::string privilegedCalls(const Config& config) {
        const struct {
            const std::string& call;
            const char* role;
        } roles[] = {
            {config.stationCall, "station"},
            {config.sysopCall, "SysOp"},
            {config.privilegedAuthorCall, "line 9"},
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
        if (calls.empty()) return "nobody";
        std::string text;
        for (const auto& [call, names] : calls) {
            if (!text.empty()) text += "; ";
            text += shown(call) + " (" + names + ")";
        }
        return text;
    }

    void describeHostLog(std::size_t lineCount) {
        const HostLogSummary& summary = hostLog_;
        line("Host log " + native(paths_.hostLogPath) + ":");
        line("  " + countText(lineCount, "line", "lines") + ", " +
             (summary.firstDate.empty() ? std::string("no dates")
                                        : "first date " + shown(summary.firstDate) +
                                              ", last date " + shown(summary.lastDate)));
        line("  " + countText(summary.shortLines, "line", "lines") + " too short to carry a date");
        line("");
        if (summary.shortLines > 0) {
            warn(native(paths_.hostLogPath) + ": " +
                 countText(summary.shortLines, "line is", "lines are") +
                 " too short to carry a date in columns 23-32: no date query finds them");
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
        line("Register " + native(paths_.registerPath) + ":");
        line("  " + countText(records, "record", "records"));
        line("");
        registerRecords_ = records;
        registerRead_ = true;
    }

    StationCheck finish() {
        if (gateEnabled_ && registerRead_ && registerRecords_ == 0) {
            warn("gate on with an empty register: every caller is refused");
        }
        std::size_t errors = 0;
        std::size_t warnings = 0;
        line("Findings:");
        // Errors first: they stop every run.
        for (Severity severity : {Severity::error, Severity::warning}) {
            for (const Finding& finding : findings_) {
                if (finding.severity != severity) continue;
                const bool isError = severity == Severity::error;
                line(std::string(isError ? "  error:   " : "  warning: ") + finding.text);
                ++(isError ? errors : warnings);
            }
        }
        if (findings_.empty()) line("  none");
        line("");
        StationCheck result;
        if (errors > 0) {
            line("Result: " + countText(errors, "error", "errors") + ", " +
                 countText(warnings, "warning", "warnings") + ".");
            result.exitCode = 2;
        } else if (warnings > 0) {
            line("Result: " + countText(warnings, "warning", "warnings") + ".");
            result.exitCode = 1;
        } else {
            line("Result: all well.");
        }
        result.report = std::move(report_);
        return result;
    }

    const BuildProfile& profile_;
    Platform& platform_;
    const PathTable paths_;
    std::string report_;
    std::vector<Finding> findings_;
    HostLogSummary hostLog_;
    bool gateEnabled_ = false;
    bool registerRead_ = false;
    std::size_t registerRecords_ = 0;
};

}  // namespace

std::vector<StationFileText> stationFileTexts(const PathTable& paths) {
    return {
        {paths.configPath, "settings"},         {paths.hostLogPath, "host connection log"},
        {paths.registerPath, "user register"},  {paths.stationCardPath, "station card"},
        {paths.hostPgListPath, "host PG list"}, {paths.serverListPath, "server list"},
    };
}

StationCheck checkStation(const BuildProfile& profile, Platform& platform) {
    return Checker(profile, platform).run();
}

}  // namespace numo
