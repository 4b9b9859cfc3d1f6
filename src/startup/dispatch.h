// Command dispatch and the general commands "?", VER and TIME.
#pragma once

#include "common/output.h"
#include "common/run_records.h"
#include "platform/platform.h"
#include "startup/station_files.h"

namespace numo {

// Sets the query state and runs the first command whose name equals context.commandWord, in
// the fixed order ?, VER, TIME, PG, SERV, SYS, INFO, TODAYC, TODAY, DATE, DATEC, C/ALL/COUNT,
// REG; any other word gets the unrecognised-command message.
void dispatchCommand(RunContext& context, const Config& config, StationFiles& files,
                     Platform& platform, Output& out);

void printHelp(Language language, Output& out);
void printVersionCard(const RunContext& context, Output& out);
void printDateAndTime(const RunContext& context, Output& out);

}  // namespace numo
