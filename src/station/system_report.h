// The system report of SYS: date and time, free memory, the system and upload drives with their
// directories and disk figures, and the version.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/output.h"
#include "platform/platform.h"

namespace numo {

// The labels of one drive block's three lines; the drive text follows each label directly.
struct DriveLabels {
    const char* free;
    const char* used;
    const char* size;
};

// Three lines for drive `drive`: free bytes with megabytes, used bytes (total - free, a line
// with a trailing space and no megabytes), total bytes with megabytes. A number that names no
// drive shows -1, 0 and -1 bytes.
void printDriveBlock(const DriveLabels& labels, int drive, std::string_view driveText,
                     Platform& platform, Output& out);

// bytes / 1048576 with exactly two decimals, right-aligned with spaces to at least 7 characters
// and never cut. Rounding is decimal, halves away from zero (exactly 0.125 MB gives "   0.13"),
// and a negative count keeps its "-" even when it rounds to zero (-1 gives "  -0.00").
std::string formatMbytes(std::int64_t bytes);

}  // namespace numo
