// The connection-log queries: TODAY, TODAYC, DATE, DATEC (dated lists) and C, COUNT, ALL (call
// history and log listing). Each reads the host log once from its start and ends the run.
#pragma once

#include <cstddef>
#include <string_view>

#include "common/output.h"
#include "common/run_records.h"
#include "common/text_reader.h"

namespace numo {

// An answer limit of N > 0 (NUMO.CFG line 10) lets only the last N log lines of the answer out,
// with a note of how many were left out in place of the first of them; 0 lists them all.

enum class DatedQuery { todayCall, today, date, dateCall };  // TODAYC, TODAY, DATE, DATEC

void runDatedQuery(DatedQuery query, RunContext& context, QueryState& state, TextReader& hostLog,
                   std::size_t answerLimit, Output& out);

// C, ALL and COUNT, or any other word: COUNT replaces context.commandWord with argument1 at the
// first line, and what that word is steers the rest of the log.
enum class CallHistoryQuery { call, all, count, other };

CallHistoryQuery callHistoryQueryOf(std::string_view word);

void runCallHistory(CallHistoryQuery query, RunContext& context, QueryState& state,
                    TextReader& hostLog, std::size_t answerLimit, Output& out);

}  // namespace numo
