// The platform the in-process tests run NUMO on: a temporary station directory, a fixed clock,
// fixed drive and memory figures, standard output captured as bytes, a record of the files
// opened, and switches for injected failures.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "build/build_profile.h"
#include "common/output.h"
#include "platform/forwarding_platform.h"
#include "platform/platform.h"
#include "support/memory_io.h"

namespace numo::testing {

// The activity log's primitives, for injected faults.
enum class LogStep { open, lock, size, write, truncate, close };

enum class LogFaultKind {
    fails,          // the primitive reports failure; a write writes nothing
    cutShort,       // write: only the first half of the bytes reach the file
    busy,           // lock: another process holds the lock
    unsupported,    // lock: the file system has no locks
    otherRunFirst,  // lock: another run appends its line (with the header, on an empty log)
                    // just before the lock is taken
};

struct LogFault {
    LogStep step;
    LogFaultKind kind = LogFaultKind::fails;
    int call = 0;  // the step's nth call in the run (1 = first); 0 = every call
};

// What the run that gets ahead in LogFaultKind::otherRunFirst adds to the log: its header when
// the log is empty, then its line.
inline constexpr char otherRunsHeader[] = "FILE LOG - other run\r\n\r\n";
inline constexpr char otherRunsLine[] = "other line\r\n";

// The primitives of a whole-file replace, for injected faults.
enum class ReplaceStep { kind, create, openInPlace, write, flush, close, move };

struct ReplaceFault {
    ReplaceStep step;
    int call = 0;         // the step's nth call (1 = first); 0 = every call
    bool exists = false;  // create: the name is taken, rather than a failure
};

struct TestDrive {
    std::string currentDirectory;  // "C:\HOST"
    std::int64_t freeBytes = -1;
    std::int64_t totalBytes = -1;
};

class TestPlatform final : public ToolPlatform {
  public:
    TestPlatform();
    ~TestPlatform() override;
    TestPlatform(const TestPlatform&) = delete;
    TestPlatform& operator=(const TestPlatform&) = delete;

    // Station files by their "\" path, relative to the station directory.
    void writeFile(const std::string& stationPath, std::string_view bytes);
    std::string readFile(const std::string& stationPath) const;
    bool exists(const std::string& stationPath) const;
    void removeFile(const std::string& stationPath);
    void makeDirectory(const std::string& stationPath);
    std::string nativePath(const std::string& stationPath) const;
    const std::string& root() const { return root_; }

    // Platform
    ClockReading readClock() override { return clock; }
    std::string currentDirectory(int drive) override;
    std::int64_t driveFreeBytes(int drive) override;
    std::int64_t driveTotalBytes(int drive) override;
    std::int64_t freeMemoryBytes() override { return freeMemory; }
    std::int64_t freeBytesFor(const std::string&) override { return stationFreeBytes; }
    std::unique_ptr<InputFile> openForReading(const std::string& stationPath,
                                              std::string& reason) override;
    // The same for a test that does not look at the reason.
    std::unique_ptr<InputFile> openForReading(const std::string& stationPath) {
        std::string reason;
        return openForReading(stationPath, reason);
    }
    LogOpenResult openLogForAppending(const std::string& stationPath, LogOpening how,
                                      std::unique_ptr<LogFile>& file, std::string& reason) override;
    bool canCreateFile(const std::string& stationPath, std::string& reason) override {
        if (filesCannotBeCreated) {
            reason = injectedReason;
            return false;
        }
        return given(files_->canCreateFile(stationPath, reason), reason);
    }
    std::string nameInAnotherCase(const std::string& stationPath) override {
        return files_->nameInAnotherCase(stationPath);
    }
    // A steady clock that moves only by the pauses the run makes.
    std::int64_t steadyMilliseconds() override { return steadyNow; }
    void pauseMilliseconds(int milliseconds) override {
        pauses.push_back(milliseconds);
        steadyNow += milliseconds;
    }
    OutputChannel& standardOutput() override { return output; }
    // A file outside the station (a report's -o FILE): the primitives of a whole-file replace
    // are the native platform's, each failing as replaceFaults says (with injectedReason).
    PathKind pathKind(const std::string& path) override;
    std::string pathBeside(const std::string& path, const std::string& name) override {
        return files_->pathBeside(path, name);
    }
    std::int64_t processNumber() override { return files_->processNumber(); }
    CreateResult createNewFile(const std::string& path, const std::string& permissionsOf,
                               std::unique_ptr<WritableFile>& file, std::string& reason) override;
    std::unique_ptr<WritableFile> openToWriteInPlace(const std::string& path,
                                                     std::string& reason) override;
    bool moveReplacing(const std::string& from, const std::string& to,
                       std::string& reason) override;
    void deleteFile(const std::string& path) override { files_->deleteFile(path); }
    bool isStationFile(const std::string& path, const std::string& stationPath) override {
        return files_->isStationFile(path, stationPath);
    }
    std::vector<ReplaceFault> replaceFaults;
    std::vector<ReplaceStep> replaceSteps;  // every call of a replace's primitives, in order
    // The fault for the call of `step` being made now, if any; records the call.
    std::optional<ReplaceFault> replaceFaultNow(ReplaceStep step);

