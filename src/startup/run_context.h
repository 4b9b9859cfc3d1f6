// Start of every run: the run context from the clock and the command line, and the banner.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "build/build_profile.h"
#include "common/output.h"
#include "common/run_records.h"
#include "platform/platform.h"

namespace numo {

std::string dateTextOf(const ClockReading& clock);  // dd/mm/yyyy
std::string timeTextOf(const ClockReading& clock);  // hh:mm:ss
std::string dayNameOf(int weekday, Language language);

// `parameters` are the command-line parameters 1 to n (argv without the program name); missing
// ones read as empty.
RunContext buildRunContext(const BuildProfile& profile, const ClockReading& clock,
                           const std::vector<std::string>& parameters);

// The four banner lines, printed on every run before anything is opened.
void printBanner(const RunContext& context, Output& out);

}  // namespace numo
