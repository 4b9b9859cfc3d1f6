// Code page 437, the character set of every file NUMO reads and of everything it writes, beside
// the character sets that the systems around it speak: UTF-8 (POSIX path names, modern clients)
// and plain ASCII (clients that show neither). The one table of the program; every conversion
// between CP437 and another character set goes through it.
#pragma once

#include <string>
#include <string_view>

namespace numo {

// The Unicode character of a CP437 byte. Bytes 0x00 to 0x7F are ASCII and stand for
// themselves (control bytes included).
char32_t unicodeOfCp437(unsigned char byte);

// The CP437 byte of a Unicode character, or '?' when CP437 has none.
char cp437OfUnicode(char32_t character);

// A character of the Basic Multilingual Plane (up to U+FFFF: every CP437 character and the
// control pictures) as UTF-8, appended to `out`.
void appendUtf8(char32_t character, std::string& out);

// CP437 text as UTF-8, appended to `out`.
void appendUtf8OfCp437(std::string_view cp437, std::string& out);

// UTF-8 text as CP437: each character becomes its CP437 byte, "?" where CP437 has none. Bytes
// that do not form a valid UTF-8 sequence are kept as they are, so a name written in a legacy
// 8-bit character set loses nothing.
std::string cp437OfUtf8(std::string_view utf8);

// One ASCII character for a CP437 byte, so that columns stay aligned: a letter with an accent or
// another mark becomes its base letter, single horizontal box lines "-", double ones "=",
// vertical ones "|", corners and crossings "+", shades and blocks "#", anything else "?".
// Bytes 0x00 to 0x7F stay as they are.
char asciiOfCp437(unsigned char byte);

}  // namespace numo
