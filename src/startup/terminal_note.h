// The note for a SysOp at a terminal: when a run stops on a file it cannot open or ends with a
// runtime error, a note on standard error names the program, the file as the system writes
// it, the directory it looked in and the system's reason, e.g.
//   numo-en-win: cannot open PG/NUMO.CFG in /srv/station: No such file or directory
// (wider than the console, it goes on indented under its text; the folder and the reason are
// shown without their control bytes).
// Standard output stays exactly as without it, and with standard error not a terminal (a host)
// the run is the plain run.
#pragma once

#include <string>
#include <vector>

#include "build/build_profile.h"
#include "platform/platform.h"

namespace numo {

// runNumo, with the note on standard error when that is a terminal; there a command line of
// fewer than three parameters (never a host's) also gets startedByHandNote.
int runNumoWithTerminalNote(const BuildProfile& profile, ToolPlatform& platform,
                            const std::vector<std::string>& parameters);

// The line (with "\n") that tells a SysOp who started the program by hand how a host starts it.
std::string startedByHandNote(const BuildProfile& profile);

// The note's line (with "\n") for a run on `platform` that ended with `exitCode`; empty when it
// ended well. It formats what the run caught: the failure or the stop, with its reason.
std::string runAndNote(const BuildProfile& profile, ToolPlatform& platform,
                       const std::vector<std::string>& parameters, int& exitCode);

}  // namespace numo
