// Run context: the upper-casing and the SSID cut of the words, date and time texts, parameters and
// their limits.
#include <gtest/gtest.h>

#include "common/call_sign.h"
#include "platform/ascii_case.h"
#include "startup/run_context.h"

namespace numo {
namespace {

TEST(AsciiUpperCase, OnlyAsciiLettersChange) {
    EXPECT_EQ(asciiUpperCase("todaycabcde"), "TODAYCABCDE");
    EXPECT_EQ(asciiUpperCase("citt\x85 \x8A"
                             "z-1/@[`{"),
              "CITT\x85 \x8A"
              "Z-1/@[`{");
    EXPECT_EQ(asciiUpperCase(""), "");
}

TEST(WithoutSsid, RemovesTheDashAndSevenCharacters) {
    const struct {
        const char* call;
        const char* cut;
    } cases[] = {
        {"QQ1XYZ-12", "QQ1XYZ"},
        {"QQ1AB-1", "QQ1AB"},
        {"A-BCDEFGHI", "AI"},
        {"-ABCDEFGHI", "HI"},
        {"QQ1XYZ", "QQ1XYZ"},
        {"QQ1-A-B", "QQ1"},
        {"", ""},
        {"QQ1XYZABCD", "QQ1XYZABCD"},
    };
    for (const auto& c : cases) EXPECT_EQ(withoutSsid(c.call).text(), c.cut) << c.call;
}

TEST(ClockTexts, TwoDigitFieldsAndAPlainYear) {
    EXPECT_EQ(dateTextOf({1999, 3, 1, 1, 0, 0, 0, 0}), "01/03/1999");
    EXPECT_EQ(dateTextOf({1999, 12, 25, 6, 0, 0, 0, 0}), "25/12/1999");
    EXPECT_EQ(dateTextOf({2026, 12, 22, 2, 0, 0, 0, 0}), "22/12/2026");
    EXPECT_EQ(timeTextOf({1999, 3, 1, 1, 9, 5, 3, 0}), "09:05:03");
    EXPECT_EQ(timeTextOf({1999, 3, 1, 1, 0, 0, 0, 0}), "00:00:00");
    EXPECT_EQ(timeTextOf({1999, 3, 1, 1, 23, 59, 59, 99}), "23:59:59");
}

TEST(ClockTexts, DayNamesByLanguage) {
    const char* italian[] = {"Domenica",   "Luned\x8D",  "Marted\x8D", "Mercoled\x8D",
                             "Gioved\x8D", "Venerd\x8D", "Sabato"};
    const char* english[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                             "Thursday", "Friday", "Saturday"};
    for (int day = 0; day < 7; ++day) {
        EXPECT_EQ(dayNameOf(day, Language::italian), italian[day]);
        EXPECT_EQ(dayNameOf(day, Language::english), english[day]);
    }
}

TEST(BuildRunContext, ParametersByPosition) {
    const ClockReading clock{1999, 3, 1, 1, 9, 7, 30, 42};
    const RunContext c = buildRunContext(
        numoItWinProfile, clock, {"qq1xyz-3", "unused", "todaycabcde", "QQ1abcdefghij", "p"});
    EXPECT_EQ(c.callerCall, "qq1xyz");  // not upper-cased
    EXPECT_EQ(c.commandWord, "TODAYCABCD");
    EXPECT_EQ(c.argument1, "QQ1ABCDEFG");
    EXPECT_EQ(c.rawArgument1, "QQ1abcdefghij");
    EXPECT_EQ(c.argument2, "P");
    EXPECT_EQ(c.dateText, "01/03/1999");
    EXPECT_EQ(c.timeText, "09:07:30");
    EXPECT_EQ(c.dayName, "Luned\x8D");
}

TEST(BuildRunContext, CallerCutToTenBeforeTheSsid) {
    const RunContext c = buildRunContext(numoItWinProfile, {}, {"QQ1XYZABCD-5"});
    EXPECT_EQ(c.callerCall, "QQ1XYZABCD");
}

TEST(BuildRunContext, MissingParametersAreEmpty) {
    const RunContext c = buildRunContext(numoEnWinProfile, {}, {});
    EXPECT_EQ(c.callerCall, "");
    EXPECT_EQ(c.commandWord, "");
    EXPECT_EQ(c.argument1, "");
    EXPECT_EQ(c.argument2, "");
    EXPECT_EQ(c.rawArgument1, "");
}

TEST(BuildRunContext, BuildTextsFromTheProfile) {
    const RunContext win = buildRunContext(numoItWinProfile, {}, {});
    EXPECT_EQ(win.packetMail, "QQ0AAA@QQ0BBS.IQQ.ITA.EU");
    EXPECT_TRUE(win.hasInternetMail);
    const RunContext dos = buildRunContext(numoItDosProfile, {}, {});
    EXPECT_EQ(dos.versionText, "1.6");
    EXPECT_EQ(dos.monthText, "Novembre");
    EXPECT_EQ(dos.packetMail, "QQ0AAA@QQ0OLD.IQQ.ITA.EU");
    EXPECT_FALSE(dos.hasInternetMail);
    EXPECT_EQ(dos.internetMail, "");
}

}  // namespace
}  // namespace numo
