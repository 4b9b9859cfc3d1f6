#include "common/terminal_text.h"

namespace numo {
namespace {

// The length of the valid UTF-8 sequence at `text[at]`, 0 when none starts there.
std::size_t validSequenceAt(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[at + k]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    char32_t character = 0;
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        character = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        character = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        character = lead & 0x07u;
    } else {
        return 0;  // a continuation byte, or a lead that only overlong or too large forms use
    }
    if (text.size() - at < length) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(k) & 0xC0u) != 0x80u) return 0;
        character = (character << 6) | (byte(k) & 0x3Fu);
    }
    const char32_t smallest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    if (character < smallest || character > 0x10FFFF) return 0;
    if (character >= 0xD800 && character <= 0xDFFF) return 0;
    return length;
}

}  // namespace

std::string shownText(std::string_view utf8) {
    std::string shown;
    shown.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        const std::size_t length = validSequenceAt(utf8, at);
        const auto lead = static_cast<unsigned char>(utf8[at]);
        const bool control = length == 1 ? lead < 0x20 || lead == 0x7F
                                         : length == 2 && lead == 0xC2 &&
                                               static_cast<unsigned char>(utf8[at + 1]) < 0xA0;
        if (length == 0 || control) {
            shown += '?';
            at += length == 0 ? 1 : length;
        } else {
            shown.append(utf8.substr(at, length));
            at += length;
        }
    }
    return shown;
}

namespace {

// A byte that continues a character: it takes no column of its own.
bool continuesCharacter(char c) {
    return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u;
}

}  // namespace

std::size_t terminalColumns(std::string_view text) {
    std::size_t columns = 0;
    for (const char c : text) {
        if (!continuesCharacter(c)) ++columns;
    }
    return columns;
}

std::size_t byteAtColumn(std::string_view text, std::size_t column) {
    std::size_t seen = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (continuesCharacter(text[at])) continue;
        if (seen++ == column) return at;
    }
    return text.size();
}

}  // namespace numo
