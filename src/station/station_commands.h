// Station information: the station card (INFO), the system report (SYS), the host's PG list
// (PG) and the server list (SERV). The dispatcher's entry points; each command's parts are in
// station_card.h, system_report.h and listings.h.
#pragma once

#include "build/build_profile.h"
#include "common/output.h"
#include "common/run_records.h"
#include "common/text_reader.h"
#include "platform/platform.h"

namespace numo {

// Reads PG\INFO.TXT from its start and prints the card, with the personal lines when NUMO.CFG
// line 7 is "Y" or "y".
void runInfoCommand(TextReader& stationCard, const Config& config, Language language, Output& out);

// Prints the report from the run context, the settings and the platform's figures; reads no file.
void runSysCommand(const RunContext& context, const Config& config, Platform& platform,
                   Output& out);

// List the host's PG list and PG\NUMO.SRV under their headers.
void runPgCommand(const Config& config, Language language, TextReader& hostPgList, Output& out);
void runServCommand(const Config& config, Language language, TextReader& serverList, Output& out);

}  // namespace numo
