// The memory figure of Linux's /proc/meminfo, read apart from the file so that its rules can be
// tested on any text.
#pragma once

#include <cstdint>
#include <string_view>

namespace numo {

// The bytes of the "MemAvailable:" line (its kB figure times 1024); -1 when the text has no
// such line or its figure is not a number (a kernel before 3.14), and the caller falls back to
// another figure.
std::int64_t memAvailableBytes(std::string_view meminfo);

}  // namespace numo
