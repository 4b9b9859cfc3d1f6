// The connection-log queries: TODAY, TODAYC, DATE, DATEC (dated lists) and C, COUNT, ALL (call
// history and log listing). Each reads the host log once from its start and ends the run.
#pragma once

#include <cstddef>

#include "common/output.h"
#include "common/run_records.h"
#include "common/text_reader.h"

namespace numo {

// An answer limit of N > 0 (NUMO.CFG line 10) lets only the last N log lines of the answer out,
// with a note of how many were left out in place of the first of them; 0 lists them all.

// TODAYC, TODAY, DATE or DATEC, as context.commandWord says.
void runDatedQuery(RunContext& context, QueryState& state, TextReader& hostLog,
                   std::size_t answerLimit, Output& out);

// C, ALL or COUNT. COUNT replaces context.commandWord with argument1 after the first line.
void runCallHistory(RunContext& context, QueryState& state, TextReader& hostLog,
                    std::size_t answerLimit, Output& out);

}  // namespace numo
