// The SysOp's check of a station (--check): which files a run would find, how each NUMO.CFG line
// is taken, what the host log and the register hold, and what would make runs go wrong. It reads
// the files exactly as a run does (the one text reader, readConfig, the register and host-log
// readers), writes nothing and logs nothing.
#pragma once

#include <string>
#include <vector>

#include "build/build_profile.h"
#include "common/run_records.h"
#include "platform/platform.h"

namespace numo {

// The five data files and NUMO.CFG in the order a run opens them, each with what it is for
// (the texts --help and --check list them with).
struct StationFileText {
    const std::string& path;  // "\" form, from the path table
    const char* what;
};
std::vector<StationFileText> stationFileTexts(const PathTable& paths, Language language);

struct StationCheck {
    std::string report;  // UTF-8 text with "\n" line ends, for a terminal
    int exitCode = 0;    // 0 all well, 1 warnings, 2 errors (a file missing or unreadable)
};

StationCheck checkStation(const BuildProfile& profile, ToolPlatform& platform);

}  // namespace numo
