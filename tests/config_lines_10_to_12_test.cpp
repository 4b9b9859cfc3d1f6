// NUMO.CFG lines 10 to 12 as read: each cut to its width (4, 1, 5), a Ctrl-Z ends the file, and
// a line the file lacks or an empty one leaves its setting off.
#include <gtest/gtest.h>

#include <string>

#include "startup/config.h"
#include "support/station.h"
#include "support/test_platform.h"

namespace numo {
namespace {

using testing::crlfLines;
using testing::TestPlatform;

Config readWithTail(const std::string& tail) {
    TestPlatform platform;
    platform.writeFile("PG\\NUMO.CFG", testing::defaultConfig() + tail);
    TextReader reader(platform.openForReading("PG\\NUMO.CFG"), "PG\\NUMO.CFG");
    return readConfig(reader, platform, numoItWinProfile);
}

struct SettingsCase {
    const char* name;
    // May end without a line end or hold a Ctrl-Z, which is why it is raw text and not a list of
    // lines.
    std::string tail;  // the file after line 8
    std::uint16_t answerLimit;
    bool listingPrivacy;
    CharacterSet outputCharacters;
    const char* line9;
};

// GoogleTest finds this through the namespace of SettingsCase, so it must stay in the same one. It
// makes failures print the case name.
void PrintTo(const SettingsCase& c, std::ostream* os) {
    *os << c.name;
}

const SettingsCase settingsCases[] = {
    {"EightLines", "", 0, false, CharacterSet::cp437, "QQ0AAA"},
    {"NineLines", crlfLines({"QQ8OTH"}), 0, false, CharacterSet::cp437, "QQ8OTH"},
    {"AllThreeSet", crlfLines({"QQ0AAA", "20", "Y", "U"}), 20, true, CharacterSet::utf8, "QQ0AAA"},
    {"LowerCase", crlfLines({"", "1", "y", "u"}), 1, true, CharacterSet::utf8, ""},
    {"Ascii", crlfLines({"", "", "", "A"}), 0, false, CharacterSet::ascii, ""},
    {"AsciiLowerCase", crlfLines({"", "", "", "ascii"}), 0, false, CharacterSet::ascii, ""},
    {"AtTheirWidths", crlfLines({"", "9999", "Y", "UTF-8"}), 9999, true, CharacterSet::utf8, ""},
    {"PastTheirWidths", crlfLines({"", "00020", "Yes", "UTF-8 please"}), 2, true,
     CharacterSet::utf8, ""},
    {"LimitCutToFourDigits", crlfLines({"", "12345"}), 1234, false, CharacterSet::cp437, ""},
    {"LimitOfLeadingDigits", crlfLines({"", "15x"}), 15, false, CharacterSet::cp437, ""},
    {"LimitWithoutLeadingDigit", crlfLines({"", " 15", "N", "C"}), 0, false, CharacterSet::cp437,
     ""},
    {"LimitZero", crlfLines({"", "0000"}), 0, false, CharacterSet::cp437, ""},
    {"PrivacyLeadingBlank", crlfLines({"", "", " Y", " U"}), 0, false, CharacterSet::cp437, ""},
    {"OtherCharacterSet", crlfLines({"", "", "", "CP437"}), 0, false, CharacterSet::cp437, ""},
    {"CtrlZEndsTheFileBeforeLine11", crlfLines({"QQ0AAA", "5"}) + "\x1AY\r\nU\r\n", 5, false,
     CharacterSet::cp437, "QQ0AAA"},
    {"CtrlZInsideLine10",
     "QQ0AAA\r\n3\x1A"
     "4\r\nY\r\nU\r\n",
     3, false, CharacterSet::cp437, "QQ0AAA"},
    {"LastLineWithoutLineEnd", crlfLines({"", "7", "y"}) + "a", 7, true, CharacterSet::ascii, ""},
};

class ConfigLines10To12 : public ::testing::TestWithParam<SettingsCase> {};

// Checks all four settings in every case, so a line read into its neighbour's setting is noticed.
TEST_P(ConfigLines10To12, Settings) {
    const SettingsCase& c = GetParam();
    const Config config = readWithTail(c.tail);
    EXPECT_EQ(config.answerLimit, c.answerLimit);
    EXPECT_EQ(config.listingPrivacy, c.listingPrivacy);
    EXPECT_EQ(config.outputCharacters, c.outputCharacters);
    EXPECT_EQ(config.privilegedAuthorCall, c.line9);
}

INSTANTIATE_TEST_SUITE_P(Cases, ConfigLines10To12, ::testing::ValuesIn(settingsCases),
                         [](const ::testing::TestParamInfo<SettingsCase>& info) {
                             // The name becomes part of the test name, so it must be unique and
                             // made of letters and digits, without blanks or dashes.
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace numo
