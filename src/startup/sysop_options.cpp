#include "startup/sysop_options.h"

#include <new>
#include <string_view>

#include "common/fixed_text.h"
#include "common/run_failure.h"
#include "common/run_records.h"
#include "startup/config.h"
#include "startup/station_check.h"

namespace numo {
namespace {

int writeForTerminal(Platform& platform, const std::string& text, int exitCode) {
    const std::string bytes = platform.terminalText(text);
    if (!platform.standardOutput().write(bytes.data(), bytes.size())) {
        return static_cast<int>(ErrorNumber::writeFailed);
    }
    return exitCode;
}

}  // namespace

std::string helpText(const BuildProfile& profile, Platform& platform) {
    const std::string name = profile.deliverableName;
    const PathTable paths = buildPathTable(profile);
    const bool english = profile.language == Language::english;
    const bool windowsHost = profile.hostFlavour == HostFlavour::windowsHost;
    std::string text = name + " " + profile.versionText +
                       ": NUMO, station information for a packet-radio mailbox\n"
                       "(" +
                       (english ? "English" : "Italian") + " texts, for the " +
                       (windowsHost ? "TSTHWIN" : "TSTHOST") + " host).\n\n";
    text +=
        "The host starts it once per command a connected user types, in the station\n"
        "directory, with the caller's call sign, one unused parameter, the command and\n"
        "its arguments:\n"
        "  " +
        name +
        " CALLER UNUSED COMMAND [ARGUMENT [ARGUMENT]]\n"
        "  " +
        name +
        " QQ1XYZ-2 x TODAYC QQ1XYZ\n"
        "It answers on standard output (CP437, CR LF) and appends one line per run to\n"
        "its activity log.\n\n"
        "Station files, relative to the current directory:\n";
    std::vector<StationFileText> files = stationFileTexts(paths);
    files.push_back({paths.activityLogPath, "activity log (written by NUMO)"});
    for (const StationFileText& file : files) {
        text += "  " + leftAligned(platform.nativeFilePath(file.path), 23) + file.what + "\n";
    }
    text +=
        "\n"
        "Exit codes:\n"
        "  0    an answer, a refusal or a stop on a missing file\n"
        "  5    runtime error 005: the activity log cannot be opened or created\n"
        "  100  runtime error 100: a station file cannot be read\n"
        "  101  runtime error 101: a write failed (activity log or standard output)\n"
        "  203  runtime error 203: memory ran out\n"
        "  217  runtime error 217: another unexpected failure\n"
        "\n"
        "Options, each alone as the only parameter (nothing is logged):\n"
        "  -h, --help     this text\n"
        "  -V, --version  the program's name and version\n"
        "  --check        check the station in the current directory: exit code 0\n"
        "                 all well, 1 warnings, 2 errors\n"
        "\n"
        "The SysOp guide: man " +
        name +
        " on Linux, also /usr/share/doc/numo/sysop.md;\n"
        "sysop.txt in the Windows ZIP.\n";
    return text;
}

namespace {

int runOption(const BuildProfile& profile, Platform& platform, const std::string& option) {
    if (option == "--version" || option == "-V") {
        return writeForTerminal(
            platform, std::string(profile.deliverableName) + " " + profile.versionText + "\n", 0);
    }
    if (option == "--help" || option == "-h")
        return writeForTerminal(platform, helpText(profile, platform), 0);
    const StationCheck check = checkStation(profile, platform);
    return writeForTerminal(platform, check.report, check.exitCode);
}

// One line on standard error, made without allocating.
void writeFailure(const BuildProfile& profile, Platform& platform, std::string_view what) {
    try {
        platform.writeStandardError(profile.deliverableName);
        platform.writeStandardError(": ");
        platform.writeStandardError(what);
        platform.writeStandardError("\n");
    } catch (...) {
        // Not even that could be written: the exit code remains.
    }
}

}  // namespace

std::optional<int> runSysopOption(const BuildProfile& profile, Platform& platform,
                                  const std::vector<std::string>& parameters) {
    if (parameters.size() != 1) return std::nullopt;
    const std::string& option = parameters[0];
    if (option != "--version" && option != "--help" && option != "--check" && option != "-V" &&
        option != "-h") {
        return std::nullopt;
    }
    // Every failure ends with a line on standard error and the number a run would give it.
    try {
        return runOption(profile, platform, option);
    } catch (const std::bad_alloc&) {
        writeFailure(profile, platform, "out of memory");
        return static_cast<int>(ErrorNumber::outOfMemory);
    } catch (const RunFailure& failure) {
        writeFailure(profile, platform, "cannot read a station file");
        return static_cast<int>(failure.number);
    } catch (...) {
        writeFailure(profile, platform, "unexpected failure");
        return static_cast<int>(ErrorNumber::unexpected);
    }
}

}  // namespace numo
