// The connection-log queries: TODAY, TODAYC, DATE, DATEC (dated lists) and C, COUNT, ALL (call
// history and log listing). Each reads the host log once from its start and ends the run.
#pragma once

#include "common/output.h"
#include "common/run_records.h"
#include "common/text_reader.h"

namespace numo {

// TODAYC, TODAY, DATE or DATEC, as context.commandWord says.
void runDatedQuery(RunContext& context, QueryState& state, TextReader& hostLog, Output& out);

// C, ALL or COUNT. COUNT replaces context.commandWord with argument1 after the first line.
void runCallHistory(RunContext& context, QueryState& state, TextReader& hostLog, Output& out);

}  // namespace numo
