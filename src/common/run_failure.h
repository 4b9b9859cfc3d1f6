// The one failure that travels by exception: something the program does not test for (a read or
// write error, an activity log that cannot be opened). runNumo catches it once, writes
// "Runtime error NNN at LOCATION." and exits with NNN.
#pragma once

#include <string>
#include <utility>

namespace numo {

enum class ErrorNumber : int {
    logNotOpened = 5,   // NUMO.LOG exists but cannot be opened for appending, or cannot be created
    readFailed = 100,   // a data file or NUMO.CFG could not be read
    writeFailed = 101,  // a write failed: NUMO.LOG or standard output
    outOfMemory = 203,  // memory ran out: an allocation failed
    unexpected = 217,   // any other failure the program does not expect
};

// Location of a failure on standard output itself.
inline constexpr const char* standardOutputLocation = "standard output";

// Location of a failure that belongs to no file: memory, or anything unexpected.
inline constexpr const char* programLocation = "NUMO";

struct RunFailure {
    ErrorNumber number;
    std::string location;  // the file as NUMO names it ("PG\NUMO.LOG") or "standard output"

    RunFailure(ErrorNumber n, std::string where) : number(n), location(std::move(where)) {}
};

}  // namespace numo
