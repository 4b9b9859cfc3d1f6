#include "common/output.h"

#include <algorithm>
#include <cstring>

#include "common/cp437_table.h"
#include "common/run_failure.h"

namespace numo {

Output::Output(OutputChannel& channel, std::size_t capacity)
    : channel_(channel), buffer_(new char[capacity]), capacity_(capacity) {}

void Output::writeSlow(std::string_view text) {
    if (failed_) return;
    if (text.size() > capacity_ - used_) {
        flush();
        if (text.size() > capacity_) {
            pass(text.data(), text.size());
            return;
        }
    }
    std::memcpy(buffer_.get() + used_, text.data(), text.size());
    used_ += text.size();
}

void Output::flush() {
    if (failed_ || used_ == 0) return;
    const std::size_t size = used_;
    used_ = 0;
    pass(buffer_.get(), size);
}

void Output::pass(const char* data, std::size_t size) {
    if (characterSet_ == CharacterSet::cp437) {
        passToChannel(data, size);
    } else {
        passConverted(data, size);
    }
}

void Output::passConverted(const char* data, std::size_t size) {
    // A text longer than the buffer is converted a buffer's worth at a time: a UTF-8 character
    // takes at most three bytes, so the converted piece never grows beyond three buffers.
    for (std::size_t done = 0; done < size;) {
        const std::string_view piece(data + done, std::min(capacity_, size - done));
        if (characterSet_ == CharacterSet::utf8) {
            // Most of an answer is ASCII: runs of it are copied whole.
            converted_.clear();
            for (std::size_t at = 0; at < piece.size();) {
                std::size_t end = at;
                while (end < piece.size() && static_cast<unsigned char>(piece[end]) < 0x80) ++end;
                converted_.append(piece.substr(at, end - at));
                if (end < piece.size()) appendUtf8OfCp437(piece.substr(end, 1), converted_);
                at = end + 1;
            }
        } else {
            converted_.assign(piece);
            for (char& c : converted_) {
                const auto byte = static_cast<unsigned char>(c);
                if (byte >= 0x80) c = asciiOfCp437(byte);
            }
        }
        passToChannel(converted_.data(), converted_.size());
        done += piece.size();
    }
}

void Output::passToChannel(const char* data, std::size_t size) {
    std::string reason;
    if (!channel_.put(data, size, reason)) {
        failed_ = true;
        throw RunFailure(ErrorNumber::writeFailed, standardOutputLocation, FailedStep::write,
                         reason);
    }
}

}  // namespace numo
