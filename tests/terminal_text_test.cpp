#include "common/terminal_text.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace numo {
namespace {

struct ShownCase {
    const char* name;
    std::string outside;
    std::string shown;
};
void PrintTo(const ShownCase& shownCase, std::ostream* out) {
    *out << shownCase.name;
}

class ShownTextTest : public testing::TestWithParam<ShownCase> {};

TEST_P(ShownTextTest, ShowsNothingATerminalTakesAsACommand) {
    EXPECT_EQ(shownText(GetParam().outside), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Names, ShownTextTest,
    testing::Values(ShownCase{"plain", "/srv/stazione", "/srv/stazione"},
                    ShownCase{"accented", "citt\xC3\xA0 \xE2\x94\x80 \xF0\x9F\x93\xA1",
                              "citt\xC3\xA0 \xE2\x94\x80 \xF0\x9F\x93\xA1"},
                    ShownCase{"escape", "st\x1B]0;PWNED\x07\x1B[2J\x1B[31mRED",
                              "st?]0;PWNED??[2J?[31mRED"},
                    ShownCase{"cr lf tab nul", std::string("a\rb\nc\td\0e", 9), "a?b?c?d?e"},
                    ShownCase{"del",
                              "a\x7F"
                              "b",
                              "a?b"},
                    ShownCase{"c1 csi",
                              "a\xC2\x9B"
                              "31m",
                              "a?31m"},
                    ShownCase{"c1 edges", "\xC2\x80\xC2\x9F\xC2\xA0", "??\xC2\xA0"},
                    ShownCase{"lone continuation",
                              "a\x80"
                              "b",
                              "a?b"},
                    ShownCase{"latin-1 byte", "citt\xE0", "citt?"},
                    ShownCase{"cut sequence", "a\xE2\x94", "a??"},
                    ShownCase{"overlong slash", "\xC0\xAF", "??"},
                    ShownCase{"overlong three bytes", "\xE0\x80\xAF", "???"},
                    ShownCase{"surrogate", "\xED\xA0\x80", "???"},
                    ShownCase{"beyond unicode", "\xF4\x90\x80\x80", "????"},
                    ShownCase{"bad lead", "\xFF\xFE", "??"}),
    [](const testing::TestParamInfo<ShownCase>& info) {
        std::string name = info.param.name;
        for (char& c : name) {
            if (c == ' ' || c == '-') c = '_';
        }
        return name;
    });

TEST(TerminalColumns, CountsCharactersNotBytes) {
    EXPECT_EQ(terminalColumns(""), 0u);
    EXPECT_EQ(terminalColumns("abc"), 3u);
    EXPECT_EQ(terminalColumns("citt\xC3\xA0 \xE2\x94\x80"), 7u);
}

TEST(TerminalColumns, ByteOfAColumnSkipsWhatContinuesACharacter) {
    const std::string text =
        "a\xC3\xA0"
        "b\xE2\x94\x80"
        "c";
    EXPECT_EQ(byteAtColumn(text, 0), 0u);
    EXPECT_EQ(byteAtColumn(text, 1), 1u);
    EXPECT_EQ(byteAtColumn(text, 2), 3u);
    EXPECT_EQ(byteAtColumn(text, 3), 4u);
    EXPECT_EQ(byteAtColumn(text, 4), 7u);
    EXPECT_EQ(byteAtColumn(text, 5), text.size());
}

}  // namespace
}  // namespace numo
