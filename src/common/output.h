// The one sink for everything NUMO writes to standard output: a generously buffered writer that
// checks every write and the final flush. Every output line ends with CR LF.
//
// Everything is written in CP437. For clients that do not show it the bytes can go out as UTF-8
// or ASCII instead: the conversion is made where the buffer is handed to the channel, so writing
// stays the same few inline copies whatever the character set, and CP437 costs nothing extra.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

#include <string>

#include "common/fixed_text.h"
#include "common/run_records.h"
#include "platform/platform.h"

namespace numo {

class Output {
  public:
    static constexpr std::size_t defaultCapacity = std::size_t{64} * 1024;

    explicit Output(OutputChannel& channel, std::size_t capacity = defaultCapacity);
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    // Text without a line end; then endLine() writes CR LF. Inline, as a listing of the whole
    // host log makes two of these calls per line.
    void write(std::string_view text) {
        if (text.size() <= capacity_ - used_ && !failed_) {
            std::memcpy(buffer_.get() + used_, text.data(), text.size());
            used_ += text.size();
            return;
        }
        writeSlow(text);
    }
    void endLine() {
        if (capacity_ - used_ >= 2 && !failed_) {
            buffer_[used_] = '\r';
            buffer_[used_ + 1] = '\n';
            used_ += 2;
            return;
        }
        writeSlow("\r\n");
    }

    // One whole line: the pieces one after the other, then CR LF.
    template <class... Pieces>
    void line(const Pieces&... pieces) {
        (write(std::string_view(pieces)), ...);
        endLine();
    }
    // A line of one text, such as each line of a log listing: one test of the room left, a copy
    // without a library call, one update of the count.
    void line(std::string_view text) {
        constexpr std::size_t shortText = 255;
        if (text.size() <= shortText && text.size() + 2 <= capacity_ - used_ && !failed_) {
            char* to = buffer_.get() + used_;
            copyShortText(to, text.data(), text.size());
            to[text.size()] = '\r';
            to[text.size() + 1] = '\n';
            used_ += text.size() + 2;
            return;
        }
        write(text);
        endLine();
    }

    // Hands the buffered bytes to the channel. A failed write is a RunFailure (writeFailed, at
    // standard output, with the channel's reason); after it nothing more is written.
    void flush();

    bool failed() const { return failed_; }

    // The character set of every byte handed to the channel from now on, those still in the
    // buffer included. The banner, written before NUMO.CFG is read, is still in the buffer then,
    // so the whole output comes out in one character set. Bytes 0x00 to 0x7F, CR and LF among
    // them, are the same in all three.
    void setCharacterSet(CharacterSet characterSet) { characterSet_ = characterSet; }

  private:
    void writeSlow(std::string_view text);
    void pass(const char* data, std::size_t size);
    void passConverted(const char* data, std::size_t size);
    void passToChannel(const char* data, std::size_t size);

    OutputChannel& channel_;
    std::unique_ptr<char[]> buffer_;
    std::size_t capacity_;
    std::size_t used_ = 0;
    bool failed_ = false;
    CharacterSet characterSet_ = CharacterSet::cp437;
    std::string converted_;  // one piece at a time, so its size is bounded by the capacity
};

}  // namespace numo
