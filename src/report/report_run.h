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
    reportFileFailed = 1,  // a log missing or unreadable, the output not written
    reportBadUsage = 2,
};

// `arguments` from the first one after the program's name; messages for the SysOp (usage
// errors, a missing file) are added to `messages`, the page, --help and --version go to
// standard output, and a page for -o FILE to that file through the platform.
int runReport(Platform& platform, const std::vector<std::string>& arguments, std::string& messages);

}  // namespace numo::report
