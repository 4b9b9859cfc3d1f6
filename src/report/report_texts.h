// numo-report's own texts for the SysOp (--help and every message on standard error) in the
// user's language: one table, Italian and English side by side. They are UTF-8 with "\n" line
// ends; a "{N}" stands for a value filled in by filledText. The page's own texts are the page's.
#pragma once

#include <functional>

#include "build/build_profile.h"

namespace numo::report {

struct ReportTexts {
    const char* usage;  // the activity log, the Windows host's log, the DOS host's log
    const char* tryHelp;
    const char* unknownArgument;  // the argument
    const char* badHost;          // the value
    const char* badLanguage;      // the value
    const char* notADate;         // the option, the value
    const char* fromAfterTo;
    const char* needsFileName;  // the option
    const char* needsValue;     // the option
    const char* standardOutputIsTerminal;
    const char* stationFile;            // the path given, the station file
    const char* windowsHostLogMissing;  // the Windows host's log, the DOS host's log
    const char* dosHostLogMissing;      // the DOS host's log, the Windows host's log
    const char* cannotRead;             // the file
    const char* cannotWrite;            // the file
    const char* cannotWriteStandardOutput;
    // Whole lines of fixed bytes: writing them needs no memory.
    const char* outOfMemory;
    const char* unexpectedFailure;
};

const ReportTexts& reportTexts(Language language);

// The user's language as the environment gives it on POSIX: the first of LC_ALL, LC_MESSAGES
// and LANG that is set and not empty decides, Italian when it begins with "it" ("it_IT.UTF-8",
// "it"), English otherwise (C, POSIX, nothing set). `variable` is getenv or a test's table,
// nullptr for a variable not set. Nothing here allocates: main asks before anything else is
// made, for the message of memory that runs out at once.
Language userLanguageOf(const std::function<const char*(const char* name)>& variable);

}  // namespace numo::report
