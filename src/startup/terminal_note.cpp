#include "startup/terminal_note.h"

#include <memory>
#include <optional>

#include "common/fixed_text.h"
#include "common/terminal_text.h"
#include "platform/forwarding_platform.h"
#include "startup/activity_log.h"
#include "startup/run_numo.h"
#include "startup/sysop_texts.h"

namespace numo {
namespace {

// The first failure the system reported during a run, with its reason taken at once.
struct SeenFailure {
    std::string action;  // "cannot open PG/NUMO.CFG"
    bool inStation = true;
    std::string reason;
};

class WatchingPlatform;

class WatchedInput final : public ForwardingInputFile {
  public:
    WatchedInput(std::unique_ptr<InputFile> inner, WatchingPlatform& watch, std::string path)
        : ForwardingInputFile(std::move(inner)), watch_(watch), path_(std::move(path)) {}
    std::ptrdiff_t read(char* buffer, std::size_t capacity) override;

  private:
    WatchingPlatform& watch_;
    std::string path_;
};

// The activity log's file: a write cut short or a failed close is noted as a failed write.
class WatchedLogFile final : public LogFile {
  public:
    WatchedLogFile(std::unique_ptr<LogFile> inner, WatchingPlatform& watch, std::string path)
        : inner_(std::move(inner)), watch_(watch), path_(std::move(path)) {}
    LockResult tryLock() override;
    void unlock() override { inner_->unlock(); }
    std::int64_t size() override { return inner_->size(); }
    std::ptrdiff_t write(std::string_view bytes) override;
    bool truncate(std::int64_t size) override { return inner_->truncate(size); }
    bool close() override;

  private:
    std::unique_ptr<LogFile> inner_;
    WatchingPlatform& watch_;
    std::string path_;
};

class WatchedOutput final : public OutputChannel {
  public:
    WatchedOutput(OutputChannel& inner, WatchingPlatform& watch) : inner_(inner), watch_(watch) {}
    bool write(const char* data, std::size_t size) override;

  private:
    OutputChannel& inner_;
    WatchingPlatform& watch_;
};

// Passes every call on to the real platform and keeps the first failure it reports.
class WatchingPlatform final : public ForwardingPlatform {
  public:
    WatchingPlatform(Platform& inner, const SysopTexts& texts)
        : ForwardingPlatform(inner), texts_(texts), output_(inner.standardOutput(), *this) {}

    const SysopTexts& texts() const { return texts_; }

    std::unique_ptr<InputFile> openForReading(const std::string& stationPath) override {
        std::unique_ptr<InputFile> file = inner_.openForReading(stationPath);
        if (!file) {
            see(filledText(texts_.cannotOpen, {inner_.nativeFilePath(stationPath)}), true);
            return nullptr;
        }
        // The run refuses such a file without a system call failing: the reason is the run's.
        if (file->refused()) {
            see(filledText(texts_.cannotRead, {inner_.nativeFilePath(stationPath)}), true,
                texts_.isNotRegular);
        }
        return std::make_unique<WatchedInput>(std::move(file), *this, stationPath);
    }

    LogOpenResult openLogForAppending(const std::string& stationPath, LogOpening how,
                                      std::unique_ptr<LogFile>& file) override {
        const std::string name = inner_.nativeFilePath(stationPath);
        std::unique_ptr<LogFile> inner;
        const LogOpenResult result = inner_.openLogForAppending(stationPath, how, inner);
        if (result == LogOpenResult::failed) {
            see(filledText(texts_.cannotOpenForAppending, {name}), true);
        }
        if (inner) file = std::make_unique<WatchedLogFile>(std::move(inner), *this, name);
        return result;
    }
    OutputChannel& standardOutput() override { return output_; }

    // The system's reason is asked for before anything else can call the system.
    void see(std::string action, bool inStation, std::string reason = std::string()) {
        if (seen_) return;
        if (reason.empty()) reason = inner_.systemErrorText();
        seen_ = SeenFailure{std::move(action), inStation, std::move(reason)};
    }
    void seeRead(const std::string& stationPath) {
        // A folder opens but cannot be read: said as such, whatever the system calls it.
        const std::string reason = inner_.systemErrorText();
        see(filledText(texts_.cannotRead, {inner_.nativeFilePath(stationPath)}), true,
            inner_.directoryExists(stationPath) ? std::string(texts_.isAFolder) : reason);
    }
    // The last try at the log's lock found it held by another; a later lock clears it.
    void seeLockBusy(const std::string& name, bool busy) { lockHeld_ = busy ? name : ""; }

