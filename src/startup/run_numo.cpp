#include "startup/run_numo.h"

#include <new>
#include <optional>
#include <string_view>

#include "common/output.h"
#include "common/run_failure.h"
#include "startup/config.h"
#include "startup/dispatch.h"
#include "startup/gate.h"
#include "startup/run_context.h"
#include "startup/station_files.h"

namespace numo {
namespace {

// Writes "Runtime error NNN at LOCATION." after what was already buffered. Nothing here
// allocates, so that the report of a run that ran out of memory gets out too.
void reportFailure(ErrorNumber number, std::string_view location, Output& out) {
    // When standard output itself failed the report cannot reach it: the exit code remains.
    if (out.failed()) return;
    const int value = static_cast<int>(number);
    const char digits[] = {static_cast<char>('0' + value / 100 % 10),
                           static_cast<char>('0' + value / 10 % 10),
                           static_cast<char>('0' + value % 10), '\0'};
    try {
        out.line("Runtime error ", digits, " at ", location, ".");
        out.flush();
    } catch (...) {
        // The report could not be written either (a failed write): the exit code remains.
    }
}

// Steps of a run up to the answer; returns when the run ends, by a stop or by the answer.
void runSteps(const BuildProfile& profile, Platform& platform,
              const std::vector<std::string>& parameters, Output& out,
              std::optional<FileStop>& stop) {
    RunContext context = buildRunContext(profile, platform.readClock(), parameters);
    printBanner(context, out);

    const PathTable paths = buildPathTable(profile);
    std::string reason;
    std::unique_ptr<TextReader> configFile = openStationFile(platform, paths.configPath, reason);
    if (!configFile) {
        stop = FileStop{paths.configPath, reason};
        printNotFound(paths.configPath, profile.language, out);
        return;
    }
    const Config config = readConfig(*configFile, platform, profile);
    out.setCharacterSet(config.outputCharacters);
    if (!passesGate(context, config, paths, platform, out, stop)) return;

    StationFiles files;
    if (!openStationFiles(paths, profile.language, platform, out, files, stop)) return;
    writeActivityLine(context, paths, platform);
    dispatchCommand(context, config, files, platform, out);
}

}  // namespace

int runNumo(const BuildProfile& profile, Platform& platform,
            const std::vector<std::string>& parameters, std::size_t outputCapacity) {
    return runNumoForOutcome(profile, platform, parameters, outputCapacity).exitCode;
}

RunOutcome runNumoForOutcome(const BuildProfile& profile, Platform& platform,
                             const std::vector<std::string>& parameters,
                             std::size_t outputCapacity) try {
    RunOutcome outcome;
    Output out(platform.standardOutput(), outputCapacity);
    // Every failure ends in a report and its number, never in terminate(): a run that runs out
    // of memory (203) or meets anything else unexpected (217) ends like a failed read.
    ErrorNumber number = ErrorNumber::unexpected;
    try {
        runSteps(profile, platform, parameters, out, outcome.stop);
        out.flush();
        return outcome;
    } catch (const RunFailure& failure) {
        reportFailure(failure.number, failure.location, out);
        outcome.exitCode = static_cast<int>(failure.number);
        try {
            outcome.failure = failure;
        } catch (...) {
            // No memory to keep the cause: the exit code remains.
        }
        return outcome;
    } catch (const std::bad_alloc&) {
        number = ErrorNumber::outOfMemory;
    } catch (...) {
        // Anything else: the number stays 217.
    }
    reportFailure(number, programLocation, out);
    outcome.stop.reset();
    outcome.exitCode = static_cast<int>(number);
    return outcome;
} catch (...) {
    // Only the output buffer's allocation can fail out here: nothing was buffered yet.
    RunOutcome outcome;
    outcome.exitCode = endOutOfMemory(platform);
    return outcome;
}

std::vector<std::string> commandLineParameters(int argc, const char* const* argv) {
    if (argc <= 1) return {};
    return std::vector<std::string>(argv + 1, argv + argc);
}

int endOutOfMemory(Platform& platform) {
    static constexpr char report[] = "Runtime error 203 at NUMO.\r\n";
    try {
        platform.standardOutput().write(report, sizeof report - 1);
    } catch (...) {
        // Standard output cannot take it either: the exit code remains.
    }
    return static_cast<int>(ErrorNumber::outOfMemory);
}

}  // namespace numo
