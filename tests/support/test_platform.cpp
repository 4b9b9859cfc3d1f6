/*
 * Runs the program inside the test process over a real temporary directory, with failures injected
 * on demand. TestPlatform passes file calls on to a native platform rooted in that directory,
 * first noting each open, log step or replace step and looking it up in tables the test has
 * filled. Files opened for the log or a replace come back wrapped; the wrappers ask the same
 * platform before or after each primitive, so they must not outlive it. runInProcess resets the
 * per-run records and returns the exit code with a copy of the output.
 */
#include "support/test_platform.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>

#include "startup/run_numo.h"

namespace numo::testing {
namespace fs = std::filesystem;
namespace {

// An input file that reports a read error once `allowed` bytes have been handed out.
class FailingInputFile final : public InputFile {
  public:
    // `allowed` is a budget that read() spends. With 10 allowed and a capacity of 8, a full inner
    // file gives 8 bytes, then 2, then the error.
    FailingInputFile(std::unique_ptr<InputFile> inner, std::size_t allowed, std::string reason)
        : inner_(std::move(inner)), allowed_(allowed), reason_(std::move(reason)) {}

    std::ptrdiff_t read(char* buffer, std::size_t capacity, std::string& reason) override {
        if (allowed_ == 0) return failed(reason);
        const std::size_t want = capacity < allowed_ ? capacity : allowed_;
        const std::ptrdiff_t got = inner_->read(buffer, want, reason);
        // Only bytes really delivered are charged, so a short inner read leaves the rest of the
        // budget for later calls. A negative result passes through with the inner file's own
        // reason.
        if (got > 0) allowed_ -= static_cast<std::size_t>(got);
        if (got == 0) return failed(reason);  // the error comes before the end is seen
        return got;
    }

  private:
    std::ptrdiff_t failed(std::string& reason) const {
        reason = reason_;
        return -1;
    }

    std::unique_ptr<InputFile> inner_;
    std::size_t allowed_;
    std::string reason_;
};

// What a FIFO, a device or a socket opens as: refused, never read.
class RefusedInputFile final : public InputFile {
  public:
    // `reason` is left as the caller had it; the refusal is told through refused().
    std::ptrdiff_t read(char*, std::size_t, std::string&) override { return -1; }
    bool refused() const override { return true; }
};

// A log file of the native platform whose primitives fail as the test platform says.
class FaultyLogFile final : public LogFile {
  public:
    // The path is kept as the station spells it, because otherRunAppends translates it itself.
    FaultyLogFile(std::unique_ptr<LogFile> inner, TestPlatform& platform, std::string path)
        : inner_(std::move(inner)), platform_(platform), path_(std::move(path)) {}

    LockResult tryLock(std::string& reason) override {
        // Asking counts as one lock call, so it must happen exactly once for each attempt, with or
        // without a fault.
        if (const std::optional<LogFaultKind> fault = platform_.logFaultNow(LogStep::lock)) {
            switch (*fault) {
                case LogFaultKind::busy:
                    return LockResult::busy;
                case LogFaultKind::unsupported:
                    return LockResult::unsupported;
                case LogFaultKind::otherRunFirst:
                    // The other run's line lands before the real lock is tried: this case leaves
                    // the switch and goes on to the inner tryLock, so the caller may get the lock
                    // on a file that has just grown.
                    platform_.otherRunAppends(path_);
                    break;
                default:
                    reason = platform_.injectedReason;
                    return LockResult::failed;
            }
        }
        return inner_->tryLock(reason);
    }
    void unlock() override { inner_->unlock(); }
    std::int64_t size() override {
        // The kind of fault plays no part here or in truncate and close: any fault listed for the
        // step makes it fail.
        if (platform_.logFaultNow(LogStep::size)) return -1;
        return inner_->size();
    }
    std::ptrdiff_t write(std::string_view bytes, std::string& reason) override {
        const std::optional<LogFaultKind> fault = platform_.logFaultNow(LogStep::write);
        if (!fault) return inner_->write(bytes, reason);
        if (*fault != LogFaultKind::cutShort) {
            reason = platform_.injectedReason;
            return -1;
        }
        // Half the bytes really reach the file, rounded down: of 7 bytes, 3 are written. The
        // result is that of the shorter write, so the caller has to compare it with the size it
        // asked for.
        return inner_->write(bytes.substr(0, bytes.size() / 2), reason);
    }
    bool truncate(std::int64_t size) override {
        if (platform_.logFaultNow(LogStep::truncate)) return false;
        return inner_->truncate(size);
    }
    // A second close does nothing, counts no step and reports success, even after a first one that
    // failed. The inner file is closed before the fault is looked up, so an injected failure does
    // not leave it open.
    bool close(std::string& reason) override {
        if (closed_) return true;
        closed_ = true;
        const bool closed = inner_->close(reason);
        if (!platform_.logFaultNow(LogStep::close)) return closed;
        reason = platform_.injectedReason;
        return false;
    }

