// numo-report: the station's usage report, run in the station directory.
#include <cstdlib>

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

#include "platform/platform.h"
#include "report/report_run.h"
#include "report/report_texts.h"

namespace {

// The user's language and whether standard output is a terminal, which the platform does not
// tell: asked of the system here, at the entry point, before anything is allocated. The
// language: Windows' own for the user's interface; on POSIX the locale's variables. A platform
// that answered both would take this away from here.
numo::report::ReportUser userOfThisProcess() {
#ifdef _WIN32
    const bool italian = PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_ITALIAN;
    HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    const bool terminal = out != INVALID_HANDLE_VALUE && out != nullptr &&
                          GetFileType(out) == FILE_TYPE_CHAR && GetConsoleMode(out, &mode) != 0;
    return numo::report::reportUserOf(italian ? numo::Language::italian : numo::Language::english,
                                      terminal);
#else
    const numo::Language language = numo::report::userLanguageOf(
        [](const char* name) -> const char* { return std::getenv(name); });
    return numo::report::reportUserOf(language, isatty(STDOUT_FILENO) == 1);
#endif
}

}  // namespace

int main(int argc, char** argv) {
    numo::prepareProcess();
    const numo::report::ReportUser user = userOfThisProcess();
    return numo::report::runReportProgram(numo::currentDirectoryPlatform(), argc, argv, user);
}
