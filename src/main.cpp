// A NUMO deliverable: the core run with the build profile this executable was linked for.
#include <cstdlib>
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

namespace {

// The heap's first piece, taken before any library starts. The C library takes its first heap
// with room to spare (128 KiB), where the C++ runtime's emergency store for exceptions, taken as
// that runtime starts, then fits: memory that runs out later can always be thrown as
// std::bad_alloc and reported (203) instead of ending in std::terminate, in a dynamically linked
// program too. Null when the system gave no heap at all.
void* firstAllocation = nullptr;

void takeFirstAllocation() {
    firstAllocation = std::malloc(1);
}

#if defined(__ELF__)
// Before the initializers of every library, the C++ runtime's included.
using StartStep = void (*)();
[[gnu::used, gnu::section(".preinit_array")]] const StartStep earlyStep = takeFirstAllocation;
#endif

}  // namespace

int main(int argc, char** argv) {
    numo::prepareProcess();
    numo::ToolPlatform& platform = numo::currentDirectoryPlatform();
    // Without any heap every allocation fails and nothing could be thrown: the run ends as one
    // whose first allocation failed, with the report alone.
    if (!firstAllocation) takeFirstAllocation();
    if (!firstAllocation) return numo::endOutOfMemory(platform);
    // Copying the command line is the one step before the run's own handler: a word of a
    // radio user too long for the memory left ends the run with 203 like any later allocation.
    std::vector<std::string> parameters;
    try {
        parameters = numo::commandLineParameters(argc, argv);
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