  private:
    std::unique_ptr<LogFile> inner_;
    TestPlatform& platform_;
    std::string path_;
    bool closed_ = false;
};

// A file of a whole-file replace whose primitives fail as the test platform says.
class FaultyWritableFile final : public WritableFile {
  public:
    FaultyWritableFile(std::unique_ptr<WritableFile> inner, TestPlatform& platform)
        : inner_(std::move(inner)), platform_(platform) {}

    bool write(std::string_view bytes, std::string& reason) override {
        // The fault is looked up first, and the short circuit then keeps the inner file untouched:
        // an injected failure writes nothing.
        return !failed(ReplaceStep::write, reason) && inner_->write(bytes, reason);
    }
    bool flushToDisk(std::string& reason) override {
        return !failed(ReplaceStep::flush, reason) && inner_->flushToDisk(reason);
    }
    bool close(std::string& reason) override {
        const bool closed = inner_->close(reason);
        // failed() stands on the left so that the close step is recorded even when the real close
        // has failed. The real close has already run by then, and an injected reason replaces its
        // own.
        return !failed(ReplaceStep::close, reason) && closed;
    }

  private:
    // Each call records a step in the platform, so an operation must call this once only.
    bool failed(ReplaceStep step, std::string& reason) {
        if (!platform_.replaceFaultNow(step)) return false;
        reason = platform_.injectedReason;
        return true;
    }

    std::unique_ptr<WritableFile> inner_;
    TestPlatform& platform_;
};

// A folder no other test process makes at the same moment (CTest runs many at once): the
// process's own random number joins the moment and a count. A folder that is there already is
// passed over.
std::string newStationRoot() {
    static std::atomic<unsigned> sequence{0};
    static const unsigned processNumber = std::random_device{}();
    for (;;) {
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        fs::path dir =
            fs::temp_directory_path() / ("numo-test-" + std::to_string(processNumber) + "-" +
                                         std::to_string(stamp) + "-" + std::to_string(sequence++));
        // create_directory returns false for a directory that already exists, and the loop then
        // tries a new stamp and count; other errors throw. The name is therefore returned only
        // when this call made the directory.
        if (fs::create_directory(dir)) return dir.string();
    }
}

}  // namespace

// files_ is built from root_, so root_ must be declared before it in the class: members are
// initialised in declaration order.
TestPlatform::TestPlatform() : root_(newStationRoot()), files_(makeNativePlatform(root_)) {
    drives[0] = {"C:\\HOST", 104857600, 2147483648};
    // This is a copy, so a test that changes one of the two entries leaves the other as it was.
    drives[3] = drives[0];
    for (const char* dir : {"PG", "REGISTER", "SYSTEM"})
        fs::create_directories(fs::path(root_) / dir);
}

TestPlatform::~TestPlatform() {
    // With an error code, file system errors are dropped instead of being thrown out of the
    // destructor; what could not be removed stays behind.
    std::error_code ignored;
    fs::remove_all(root_, ignored);
}

std::string TestPlatform::nativePath(const std::string& stationPath) const {
    // Station paths must be relative: joining an absolute path would replace root_ and lead out of
    // the temporary directory.
    return (fs::path(root_) / fs::path(posixPathOf(stationPath))).string();
}

// Only the separators change, so PG\LIST becomes PG/LIST; letter case is kept.
std::string posixPathOf(const std::string& stationPath) {
    std::string path = stationPath;
    for (char& c : path) {
        if (c == '\\') c = '/';
    }
    return path;
}

bool PosixTerminalView::directoryExists(const std::string& stationPath) {
    return fs::is_directory(files_.nativePath(stationPath));
}

// Replaces the whole file and makes its parent directories as needed. Binary mode keeps CR LF as
// given on Windows too.
void TestPlatform::writeFile(const std::string& stationPath, std::string_view bytes) {
    const fs::path path = nativePath(stationPath);
    fs::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file) throw std::runtime_error("cannot write " + path.string());
}

