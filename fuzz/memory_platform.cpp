#include "memory_platform.h"

namespace numo::fuzzing {
std::string MemoryPlatform::currentDirectory(int drive) {
    if (drive == 0 || drive == 3) return "C:\\HOST";
    return std::string(1, static_cast<char>('A' + drive - 1)) + ":\\";
}

std::unique_ptr<InputFile> MemoryPlatform::openForReading(const std::string& stationPath) {
    const auto found = files.find(stationPath);
    if (found == files.end()) return nullptr;
    const auto failing = readFailsAfter.find(stationPath);
    const std::size_t failAt =
        failing == readFailsAfter.end() ? testing::MemoryInputFile::noFailure : failing->second;
    return std::make_unique<testing::MemoryInputFile>(found->second, readPiece, failAt);
}

AppendResult MemoryPlatform::appendToLog(const std::string& stationPath, std::string_view header,
                                         std::string_view line) {
    if (logFailure) return *logFailure;
    const auto found = files.find(stationPath);
    if (found == files.end()) {
        files[stationPath] = std::string(header) + std::string(line);
        return AppendResult::created;
    }
    found->second.append(line);
    return AppendResult::appended;
}

}  // namespace numo::fuzzing
