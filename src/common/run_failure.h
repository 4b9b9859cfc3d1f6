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
};

// Location of a failure on standard output itself.
inline constexpr const char* standardOutputLocation = "standard output";

struct RunFailure {
    ErrorNumber number;
    std::string location;  // the file as NUMO names it ("PG\NUMO.LOG") or "standard output"

    RunFailure(ErrorNumber n, std::string where) : number(n), location(std::move(where)) {}
};

}  // namespace numo