// A missing file reads as empty, which otherRunAppends relies on.
std::string TestPlatform::readFile(const std::string& stationPath) const {
    std::ifstream file(nativePath(stationPath), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

bool TestPlatform::exists(const std::string& stationPath) const {
    return fs::exists(nativePath(stationPath));
}

// Removes a directory with all it holds as well; a path that is not there is no error.
void TestPlatform::removeFile(const std::string& stationPath) {
    std::error_code ignored;
    fs::remove_all(nativePath(stationPath), ignored);
}

void TestPlatform::makeDirectory(const std::string& stationPath) {
    fs::create_directories(nativePath(stationPath));
}

std::string TestPlatform::currentDirectory(int drive) {
    const auto found = drives.find(drive);
    if (found != drives.end()) return found->second.currentDirectory;
    // An unlisted drive is at its root, numbered from 1 for A: 5 gives E:\. Number 0 has no letter
    // in this formula and needs its entry in `drives`.
    return std::string(1, static_cast<char>('A' + drive - 1)) + ":\\";
}

std::int64_t TestPlatform::driveFreeBytes(int drive) {
    const auto found = drives.find(drive);
    // -1 tells that the drive is not listed; driveTotalBytes does the same.
    return found == drives.end() ? -1 : found->second.freeBytes;
}

std::int64_t TestPlatform::driveTotalBytes(int drive) {
    const auto found = drives.find(drive);
    return found == drives.end() ? -1 : found->second.totalBytes;
}

std::unique_ptr<InputFile> TestPlatform::openForReading(const std::string& stationPath,
                                                        std::string& reason) {
    // Noted before the open, so failed opens are listed too and the count below includes the
    // present one.
    openedFiles.push_back(stationPath);
    std::unique_ptr<InputFile> file = files_->openForReading(stationPath, reason);
    given(file != nullptr, reason);
    const auto refusing = refusedFromOpen.find(stationPath);
    // The mapped number is the first open to be refused: with 2, the first succeeds and the second
    // and later ones are refused. Paths match by exact spelling, and a refusal wins over a read
    // failure set for the same file.
    if (file && refusing != refusedFromOpen.end() &&
        std::count(openedFiles.begin(), openedFiles.end(), stationPath) >= refusing->second) {
        return std::make_unique<RefusedInputFile>();
    }
    const auto failing = readFailsAfter.find(stationPath);
    if (file && failing != readFailsAfter.end()) {
        return std::make_unique<FailingInputFile>(std::move(file), failing->second, injectedReason);
    }
    return file;
}

std::optional<LogFaultKind> TestPlatform::logFaultNow(LogStep step) {
    // Calls are numbered from 1 for each step, faulty or not. A fault with call 0 hits every call,
    // one with call 2 just the second; the first match in the list wins.
    const int call = ++logCalls[step];
    for (const LogFault& fault : logFaults) {
        if (fault.step == step && (fault.call == 0 || fault.call == call)) return fault.kind;
    }
    return std::nullopt;
}

LogOpenResult TestPlatform::openLogForAppending(const std::string& stationPath, LogOpening how,
                                                std::unique_ptr<LogFile>& file,
                                                std::string& reason) {
    // An injected failure returns before the native open, so it creates no file.
    if (logFaultNow(LogStep::open)) {
        reason = injectedReason;
        return LogOpenResult::failed;
    }
    std::unique_ptr<LogFile> inner;
    const LogOpenResult result = files_->openLogForAppending(stationPath, how, inner, reason);
    given(result != LogOpenResult::failed, reason);
    if (inner) file = std::make_unique<FaultyLogFile>(std::move(inner), *this, stationPath);
    return result;
}

std::optional<ReplaceFault> TestPlatform::replaceFaultNow(ReplaceStep step) {
    // The step is added before counting, so its first occurrence is call 1. The list also keeps
    // the order of steps across the whole replace, and runInProcess does not clear it.
    replaceSteps.push_back(step);
    const auto call = static_cast<int>(std::count(replaceSteps.begin(), replaceSteps.end(), step));
    for (const ReplaceFault& fault : replaceFaults) {
        if (fault.step == step && (fault.call == 0 || fault.call == call)) return fault;
    }
    return std::nullopt;
}

PathKind TestPlatform::pathKind(const std::string& path) {
    // A failed look is taken as nothing there: the replace then goes the private-file way.
    if (replaceFaultNow(ReplaceStep::kind)) return PathKind::nothing;
    return files_->pathKind(path);
}

CreateResult TestPlatform::createNewFile(const std::string& path, const std::string& permissionsOf,
                                         std::unique_ptr<WritableFile>& file, std::string& reason) {
    if (const std::optional<ReplaceFault> fault = replaceFaultNow(ReplaceStep::create)) {
        reason = injectedReason;
        // `exists` makes the fault look like a name already taken instead of a plain failure;
        // nothing is created either way.
        return fault->exists ? CreateResult::exists : CreateResult::failed;
    }
    std::unique_ptr<WritableFile> inner;
    const CreateResult result = files_->createNewFile(path, permissionsOf, inner, reason);
    if (inner) file = std::make_unique<FaultyWritableFile>(std::move(inner), *this);
    return result;
}

std::unique_ptr<WritableFile> TestPlatform::openToWriteInPlace(const std::string& path,
                                                               std::string& reason) {
    if (replaceFaultNow(ReplaceStep::openInPlace)) {
        reason = injectedReason;
        return nullptr;
    }
    std::unique_ptr<WritableFile> inner = files_->openToWriteInPlace(path, reason);
    if (!inner) return nullptr;
    return std::make_unique<FaultyWritableFile>(std::move(inner), *this);
}

bool TestPlatform::moveReplacing(const std::string& from, const std::string& to,
                                 std::string& reason) {
    // An injected failure leaves both paths as they were.
    if (replaceFaultNow(ReplaceStep::move)) {
        reason = injectedReason;
        return false;
    }
    return files_->moveReplacing(from, to, reason);
}

void TestPlatform::otherRunAppends(const std::string& stationPath) {
    std::ofstream file(nativePath(stationPath), std::ios::binary | std::ios::app);
    // Opening to append has already created a missing file, so the header goes in when the file is
    // new or empty. This check must come before the first write.
    if (readFile(stationPath).empty()) file << otherRunsHeader;
    file << otherRunsLine;
    if (!file) throw std::runtime_error("cannot append to " + stationPath);
}

RunResult runInProcess(const BuildProfile& profile, TestPlatform& platform,
                       const std::vector<std::string>& parameters) {
    platform.output.bytes.clear();
    // Clearing the counts makes the call numbers of log faults start again at 1 for each run.
    // Station files and the fault tables stay, so successive runs can build on one another.
    platform.logCalls.clear();
    platform.pauses.clear();
    RunResult result;
    result.exitCode = runNumo(profile, platform, parameters, platform.outputCapacity);
    result.output = platform.output.bytes;
    return result;
}

std::string crlfLines(const std::vector<std::string>& lines) {
    std::string joined;
    // The last line gets its CR LF too, and an empty list gives an empty string.
    for (const std::string& line : lines) joined += line + "\r\n";
    return joined;
}

std::string escapedBytes(std::string_view bytes) {
    static const char hex[] = "0123456789ABCDEF";
    std::string text;
    for (char c : bytes) {
        // Without the unsigned type, a byte above 0x7F could be negative and index outside `hex`.
        // Byte 0xC4 gives 12 and 4, printed as \xC4.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\r') {
            text += "\\r";
        } else if (c == '\n') {
            text += "\\n\n";  // keep one output line per text line
        } else if (c == '\\') {
            // Doubled so that a backslash in the text cannot be mistaken for the start of an
            // escape.
            text += "\\\\";
        } else if (byte < 0x20 || byte > 0x7E) {
            text += "\\x";
            text += hex[byte >> 4];
            text += hex[byte & 15];
        } else {
            text += c;
        }
    }
    return text;
}

const std::vector<NamedProfile>& allProfiles() {
    // Built on the first call, so it is filled even when asked for during static initialisation.
    static const std::vector<NamedProfile> profiles = {
        {"itWin", &numoItWinProfile},
        {"itDos", &numoItDosProfile},
        {"enWin", &numoEnWinProfile},
    };
    return profiles;
}

}  // namespace numo::testing
