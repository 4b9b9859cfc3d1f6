// Writing PG\NUMO.LOG: the rules that span several system calls, over the platform's primitives.
//
//   - A run opens the log for appending, creating it when it is missing, and takes turns with
//     other runs through a lock on it. It waits for the lock at most lockWaitMilliseconds: a
//     lock held longer (another program, a run stopped while holding it) ends the run with 005
//     and nothing written, so no run ever waits without end.
//   - Under the lock, a log that is empty (just created, or left empty) gets the header and the
//     run's line in one write; any other log the run's line alone. So the header is the first
//     lines whoever creates the file, with or without hard links, and nothing is ever moved,
//     renamed or removed.
//   - A write cut short (full disk, file-size limit) is cut back to the size found under the
//     lock, so that a line lands whole or not at all and no other run's line is touched.
//   - A file system without locks at all gets the same single write without the lock and is
//     never cut back: there two runs at the very first moment could both write the header.
#pragma once

#include <string>
#include <string_view>

#include "platform/platform.h"

namespace numo {

// The longest a run waits for another's turn at the log. A run holds the lock for a few
// microseconds, so hundreds of runs at once all get their turn well within it.
inline constexpr int lockWaitMilliseconds = 2000;

// Appends `line` to the log at `stationPath` (symbolic links followed), with `header` first when
// the log is empty. Failures are RunFailures at `stationPath`: logNotOpened when the log cannot
// be opened, created or locked in time; writeFailed when a write or a close fails.
void appendToActivityLog(Platform& platform, const std::string& stationPath,
                         std::string_view header, std::string_view line);

}  // namespace numo
