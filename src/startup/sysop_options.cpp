#include "startup/sysop_options.h"

#include <algorithm>
#include <new>
#include <string_view>

#include "common/fixed_text.h"
#include "common/run_failure.h"
#include "common/run_records.h"
#include "common/terminal_text.h"
#include "startup/config.h"
#include "startup/station_check.h"
#include "startup/sysop_texts.h"

namespace numo {
namespace {

// A text that cannot reach its reader (a full disk, a closed pipe) is said so on standard error,
// with the number a run gives a failed write.
int writeForTerminal(const BuildProfile& profile, ToolPlatform& platform, const std::string& text,
                     int exitCode) {
    const std::string bytes = platform.terminalText(text);
    std::string systemReason;
    if (!platform.standardOutput().put(bytes.data(), bytes.size(), systemReason)) {
        const std::string reason = shownText(systemReason);
        const std::string lead = std::string(profile.deliverableName) + ": ";
        std::string line = lead + sysopTexts(profile.language).cannotWriteOutput;
        if (!reason.empty()) line += ": " + reason;
        platform.writeStandardError(wrappedLines(line, terminalColumns(lead)));
        return static_cast<int>(ErrorNumber::writeFailed);
    }
    return exitCode;
}

}  // namespace

std::string helpText(const BuildProfile& profile, ToolPlatform& platform) {
    const SysopTexts& texts = sysopTexts(profile.language);
    const std::string name = profile.deliverableName;
    const PathTable paths = buildPathTable(profile);
    const bool windowsHost = profile.hostFlavour == HostFlavour::windowsHost;
    std::string text = filledText(texts.helpHeading, {name, profile.versionText, texts.languageName,
                                                      windowsHost ? "TSTHWIN" : "TSTHOST"});
    text += filledText(texts.helpBody, {name});
    text += texts.helpFilesHeading;
    std::vector<StationFileText> files = stationFileTexts(paths, profile.language);
    files.push_back({paths.activityLogPath, texts.helpActivityLog});
    for (const StationFileText& file : files) {
        text += "  " + leftAligned(platform.nativeFilePath(file.path), 23) + file.what + "\n";
    }
    // Each language's guide beside the other.
    text += filledText(texts.helpEnd, {name, texts.guideInPackage, texts.guideInZip});
    return text;
}

namespace {

enum class SysopOption { version, help, check };

struct NamedOption {
    std::string_view name;
    SysopOption option;
};

constexpr NamedOption sysopOptions[] = {{"--version", SysopOption::version},
                                        {"-V", SysopOption::version},
                                        {"--help", SysopOption::help},
                                        {"-h", SysopOption::help},
                                        {"--check", SysopOption::check}};

int runOption(const BuildProfile& profile, ToolPlatform& platform, SysopOption option) {
    switch (option) {
        case SysopOption::version:
            return writeForTerminal(
                profile, platform,
                std::string(profile.deliverableName) + " " + profile.versionText + "\n", 0);
        case SysopOption::help:
            return writeForTerminal(profile, platform, helpText(profile, platform), 0);
        case SysopOption::check:
            break;
    }
    const StationCheck check = checkStation(profile, platform);
    return writeForTerminal(profile, platform, check.report, check.exitCode);
}

// One line on standard error, made without allocating.
void writeFailure(const BuildProfile& profile, ToolPlatform& platform, std::string_view what) {
    try {
        platform.writeStandardError(profile.deliverableName);
        platform.writeStandardError(": ");
        platform.writeStandardError(what);
        platform.writeStandardError("\n");
    } catch (...) {
        // Not even that could be written: the exit code remains.
    }
}

// A station file that failed after the check had looked at it (swapped for a FIFO between two
// opens): which one, and where.
void writeUnreadFile(const BuildProfile& profile, ToolPlatform& platform,
                     const std::string& stationPath) {
    const SysopTexts& texts = sysopTexts(profile.language);
    if (stationPath.empty() || stationPath == standardOutputLocation ||
        stationPath == programLocation) {
        writeFailure(profile, platform, texts.optionCannotRead);
        return;
    }
    try {
        const std::string lead = std::string(profile.deliverableName) + ": ";
        const std::string what =
            filledText(texts.inDirectory,
                       {filledText(texts.cannotRead, {platform.nativeFilePath(stationPath)}),
                        shownText(platform.stationDirectoryText())});
        platform.writeStandardError(wrappedLines(lead + what, terminalColumns(lead)));
    } catch (...) {
        writeFailure(profile, platform, texts.optionCannotRead);
    }
}

}  // namespace

std::optional<int> runSysopOption(const BuildProfile& profile, ToolPlatform& platform,
                                  const std::vector<std::string>& parameters) {
    if (parameters.size() != 1) return std::nullopt;
    const auto named = std::find_if(std::begin(sysopOptions), std::end(sysopOptions),
                                    [&](const NamedOption& o) { return o.name == parameters[0]; });
    if (named == std::end(sysopOptions)) return std::nullopt;
    const SysopOption option = named->option;
    // Every failure ends with a line on standard error and the number a run would give it.
    try {
        return runOption(profile, platform, option);
    } catch (const std::bad_alloc&) {
        writeFailure(profile, platform, sysopTexts(profile.language).optionOutOfMemory);
        return static_cast<int>(ErrorNumber::outOfMemory);
    } catch (const RunFailure& failure) {
        writeUnreadFile(profile, platform, failure.location);
        return static_cast<int>(failure.number);
    } catch (...) {
        writeFailure(profile, platform, sysopTexts(profile.language).optionUnexpected);
        return static_cast<int>(ErrorNumber::unexpected);
    }
}

}  // namespace numo
