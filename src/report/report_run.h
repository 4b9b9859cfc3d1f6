// numo-report as a whole run: the command line, the two logs of the station directory, and the
// page written to a file or to standard output. Nothing below it ends the process, so the tests
// run it in-process on their own platform, with its clock as "today".
#pragma once

#include <string>
#include <vector>

#include "build/build_profile.h"
#include "platform/platform.h"

namespace numo::report {

enum ReportExit : int {
    reportDone = 0,
    reportFileFailed = 1,  // a log missing or unreadable, the page not written
    reportBadUsage = 2,    // standard output a terminal without -o too
    reportFailed = 3,      // memory ran out, or another failure the program does not expect
};

// What the run learns from the system besides its platform: whom it speaks to and where its page
// would go. Left as it is, English messages and an Italian page, standard output no terminal.
struct ReportUser {
    Language language = Language::english;      // --help and every message
    Language pageLanguage = Language::italian;  // the page without --lang
    bool standardOutputIsTerminal = false;      // then the page needs -o
};

// The user whose language is `language`, for the messages and the page alike.
ReportUser reportUserOf(Language language, bool standardOutputIsTerminal);

// `arguments` from the first one after the program's name. The page, --help and --version go
// to standard output, a page for -o FILE to that file through the platform; every message for
// the SysOp (bad usage, a missing file, a failure) is one or more whole lines on standard error.
// Every failure ends here, memory included: it returns, never throws.
int runReport(ToolPlatform& platform, const std::vector<std::string>& arguments,
              const ReportUser& user) noexcept;
int runReport(ToolPlatform& platform, const std::vector<std::string>& arguments) noexcept;

// The program as main runs it, on a platform made without allocating: the command line copied
// (the first allocation, so that memory that runs out there ends as it does later), then the run.
// argc 0 is a run without arguments.
int runReportProgram(ToolPlatform& platform, int argc, const char* const* argv,
                     const ReportUser& user) noexcept;

// The end of a run that failed where the program does not test for it: the message line on
// standard error (one that needs no memory when memory ran out) and reportFailed.
int reportUnexpectedFailure(ToolPlatform& platform, bool outOfMemory,
                            Language language = Language::english) noexcept;

}  // namespace numo::report
