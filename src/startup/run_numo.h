// One whole run of NUMO: from the command line to the exit code.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "build/build_profile.h"
#include "common/output.h"
#include "common/run_failure.h"
#include "platform/platform.h"
#include "startup/station_files.h"

namespace numo {

// Runs NUMO as the deliverable `profile` on `platform` with the command-line `parameters`
// (parameter 1 first). Returns the exit code: 0 on every path NUMO ends itself, the error
// number after a runtime error report. Nothing below it exits the process. Tests choose a small
// `outputCapacity` so that standard output is written, and can fail, in the middle of an answer.
int runNumo(const BuildProfile& profile, Platform& platform,
            const std::vector<std::string>& parameters,
            std::size_t outputCapacity = Output::defaultCapacity);

// How a run ended, for whoever tells a person (the note at a terminal): the exit code, and the
// failure that gave it or the station file whose opening stopped the run, each with the system's
// reason as it was taken at the failing call.
struct RunOutcome {
    int exitCode = 0;
    std::optional<RunFailure> failure;
    std::optional<FileStop> stop;
};

// runNumo, telling its caller what ended the run.
RunOutcome runNumoForOutcome(const BuildProfile& profile, Platform& platform,
                             const std::vector<std::string>& parameters,
                             std::size_t outputCapacity = Output::defaultCapacity);

// The command line from parameter 1 on, from what the system passed to main: none at all when
// argc is 0 (a start without even the program's name) or 1.
std::vector<std::string> commandLineParameters(int argc, const char* const* argv);

// The end of a run that ran out of memory before anything was buffered (the command line could
// not even be copied): "Runtime error 203 at NUMO." alone, written without allocating. Returns
// 203.
int endOutOfMemory(Platform& platform);

}  // namespace numo
