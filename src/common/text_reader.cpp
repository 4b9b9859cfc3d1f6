#include "common/text_reader.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "common/cp437.h"
#include "common/run_failure.h"

namespace numo {
namespace {

// Reads land on a page boundary: a buffer a few bytes off one halves the speed of the copy.
constexpr std::size_t pageSize = 4096;
constexpr std::size_t firstAreaSize = std::size_t{16} * 1024;
static_assert(TextReader::maxLimit + 2 <= pageSize, "the kept tail must fit the margin page");

}  // namespace

TextReader::TextReader(std::unique_ptr<InputFile> file, std::string location, std::size_t chunkSize)
    : file_(std::move(file)), location_(std::move(location)), chunkSize_(chunkSize) {}

TextReader::~TextReader() {
    if (block_ != nullptr) ::operator delete (block_, std::align_val_t{pageSize});
}

bool TextReader::refill() {
    if (noMoreData_) return false;
    const std::size_t kept = static_cast<std::size_t>(end_ - pos_);
    if (block_ == nullptr || (areaSize_ < chunkSize_ && lastReadFilled_)) {
        // A first read into a small area costs no mapping of a large one for the many small
        // files; only a file that filled it gets the full area from then on. A read that gave
        // less found the end, and the read that confirms it needs no more room.
        const std::size_t size =
            block_ == nullptr ? std::min(chunkSize_, firstAreaSize) : chunkSize_;
        char* fresh =
            static_cast<char*>(::operator new (pageSize + size, std::align_val_t{pageSize}));
        char* freshArea = fresh + pageSize;
        if (kept > 0) std::memcpy(freshArea - kept, pos_, kept);
        if (block_ != nullptr) ::operator delete (block_, std::align_val_t{pageSize});
        block_ = fresh;
        readArea_ = freshArea;
        areaSize_ = size;
        pos_ = freshArea - kept;
        end_ = freshArea;
        lineEndStore_ = std::make_unique<std::uint64_t[]>(lineEndWordsFor(size) + 1);
        lineEnds_ = lineEndStore_.get();
    }
    char* keptStart = readArea_ - kept;
    if (kept > 0 && keptStart != pos_) std::memmove(keptStart, pos_, kept);
    const std::ptrdiff_t got = file_->read(readArea_, areaSize_);
    if (got < 0) throw RunFailure(ErrorNumber::readFailed, location_);
    pos_ = keptStart;
    lastReadFilled_ = static_cast<std::size_t>(got) == areaSize_;
    // The CRs are marked as the bytes arrive, up to the first Ctrl-Z: the end of the file,
    // after which nothing is ever looked at.
    const std::size_t marked =
        got > 0 ? markLineEnds(readArea_, static_cast<std::size_t>(got), lineEndStore_.get()) : 0;
    end_ = readArea_ + marked;
    lineEndWords_ = lineEndWordsFor(marked);
    lineEndStore_[lineEndWords_] = 0;
    if (marked < static_cast<std::size_t>(got) || got == 0) noMoreData_ = true;
    return got > 0;
}

bool TextReader::atEndAfterRefill() {
    while (pos_ == end_) {
        if (!refill()) return true;
    }
    return false;
}

void TextReader::ensureAvailable(std::size_t wanted) {
    while (static_cast<std::size_t>(end_ - pos_) < wanted && refill()) {
    }
}

std::string_view TextReader::readLineSlow(std::size_t limit) {
    if (limit > maxLimit) limit = maxLimit;
    if (atEnd()) return {};
    // With limit + 2 bytes at hand, a CR within the limit and the LF after it are both here.
    ensureAvailable(limit + 2);
    const std::size_t available = static_cast<std::size_t>(end_ - pos_);
    const std::size_t scan = available < limit ? available : limit;
    if (const void* found = std::memchr(pos_, '\r', scan)) {
        const char* cr = static_cast<const char*>(found);
        std::string_view text(pos_, static_cast<std::size_t>(cr - pos_));
        pos_ = cr + 1;
        if (pos_ < end_ && *pos_ == '\n') ++pos_;
        return text;
    }
    std::string_view text(pos_, scan);
    pos_ += scan;
    skipRestOfLine(text);
    return text;
}

void TextReader::skipRestOfLine(std::string_view& taken) {
    auto holdTaken = [&] {
        if (taken.data() != held_) {
            std::memcpy(held_, taken.data(), taken.size());
            taken = std::string_view(held_, taken.size());
        }
    };
    for (;;) {
        const std::size_t available = static_cast<std::size_t>(end_ - pos_);
        if (const void* found = std::memchr(pos_, '\r', available)) {
            pos_ = static_cast<const char*>(found) + 1;
            if (pos_ == end_ && !noMoreData_) {
                holdTaken();
                if (!refill()) return;
            }
            if (pos_ < end_ && *pos_ == '\n') ++pos_;
            return;
        }
        pos_ = end_;
        if (noMoreData_) return;
        holdTaken();
        if (!refill()) return;
    }
}

}  // namespace numo
