// The REG command: one pass over the register answering the lookups (REG call, REG MY, REG P),
// the listing (REG ALL) and the searches (REG NAME, BBS, LOC, CITY).
#pragma once

#include "common/output.h"
#include "common/run_records.h"
#include "common/text_reader.h"

namespace numo {

void runRegCommand(const RunContext& context, const Config& config, QueryState& state,
                   TextReader& registerFile, TextReader& hostLog, Output& out);

}  // namespace numo
