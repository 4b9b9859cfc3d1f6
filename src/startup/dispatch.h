// Command dispatch and the general commands "?", VER and TIME.
#pragma once

#include <string_view>

#include "common/output.h"
#include "common/run_records.h"
#include "platform/platform.h"
#include "startup/station_files.h"

namespace numo {

// Sets the query state and runs the command whose name equals context.commandWord: ?, VER,
// TIME, PG, SERV, SYS, INFO, TODAYC, TODAY, DATE, DATEC, C, ALL, COUNT or REG, letter case
// included; any other word gets the unrecognised-command message.
void dispatchCommand(RunContext& context, const Config& config, StationFiles& files,
                     Platform& platform, Output& out);

// Whether dispatchCommand answers `word` with a command of its own.
bool isCommandWord(std::string_view word);

void printHelp(Language language, Output& out);
void printVersionCard(const RunContext& context, Output& out);
void printDateAndTime(const RunContext& context, Output& out);

}  // namespace numo
