// One whole run of NUMO: from the command line to the exit code.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "build/build_profile.h"
#include "common/output.h"
#include "platform/platform.h"

namespace numo {

// Runs NUMO as the deliverable `profile` on `platform` with the command-line `parameters`
// (parameter 1 first). Returns the exit code: 0 on every path NUMO ends itself, the error
// number after a runtime error report. Nothing below it exits the process. Tests choose a small
// `outputCapacity` so that standard output is written, and can fail, in the middle of an answer.
int runNumo(const BuildProfile& profile, Platform& platform,
            const std::vector<std::string>& parameters,
            std::size_t outputCapacity = Output::defaultCapacity);

// The end of a run that ran out of memory before anything was buffered (the command line could
// not even be copied): "Runtime error 203 at NUMO." alone, written without allocating. Returns
// 203.
int endOutOfMemory(Platform& platform);

}  // namespace numo
