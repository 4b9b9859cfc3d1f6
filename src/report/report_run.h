// numo-report as a whole run: the command line, the two logs of the station directory, and the
// page written to a file or to standard output. Nothing below it ends the process, so the tests
// run it in-process on their own platform, with its clock as "today".
#pragma once

#include <string>
#include <vector>

#include "platform/platform.h"

namespace numo::report {

enum ReportExit : int {
    reportDone = 0,
    reportFileFailed = 1,  // a log missing or unreadable, the page not written
    reportBadUsage = 2,
    reportFailed = 3,  // memory ran out, or another failure the program does not expect
};

// `arguments` from the first one after the program's name. The page, --help and --version go
// to standard output, a page for -o FILE to that file through the platform; every message for
// the SysOp (bad usage, a missing file, a failure) is one or more whole lines on standard error.
// Every failure ends here, memory included: it returns, never throws.
int runReport(Platform& platform, const std::vector<std::string>& arguments) noexcept;

// The end of a run that failed where the program does not test for it: the message line on
// standard error (one that needs no memory when memory ran out) and reportFailed. For main,
// when the run cannot even begin.
int reportUnexpectedFailure(Platform& platform, bool outOfMemory) noexcept;

}  // namespace numo::report
