// A NUMO deliverable: the core run with the build profile this executable was linked for.
#include <optional>
#include <string>
#include <vector>

#include "build/build_profile.h"
#include "platform/platform.h"
#include "startup/sysop_options.h"
#include "startup/terminal_note.h"

#ifndef NUMO_PROFILE
#error "NUMO_PROFILE names the build profile of this deliverable"
#endif

int main(int argc, char** argv) {
    numo::prepareProcess();
    const std::vector<std::string> parameters(argv + (argc > 0 ? 1 : 0), argv + argc);
    std::unique_ptr<numo::Platform> platform = numo::makeNativePlatform();
    // The SysOp's options first: such a command line never comes from a host.
    if (const std::optional<int> optionExit =
            numo::runSysopOption(numo::NUMO_PROFILE, *platform, parameters)) {
        return *optionExit;
    }
    return numo::runNumoWithTerminalNote(numo::NUMO_PROFILE, *platform, parameters);
}
