// One whole run of NUMO: from the command line to the exit code.
#pragma once

#include <string>
#include <vector>

#include "build/build_profile.h"
#include "platform/platform.h"

namespace numo {

// Runs NUMO as the deliverable `profile` on `platform` with the command-line `parameters`
// (parameter 1 first). Returns the exit code: 0 on every path NUMO ends itself, the error
// number after a runtime error report. Nothing below it exits the process.
int runNumo(const BuildProfile& profile, Platform& platform,
            const std::vector<std::string>& parameters);

}  // namespace numo
