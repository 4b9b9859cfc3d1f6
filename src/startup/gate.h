// The registered-caller gate: with NUMO.CFG line 5 set, a caller not in the register is turned
// away before any data file is opened or anything is logged.
#pragma once

#include "common/output.h"
#include "common/run_records.h"
#include "platform/platform.h"

namespace numo {

// True when the run may go on. With the gate on, reads the register once to its end; a caller
// matches a record whose call-sign line begins with the caller's call sign when that is five
// or six characters long, or equals it when shorter. Prints the refusal (or the missing
// register message) and gives false otherwise.
bool passesGate(const RunContext& context, const Config& config, const PathTable& paths,
                Platform& platform, Output& out);

}  // namespace numo
