// The registered-caller gate: with NUMO.CFG line 5 beginning with Y or y, a caller not in the
// register is turned away before any data file is opened or anything is logged.
#pragma once

#include <optional>

#include "common/output.h"
#include "common/run_records.h"
#include "platform/platform.h"
#include "startup/station_files.h"

namespace numo {

// True when the run may go on. With the gate on, reads the whole register once, taking two keys
// from each record's call-sign line: its first five and its first six characters. The caller
// passes when it equals either key of some record, so a caller of five or six characters passes
// on any call-sign line that begins with it, a shorter one only on an equal line, a longer one
// never. An empty register lets only an empty caller through. Otherwise prints the refusal (or
// the missing register's message, telling `stop` the file and why) and gives false.
bool passesGate(const RunContext& context, const Config& config, const PathTable& paths,
                Platform& platform, Output& out, std::optional<FileStop>& stop);

}  // namespace numo
