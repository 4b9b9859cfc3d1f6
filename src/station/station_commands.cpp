#include "station/station_commands.h"

namespace numo {

// Filled by the station-information work; until then these answer nothing after the banner.
void runInfoCommand(TextReader&, const Config&, Language, Output&) {}
void runSysCommand(const RunContext&, const Config&, Platform&, Output&) {}
void runPgCommand(const Config&, Language, TextReader&, Output&) {}
void runServCommand(const Config&, Language, TextReader&, Output&) {}

}  // namespace numo
