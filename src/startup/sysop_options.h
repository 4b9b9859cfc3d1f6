// The SysOp's options: --help (-h), --version (-V) and --check, each given alone as the only
// parameter.
// A host always passes at least three parameters and call signs never begin with "-", so such a
// command line never comes from a host. These runs write text for a terminal (the deliverable's
// language, native line ends) and leave PG\NUMO.LOG alone; a text that cannot be written is said
// so on standard error, with exit code 101.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "build/build_profile.h"
#include "platform/platform.h"

namespace numo {

// The text of --help for a deliverable, UTF-8 with "\n" line ends.
std::string helpText(const BuildProfile& profile, ToolPlatform& platform);

// Runs the option when `parameters` is exactly one of them and gives its exit code; nothing
// (the run goes on as a PG) for any other command line.
std::optional<int> runSysopOption(const BuildProfile& profile, ToolPlatform& platform,
                                  const std::vector<std::string>& parameters);

}  // namespace numo
