// numo-report: the station's usage report, run in the station directory.
#include <cstdio>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "report/report_run.h"

int main(int argc, char** argv) {
    numo::prepareProcess();
    std::unique_ptr<numo::Platform> platform;
    try {
        platform = numo::makeNativePlatform();
    } catch (...) {
        // Only memory can fail here, and without a platform the C library's standard error is
        // all there is: unbuffered, it needs no memory for a line of fixed bytes.
        std::fputs("numo-report: out of memory.\n", stderr);
        return numo::report::reportFailed;
    }
    try {
        const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
        return numo::report::runReport(*platform, arguments);
    } catch (const std::bad_alloc&) {
        return numo::report::reportUnexpectedFailure(*platform, true);
    } catch (...) {
        return numo::report::reportUnexpectedFailure(*platform, false);
    }
}
