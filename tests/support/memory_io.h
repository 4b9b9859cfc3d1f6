// In-memory stand-ins for a station file and for standard output, shared by the tests and the
// fuzz targets: bytes handed out a few at a time (so that lines fall across the reader's
// refills) with an optional read error, and output captured with an optional write failure.
// Header-only, so that the fuzz targets need nothing of the test framework.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/platform.h"

namespace numo::testing {

class MemoryInputFile final : public InputFile {
  public:
    static constexpr std::size_t noFailure = std::string::npos;

    // Each read gives at most `piece` bytes; once `failAt` bytes are out, every read fails.
    explicit MemoryInputFile(std::string bytes, std::size_t piece = noFailure,
                             std::size_t failAt = noFailure)
        : bytes_(std::move(bytes)), piece_(piece), failAt_(failAt) {}

    std::ptrdiff_t read(char* buffer, std::size_t capacity, std::string& reason) override {
        if (offset_ >= failAt_) {
            reason = failReason;
            return -1;
        }
        const std::size_t n =
            std::min({capacity, piece_, bytes_.size() - offset_, failAt_ - offset_});
        bytes_.copy(buffer, n, offset_);
        offset_ += n;
        return static_cast<std::ptrdiff_t>(n);
    }

    std::int64_t sizeAtOpen() const override { return sizeTold; }

    std::string failReason = "the test's reason";  // what a failed read gives
    // The size the file gives as opened: none, as in memory, unless a test tells one (which may
    // differ from the bytes, as for a file that grew or shrank after it was opened).
    std::int64_t sizeTold = -1;

  private:
    std::string bytes_;
    std::size_t piece_;
    std::size_t failAt_;
    std::size_t offset_ = 0;
};

class CapturedOutput final : public OutputChannel {
  public:
    bool put(const char* data, std::size_t size, std::string& reason) override {
        if (failAfter) {
            const std::size_t room = *failAfter > bytes.size() ? *failAfter - bytes.size() : 0;
            if (size > room) {
                bytes.append(data, room);
                reason = failReason;
                return false;
            }
        }
        bytes.append(data, size);
        return true;
    }

    std::string bytes;
    std::optional<std::size_t> failAfter;          // bytes accepted before every write fails
    std::string failReason = "the test's reason";  // what a failed write gives
};

}  // namespace numo::testing
