// The seam between NUMO and the operating system.
//
// Everything that knows POSIX or Windows lives behind this interface, in two parts. Platform is
// what a PG run uses: the clock, the drives and their current directories, free memory, the
// station's files, the activity log's primitives and standard output; runNumo takes it alone.
// ToolPlatform adds what only the SysOp's tools use: terminal text and standard error, the
// primitives of a whole-file replace, station-file identity, a folder in another letter case,
// free bytes for a path, and whom the tools speak to. The core never calls the system itself, so
// a test can run a whole run in-process with a fixed clock, fixed figures and a temporary station
// directory.
//
// Nothing here throws: failures come back as results, and the core turns them into its runtime
// error report. Each call that can fail gives the system's reason through its `reason`
// parameter (strerror, FormatMessage; in English where the system offers it, in UTF-8), taken
// at the failing call, so that whoever shows the failure only formats what it caught.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace numo {

// The clock as read once at start-up. weekday: 0 = Sunday ... 6 = Saturday.
struct ClockReading {
    int year = 0;
    int month = 1;
    int day = 1;
    int weekday = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int hundredths = 0;
};

// A station file opened for reading. read() fills up to `capacity` bytes and returns how many it
// gave: 0 at the physical end of the file, -1 with the reason when the system reported an error.
class InputFile {
  public:
    virtual ~InputFile() = default;
    virtual std::ptrdiff_t read(char* buffer, std::size_t capacity, std::string& reason) = 0;

    // True when what the name leads to is no file with an end (a FIFO, a device, a socket): the
    // run refuses it as unreadable where it opens it, instead of waiting or reading forever.
    virtual bool refused() const { return false; }

    // The file's size in bytes when it was opened, -1 when no system stands behind it (a test's
    // bytes in memory). The reader sizes its area by it; a file that grows afterwards is still
    // read to its end.
    virtual std::int64_t sizeAtOpen() const { return -1; }
};

// Standard output. put() either takes all the bytes or gives false with the system's reason. A
// channel in memory, with no system under it, gives write() instead: put() is then write() with
// no reason. A channel gives at least one of the two.
class OutputChannel {
  public:
    virtual ~OutputChannel() = default;
    virtual bool put(const char* data, std::size_t size, std::string& reason) {
        reason.clear();
        return write(data, size);
    }
    virtual bool write(const char* data, std::size_t size) {
        std::string reason;
        return put(data, size, reason);
    }
};

enum class LockResult {
    locked,
    busy,         // another process holds a lock on the file
    unsupported,  // the file system offers no locks at all
    failed,
};

// The activity log open for appending. The rules that span several calls (the header when the
// file is empty, a line whole or not at all, a bounded wait for the lock) are the caller's; these
// are single system calls.
class LogFile {
  public:
    virtual ~LogFile() = default;

    // Tries once to take the file for this run alone, never waiting (the reason with failed).
    // unlock() gives it back.
    virtual LockResult tryLock(std::string& reason) = 0;
    virtual void unlock() = 0;

    // The size in bytes, -1 when it cannot be read.
    virtual std::int64_t size() = 0;

    // One write at the end of the file. Returns the bytes written: fewer than given when the
    // write was cut short (full disk, file-size limit; a reason when the system gives one), -1
    // with the reason when nothing could be written.
    virtual std::ptrdiff_t write(std::string_view bytes, std::string& reason) = 0;

    // Cuts the file back to `size` bytes.
    virtual bool truncate(std::int64_t size) = 0;

    // Closes the file; false with the reason when the system reports that the bytes may not
    // have reached it.
    virtual bool close(std::string& reason) = 0;
};

enum class LogOpening {
    createWhenMissing,  // a run: a missing log is created empty
    existingOnly,       // a look at the log (the station check): nothing is created
};

enum class LogOpenResult {
    opened,   // open for appending
    missing,  // no such file, and it was not to be created
    failed,   // it cannot be opened for appending at once, or not be created
};

