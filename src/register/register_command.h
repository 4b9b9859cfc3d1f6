// The REG command: one pass over the register answering the lookups (REG call, REG MY, REG P),
// the listing (REG ALL) and the searches (REG NAME, BBS, LOC, CITY).
//
// For each record the scan takes its steps in a fixed order: the refusal of P to a caller who is
// not privileged (and, with listing privacy, of the listing and the searches), the field search,
// the caller's own record (MY), the privileged lookup (P), the lookup by call sign, the listing
// (ALL). The lookup by call sign runs for every form, so a record whose call sign is a command
// word (ALL, MY, NAME ...) ends that form with its short record. A lookup that finds nothing
// writes nothing.
#pragma once

#include <string>
#include <string_view>

#include "common/output.h"
#include "common/run_records.h"
#include "common/text_reader.h"

namespace numo {

void runRegCommand(const RunContext& context, const Config& config, QueryState& state,
                   TextReader& registerFile, TextReader& hostLog, Output& out);

// The SysOp, the station and the extra privileged call sign of NUMO.CFG line 9 may see anyone's
// long record. An empty caller is never privileged, so an empty setting names nobody.
bool isPrivilegedCaller(std::string_view callerCall, const Config& config);

// The call sign that the record lookups take from a host log line: cut before the first "-",
// then to 8 characters, then the five characters from the first space (if it is still there)
// are dropped. A call sign of 3 to 8 characters followed by a space or "-" comes out whole.
std::string lookupCallOf(std::string_view logLine);

// The connection stamps (host log columns 23 to 39) of the first and the last line, in file
// order, whose lookup call equals the wanted call sign.
struct ConnectionSpan {
    bool found = false;
    std::string first;
    std::string last;
};

// Reads the host log from where it stands to its end, 68 characters of each line.
ConnectionSpan findConnectionSpan(TextReader& hostLog, std::string_view wantedCall);

}  // namespace numo
