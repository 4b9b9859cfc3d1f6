// One line of the host's connection log and the three fields NUMO takes from it. The host
// writes the log; NUMO only reads it, one line at a time, and relies on these columns:
//   - from column 1 to the first space: the connected call sign, maybe with "-" and an SSID;
//   - columns 23-32: the date of the connection, dd/mm/yyyy;
//   - columns 23-39: the connection stamp, the date and the seven characters after it.
// Nothing else of a line is interpreted. Every field is a view into the line's text, so deriving
// one copies nothing; the views last as long as the text (until the log is read again).
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "common/call_sign.h"
#include "common/fixed_text.h"
#include "common/text_reader.h"

namespace numo {

// The limit of the log queries; the personal record lookup reads with 68.
inline constexpr std::size_t logQueryLineLimit = 79;

// Calls visit(lineText) for every line left in the log, each its text without the line end, cut
// to `limit` characters: the loop of every scan of the log. The fields below are derived from
// lineText, so that a scan pays only for the fields it compares.
template <class Visit>
void forEachHostLogLine(TextReader& hostLog, std::size_t limit, Visit&& visit) {
    hostLog.forEachLine(limit, visit);
}

namespace lineWords {

constexpr std::uint64_t ones = 0x0101010101010101u;

// The bytes of a word equal to `byte`, as the high bit of each; exact up to the first of them
// (a borrow can only mark a byte above an equal one).
inline std::uint64_t equalBytes(std::uint64_t word, char byte) {
    const std::uint64_t differ = word ^ ones * static_cast<unsigned char>(byte);
    return (differ - ones) & ~differ & ones << 7;
}

// Where the first of `byte` is in the 16 bytes of two words read from memory, 16 when neither
// holds one.
inline std::size_t firstOf(const std::uint64_t (&words)[2], char byte) {
    const std::uint64_t first = equalBytes(words[0], byte);
    const std::uint64_t second = equalBytes(words[1], byte);
    if (first != 0) return static_cast<std::size_t>(std::countr_zero(first)) / 8;
    if (second != 0) return 8 + static_cast<std::size_t>(std::countr_zero(second)) / 8;
    return 16;
}

}  // namespace lineWords

// The call field: the characters before the first space (the whole text when it has none, empty
// when it begins with a space), without their SSID. A line of at least 16 bytes whose word ends
// within them (a call sign with its SSID) has its space and first "-" found in the two words of
// those bytes at once: numo-report takes the field of every line, and searching the line for
// each, as the last line does, made it 7% slower (bench/report).
inline CallField callField(std::string_view lineText) {
    if constexpr (std::endian::native == std::endian::little) {
        if (lineText.size() >= 16) {
            std::uint64_t words[2];
            std::memcpy(words, lineText.data(), sizeof words);
            const std::size_t end = lineWords::firstOf(words, ' ');
            if (end < 16) {
                const std::size_t dash = lineWords::firstOf(words, '-');
                return withoutSsid(lineText.substr(0, end),
                                   dash < end ? dash : std::string_view::npos);
            }
        }
    }
    return withoutSsid(lineText.substr(0, lineText.find(' ')));
}

// The test callField(lineText) == call, for one call sign against every line of a log. A call
// sign of up to eight characters without a space or a "-" (every call a radio user types, and
// the empty one ALL asks for) is the line's first characters, then the word ends or an SSID of
// at most seven characters follows its "-"; only a line with a "-" where it first differs from
// the call sign can have that field otherwise (AB-CDEFGHIJ has ABJ). So a line is rejected by one
// comparison of its first eight bytes, where building the field searches the line for its first
// space: on a real log most call signs share their first letters, and a test byte by byte stops at
// a different place on each line, which the processor cannot foresee (bench/hostlog: C took 2.1
// times wc -l that way). Any other call sign, and a line of fewer than eight characters, takes
// the field itself.
class WantedCall {
  public:
    explicit WantedCall(std::string_view call) : call_(call) {
        plain_ = call.size() <= sizeof(std::uint64_t) &&
                 call.find_first_of(" -") == std::string_view::npos;
        if (!plain_) return;
        std::memcpy(&callWord_, call.data(), call.size());
        std::memset(&callMask_, 0xFF, call.size());
    }

    bool inLine(std::string_view lineText) const {
        if (!plain_ || lineText.size() < sizeof(std::uint64_t)) return fieldIs(lineText);
        std::uint64_t lineWord;
        std::memcpy(&lineWord, lineText.data(), sizeof lineWord);
        if (const std::uint64_t differ = (lineWord ^ callWord_) & callMask_; differ != 0) {
            return lineText[firstByteOf(differ)] == '-' && fieldIs(lineText);
        }
        const std::size_t size = call_.size();
        if (lineText.size() == size || lineText[size] == ' ') return true;
        if (lineText[size] != '-') return false;
        // The SSID is removed: the word must end within it.
        constexpr std::size_t ssidRemoved = ssidLimit + 1;
        return lineText.size() <= size + ssidRemoved ||
               lineText.substr(size + 1, ssidRemoved).find(' ') != std::string_view::npos;
    }

  private:
    // callField(lineText) == call, out of line: kept apart, the common case above is small
    // enough to be compiled into each query's loop (a call for every line cost a tenth of C).
    bool fieldIs(std::string_view lineText) const;

    // Where the first non-zero byte of a word read from memory was in memory.
    static std::size_t firstByteOf(std::uint64_t word) {
        const int zeroBits = std::endian::native == std::endian::little ? std::countr_zero(word)
                                                                        : std::countl_zero(word);
        return static_cast<std::size_t>(zeroBits) / 8;
    }

    std::string_view call_;
    bool plain_ = false;
    std::uint64_t callWord_ = 0;
    std::uint64_t callMask_ = 0;
};

inline constexpr std::size_t hostLogFieldColumn = 23;  // where the date and the stamp begin

// Characters 23-32: shorter when the text is, empty when it has fewer than 23 characters. Never
// trimmed: a space inside the columns is part of the field.
inline std::string_view dateField(std::string_view lineText) {
    return columns(lineText, hostLogFieldColumn, 10);
}

// Characters 23-39, shorter or empty in the same way.
inline std::string_view connectionStamp(std::string_view lineText) {
    return columns(lineText, hostLogFieldColumn, 17);
}

}  // namespace numo
