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
// It streams through a file of any size with constant memory: large page-aligned reads (one
// area the size of a smaller file), the CRs of each 4 KiB piece of a read listed in one pass
// (common/line_ends.h) and each line's end taken from that list, and no copy of a line unless it
// is longer than what is left of the buffer. A read error of the system is a RunFailure
// (readFailed) naming the file.
#pragma once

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

    // Called before the first read: the file then ends at its physical end only, a Ctrl-Z is a
    // byte of its line like any other. For a file that is appended to after a Ctrl-Z that an
    // editor or an older program left (NUMO.LOG, read by the usage report).
    void readToPhysicalEnd() { ctrlZEndsFile_ = false; }

    // True when no byte is left before the end of the file (its first Ctrl-Z, unless read to its
    // physical end). The test every loop makes before each line or record.
    bool atEnd() { return pos_ == end_ && atEndAfterRefill(); }

    // The next line's text, at most `limit` (<= maxLimit) characters, without its line end;
    // the rest of the line is skipped. Empty at the end of the file. The view stays valid until
    // the next call on this reader.
    std::string_view readLine(std::size_t limit) {
        // Most lines: the line's CR is listed, and so is the byte after it.
        if (nextEnd_ < endCount_ && pos_ >= pieceStart_ && limit <= maxLimit) {
            const char* cr = pieceStart_ + lineEnds_[nextEnd_];
            if (cr + 1 < end_) {
                ++nextEnd_;
                const std::size_t length = static_cast<std::size_t>(cr - pos_);
                const std::string_view text(pos_, length < limit ? length : limit);
                pos_ = cr + (cr[1] == '\n' ? 2 : 1);
                return text;
            }
        }
        return readLineSlow(limit);
    }

    // Calls visit(text) for every line left, each text as readLine(limit) gives it.
    template <class Visit>
    void forEachLine(std::size_t limit, Visit&& visit) {
        while (!atEnd()) visit(readLine(limit));
    }

    // The same until visit returns false; true when the file ended. After a stop the reader
    // stands after the line visit stopped at.
    template <class Visit>
    bool forEachLineWhile(std::size_t limit, Visit&& visit) {
        while (!atEnd()) {
            if (!visit(readLine(limit))) return false;
        }
        return true;
    }

  private:
    // Makes more bytes available: first by listing the next piece of the last read, else by
    // moving the unread bytes (at most maxLimit + 2 of them) just before the read area and
    // reading the next chunk behind them. Returns false when the file has nothing more to give.
    bool refill();
    void allocateBlock();
    bool listNextPiece();
    bool atEndAfterRefill();
    std::string_view readLineSlow(std::size_t limit);
    std::string_view readLineByScanning(std::size_t limit);
    void ensureAvailable(std::size_t wanted);
    void skipRestOfLine(std::string_view& taken);
    // Points nextEnd_ at the first listed line end after pos_, when pos_ was moved by a search.
    void followPos();

    std::unique_ptr<InputFile> file_;
    std::string location_;
    std::size_t chunkSize_;
    char* block_ = nullptr;  // margin, read area, list of line ends
    std::size_t blockAlignment_ = 0;
    char* readArea_ = nullptr;  // start of each read, page-aligned in a full-size block
    const char* pos_ = nullptr;
    // The bytes of the last read are looked at a piece at a time, while they are still in the
    // processor's nearest cache: end_ is the end of the part looked at so far, readEnd_ that of
    // the read (or the Ctrl-Z). The CRs of the last piece, from pieceStart_ to end_, are listed
    // in lineEnds_ (common/line_ends.h); nextEnd_ is the first of them at or after pos_, unless
    // pos_ is before the piece, where the line ends are found by searching.
    const char* end_ = nullptr;
    const char* readEnd_ = nullptr;
    const char* pieceStart_ = nullptr;
    std::uint16_t* lineEnds_ = nullptr;  // in block_, behind the read area
    std::size_t endCount_ = 0;
    std::size_t nextEnd_ = 0;
    bool noMoreData_ = false;    // physical end reached or a Ctrl-Z seen
    bool ctrlZEndsFile_ = true;  // false once readToPhysicalEnd() was called
    char held_[maxLimit] = {};   // a line's text kept across a refill
};

}  // namespace numo
