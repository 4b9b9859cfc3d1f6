#include "memory_platform.h"

#include <cstring>

namespace numo::fuzzing {
namespace {

class MemoryFile final : public InputFile {
  public:
    MemoryFile(const std::string& bytes, std::size_t failAfter)
        : bytes_(bytes), failAfter_(failAfter) {}

    std::ptrdiff_t read(char* buffer, std::size_t capacity) override {
        if (offset_ >= failAfter_) return -1;
        std::size_t n = bytes_.size() - offset_;
        if (n > capacity) n = capacity;
        if (n > failAfter_ - offset_) n = failAfter_ - offset_;
        // Small pieces, so that lines fall across the reader's refills.
        if (n > 5 + offset_ % 7) n = 5 + offset_ % 7;
        std::memcpy(buffer, bytes_.data() + offset_, n);
        offset_ += n;
        return static_cast<std::ptrdiff_t>(n);
    }

  private:
    const std::string& bytes_;
    std::size_t failAfter_;
    std::size_t offset_ = 0;
};

}  // namespace

bool MemoryOutput::write(const char* data, std::size_t size) {
    if (failAfter && bytes.size() + size > *failAfter) {
        bytes.append(data, *failAfter - bytes.size());
        return false;
    }
    bytes.append(data, size);
    return true;
}

std::string MemoryPlatform::currentDirectory(int drive) {
    if (drive == 0 || drive == 3) return "C:\\HOST";
    return std::string(1, static_cast<char>('A' + drive - 1)) + ":\\";
}

std::unique_ptr<InputFile> MemoryPlatform::openForReading(const std::string& stationPath) {
    const auto found = files.find(stationPath);
    if (found == files.end()) return nullptr;
    const auto failing = readFailsAfter.find(stationPath);
    const std::size_t failAfter =
        failing == readFailsAfter.end() ? ~std::size_t{0} : failing->second;
    return std::make_unique<MemoryFile>(found->second, failAfter);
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
