#include "startup/config.h"

#include <charconv>

#include "common/cp437_table.h"
#include "common/fixed_text.h"

namespace numo {
namespace {

constexpr std::size_t pathLimit = 35;
constexpr std::size_t directoryLimit = 79;
constexpr std::size_t diskTextLimit = 2;

std::string pathOf(std::string_view text) {
    return std::string(cutTo(text, pathLimit));
}

std::string readSetting(TextReader& file, std::size_t limit) {
    return std::string(file.readLine(limit));
}

// The platform names directories in UTF-8; NUMO prints them in CP437 like all it writes.
std::string directoryText(Platform& platform, int drive) {
    return cp437OfUtf8(platform.currentDirectory(drive));
}

// Line 10: the leading digits, at most four of them as the line is read; none gives 0.
std::uint16_t answerLimitOf(std::string_view line) {
    std::uint16_t limit = 0;
    std::from_chars(line.data(), line.data() + line.size(), limit);
    return limit;
}

CharacterSet characterSetOf(std::string_view line) {
    if (line.empty()) return CharacterSet::cp437;
    if (line[0] == 'U' || line[0] == 'u') return CharacterSet::utf8;
    if (line[0] == 'A' || line[0] == 'a') return CharacterSet::ascii;
    return CharacterSet::cp437;
}

}  // namespace

PathTable buildPathTable(const BuildProfile& profile) {
    PathTable paths;
    paths.registerDir = pathOf("REGISTER\\");
    paths.pgDir = pathOf("PG\\");
    paths.hostLogPath = pathOf(profile.hostLogPath);
    paths.registerPath = pathOf(paths.registerDir + "REGISTER.DBU");
    paths.stationCardPath = pathOf(paths.pgDir + "INFO.TXT");
    paths.hostPgListPath = pathOf(profile.hostPgListPath);
    paths.configPath = pathOf(paths.pgDir + "NUMO.CFG");
    paths.activityLogPath = pathOf(paths.pgDir + "NUMO.LOG");
    paths.serverListPath = pathOf(paths.pgDir + "NUMO.SRV");
    return paths;
}

std::int16_t driveNumberOf(std::string_view line) {
    if (line.empty() || line[0] < '0' || line[0] > '9') return 0;
    return static_cast<std::int16_t>(line[0] - '0');
}

Config readConfig(TextReader& configFile, Platform& platform, const BuildProfile& profile) {
    Config config;
    config.stationCall = readSetting(configFile, 25);
    const std::string systemLine = readSetting(configFile, 15);
    const std::string uploadLine = readSetting(configFile, 15);
    config.uploadDirectory = readSetting(configFile, 30);
    const std::string gateLine = readSetting(configFile, 30);
    config.sysopCall = readSetting(configFile, 25);
    config.privacyFlag = readSetting(configFile, 1);
    readSetting(configFile, 25);  // line 8: read and without effect
    // No line 9 (the file ends before it begins): the author keeps the access it always had.
    config.privilegedAuthorCall =
        configFile.atEnd() ? std::string(profile.authorCall) : readSetting(configFile, 25);
    const std::string limitLine = readSetting(configFile, 4);
    const std::string listingPrivacyLine = readSetting(configFile, 1);
    const std::string charactersLine = readSetting(configFile, 5);

    config.systemDrive = driveNumberOf(systemLine);
    config.systemDirectory =
        std::string(cutTo(directoryText(platform, config.systemDrive), directoryLimit));
    config.systemDiskText = std::string(cutTo(config.systemDirectory, diskTextLimit));
    config.uploadDrive = driveNumberOf(uploadLine);
    // Most stations name one drive twice: its directory is asked for once.
    config.uploadDiskText = std::string(cutTo(config.uploadDrive == config.systemDrive
                                                  ? config.systemDirectory
                                                  : directoryText(platform, config.uploadDrive),
                                              diskTextLimit));
    config.gateEnabled = !gateLine.empty() && (gateLine[0] == 'Y' || gateLine[0] == 'y');
    config.answerLimit = answerLimitOf(limitLine);
    config.listingPrivacy = listingPrivacyLine == "Y" || listingPrivacyLine == "y";
    config.outputCharacters = characterSetOf(charactersLine);
    return config;
}

}  // namespace numo
