// Fixed-width text helpers: every stored text has a maximum length and is cut, never rejected.
#pragma once

#include <cstddef>
#include <cstdint>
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

// Plain decimal, "-" for negative values, no filling.
std::string decimalText(std::int64_t value);

// `text` right-aligned with spaces to at least `width` characters, never cut.
std::string rightAligned(std::string_view text, std::size_t width);

// `text` left-aligned, followed by spaces to at least `width` characters, never cut.
std::string leftAligned(std::string_view text, std::size_t width);

}  // namespace numo
