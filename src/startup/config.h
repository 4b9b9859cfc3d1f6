// Installation paths and the station's settings in PG\NUMO.CFG.
#pragma once

#include <cstdint>

#include "build/build_profile.h"
#include "common/run_records.h"
#include "common/text_reader.h"
#include "platform/platform.h"

namespace numo {

PathTable buildPathTable(const BuildProfile& profile);

// A drive number from the first character of a NUMO.CFG line: a digit gives its value, any
// other character and an empty line give 0, the current drive.
std::int16_t driveNumberOf(std::string_view line);

// Reads NUMO.CFG from its start. Lines the file lacks read as empty; a ninth line, when the file
// has one, replaces the build's author call as the extra privileged call sign.
Config readConfig(TextReader& configFile, Platform& platform, const BuildProfile& profile);

}  // namespace numo
