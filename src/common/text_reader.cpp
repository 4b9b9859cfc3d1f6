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
// How much of a read is listed at a time: small enough that the lines are still in the nearest
// cache when they are read after the search, large enough that the call is rare.
constexpr std::size_t pieceSize = 4096;
static_assert(pieceSize <= lineEndPieceLimit, "a piece's offsets must fit the list");
// The margin of a block sized by its file: room for the kept tail, in the 64-byte steps of the
// block's layout.
constexpr std::size_t smallMargin = 320;
static_assert(TextReader::maxLimit + 2 <= smallMargin && smallMargin <= pageSize,
              "the kept tail must fit the margin");

}  // namespace

TextReader::TextReader(std::unique_ptr<InputFile> file, std::string location, std::size_t chunkSize)
    : file_(std::move(file)), location_(std::move(location)), chunkSize_(chunkSize) {}

TextReader::~TextReader() {
    if (block_ != nullptr) ::operator delete (block_, std::align_val_t{blockAlignment_});
}

void TextReader::allocateBlock() {
    // One block: the margin, the read area and the list of the line ends behind it. A file known
    // to be smaller than the area gets a block of its own size, which a run's few small files
    // take from memory already in use; a large read lands on a page boundary.
    std::size_t margin = pageSize;
    std::size_t listed = pieceSize;
    blockAlignment_ = pageSize;
    const std::int64_t size = file_->sizeAtOpen();
    if (size >= 0 && static_cast<std::uint64_t>(size) < chunkSize_) {
        // Its bytes and at least one more, so that no read asks for nothing.
        chunkSize_ = std::min(chunkSize_, (static_cast<std::size_t>(size) + 64) / 64 * 64);
        margin = smallMargin;
        listed = std::min(pieceSize, chunkSize_);
        blockAlignment_ = 64;
    }
    const std::size_t listOffset = margin + (chunkSize_ + 63) / 64 * 64;
    block_ = static_cast<char*>(::operator new (listOffset + listed * sizeof(std::uint16_t),
                                                std::align_val_t{blockAlignment_}));
    readArea_ = block_ + margin;
    pos_ = readArea_;
    end_ = readArea_;
    lineEnds_ = reinterpret_cast<std::uint16_t*>(block_ + listOffset);
}

bool TextReader::listNextPiece() {
    if (end_ == readEnd_) return false;
    const std::size_t size = std::min(pieceSize, static_cast<std::size_t>(readEnd_ - end_));
    endCount_ = listLineEnds(end_, size, lineEnds_);
    pieceStart_ = end_;
    end_ += size;
    nextEnd_ = 0;
    return true;
}

bool TextReader::refill() {
    if (listNextPiece()) return true;
    if (noMoreData_) return false;
    const std::size_t kept = static_cast<std::size_t>(end_ - pos_);
    if (block_ == nullptr) allocateBlock();
    char* keptStart = readArea_ - kept;
    if (kept > 0 && keptStart != pos_) std::memmove(keptStart, pos_, kept);
    std::string reason;
    const std::ptrdiff_t got = file_->read(readArea_, chunkSize_, reason);
    if (got < 0) throw RunFailure(ErrorNumber::readFailed, location_, FailedStep::read, reason);
    pos_ = keptStart;
    end_ = readArea_;
    readEnd_ = readArea_ + got;
    if (got == 0) noMoreData_ = true;
    // The first Ctrl-Z is the end of the file: nothing after it is ever looked at.
    const void* z =
        ctrlZEndsFile_ ? std::memchr(readArea_, ctrlZ, static_cast<std::size_t>(got)) : nullptr;
    if (z != nullptr) {
        readEnd_ = static_cast<const char*>(z);
        noMoreData_ = true;
    }
    const bool more = listNextPiece();
    followPos();
    return more;
}

void TextReader::followPos() {
    if (pos_ < pieceStart_) return;  // searched until the piece is reached
    const std::uint16_t* listed = lineEnds_;
    nextEnd_ = static_cast<std::size_t>(
        std::lower_bound(listed, listed + endCount_, static_cast<std::size_t>(pos_ - pieceStart_)) -
        listed);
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
    const std::string_view text = readLineByScanning(limit);
    followPos();
    return text;
}

std::string_view TextReader::readLineByScanning(std::size_t limit) {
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
