// The CP437 table against UTF-8 and ASCII: every byte of the upper half, and the text forms that
// reach it from the outside (path names, which may be any bytes).
#include <gtest/gtest.h>

#include <string>

#include "common/cp437_table.h"
#include "support/test_platform.h"

namespace numo {
namespace {

// Sending all 256 values out and back also shows that no two bytes share a UTF-8 form, since a
// shared form could return only one of them.
TEST(Cp437Table, EveryByteGoesToUtf8AndBack) {
    for (int byte = 0; byte < 256; ++byte) {
        const std::string one(1, static_cast<char>(byte));
        std::string utf8;
        appendUtf8OfCp437(one, utf8);
        // ASCII must stay one byte, and every upper byte must grow: 0x41 stays 0x41, while 0x85
        // becomes C3 A0.
        EXPECT_EQ(utf8.size() == 1, byte < 0x80) << byte;
        EXPECT_BYTES_EQ(one, cp437OfUtf8(utf8));
    }
}

TEST(Cp437Table, KnownCharacters) {
    struct Case {
        unsigned char byte;
        const char* utf8;
    };
    // The round trip would miss a wrong entry used alike in both directions, so these pairs are
    // written out by hand.
    const Case cases[] = {
        {0x85, "\xC3\xA0"},     {0x8A, "\xC3\xA8"}, {0x8D, "\xC3\xAC"},
        {0xC4, "\xE2\x94\x80"}, {0x80, "\xC3\x87"}, {0xE1, "\xC3\x9F"},
        {0x9E, "\xE2\x82\xA7"}, {0xFF, "\xC2\xA0"}, {0xB0, "\xE2\x96\x91"},
    };
    for (const Case& c : cases) {
        std::string utf8;
        appendUtf8OfCp437(std::string(1, static_cast<char>(c.byte)), utf8);
        EXPECT_BYTES_EQ(c.utf8, utf8) << int{c.byte};
    }
}

TEST(Cp437Table, Utf8TextAsCp437) {
    struct Case {
        const char* name;
        std::string utf8;
        std::string cp437;
    };
    // One character gives one "?", however many bytes it had: E2 82 AC gives a single "?". Bytes
    // that don't form valid UTF-8 pass through unchanged, even C0 AF, which a lax decoder would
    // read as "/". Literals are split before "b" and "d" because a \x escape would take those
    // letters as further hex digits.
    const Case cases[] = {
        {"accented letters", "Citt\xC3\xA0 Forl\xC3\xAC", "Citt\x85 Forl\x8D"},
        {"no CP437 character",
         "\xE2\x82\xAC 5 \xC5\x81\xC3\xB3"
         "d\xC5\xBA",
         "? 5 ?\xA2"
         "d?"},
        {"beyond the BMP",
         "a\xF0\x9F\x93\xBB"
         "b",
         "a?b"},
        {"a legacy 8-bit byte is kept", "Citt\xE0", "Citt\xE0"},
        {"a cut sequence is kept", "ab\xC3", "ab\xC3"},
        {"an overlong form is kept", "\xC0\xAF", "\xC0\xAF"},
        {"a surrogate is kept", "\xED\xA0\x80", "\xED\xA0\x80"},
        {"ASCII and control bytes", std::string("C:\\a\x01\x7F", 6),
         std::string("C:\\a\x01\x7F", 6)},
    };
    for (const Case& c : cases) EXPECT_BYTES_EQ(c.cp437, cp437OfUtf8(c.utf8)) << c.name;
}

TEST(Cp437Table, AsciiKeepsOneColumnPerByte) {
    std::string upper;
    for (int byte = 0x80; byte < 0x100; ++byte)
        upper += asciiOfCp437(static_cast<unsigned char>(byte));
    // Each row holds 16 bytes, the first starting at 0x80, so 0xE1 is row 6, column 1: "s".
    EXPECT_EQ(
        "CueaaaaceeeiiiAA"
        "EaAooouuyOU????f"
        "aiounN??????????"
        "###|++++++|+++++"
        "++++-++++++++=++"
        "+++++++++++#####"
        "?s??????????????"
        "??????????????#?",
        upper);
    for (int byte = 0; byte < 0x80; ++byte) {
        EXPECT_EQ(static_cast<char>(byte), asciiOfCp437(static_cast<unsigned char>(byte)));
    }
}

}  // namespace
}  // namespace numo
