// A host log line and its fields: the call field's SSID rule, the fixed columns of the date and
// the connection stamp, and how forEachHostLogLine hands over lines of every shape.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/cp437.h"
#include "common/host_log_line.h"
#include "support/test_platform.h"

namespace numo {
namespace {

// The name ends up in the test's name, so it must be unique in its table and hold only letters,
// digits and underscores.
struct CallFieldCase {
    const char* name;
    std::string lineText;
    std::string callField;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type; a failure then shows the case name.
void PrintTo(const CallFieldCase& c, std::ostream* os) {
    *os << c.name;
}

// The word is cut at the first space before the SSID is taken out: the first dash goes with up to
// seven characters after it, and what lies beyond them stays. AB-CDEFGHIJ loses -CDEFGHI and gives
// ABJ; A-1234567-9 loses -1234567 and gives A-9. The order matters: taking eight characters out of
// the whole line QQ1XYZ-2  14:02:11 would leave QQ1XYZ2:11.
const CallFieldCase callFieldCases[] = {
    {"SsidOfOneDigit", "QQ1XYZ-2  14:02:11    01/03/1999 09:01 00:05:12", "QQ1XYZ"},
    {"SsidOfTwoDigits", "QQ1XYZ-15 14:02:11    01/03/1999 09:01 00:05:12", "QQ1XYZ"},
    {"NoSsid", "QQ2ABC    10:00:00    28/02/1999", "QQ2ABC"},
    {"LowerCaseKept", "qq1xyz-1  10:00:00    28/02/1999", "qq1xyz"},
    {"LeadingSpace", " QQ1XYZ    10:00:00    28/02/1999", ""},
    {"EmptyLine", "", ""},
    {"NoSpaceTakenWhole", "ABC", "ABC"},
    {"DashAtTheEnd", "QQ1XYZ- x", "QQ1XYZ"},
    {"SevenAfterTheDashAllRemoved", "AB-CDEFGHI x", "AB"},
    {"EighthAfterTheDashStays", "AB-CDEFGHIJ", "ABJ"},
    {"DashFirst", "-ABCDEFGHI x", "HI"},
    {"OnlyTheFirstDash", "QQ1XYZ-2-3 x", "QQ1XYZ"},
    {"SecondDashBeyondTheSeven", "A-1234567-9 x", "A-9"},
    {"DashAfterTheFirstSpaceIgnored", "QQ1XYZ x-1", "QQ1XYZ"},
    {"TabIsNoSpace", "QQ1\tXYZ-2 x", "QQ1\tXYZ"},
    {"LoneLineFeedIsOrdinary", "QQ1XYZ\nQQ2ABC x", "QQ1XYZ\nQQ2ABC"},
};

class CallFieldTest : public ::testing::TestWithParam<CallFieldCase> {};

TEST_P(CallFieldTest, DerivedFromTheFirstWord) {
    const CallField field = callField(GetParam().lineText);
    EXPECT_EQ(std::string(field.head) + std::string(field.tail), GetParam().callField);
}

// The comparisons the queries make agree with the derived text: for the field itself, and for
// texts that differ from it in length or in their first or last byte.
TEST_P(CallFieldTest, ComparedLikeTheDerivedText) {
    const std::string& line = GetParam().lineText;
    const std::string& field = GetParam().callField;
    std::vector<std::string> texts = {field, field + "X", "", "Q", "QQ1XYZ", "ABJ", "HI", " "};
    if (!field.empty()) {
        texts.push_back(field.substr(1));
        texts.push_back("#" + field.substr(1));
        texts.push_back(field.substr(0, field.size() - 1) + "#");
    }
    for (const std::string& text : texts) {
        EXPECT_EQ(callField(line) == text, text == field) << "against " << text;
        EXPECT_EQ(WantedCall(text).inLine(line), text == field) << "against " << text;
    }
}

// The queries' call test against the field it stands for, over every line of up to ten
// characters made of two letters, "-" and a space: an SSID of every length, cut or whole, at
// the end of the line or before a space, and every way a line can begin like the call sign.
TEST(WantedCall, AgreesWithTheCallFieldOnEveryShortLine) {
    const std::string alphabet = "AB- ";
    const std::vector<std::string> calls = {"A", "AB", "BA", "ABA", "", "A-B", "A B"};
    std::vector<WantedCall> wanted;
    for (const std::string& call : calls) wanted.emplace_back(call);
    std::string line;
    std::vector<std::size_t> digits;
    for (std::size_t length = 0; length <= 10; ++length) {
        digits.assign(length, 0);
        for (bool more = true; more;) {
            line.clear();
            for (const std::size_t digit : digits) line += alphabet[digit];
            const CallField field = callField(line);
            for (std::size_t k = 0; k < calls.size(); ++k) {
                ASSERT_EQ(wanted[k].inLine(line), field == calls[k])
                    << "line \"" << line << "\" against \"" << calls[k] << "\"";
            }
            more = false;
            for (std::size_t at = 0; at < length && !more; ++at) {
                more = ++digits[at] < alphabet.size();
                if (!more) digits[at] = 0;
            }
        }
    }
}

// The field of a long line, taken from its first 16 bytes, against the field by its definition
// (the text before the first space, its SSID removed), over every beginning of up to eight
// characters made of two letters, "-" and a space, followed by the rest of a log line, by more
// letters, by an SSID, or by nothing: the word ends in either half of the 16 bytes or beyond.
TEST(CallField, TakenFromTheFirstBytesLikeByItsDefinition) {
    const std::string alphabet = "AB- ";
    const std::string rests[] = {"",
                                 " 14:02:11    01/03/1999 09:01",
                                 "CDEFGHIJKLMNOP x",
                                 "-123456789 x",
                                 "CD-1 EF-2 GH-3 IJ-4",
                                 "CDEFGHI-1234567 x"};
    std::string line;
    std::vector<std::size_t> digits;
    for (std::size_t length = 0; length <= 8; ++length) {
        digits.assign(length, 0);
        for (bool more = true; more;) {
            std::string start;
            for (const std::size_t digit : digits) start += alphabet[digit];
            for (const std::string& rest : rests) {
                line = start + rest;
                const CallField expected =
                    withoutSsid(std::string_view(line).substr(0, line.find(' ')));
                const CallField field = callField(line);
                ASSERT_TRUE(field.head.data() == line.data() && field.head == expected.head &&
                            field.tail == expected.tail)
                    << "line \"" << line << "\"";
            }
            more = false;
            for (std::size_t at = 0; at < length && !more; ++at) {
                more = ++digits[at] < alphabet.size();
                if (!more) digits[at] = 0;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Lines, CallFieldTest, ::testing::ValuesIn(callFieldCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct ColumnsCase {
    const char* name;
    std::string lineText;
    std::string dateField;
    std::string connectionStamp;
};
void PrintTo(const ColumnsCase& c, std::ostream* os) {
    *os << c.name;
}

// Columns 1-22 are the host's own; 23-32 the date, 23-39 the stamp.
const std::string head22 = "QQ1XYZ-2  14:02:11    ";

// head22 is exactly 22 characters, so what follows it starts at column 23. A line that ends early
// gives a shorter field or an empty one, and spaces are not trimmed: in NoLeadingZeros the ten
// date columns take 5/2/1999, the space and the first digit of the time.
const ColumnsCase columnsCases[] = {
    {"WholeLine", head22 + "01/03/1999 09:01 00:05:12", "01/03/1999", "01/03/1999 09:01 "},
    {"EndsAtTheStamp", head22 + "01/03/1999 09:01 ", "01/03/1999", "01/03/1999 09:01 "},
    {"EndsInsideTheStamp", head22 + "01/03/1999 09", "01/03/1999", "01/03/1999 09"},
    {"EndsInsideTheDate", head22 + "01/03/19", "01/03/19", "01/03/19"},
    {"OneCharacterOfDate", head22 + "0", "0", "0"},
    {"TwentyTwoCharacters", head22, "", ""},
    {"Empty", "", "", ""},
    {"SpacesAreKept", head22 + " 5/2/1999   x", " 5/2/1999 ", " 5/2/1999   x"},
    {"NoLeadingZeros", head22 + "5/2/1999 08:00", "5/2/1999 0", "5/2/1999 08:00"},
};

class ColumnsTest : public ::testing::TestWithParam<ColumnsCase> {};

TEST_P(ColumnsTest, DateFieldAndConnectionStamp) {
    EXPECT_EQ(dateField(GetParam().lineText), GetParam().dateField);
    EXPECT_EQ(connectionStamp(GetParam().lineText), GetParam().connectionStamp);
}

INSTANTIATE_TEST_SUITE_P(Lines, ColumnsTest, ::testing::ValuesIn(columnsCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct ReadCase {
    const char* name;
    std::string bytes;
    // The greatest number of characters handed over for one line; the rest is dropped.
    std::size_t limit;
    std::vector<std::string> lines;
};
void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

const std::string line100 =
    "QQ1XYZ-2  14:02:11    01/03/1999 09:01 00:05:12" + std::string(53, '+');
const std::string line79 = line100.substr(0, 79);
// These are 108 bytes without a carriage return, so the reader sees one line and cuts it at 79.
const std::string lfOnly =
    "QQ1XYZ    x    01/03/1999 09:01 00:05:12\nQQ2ABC    x    01/03/1999\n"
    "QQ3DEF    x    01/03/1999 09:01 00:05:12\n";

// A carriage return ends a line, together with a line feed right after it; a line feed alone is an
// ordinary character. A cut line is still read to its end, so the next one starts in the right
// place and a Ctrl-Z in the dropped part still ends the file. The literals are split after \x1A
// because a hex escape takes in all hex digits that follow: \x1A5b would be one escape.
const ReadCase readCases[] = {
    {"EmptyFile", "", 79, {}},
    {"CtrlZFirst",
     "\x1A"
     "QQ1XYZ\r\n",
     79,
     {}},
    {"OneLine", "QQ1XYZ x\r\n", 79, {"QQ1XYZ x"}},
    {"NoFinalLineEnd", "QQ1XYZ x\r\nQQ2ABC y", 79, {"QQ1XYZ x", "QQ2ABC y"}},
    {"CrWithoutLf", "A\rB\r", 79, {"A", "B"}},
    {"EmptyLines", "\r\n\r\nA\r\n", 79, {"", "", "A"}},
    {"ExtraLineEndAddsAnEmptyLine", "A\r\nB\r\n\r\n", 79, {"A", "B", ""}},
    {"CtrlZAfterTheLastLineEndAddsNone", "A\r\nB\r\n\x1A", 79, {"A", "B"}},
    {"LongLineCutAndTheNextReadNormally",
     line100 + "\r\n" + "QQ2ABC y\r\n",
     79,
     {line79, "QQ2ABC y"}},
    {"CutAt68ForTheRecordLookup",
     line100 + "\r\nQQ2ABC y\r\n",
     68,
     {line100.substr(0, 68), "QQ2ABC y"}},
    {"ExactlyTheLimit", line79 + "\r\nB\r\n", 79, {line79, "B"}},
    {"CtrlZInsideTheFifthLine",
     "1\r\n2\r\n3\r\n4\r\n5a\x1A"
     "5b\r\n6\r\n",
     79,
     {"1", "2", "3", "4", "5a"}},
    {"CtrlZBeyondTheLimitOfALongLine",
     line100 + "\x1A"
               "\r\nB\r\n",
     79,
     {line79}},
    {"LfOnlyIsOneLine", lfOnly, 79, {lfOnly.substr(0, 79)}},
    {"HighBytesKept", "QQ1XYZ citt" CP437_A_GRAVE "\r\n", 79, {"QQ1XYZ citt" CP437_A_GRAVE}},
};

class ForEachHostLogLineTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ForEachHostLogLineTest, HandsOverEveryLineOnce) {
    TextReader reader(std::make_unique<testing::MemoryInputFile>(GetParam().bytes),
                      "SYSTEM\\TSTHWIN.LOG");
    std::vector<std::string> lines;
    forEachHostLogLine(reader, GetParam().limit,
                       [&](std::string_view lineText) { lines.emplace_back(lineText); });
    EXPECT_EQ(lines, GetParam().lines);
    // At the end a second scan finds no line.
    forEachHostLogLine(reader, GetParam().limit,
                       [&](std::string_view lineText) { lines.emplace_back(lineText); });
    // The vector is not cleared between the scans, so a line handed over again, or one read from
    // beyond a Ctrl-Z, would show up as an extra element.
    EXPECT_EQ(lines, GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(Logs, ForEachHostLogLineTest, ::testing::ValuesIn(readCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace numo
