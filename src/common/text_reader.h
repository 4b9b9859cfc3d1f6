// The one reader of every text file NUMO reads: the host log, the register, NUMO.CFG, INFO.TXT
// and the two lists.
//
// The conventions are the same for every file:
//   - a line ends at a CR; an LF right after the CR belongs to the line end; a lone LF is an
//     ordinary character of the line;
//   - the file ends at its physical end or at its first Ctrl-Z, whichever comes first;
//   - each read takes at most `limit` characters of the current line and skips the rest of it,
//     so an over-long line never spills into the next field;
//   - reading past the end gives an empty text and no error.
//
// It streams through a file of any size with constant memory: large page-aligned reads, every CR
// of a read marked in one pass as it arrives (common/line_ends.h), each line end then taken from
// the marks, and no copy of a line unless the line is longer than what is left of the buffer. A
// read error of the system is a RunFailure (readFailed) naming the file.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "common/line_ends.h"
#include "platform/platform.h"

namespace numo {

class TextReader {
  public:
    static constexpr std::size_t maxLimit = 255;
    static constexpr std::size_t defaultChunkSize = std::size_t{256} * 1024;

    // `location` is the file as NUMO names it ("PG\NUMO.CFG"), for the runtime error report.
    TextReader(std::unique_ptr<InputFile> file, std::string location,
               std::size_t chunkSize = defaultChunkSize);
    ~TextReader();
    TextReader(const TextReader&) = delete;
    TextReader& operator=(const TextReader&) = delete;

    // True when no byte is left or the next byte is a Ctrl-Z. The test every loop makes before
    // each line or record.
    bool atEnd() { return pos_ == end_ && atEndAfterRefill(); }

    // The next line's text, at most `limit` (<= maxLimit) characters, without its line end;
    // the rest of the line is skipped. Empty at the end of the file. The view stays valid until
    // the next call on this reader.
    std::string_view readLine(std::size_t limit) {
        // Most lines: their CR is marked, and the byte after it is here too. The marks cover the
        // read area, not the few bytes kept before it from the last read.
        if (pos_ >= readArea_ && limit <= maxLimit) {
            const std::size_t offset = static_cast<std::size_t>(pos_ - readArea_);
            std::size_t word = offset / lineEndWordBytes;
            // The word past the last one is always clear, so a line read to the end stops there.
            std::uint64_t ends = lineEnds_[word] & (~std::uint64_t{0} << (offset % lineEndWordBytes));
            while (ends == 0 && word < lineEndWords_) ends = lineEnds_[++word];
            if (ends != 0) {
                const char* cr =
                    readArea_ + word * lineEndWordBytes + static_cast<unsigned>(std::countr_zero(ends));
                if (cr + 1 < end_) {
                    const std::size_t length = static_cast<std::size_t>(cr - pos_);
                    const std::string_view text(pos_, length < limit ? length : limit);
                    pos_ = cr + 1 + (cr[1] == '\n' ? 1 : 0);
                    return text;
                }
            }
        }
        return readLineSlow(limit);
    }

    const std::string& location() const { return location_; }

  private:
    // Moves the unread bytes (at most maxLimit + 2 of them) just before the read area and reads
    // the next chunk behind them. Returns false when the file has nothing more to give.
    bool atEndAfterRefill();
    std::string_view readLineSlow(std::size_t limit);
    bool refill();
    void ensureAvailable(std::size_t wanted);
    void skipRestOfLine(std::string_view& taken);

    std::unique_ptr<InputFile> file_;
    std::string location_;
    std::size_t chunkSize_;
    std::size_t areaSize_ = 0;  // size of the current read area, up to chunkSize_
    char* block_ = nullptr;     // margin page followed by the read area
    char* readArea_ = nullptr;  // page-aligned start of each read
    // The CRs of the read area before end_, one bit per byte (common/line_ends.h), followed by
    // one clear word; lineEndWords_ words cover the bytes up to end_.
    const std::uint64_t* lineEnds_ = &clearWord_;  // before the first read: nothing marked
    std::size_t lineEndWords_ = 0;
    std::unique_ptr<std::uint64_t[]> lineEndStore_;
    static constexpr std::uint64_t clearWord_ = 0;
    const char* pos_ = nullptr;
    const char* end_ = nullptr;
    bool noMoreData_ = false;      // physical end reached or a Ctrl-Z seen
    bool lastReadFilled_ = false;  // the last read filled the read area: the file goes on
    char held_[maxLimit] = {};     // a line's text kept across a refill
};

}  // namespace numo
