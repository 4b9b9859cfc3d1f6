// ASCII letters upper-cased, every other byte (CP437 and UTF-8 letters included) as it is: the
// case rule of the command words and of the names Windows compares without their case. Below
// the platform's seam so that both sides keep one rule.
#pragma once

#include <string>
#include <string_view>

namespace numo {

inline std::string asciiUpperCase(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return upper;
}

}  // namespace numo
