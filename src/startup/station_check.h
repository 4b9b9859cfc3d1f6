// The SysOp's check of a station (--check): which files a run would find, how each NUMO.CFG line
// is taken, what the host log and the register hold, and what would make runs go wrong. It reads
// the files exactly as a run does (the one text reader, readConfig, the register and host-log
// readers), writes nothing and logs nothing.
#pragma once

#include <string>

#include "build/build_profile.h"
#include "platform/platform.h"

namespace numo {

struct StationCheck {
    std::string report;  // UTF-8 text with "\n" line ends, for a terminal
    int exitCode = 0;    // 0 all well, 1 warnings, 2 errors (a file missing or unreadable)
};

StationCheck checkStation(const BuildProfile& profile, Platform& platform);

}  // namespace numo
