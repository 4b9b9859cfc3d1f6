// A file written whole or not at all (numo-report's page), by one rule over the platform's
// primitives, the same on every system:
//   - a device or a FIFO at the path, or a link to one (/dev/null, /dev/stdout, NUL), cannot be
//     replaced: it is written to as it is;
//   - anything else gets a new file of a private name beside it (the move then stays in one
//     file system), created exclusively, written, flushed to the disk and moved into place,
//     replacing whatever has the name (a link there is replaced, not followed);
//   - when a step fails the path is as it was and the private file is removed.
// Private names: ".numo-report-" PROCESS "-" N ".tmp", N counting up past names that exist.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace numo {

// At most this many private names are tried before the replace gives up.
inline constexpr int privateNameTries = 100;

// The private name of try `attempt` for process `process`.
std::string privateFileName(std::int64_t process, int attempt);

// Makes `bytes` the file at `path` (a native path as the user gave it). False with the system's
// reason when a step fails; `path` is then as it was, and no private file is left.
bool replaceWholeFile(ToolPlatform& platform, const std::string& path, std::string_view bytes,
                      std::string& reason);

}  // namespace numo
