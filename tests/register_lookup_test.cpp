// The two rules behind REG MY and REG P: who is privileged, and which call sign a host log line
// stands for in the record lookups.
#include <gtest/gtest.h>

#include <string>

#include "register/register_command.h"

namespace numo {
namespace {

// One caller set against the three configured calls, with the expected answer. The text members
// point at string literals, so rows can be copied freely. The name becomes part of the generated
// test name, so it must be unique and hold just letters, digits and underscores.
struct PrivilegeCase {
    const char* name;
    const char* caller;
    const char* station;
    const char* sysop;
    const char* extra;  // NUMO.CFG line 9, or the author's call when the file has none
    bool privileged;
};
// GoogleTest finds this through the type's namespace; without it a failing row would be printed as
// raw bytes.
void PrintTo(const PrivilegeCase& c, std::ostream* os) {
    *os << c.name;
}

// An empty caller is tested beside empty settings because plain string equality would wrongly
// accept it: "" equals "", yet the answer must be false. The last row shows the other side, where
// two empty settings do not stop a match with the station call.
const PrivilegeCase privilegeCases[] = {
    {"SysOp", "QQ9SYS", "QQ9ZZZ", "QQ9SYS", "QQ0AAA", true},
    {"Station", "QQ9ZZZ", "QQ9ZZZ", "QQ9SYS", "QQ0AAA", true},
    {"ExtraCall", "QQ0AAA", "QQ9ZZZ", "QQ9SYS", "QQ0AAA", true},
    {"AnyOtherCall", "QQ1XYZ", "QQ9ZZZ", "QQ9SYS", "QQ0AAA", false},
    {"LetterCaseCounts", "qq9sys", "QQ9ZZZ", "QQ9SYS", "QQ0AAA", false},
    {"PrefixIsNotEnough", "QQ9SY", "QQ9ZZZ", "QQ9SYS", "QQ0AAA", false},
    {"ExtraCallReplacedByLine9", "QQ0AAA", "QQ9ZZZ", "QQ9SYS", "QQ5NEW", false},
    {"EmptyLine9NamesNobody", "", "QQ9ZZZ", "QQ9SYS", "", false},
    {"EmptyCallerWithEverySettingEmpty", "", "", "", "", false},
    {"EmptySysOpNamesNobody", "", "QQ9ZZZ", "", "QQ0AAA", false},
    {"EmptyStationNamesNobody", "", "", "QQ9SYS", "QQ0AAA", false},
    {"OtherSettingsStillCountWhenOneIsEmpty", "QQ9ZZZ", "QQ9ZZZ", "", "", true},
};

class Privilege : public ::testing::TestWithParam<PrivilegeCase> {};

TEST_P(Privilege, ComparesTheCallerWithTheThreeSettings) {
    const PrivilegeCase& c = GetParam();
    Config config;
    config.stationCall = c.station;
    config.sysopCall = c.sysop;
    config.privilegedAuthorCall = c.extra;
    EXPECT_EQ(isPrivilegedCaller(c.caller, config), c.privileged);
}

INSTANTIATE_TEST_SUITE_P(Callers, Privilege, ::testing::ValuesIn(privilegeCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct LookupCallCase {
    const char* name;
    const char* line;
    const char* lookupCall;
};
void PrintTo(const LookupCallCase& c, std::ostream* os) {
    *os << c.name;
}

// The expected values follow from the first eight characters of a line. A hyphen there ends the
// call; otherwise five characters go, starting at the first space. "A BCDEFGHIJ" gives "A BCDEFG",
// loses " BCDE" and leaves "AFG". "AB" padded to eight loses five of its six blanks, hence "AB ".
// In "QQ1XYZ 01-03-1999" the hyphen stands past the eighth character and plays no part.
const LookupCallCase lookupCallCases[] = {
    {"SsidIsCut", "QQ1XYZ-2  14:02:11    01/03/1999 09:01 00:05:12", "QQ1XYZ"},
    {"LongSsidIsCut", "QQ1XYZ-15 14:02:11    01/03/1999 09:01 00:05:12", "QQ1XYZ"},
    {"SpacesAfterTheCallAreDropped", "QQ1XYZ    14:02:11    01/03/1999 09:01", "QQ1XYZ"},
    {"SevenCharacters", "QQ1XYZA   14:02:11    01/03/1999 09:01", "QQ1XYZA"},
    {"FiveCharacters", "QQ1AB     14:02:11    01/03/1999 09:01", "QQ1AB"},
    {"ThreeCharacters", "ABC       14:02:11    01/03/1999 09:01", "ABC"},
    {"TwoCharactersKeepABlank", "AB        14:02:11    01/03/1999 09:01", "AB "},
    {"EightCharacters", "QQ1XYZAB  14:02:11    01/03/1999 09:01", "QQ1XYZAB"},
    {"NineCharactersGiveTheirFirstEight", "QQ1XYZABC 14:02:11    01/03/1999", "QQ1XYZAB"},
    {"NoSpaceNoHyphenGivesEightCharacters", "NOSPACEATALL", "NOSPACEA"},
    {"HyphenAfterTheFirstSpace", "QQ1XYZ 01-03-1999", "QQ1XYZ"},
    {"LeadingSpace", " QQ1XYZ  14:02:11", "YZ "},
    {"SpaceAtPositionTwoJoinsWhatFollowsTheFive", "A BCDEFGHIJ", "AFG"},
    {"LeadingHyphen", "-QQ1XYZ 14:02:11", ""},
    {"EmptyLine", "", ""},
    {"CallAlone", "QQ1XYZ", "QQ1XYZ"},
};

class LookupCall : public ::testing::TestWithParam<LookupCallCase> {};

TEST_P(LookupCall, TakesTheCallSignOfALogLine) {
    EXPECT_EQ(lookupCallOf(GetParam().line), GetParam().lookupCall);
}

// The row name replaces the default index, so a failure is listed as
// LookupCall.TakesTheCallSignOfALogLine/SsidIsCut instead of a bare number.
INSTANTIATE_TEST_SUITE_P(Lines, LookupCall, ::testing::ValuesIn(lookupCallCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace numo
