#include "common/fixed_text.h"

#include <charconv>

namespace numo {

std::string decimalText(std::int64_t value) {
    char digits[24];
    const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, value);
    return std::string(digits, end.ptr);
}

std::string rightAligned(std::string_view text, std::size_t width) {
    std::string aligned;
    if (text.size() < width) aligned.assign(width - text.size(), ' ');
    aligned.append(text);
    return aligned;
}

std::string leftAligned(std::string_view text, std::size_t width) {
    std::string aligned(text);
    if (aligned.size() < width) aligned.append(width - aligned.size(), ' ');
    return aligned;
}

std::string filledText(std::string_view pattern, std::initializer_list<std::string_view> values) {
    std::string text;
    text.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' &&
            pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
            const auto number = static_cast<std::size_t>(pattern[i + 1] - '1');
            if (number < values.size()) {
                text.append(values.begin()[number]);
                i += 2;
                continue;
            }
        }
        text += pattern[i];
    }
    return text;
}

}  // namespace numo
