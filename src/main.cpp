// A NUMO deliverable: the core run with the build profile this executable was linked for.
#include <optional>
#include <string>
#include <vector>

#include "build/build_profile.h"
#include "platform/platform.h"
#include "startup/run_numo.h"
#include "startup/sysop_options.h"
#include "startup/terminal_note.h"

#ifndef NUMO_PROFILE
#error "NUMO_PROFILE names the build profile of this deliverable"
#endif

int main(int argc, char** argv) {
    numo::prepareProcess();
    numo::Platform& platform = numo::currentDirectoryPlatform();
    // Copying the command line is the one step before the run's own handler: a word of a
    // radio user too long for the memory left ends the run with 203 like any later allocation.
    std::vector<std::string> parameters;
    try {
        if (argc > 1) parameters.assign(argv + 1, argv + argc);
    } catch (...) {
        return numo::endOutOfMemory(platform);
    }
    // The SysOp's options first: such a command line never comes from a host.
    if (const std::optional<int> optionExit =
            numo::runSysopOption(numo::NUMO_PROFILE, platform, parameters)) {
        return *optionExit;
    }
    return numo::runNumoWithTerminalNote(numo::NUMO_PROFILE, platform, parameters);
}
