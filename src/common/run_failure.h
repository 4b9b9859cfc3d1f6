// The one failure that travels by exception: something the program does not test for (a read or
// write error, an activity log that cannot be opened). runNumo catches it once, writes
// "Runtime error NNN at LOCATION." and exits with NNN. It carries its cause: what was being done
// and the system's reason, taken where the call failed, so that the note for a SysOp at a
// terminal, --check and numo-report only format what they caught.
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

// What was being done when the failure came.
enum class FailedStep {
    unknown,           // nothing the system reported (a size that could not be read)
    read,              // reading a station file (one that cannot be opened stops the run)
    notRegular,        // a FIFO, a device or a socket, refused where it was opened
    openForAppending,  // opening the activity log
    lock,              // locking it
    lockHeld,          // its lock held by another for the whole wait
    write,             // writing the log or standard output
};

struct RunFailure {
    ErrorNumber number;
    std::string location;  // the file as NUMO names it ("PG\NUMO.LOG") or "standard output"
    FailedStep step = FailedStep::unknown;
    std::string reason;  // the system's, "" when it gave none

    RunFailure(ErrorNumber n, std::string where, FailedStep what = FailedStep::unknown,
               std::string why = std::string())
        : number(n), location(std::move(where)), step(what), reason(std::move(why)) {}
};

}  // namespace numo
