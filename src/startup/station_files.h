// Start-up file checks and the activity log.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "common/output.h"
#include "common/run_records.h"
#include "common/text_reader.h"
#include "platform/platform.h"

namespace numo {

// The five data files, open for reading at their start, each read by at most one command.
struct StationFiles {
    std::unique_ptr<TextReader> hostLog;
    std::unique_ptr<TextReader> registerFile;
    std::unique_ptr<TextReader> stationCard;
    std::unique_ptr<TextReader> hostPgList;
    std::unique_ptr<TextReader> serverList;
};

// Opens a station file with the shared reader, or gives nullptr with the system's reason when
// it cannot be opened. A name that leads to no file with an end (a FIFO, a device, a socket) is
// a RunFailure (readFailed, FailedStep::notRegular) right here, before the run waits on it or
// reads it forever.
std::unique_ptr<TextReader> openStationFile(Platform& platform, const std::string& path,
                                            std::string& reason);
// The same where the reason is not shown.
std::unique_ptr<TextReader> openStationFile(Platform& platform, const std::string& path);

// A run's stop on a station file it could not open: the file and the system's reason.
struct FileStop {
    std::string path;  // "\" form
    std::string reason;
};

// A missing file's message: its name as shown and "non trovato." (English "not found.").
void printNotFound(std::string_view shownName, Language language, Output& out);

// Opens the five data files in their fixed order. When one is missing, prints its message, tells
// `stop` which file and why, and gives false: the run ends there, and nothing has been logged.
bool openStationFiles(const PathTable& paths, Language language, Platform& platform, Output& out,
                      StationFiles& files, std::optional<FileStop>& stop);

// The run's line of PG\NUMO.LOG, with its CR LF, and the header a new log begins with. Control
// bytes of the caller's words (0x00 to 0x1F, 0x7F) are written as "?".
std::string activityLine(const RunContext& context);
std::string activityLogHeader(const RunContext& context);

// Appends the run's line to PG\NUMO.LOG, creating the file with its header when it does not
// exist (see activity_log.h). Failures are RunFailures: logNotOpened when the file cannot be
// opened or created, writeFailed when a write fails. An existing log is only ever appended to.
void writeActivityLine(const RunContext& context, const PathTable& paths, Platform& platform);

}  // namespace numo