// A file open for writing, for a whole-file replace.
class WritableFile {
  public:
    virtual ~WritableFile() = default;
    // Every byte, however many system calls it takes; false with the system's reason.
    virtual bool write(std::string_view bytes, std::string& reason) = 0;
    // Makes the bytes reach the disk; a file that cannot be synced (a device, a file system
    // without it) is no failure.
    virtual bool flushToDisk(std::string& reason) = 0;
    // False with the reason when the system reports that the bytes may not have reached it.
    virtual bool close(std::string& reason) = 0;
};

enum class PathKind {
    nothing,
    replaceable,  // a file, a folder or a link, which a move replaces
    device,       // a device or a FIFO, or a link to one: written to as it is
};

enum class CreateResult { created, exists, failed };

class Platform {
  public:
    virtual ~Platform() = default;

    virtual ClockReading readClock() = 0;

    // Current directory of drive `drive` (0 = current drive, 1 = A, 2 = B, ...) as "X:\PATH"
    // without a trailing "\" ("X:\" for the root), however long; a current directory on a
    // network share as it is ("\\SERVER\SHARE\PATH"). A number that names no drive gives its
    // letter, ":" and "\". The text is UTF-8 (on POSIX the path's own bytes, which are UTF-8
    // on any current system; on Windows converted from the wide-character name), so that no
    // character is lost here: the core converts it to CP437.
    virtual std::string currentDirectory(int drive) = 0;

    // Free bytes (available to an unprivileged user) and total bytes of a drive; -1 when the
    // number names no drive.
    virtual std::int64_t driveFreeBytes(int drive) = 0;
    virtual std::int64_t driveTotalBytes(int drive) = 0;

    // Memory still available for allocation, in bytes.
    virtual std::int64_t freeMemoryBytes() = 0;

    // Opens a station file by its "\" path, relative to the station directory, in binary mode,
    // without ever waiting (a FIFO does not block). nullptr with the reason when it cannot be
    // opened (missing, no permission); a file whose refused() is true when the name leads to no
    // file with an end.
    virtual std::unique_ptr<InputFile> openForReading(const std::string& stationPath,
                                                      std::string& reason) = 0;

    // Opens the activity log (or another file by its "\" path) for appending, shared with other
    // runs, following symbolic links (a link whose target is missing gets the target created),
    // without ever waiting: a FIFO without a reader fails. A device such as /dev/null opens like
    // a file. The reason with failed.
    virtual LogOpenResult openLogForAppending(const std::string& stationPath, LogOpening how,
                                              std::unique_ptr<LogFile>& file,
                                              std::string& reason) = 0;

    // A clock that never goes back, in milliseconds from any start, and a pause: for waits with
    // an end.
    virtual std::int64_t steadyMilliseconds() = 0;
    virtual void pauseMilliseconds(int milliseconds) = 0;

    virtual OutputChannel& standardOutput() = 0;
};

enum class UserLanguage {
    notKept,  // the system keeps none for the user: the locale's variables say it (POSIX)
    italian,
    other,
};

// What only the SysOp's tools use (--help, --version, --check, the note on standard error,
// numo-report); a run never calls it, so runNumo takes the Platform part alone.
class ToolPlatform : public Platform {
  public:
    // True when standard error, or standard output, is a terminal (a console on Windows).
    virtual bool standardErrorIsTerminal() = 0;
    virtual bool standardOutputIsTerminal() = 0;

    // The user's interface language where the system keeps one for the user (Windows); and
    // where it does not, a locale variable of the environment (LC_ALL, LC_MESSAGES, LANG;
    // nullptr when it is not set, and on a system that keeps the language itself). Neither
    // allocates, so a program can ask before anything else is made.
    virtual UserLanguage userInterfaceLanguage() = 0;
    virtual const char* localeVariable(const char* name) = 0;

