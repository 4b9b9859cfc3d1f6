#include "common/whole_file.h"

#include <cstdint>
#include <memory>

namespace numo {
namespace {

// Writes, flushes and closes `file`; the first failure gives its reason.
bool writeWhole(WritableFile& file, std::string_view bytes, std::string& reason) {
    const bool written = file.write(bytes, reason) && file.flushToDisk(reason);
    std::string closeReason;
    const bool closed = file.close(closeReason);
    if (written && !closed) reason = closeReason;
    return written && closed;
}

}  // namespace

std::string privateFileName(std::int64_t process, int attempt) {
    return ".numo-report-" + std::to_string(process) + "-" + std::to_string(attempt) + ".tmp";
}

bool replaceWholeFile(ToolPlatform& platform, const std::string& path, std::string_view bytes,
                      std::string& reason) {
    if (platform.pathKind(path) == PathKind::device) {
        const std::unique_ptr<WritableFile> file = platform.openToWriteInPlace(path, reason);
        return file && writeWhole(*file, bytes, reason);
    }
    const std::int64_t process = platform.processNumber();
    std::unique_ptr<WritableFile> file;
    std::string privatePath;
    for (int attempt = 0; !file; ++attempt) {
        privatePath = platform.pathBeside(path, privateFileName(process, attempt));
        const CreateResult created = platform.createNewFile(privatePath, path, file, reason);
        if (created == CreateResult::failed ||
            (created == CreateResult::exists && attempt + 1 == privateNameTries)) {
            return false;
        }
    }
    if (writeWhole(*file, bytes, reason) && platform.moveReplacing(privatePath, path, reason)) {
        reason.clear();  // a name passed over on the way is no failure
        return true;
    }
    platform.deleteFile(privatePath);
    return false;
}

}  // namespace numo
