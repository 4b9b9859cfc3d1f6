#include "common/cp437_table.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace numo {
namespace {

// Unicode of bytes 0x80 to 0xFF, sixteen to a row.
constexpr std::array<char16_t, 128> upperHalf = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  //
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  //
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  //
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  //
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  //
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  //
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  //
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  //
};

// ASCII of bytes 0x80 to 0xFF in the same order: letters with a mark as their base letter (the
// f with a hook too), ae as a, sharp s as s; box lines, corners and blocks as their shapes.
constexpr std::string_view asciiUpperHalf =
    "CueaaaaceeeiiiAA"   // 80
    "EaAooouuyOU????f"   // 90
    "aiounN??????????"   // A0
    "###|++++++|+++++"   // B0
    "++++-++++++++=++"   // C0
    "+++++++++++#####"   // D0
    "?s??????????????"   // E0
    "??????????????#?";  // F0
static_assert(asciiUpperHalf.size() == 128, "one character for each byte of the upper half");

// Length of the valid UTF-8 sequence at the start of `text` and its character, or 0 when the
// first byte does not begin one (overlong forms and surrogates are not valid).
std::size_t decodeUtf8(std::string_view text, char32_t& character) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char first = byte(0);
    std::size_t length = 0;
    char32_t value = 0;
    char32_t smallest = 0;
    if (first < 0x80) {
        character = first;
        return 1;
    }
    if ((first & 0xE0) == 0xC0) {
        length = 2, value = first & 0x1F, smallest = 0x80;
    } else if ((first & 0xF0) == 0xE0) {
        length = 3, value = first & 0x0F, smallest = 0x800;
    } else if ((first & 0xF8) == 0xF0) {
        length = 4, value = first & 0x07, smallest = 0x10000;
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        value = (value << 6) | (byte(i) & 0x3F);
    }
    if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
    character = value;
    return length;
}

}  // namespace

void appendUtf8(char32_t c, std::string& out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

char32_t unicodeOfCp437(unsigned char byte) {
    return byte < 0x80 ? char32_t{byte} : char32_t{upperHalf[byte - 0x80]};
}

char cp437OfUnicode(char32_t character) {
    if (character < 0x80) return static_cast<char>(character);
    for (std::size_t i = 0; i < upperHalf.size(); ++i) {
        if (upperHalf[i] == character) return static_cast<char>(0x80 + i);
    }
    return '?';
}

void appendUtf8OfCp437(std::string_view cp437, std::string& out) {
    for (const char c : cp437) appendUtf8(unicodeOfCp437(static_cast<unsigned char>(c)), out);
}

std::string cp437OfUtf8(std::string_view utf8) {
    std::string text;
    text.reserve(utf8.size());
    while (!utf8.empty()) {
        char32_t character = 0;
        const std::size_t length = decodeUtf8(utf8, character);
        if (length == 0) {
            text += utf8[0];
            utf8.remove_prefix(1);
            continue;
        }
        text += cp437OfUnicode(character);
        utf8.remove_prefix(length);
    }
    return text;
}

char asciiOfCp437(unsigned char byte) {
    return byte < 0x80 ? static_cast<char>(byte) : asciiUpperHalf[byte - 0x80];
}

}  // namespace numo
