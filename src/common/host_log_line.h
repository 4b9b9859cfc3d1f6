// One line of the host's connection log and the three fields NUMO takes from it. The host
// writes the log; NUMO only reads it, one line at a time, and relies on these columns:
//   - from column 1 to the first space: the connected call sign, maybe with "-" and an SSID;
//   - columns 23-32: the date of the connection, dd/mm/yyyy;
//   - columns 23-39: the connection stamp, the date and the seven characters after it.
// Nothing else of a line is interpreted. Every field is a view into the line's text, so deriving
// one copies nothing; the views last as long as the text (until the log is read again).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "common/fixed_text.h"
#include "common/text_reader.h"

namespace numo {

// The call field: the line's first word without its SSID. Removing an SSID from the middle of a
// word (AB-CDEFGHIJ gives ABJ) leaves two pieces of the line, so the field is held as the piece
// before the "-" and the piece after the removed characters; usually the second is empty.
struct CallField {
    std::string_view head;
    std::string_view tail;

    std::size_t size() const { return head.size() + tail.size(); }

    // Byte for byte, letter case included.
    friend bool operator==(const CallField& field, std::string_view text) {
        return text.size() == field.size() && text.substr(0, field.head.size()) == field.head &&
               text.substr(field.head.size()) == field.tail;
    }
};

// The limit of the log queries; the personal record lookup reads with 68.
inline constexpr std::size_t logQueryLineLimit = 79;

// Calls visit(lineText) for every line left in the log, each its text without the line end, cut
// to `limit` characters: the loop of every scan of the log. The fields below are derived from
// lineText, so that a scan pays only for the fields it compares.
template <class Visit>
void forEachHostLogLine(TextReader& hostLog, std::size_t limit, Visit&& visit) {
    hostLog.forEachLine(limit, visit);
}

// The characters before the first space (the whole text when it has none, empty when it begins
// with a space), then the first "-" removed together with at most the seven characters after it.
inline CallField callField(std::string_view lineText) {
    constexpr std::size_t ssidRemoved = 8;  // the "-" and at most seven characters after it
    const std::string_view word = lineText.substr(0, lineText.find(' '));
    const std::size_t dash = word.find('-');
    if (dash == std::string_view::npos) return {word, {}};
    const std::size_t resume = dash + ssidRemoved;
    return {word.substr(0, dash), resume < word.size() ? word.substr(resume) : std::string_view()};
}

// callField(lineText) == call. Unless a line begins with a space or a "-", its call field begins
// with its first character, which tells most lines of other call signs apart.
inline bool callFieldIs(std::string_view lineText, std::string_view call) {
    if (!lineText.empty() && lineText[0] != ' ' && lineText[0] != '-' &&
        (call.empty() || call[0] != lineText[0])) {
        return false;
    }
    return callField(lineText) == call;
}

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
