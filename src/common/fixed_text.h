// Fixed-width text helpers: every stored text has a maximum length and is cut, never rejected.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>

namespace numo {

// The first `limit` characters of `text` (all of it when shorter).
inline std::string_view cutTo(std::string_view text, std::size_t limit) {
    return text.substr(0, limit);
}

// Characters `first` (counted from 1) onwards, at most `count` of them; empty when the text is
// shorter than `first`.
inline std::string_view columns(std::string_view text, std::size_t first, std::size_t count) {
    if (text.size() < first) return {};
    return text.substr(first - 1, count);
}

// Copies a text of at most a line's length, in pieces of 16 bytes that never reach beyond the
// text: a log query's line (up to 79 characters) always in five, the k-th at min(16 k, size - 16),
// overlapping where the line is shorter. A listing of the whole log spends much of its time
// copying lines; this took a seventh less than memcpy (bench/hostlog, ALL over 1 GiB).
inline void copyShortText(char* to, const char* from, std::size_t size) {
    constexpr std::size_t piece = 16;
    constexpr std::size_t pieces = 5;
    if (size >= piece && size <= pieces * piece) {
        const std::size_t last = size - piece;
        for (std::size_t k = 0; k < pieces; ++k) {
            const std::size_t at = k * piece < last ? k * piece : last;
            std::memcpy(to + at, from + at, piece);
        }
    } else if (size >= piece) {
        for (std::size_t done = 0; done + piece < size; done += piece) {
            std::memcpy(to + done, from + done, piece);
        }
        std::memcpy(to + size - piece, from + size - piece, piece);
    } else if (size >= 8) {
        std::memcpy(to, from, 8);
        std::memcpy(to + size - 8, from + size - 8, 8);
    } else {
        for (std::size_t i = 0; i < size; ++i) to[i] = from[i];
    }
}

// Plain decimal, "-" for negative values, no filling.
std::string decimalText(std::int64_t value);

// `text` right-aligned with spaces to at least `width` characters, never cut.
std::string rightAligned(std::string_view text, std::size_t width);

// `text` left-aligned, followed by spaces to at least `width` characters, never cut.
std::string leftAligned(std::string_view text, std::size_t width);

// Appends `value` (0 to 99) as two digits, "07" for 7: the fields of dates and times.
inline void appendTwoDigits(std::string& text, unsigned value) {
    text += static_cast<char>('0' + value / 10 % 10);
    text += static_cast<char>('0' + value % 10);
}

// `pattern` with each "{N}" (N = 1 to 9) replaced by values[N - 1]: a text whose values a
// translation may put in another order. A "{N}" without its value stays as it is.
std::string filledText(std::string_view pattern, std::initializer_list<std::string_view> values);

}  // namespace numo
