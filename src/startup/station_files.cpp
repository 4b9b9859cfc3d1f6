#include "startup/station_files.h"

#include "common/activity_log_line.h"
#include "common/run_failure.h"
#include "startup/activity_log.h"

namespace numo {
namespace {

constexpr const char* notFoundTexts[2] = {" non trovato.", " not found."};

}  // namespace

std::unique_ptr<TextReader> openStationFile(Platform& platform, const std::string& path,
                                            std::string& reason) {
    std::unique_ptr<InputFile> file = platform.openForReading(path, reason);
    if (!file) return nullptr;
    if (file->refused()) throw RunFailure(ErrorNumber::readFailed, path, FailedStep::notRegular);
    return std::make_unique<TextReader>(std::move(file), path);
}

std::unique_ptr<TextReader> openStationFile(Platform& platform, const std::string& path) {
    std::string reason;
    return openStationFile(platform, path, reason);
}

void printNotFound(std::string_view shownName, Language language, Output& out) {
    out.line(shownName, byLanguage(notFoundTexts, language));
}

bool openStationFiles(const PathTable& paths, Language language, Platform& platform, Output& out,
                      StationFiles& files, std::optional<FileStop>& stop) {
    // The host files are named by their DOS names in every build, the PG files with PG\.
    const struct {
        const std::string& path;
        std::string shownName;
        std::unique_ptr<TextReader>& slot;
    } checks[] = {
        {paths.hostLogPath, "TSTHOST.LOG", files.hostLog},
        {paths.registerPath, "REGISTER.DBU", files.registerFile},
        {paths.stationCardPath, paths.pgDir + "INFO.TXT", files.stationCard},
        {paths.hostPgListPath, "TSTHOST.PGS", files.hostPgList},
        {paths.serverListPath, paths.pgDir + "NUMO.SRV", files.serverList},
    };
    for (const auto& check : checks) {
        std::string reason;
        check.slot = openStationFile(platform, check.path, reason);
        if (!check.slot) {
            stop = FileStop{check.path, reason};
            printNotFound(check.shownName, language, out);
            return false;
        }
    }
    return true;
}

std::string activityLogHeader(const RunContext& context) {
    return std::string(activityHeaderStart) + context.versionText +
           std::string(activityHeaderMonth) + context.monthText + "\r\n\r\n";
}

std::string activityLine(const RunContext& context) {
    std::string line = context.dateText + "  " + context.timeText + " " + context.callerCall +
                       byLanguage(activityCommandLabels, context.language) + context.commandWord +
                       " " + context.argument1 + " " + context.argument2;
    // A caller's words must not split the entry (CR, LF), end the file for a DOS reader (Ctrl-Z)
    // or reach the SysOp's terminal as an escape sequence.
    for (char& c : line) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) c = '?';
    }
    if (context.argument1 == "P") line += activityRequestMark;
    line += "\r\n";
    return line;
}

void writeActivityLine(const RunContext& context, const PathTable& paths, Platform& platform) {
    appendToActivityLog(platform, paths.activityLogPath, activityLogHeader(context),
                        activityLine(context));
}

}  // namespace numo
