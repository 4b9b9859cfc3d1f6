// numo-report: the station's usage report, run in the station directory.
#include <string>
#include <vector>

#include "platform/platform.h"
#include "report/report_run.h"

int main(int argc, char** argv) {
    numo::prepareProcess();
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    std::unique_ptr<numo::Platform> platform = numo::makeNativePlatform();
    std::string messages;
    const int exitCode = numo::report::runReport(*platform, arguments, messages);
    platform->writeStandardError(messages);
    return exitCode;
}
