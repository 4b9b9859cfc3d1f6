// Writing PG\NUMO.LOG: the rules that span several system calls, over the platform's primitives.
//
//   - A new log is written in full (header, then the run's line) under a private name beside it
//     and then moved into place without replacing anything: a concurrent run sees no log or a
//     log that begins with its header, and the header is written exactly once. This needs no
//     hard links, which FAT, exFAT and network shares lack. A private name that is taken (a
//     leftover of a killed run, another run's) is passed over for another, so nothing a run
//     leaves behind can block the log.
//   - An existing log is only appended to, taking turns with other runs through a lock on it.
//     A write cut short (full disk, file-size limit) is cut back to the size the file had
//     before it, so that a line lands whole or not at all.
#pragma once

#include <string>
#include <string_view>

#include "platform/platform.h"

namespace numo {

// Appends `line` to the log at `stationPath` (symbolic links followed), creating the log with
// `header` first when it does not exist. Failures are RunFailures at `stationPath`:
// logNotOpened when the log cannot be opened for appending, or created; writeFailed when a
// write or a close fails.
void appendToActivityLog(Platform& platform, const std::string& stationPath,
                         std::string_view header, std::string_view line);

}  // namespace numo
