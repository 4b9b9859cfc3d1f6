// A small default station for the in-process tests: every file the program reads, CP437 with
// CR LF. Tests overwrite the file a case is about.
#pragma once

#include <string>
#include <string_view>

#include "support/test_platform.h"

namespace numo::testing {

// NUMO.CFG lines 1 to 8: station QQ9ZZZ, drives 3 and 3, upload dir UPLOAD, gate off, SysOp
// QQ9SYS, personal lines hidden.
std::string defaultConfig();

// Writes the whole default station.
void writeDefaultStation(TestPlatform& platform);

// The host files live in SYSTEM\ for the Windows host and in the station directory for the DOS
// host; these write both, so every profile reads the same content.
void setHostLog(TestPlatform& platform, std::string_view bytes);
void setHostPgList(TestPlatform& platform, std::string_view bytes);

}  // namespace numo::testing