    // Writes text for a terminal (UTF-8, "\n" line ends) to standard error, as terminalText().
    virtual void writeStandardError(std::string_view text) = 0;

    // Text for a terminal (UTF-8, "\n" line ends) as the system shows it: on POSIX unchanged, on
    // Windows in the console's code page with CR LF.
    virtual std::string terminalText(std::string_view text) = 0;

    // A station file's path as the system writes it, relative to the station directory
    // ("PG/NUMO.CFG" on POSIX).
    virtual std::string nativeFilePath(const std::string& stationPath) = 0;

    // The station directory as an absolute native path, in UTF-8.
    virtual std::string stationDirectoryText() = 0;

    // True when a station path names an existing folder.
    virtual bool directoryExists(const std::string& stationPath) = 0;

    // The name of an entry beside `stationPath` that differs from its last part only in letter
    // case ("pg" for "PG"), empty when there is none or names are not case-sensitive here.
    virtual std::string nameInAnotherCase(const std::string& stationPath) = 0;

    // The primitives of a whole-file replace (common/whole_file.h holds the rule that spans
    // them). `path` is a native path as the user gave it, relative to the current directory.

    // What `path` names: nothing, a file that a move replaces (a folder, or a link, itself, not
    // what it leads to), or a device or a FIFO, or a link to one, which is written to as it is.
    virtual PathKind pathKind(const std::string& path) = 0;

    // The path of `name` in the folder that holds `path`.
    virtual std::string pathBeside(const std::string& path, const std::string& name) = 0;

    // A number of this process that no other running process has, for private names.
    virtual std::int64_t processNumber() = 0;

    // Creates `path` for writing, never a file that exists (CreateResult::exists then, with the
    // system's reason too). The new file takes the permissions of the file at `permissionsOf`
    // when that is one.
    virtual CreateResult createNewFile(const std::string& path, const std::string& permissionsOf,
                                       std::unique_ptr<WritableFile>& file,
                                       std::string& reason) = 0;

    // Opens what `path` names for writing as it is, without waiting for a FIFO's reader.
    virtual std::unique_ptr<WritableFile> openToWriteInPlace(const std::string& path,
                                                             std::string& reason) = 0;

    // Moves the file at `from` to the name `to`, replacing whatever has that name (a link is
    // replaced, not followed).
    virtual bool moveReplacing(const std::string& from, const std::string& to,
                               std::string& reason) = 0;

    // Deletes the file at `path`, when it can.
    virtual void deleteFile(const std::string& path) = 0;

    // True when replacing the file at `path` would replace the station file at `stationPath`:
    // what `path` names (a link itself, not followed) is that station file or what its name
    // leads to, by identity (device and inode; volume serial number and file index), however
    // either is spelt; or, while no station file has that name, `path` names the same name in
    // the same folder.
    virtual bool isStationFile(const std::string& path, const std::string& stationPath) = 0;

    // Free bytes (available to an unprivileged user) of the file system that holds the station
    // file at `stationPath`, or its folder while the file is missing; -1 when the system cannot
    // tell.
    virtual std::int64_t freeBytesFor(const std::string& stationPath) = 0;

    // Whether a run could create the file at `stationPath` now (links followed to the name that
    // would be created): the folder is there and this user may create a file in it; the reason
    // when not. Creates nothing that a run could see.
    virtual bool canCreateFile(const std::string& stationPath, std::string& reason) = 0;
};

// The platform of the machine the program runs on. `stationRoot` empty means the current
// directory; tests pass a temporary directory instead. The process-wide settings (SIGPIPE and
// SIGXFSZ ignored, binary standard output) are made by prepareProcess(), called once by main.
std::unique_ptr<ToolPlatform> makeNativePlatform(const std::string& stationRoot = std::string());
void prepareProcess();

// The platform of the current directory, made without allocating: a program's main has it even
// when memory runs out before anything else is made.
ToolPlatform& currentDirectoryPlatform();

}  // namespace numo
