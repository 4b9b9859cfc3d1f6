// numo-report: the station's usage report, run in the station directory.
#include "platform/platform.h"
#include "report/report_run.h"
#include "report/report_texts.h"

namespace {

// The user's language and whether standard output is a terminal, asked of the platform at the
// entry point, before anything is allocated: the user's interface language where the system
// keeps one (Windows), else the locale's variables.
numo::report::ReportUser userOfThisProcess(numo::ToolPlatform& platform) {
    numo::Language language = numo::Language::english;
    switch (platform.userInterfaceLanguage()) {
        case numo::UserLanguage::italian:
            language = numo::Language::italian;
            break;
        case numo::UserLanguage::other:
            break;
        case numo::UserLanguage::notKept:
            language = numo::report::userLanguageOf(
                [&platform](const char* name) { return platform.localeVariable(name); });
            break;
    }
    return numo::report::reportUserOf(language, platform.standardOutputIsTerminal());
}

}  // namespace

int main(int argc, char** argv) {
    numo::prepareProcess();
    numo::ToolPlatform& platform = numo::currentDirectoryPlatform();
    const numo::report::ReportUser user = userOfThisProcess(platform);
    return numo::report::runReportProgram(platform, argc, argv, user);
}
