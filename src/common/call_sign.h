// The SSID rule, one for the caller's call sign and for the call field of a host log line: a
// call sign's first "-" is removed together with at most the seven characters after it, so
// QQ1XYZ-2 and QQ1XYZ-15 are QQ1XYZ.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace numo {

inline constexpr std::size_t ssidLimit = 7;  // characters after the "-" that go with it

// A call sign without its SSID. Removing one from the middle of a word (AB-CDEFGHIJ gives ABJ)
// leaves two pieces, so it is held as the piece before the "-" and the piece after the removed
// characters; usually the second is empty. Views into the text they come from.
struct CallField {
    std::string_view head;
    std::string_view tail;

    std::size_t size() const { return head.size() + tail.size(); }
    std::string text() const { return std::string(head).append(tail); }

    // Byte for byte, letter case included.
    friend bool operator==(const CallField& field, std::string_view text) {
        return text.size() == field.size() && text.substr(0, field.head.size()) == field.head &&
               text.substr(field.head.size()) == field.tail;
    }
};

// `dash` is where the first "-" is, when the caller found it already.
inline CallField withoutSsid(std::string_view call, std::size_t dash) {
    if (dash == std::string_view::npos) return {call, {}};
    const std::size_t resume = dash + 1 + ssidLimit;
    return {call.substr(0, dash), resume < call.size() ? call.substr(resume) : std::string_view()};
}

inline CallField withoutSsid(std::string_view call) {
    return withoutSsid(call, call.find('-'));
}

}  // namespace numo
