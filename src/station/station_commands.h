// Station information: the station card (INFO), the system report (SYS), the host's PG list
// (PG) and the server list (SERV).
#pragma once

#include "build/build_profile.h"
#include "common/output.h"
#include "common/run_records.h"
#include "common/text_reader.h"
#include "platform/platform.h"

namespace numo {

void runInfoCommand(TextReader& stationCard, const Config& config, Language language, Output& out);
void runSysCommand(const RunContext& context, const Config& config, Platform& platform,
                   Output& out);
void runPgCommand(const Config& config, Language language, TextReader& hostPgList, Output& out);
void runServCommand(const Config& config, Language language, TextReader& serverList, Output& out);

}  // namespace numo
