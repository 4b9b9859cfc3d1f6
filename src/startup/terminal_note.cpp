#include "startup/terminal_note.h"

#include <memory>
#include <optional>

#include "common/fixed_text.h"
#include "common/run_failure.h"
#include "common/terminal_text.h"
#include "startup/activity_log.h"
#include "startup/run_numo.h"
#include "startup/sysop_texts.h"

namespace numo {
namespace {

// What the note says a run was doing when the system's call failed, and the system's reason:
// "cannot open PG/NUMO.CFG" and "No such file or directory". Empty for a failure no system call
// reported.
struct NotedFailure {
    std::string action;
    std::string reason;
    bool inStation = true;  // said with the station directory after the file
};

std::optional<NotedFailure> notedFailure(const SysopTexts& texts, ToolPlatform& platform,
                                         const RunFailure& failure) {
    if (failure.location == standardOutputLocation) {
        return NotedFailure{texts.cannotWriteOutput, failure.reason, false};
    }
    const std::string name = platform.nativeFilePath(failure.location);
    switch (failure.step) {
        case FailedStep::read:
            // A folder opens but cannot be read: said as such, whatever the system calls it.
            return NotedFailure{filledText(texts.cannotRead, {name}),
                                platform.directoryExists(failure.location)
                                    ? std::string(texts.isAFolder)
                                    : failure.reason};
        case FailedStep::notRegular:
            // The run refuses such a file without a system call failing: the reason is the run's.
            return NotedFailure{filledText(texts.cannotRead, {name}), texts.isNotRegular};
        case FailedStep::openForAppending:
            return NotedFailure{filledText(texts.cannotOpenForAppending, {name}), failure.reason};
        case FailedStep::lock:
            return NotedFailure{filledText(texts.cannotLock, {name}), failure.reason};
        case FailedStep::lockHeld:
            return NotedFailure{
                filledText(texts.cannotLock, {name}),
                filledText(texts.lockHeld, {decimalText(lockWaitMilliseconds / 1000)})};
        case FailedStep::write:
            return NotedFailure{filledText(texts.cannotWrite, {name}), failure.reason};
        case FailedStep::unknown:
            break;
    }
    return std::nullopt;
}

}  // namespace

std::string runAndNote(const BuildProfile& profile, ToolPlatform& platform,
                       const std::vector<std::string>& parameters, int& exitCode) {
    const SysopTexts& texts = sysopTexts(profile.language);
    const RunOutcome outcome = runNumoForOutcome(profile, platform, parameters);
    exitCode = outcome.exitCode;
    std::optional<NotedFailure> noted;
    if (outcome.stop) {
        noted = NotedFailure{
            filledText(texts.cannotOpen, {platform.nativeFilePath(outcome.stop->path)}),
            outcome.stop->reason};
    } else if (outcome.failure) {
        noted = notedFailure(texts, platform, *outcome.failure);
    }
    const std::string lead = std::string(profile.deliverableName) + ": ";
    std::string note = lead;
    if (noted) {
        note += noted->inStation
                    ? filledText(texts.inDirectory,
                                 {noted->action, shownText(platform.stationDirectoryText())})
                    : noted->action;
        if (!noted->reason.empty()) note += ": " + shownText(noted->reason);
    } else if (exitCode == static_cast<int>(ErrorNumber::outOfMemory)) {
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

int runNumoWithTerminalNote(const BuildProfile& profile, ToolPlatform& platform,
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
