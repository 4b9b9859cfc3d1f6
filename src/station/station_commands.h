// Station information: the station card (INFO), the system report (SYS), the host's PG list
// (PG) and the server list (SERV). The dispatcher's entry points, and the megabyte figure of
// the report, which has rounding rules of its own.
#pragma once

#include <cstdint>
#include <string>

#include "build/build_profile.h"
#include "common/output.h"
#include "common/run_records.h"
#include "common/text_reader.h"
#include "platform/platform.h"

namespace numo {

// Reads the 23 lines of PG\INFO.TXT from its start, one field each by position (missing lines
// give empty fields, lines after the 23rd are never read), and prints the card framed by empty
// lines, with the four personal lines when NUMO.CFG line 7 is "Y" or "y".
void runInfoCommand(TextReader& stationCard, const Config& config, Language language, Output& out);

// Whether INFO shows the card's personal lines: NUMO.CFG line 7 is exactly "Y" or "y".
bool showsPersonalLines(const std::string& privacyFlag);

// Prints the report from the run context, the settings and the platform's figures; reads no file.
void runSysCommand(const RunContext& context, const Config& config, Platform& platform,
                   Output& out);

// List the host's PG list and PG\NUMO.SRV under their headers: the header line, an empty line,
// then every line of the file cut to 79 characters.
void runPgCommand(const Config& config, Language language, TextReader& hostPgList, Output& out);
void runServCommand(const Config& config, Language language, TextReader& serverList, Output& out);

// bytes / 1048576 with exactly two decimals, right-aligned with spaces to at least 7 characters
// and never cut. Rounding is decimal, halves away from zero (exactly 0.125 MB gives "   0.13"),
// and a negative count keeps its "-" even when it rounds to zero (-1 gives "  -0.00").
std::string formatMbytes(std::int64_t bytes);

}  // namespace numo
