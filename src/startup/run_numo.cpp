#include "startup/run_numo.h"

#include "common/output.h"
#include "common/run_failure.h"
#include "startup/config.h"
#include "startup/dispatch.h"
#include "startup/gate.h"
#include "startup/run_context.h"
#include "startup/station_files.h"

namespace numo {
namespace {

void reportFailure(const RunFailure& failure, Output& out) {
    // When standard output itself failed the report cannot reach it: the exit code remains.
    if (out.failed()) return;
    const int value = static_cast<int>(failure.number);
    const char number[] = {static_cast<char>('0' + value / 100 % 10),
                           static_cast<char>('0' + value / 10 % 10),
                           static_cast<char>('0' + value % 10), '\0'};
    try {
        out.line("Runtime error ", number, " at ", failure.location, ".");
        out.flush();
    } catch (const RunFailure&) {
    }
}

// Steps of a run up to the answer; returns when the run ends, by a stop or by the answer.
void runSteps(const BuildProfile& profile, Platform& platform,
              const std::vector<std::string>& parameters, Output& out) {
    RunContext context = buildRunContext(profile, platform.readClock(), parameters);
    printBanner(context, out);

    const PathTable paths = buildPathTable(profile);
    std::unique_ptr<TextReader> configFile = openStationFile(platform, paths.configPath);
    if (!configFile) {
        printNotFound(paths.pgDir + "NUMO.CFG", profile.language, out);
        return;
    }
    const Config config = readConfig(*configFile, platform, profile);
    if (!passesGate(context, config, paths, platform, out)) return;

    StationFiles files;
    if (!openStationFiles(paths, profile.language, platform, out, files)) return;
    writeActivityLine(context, paths, platform);
    dispatchCommand(context, config, files, platform, out);
}

}  // namespace

int runNumo(const BuildProfile& profile, Platform& platform,
            const std::vector<std::string>& parameters, std::size_t outputCapacity) {
    Output out(platform.standardOutput(), outputCapacity);
    try {
        runSteps(profile, platform, parameters, out);
        out.flush();
        return 0;
    } catch (const RunFailure& failure) {
        reportFailure(failure, out);
        return static_cast<int>(failure.number);
    }
}

}  // namespace numo
