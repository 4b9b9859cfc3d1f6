// Fuzz target for a whole run: the input is split into the command line and the station's files,
// and NUMO runs in-process on a memory platform for the chosen deliverable. Whatever the input,
// the exit code is 0 or a runtime error number, the output ends with CR LF, no data file changes,
// and NUMO.LOG only grows, by exactly the run's header and line or not at all.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "build/build_profile.h"
#include "memory_platform.h"
#include "startup/run_context.h"
#include "startup/run_numo.h"
#include "startup/station_files.h"

namespace {

using numo::fuzzing::MemoryPlatform;

// Input layout: four header bytes (deliverable, which files exist, fault kind, fault amount),
// then sections separated by "|~|": parameters 1 to 5, then the files below in order.
const char* const stationFiles[] = {
    "PG\\NUMO.CFG", "HOSTLOG",      "REGISTER\\REGISTER.DBU", "PG\\INFO.TXT",
    "HOSTPGS",      "PG\\NUMO.SRV", "PG\\NUMO.LOG",
};
constexpr std::size_t fileCount = sizeof stationFiles / sizeof stationFiles[0];

std::vector<std::string> splitSections(std::string_view text) {
    std::vector<std::string> sections;
    for (;;) {
        const std::size_t mark = text.find("|~|");
        sections.emplace_back(text.substr(0, mark));
        if (mark == std::string_view::npos) return sections;
        text.remove_prefix(mark + 3);
    }
}

void check(bool holds) {
    if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) return 0;
    const numo::BuildProfile* profiles[] = {&numo::numoItWinProfile, &numo::numoItDosProfile,
                                            &numo::numoEnWinProfile};
    const numo::BuildProfile& profile = *profiles[data[0] % 3];
    const unsigned present = data[1];
    const unsigned faultKind = data[2] % 8;
    const std::size_t faultAmount = data[3];
    std::vector<std::string> sections =
        splitSections(std::string_view(reinterpret_cast<const char*>(data) + 4, size - 4));
    sections.resize(5 + fileCount);

    std::vector<std::string> parameters(sections.begin(), sections.begin() + 5);
    while (!parameters.empty() && parameters.back().empty()) parameters.pop_back();

    // The host files lie where the deliverable's host keeps them.
    const auto pathOf = [&profile](std::size_t file) -> std::string {
        const std::string_view name = stationFiles[file];
        if (name == "HOSTLOG") return profile.hostLogPath;
        if (name == "HOSTPGS") return profile.hostPgListPath;
        return std::string(name);
    };
    MemoryPlatform platform;
    platform.readPiece = 1 + faultAmount % 13;
    for (std::size_t i = 0; i < fileCount; ++i) {
        if (!(present & (1u << i)) && i != 0) continue;  // NUMO.CFG is usually there
        platform.files[pathOf(i)] = sections[5 + i];
    }
    if (!(present & 1u) && faultKind == 7) platform.files.erase("PG\\NUMO.CFG");
    switch (faultKind) {
        case 1:
            platform.output.failAfter = faultAmount * 4;
            break;
        case 2:
            platform.logFailure = MemoryPlatform::LogFault::cannotOpen;
            break;
        case 3:
            platform.logFailure = MemoryPlatform::LogFault::writesCutShort;
            break;
        case 4:
        case 5:
        case 6: {
            // A data file or NUMO.CFG.
            platform.readFailsAfter[pathOf(faultAmount % 6)] = faultAmount / 6 * faultKind;
            break;
        }
        default:
            break;
    }

    const std::map<std::string, std::string> before = platform.files;
    const int exitCode = numo::runNumo(profile, platform, parameters);

    check(exitCode == 0 || exitCode == 5 || exitCode == 100 || exitCode == 101);
    const std::string& out = platform.output.bytes;
    if (!platform.output.failAfter) {
        check(out.size() >= 2 && out.compare(out.size() - 2, 2, "\r\n") == 0);
        check(exitCode != 101 ||
              out.find("Runtime error 101 at PG\\NUMO.LOG.") != std::string::npos);
    }

    // Nothing but NUMO.LOG may change, and no file may appear but NUMO.LOG.
    const std::string logPath = "PG\\NUMO.LOG";
    for (const auto& [path, bytes] : platform.files) {
        if (path == logPath) continue;
        const auto old = before.find(path);
        check(old != before.end() && old->second == bytes);
    }
    check(platform.files.size() ==
          before.size() + (before.count(logPath) ? 0 : platform.files.count(logPath)));

    // The log grows by the run's line (and the header first when it was empty or missing), or
    // not at all; a log the run created and then cut back is left empty.
    const numo::RunContext context = numo::buildRunContext(profile, platform.clock, parameters);
    const std::string line = numo::activityLine(context);
    const auto oldLog = before.find(logPath);
    const auto newLog = platform.files.find(logPath);
    const std::string oldBytes = oldLog == before.end() ? std::string() : oldLog->second;
    if (newLog != platform.files.end()) {
        const std::string& grown = newLog->second;
        const std::string added = oldBytes.empty() ? numo::activityLogHeader(context) + line : line;
        check(grown == oldBytes || grown == oldBytes + added);
        if (platform.logFailure) check(grown == oldBytes);
    }
    if (platform.logFailure == MemoryPlatform::LogFault::cannotOpen) {
        check(platform.files.count(logPath) == before.count(logPath));
    }
    return 0;
}
