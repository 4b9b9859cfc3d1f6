#include "common/output.h"

#include <cstring>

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
    if (!channel_.write(data, size)) {
        failed_ = true;
        throw RunFailure(ErrorNumber::writeFailed, standardOutputLocation);
    }
}

}  // namespace numo