    // Not a terminal: what goes to standard error is kept in standardError. Paths and reasons
    // are the native platform's, the station directory is the temporary one.
    bool standardErrorIsTerminal() override { return false; }
    bool standardOutputIsTerminal() override { return false; }
    UserLanguage userInterfaceLanguage() override { return UserLanguage::other; }
    const char* localeVariable(const char*) override { return nullptr; }
    void writeStandardError(std::string_view text) override { standardError += text; }
    // Texts for a terminal as they are made ("\n", UTF-8), on every system.
    std::string terminalText(std::string_view text) override { return std::string(text); }
    std::string nativeFilePath(const std::string& stationPath) override {
        return files_->nativeFilePath(stationPath);
    }
    std::string stationDirectoryText() override { return files_->stationDirectoryText(); }
    bool directoryExists(const std::string& stationPath) override {
        return files_->directoryExists(stationPath);
    }
    std::string standardError;

    // Fixed figures. Default: Monday 1 March 1999, 09:07:30; drives 0 and 3 are C:\HOST.
    ClockReading clock{1999, 3, 1, 1, 9, 7, 30, 0};
    std::map<int, TestDrive> drives;
    std::int64_t freeMemory = 512000;
    // The room left on the file system of every station file (plenty unless a test says).
    std::int64_t stationFreeBytes = std::int64_t{1} << 40;

    CapturedOutput output;
    std::vector<std::string> openedFiles;  // every openForReading, in order

    // Injected failures, each with injectedReason as the system's reason.
    std::string injectedReason = "the test's reason";
    // When set, the reason of every failure of the native platform too (a missing file).
    std::optional<std::string> fixedReason;
    // `ok` as it is; when false, the reason fixed if fixedReason says so.
    bool given(bool ok, std::string& reason) const {
        if (!ok && fixedReason) reason = *fixedReason;
        return ok;
    }
    std::map<std::string, std::size_t> readFailsAfter;  // path -> bytes read before an error
    // path -> the open (1 = first) from which the file is refused as a FIFO is: what a file
    // swapped for one between two opens gives.
    std::map<std::string, int> refusedFromOpen;
    std::vector<LogFault> logFaults;    // the log's primitives (on the native platform) failing
    bool filesCannotBeCreated = false;  // canCreateFile: no new file may be made

    // The output buffer's size (a small one makes the answer go out, and fail, in pieces).
    std::size_t outputCapacity = Output::defaultCapacity;

    // The steady clock, and the pauses made in this run.
    std::int64_t steadyNow = 1000;
    std::vector<int> pauses;

    // Calls of the log's primitives in this run so far, by step, counted from 1.
    std::map<LogStep, int> logCalls;
    // The fault for the call of `step` being made now, if any; counts the call.
    std::optional<LogFaultKind> logFaultNow(LogStep step);
    // Appends as another run would (LogFaultKind::otherRunFirst).
    void otherRunAppends(const std::string& stationPath);

  private:
    std::string root_;
    std::unique_ptr<ToolPlatform> files_;  // the native platform, rooted at the station directory
};

// A station path ("PG\\NUMO.CFG") with "/" for each "\\", as a POSIX system names it.
std::string posixPathOf(const std::string& stationPath);

// The test platform as a SysOp's terminal on Linux shows it: station paths with "/", the
// station directory as `directoryText`, folders looked up in the temporary station.
class PosixTerminalView : public ForwardingPlatform {
  public:
    PosixTerminalView(TestPlatform& files, std::string directoryText)
        : ForwardingPlatform(files), files_(files), directoryText_(std::move(directoryText)) {}

    std::string nativeFilePath(const std::string& stationPath) override {
        return posixPathOf(stationPath);
    }
    std::string stationDirectoryText() override { return directoryText_; }
    bool directoryExists(const std::string& stationPath) override;

  private:
    TestPlatform& files_;
    std::string directoryText_;
};

struct RunResult {
    int exitCode = -1;
    std::string output;
};

// Runs a whole NUMO run in-process; parameters are the command line from parameter 1 on.
RunResult runInProcess(const BuildProfile& profile, TestPlatform& platform,
                       const std::vector<std::string>& parameters);

// Text lines joined, each followed by CR LF.
std::string crlfLines(const std::vector<std::string>& lines);

// Bytes made readable for a failure message: CR, LF, Ctrl-Z and bytes above 127 escaped.
std::string escapedBytes(std::string_view bytes);

// The three deliverables, for parameterised tests.
struct NamedProfile {
    const char* name;  // itWin, itDos, enWin
    const BuildProfile* profile;
};
inline void PrintTo(const NamedProfile& p, std::ostream* os) {
    *os << p.name;
}
const std::vector<NamedProfile>& allProfiles();

}  // namespace numo::testing

// Byte-exact comparison that prints both sides escaped on a mismatch.
#define EXPECT_BYTES_EQ(expected, actual) \
    EXPECT_EQ(::numo::testing::escapedBytes(expected), ::numo::testing::escapedBytes(actual))