    const std::optional<SeenFailure>& seen() const { return seen_; }
    const std::string& lockHeld() const { return lockHeld_; }

  private:
    const SysopTexts& texts_;
    WatchedOutput output_;
    std::optional<SeenFailure> seen_;
    std::string lockHeld_;
};

std::ptrdiff_t WatchedInput::read(char* buffer, std::size_t capacity) {
    const std::ptrdiff_t got = ForwardingInputFile::read(buffer, capacity);
    if (got < 0) watch_.seeRead(path_);
    return got;
}

LockResult WatchedLogFile::tryLock() {
    const LockResult result = inner_->tryLock();
    watch_.seeLockBusy(path_, result == LockResult::busy);
    if (result == LockResult::failed) {
        watch_.see(filledText(watch_.texts().cannotLock, {path_}), true);
    }
    return result;
}

std::ptrdiff_t WatchedLogFile::write(std::string_view bytes) {
    const std::ptrdiff_t put = inner_->write(bytes);
    if (put != static_cast<std::ptrdiff_t>(bytes.size())) {
        watch_.see(filledText(watch_.texts().cannotWrite, {path_}), true);
    }
    return put;
}

bool WatchedLogFile::close() {
    const bool closed = inner_->close();
    if (!closed) watch_.see(filledText(watch_.texts().cannotWrite, {path_}), true);
    return closed;
}

bool WatchedOutput::write(const char* data, std::size_t size) {
    const bool written = inner_.write(data, size);
    if (!written) watch_.see(watch_.texts().cannotWriteOutput, false);
    return written;
}

}  // namespace

std::string runAndNote(const BuildProfile& profile, Platform& platform,
                       const std::vector<std::string>& parameters, int& exitCode) {
    const SysopTexts& texts = sysopTexts(profile.language);
    WatchingPlatform watch(platform, texts);
    exitCode = runNumo(profile, watch, parameters);
    const std::string lead = std::string(profile.deliverableName) + ": ";
    std::string note = lead;
    if (const std::optional<SeenFailure>& seen = watch.seen()) {
        note += seen->inStation
                    ? filledText(texts.inDirectory,
                                 {seen->action, shownText(platform.stationDirectoryText())})
                    : seen->action;
        if (!seen->reason.empty()) note += ": " + shownText(seen->reason);
    } else if (!watch.lockHeld().empty() && exitCode == 5) {
        note += filledText(texts.inDirectory, {filledText(texts.cannotLock, {watch.lockHeld()}),
                                               shownText(platform.stationDirectoryText())}) +
                ": " + filledText(texts.lockHeld, {decimalText(lockWaitMilliseconds / 1000)});
    } else if (exitCode == 203) {
        note += texts.outOfMemory;
    } else if (exitCode != 0) {
        // Failures that no system call reported (the unexpected).
        note += filledText(texts.runtimeError, {decimalText(exitCode)});
    } else {
        return std::string();
    }
    return wrappedLines(note, terminalColumns(lead));
}

// Nothing of the command line is shown: it is the SysOp's own, and may hold anything.
std::string startedByHandNote(const BuildProfile& profile) {
    const std::string lead = std::string(profile.deliverableName) + ": ";
    return wrappedLines(
        filledText(sysopTexts(profile.language).startedByHand, {profile.deliverableName}),
        terminalColumns(lead));
}

int runNumoWithTerminalNote(const BuildProfile& profile, Platform& platform,
                            const std::vector<std::string>& parameters) {
    if (!platform.standardErrorIsTerminal()) return runNumo(profile, platform, parameters);
    int exitCode = -1;
    try {
        const std::string note = runAndNote(profile, platform, parameters, exitCode);
        if (!note.empty()) platform.writeStandardError(note);
        // No host passes fewer: a SysOp at a prompt who may not know the layout.
        if (parameters.size() < 3) platform.writeStandardError(startedByHandNote(profile));
    } catch (...) {
        // Only the note could not be made (memory); the run itself never throws.
        if (exitCode < 0) exitCode = runNumo(profile, platform, parameters);
    }
    return exitCode;
}

}  // namespace numo
