// NUMO.CFG line 10, the answer limit N: the log queries show only the last N log lines they
// would write (a line written twice counts twice), with a note in place of the first one left
// out; the register listing and searches show only their first N records, with a note after the
// Nth. Headers, empty lines, separators and totals stay as without the limit; COUNT lists nothing
// and is unchanged. Whole runs for every deliverable.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/end_to_end.h"
#include "support/register_fixture.h"

namespace numo::testing {
namespace {

// NUMO.CFG with line 9 naming the author as an 8-line file does, and `line10` after it.
std::string configWithLimit(const std::string& line10) {
    return defaultConfig() + crlfLines({"QQ0AAA", line10});
}

// ---------------------------------------------------------------------------------------------
// The log queries.

const std::string todayXyz = "QQ1XYZ-2  14:02:11    01/03/1999 09:01 00:05:12";
// Dated the day before the others: the runs take 01/03/1999 as today, so TODAY passes this line
// over while ALL and DATE 28/02/1999 list it.
const std::string otherDayAbc = "QQ2ABC    10:00:00    28/02/1999 10:00 00:01:00";
const std::string todayDef = "QQ3DEF-15 09:00:00    01/03/1999 09:00 00:00:30";
const std::string laterXyz = "QQ1XYZ-7  11:00:00    01/03/1999 11:00 00:03:00";
const std::string evenLaterXyz = "QQ1XYZ    16:00:00    01/03/1999 16:00 00:00:40";
// The blank in the first column leaves the call field empty, so this line answers C without a call
// sign, but its date still matches DATE like that of any other line.
const std::string leadingSpace = " QQ4GHI   12:00:00    28/02/1999 12:00 00:00:05";
// Not part of baseLog. The one case that needs a call with a single line appends it.
const std::string onlyJkl = "QQ5JKL-1  08:00:00    27/02/1999 08:00 00:02:00";

// Five lines: three of QQ1XYZ, four of today.
const Lines baseLog = {todayXyz, otherDayAbc, todayDef, laterXyz, evenLaterXyz};
// The ALL quirk: an empty first line (and a line beginning with a space) has an empty call
// field, which ALL's call-sign step matches too, so each is written twice.
const Lines quirkLog = {"", todayXyz, leadingSpace, otherDayAbc};

// Fragments of the answer texts in one language. The expected lines are built from them, so one
// lambda per case describes the answer in both languages. Both tables below fill the members by
// position and all are strings, so a member added or moved here must be added or moved in both, or
// texts land in the wrong place without a compile error.
struct LogTexts {
    std::string todayCallHeader;  // + argument + ":"
    std::string todayHeader;      // + date
    std::string dateHeader;       // + date + dateEnd
    std::string dateEnd;
    std::string dateCallHeader;  // + date + middle + call + ":"
    std::string dateCallMiddle;
    std::string callHeader;   // + argument + ":"
    std::string countHeader;  // + argument + countEnd
    std::string countEnd;
    std::string allHeader;
    std::string totalLabel;  // + count + totalUnit
    std::string totalUnit;
    std::string leftOutUnit;  // "(" + count + leftOutUnit
};

// The blanks inside these texts are compared byte for byte, including the double one before DATA
// in the text for a date with a call.
const LogTexts italianLog{"Connessioni odierne al PMS di ",
                          "Connessioni odierne al PMS : ",
                          "Connessioni effettuate in DATA ",
                          " al PMS :",
                          "Connessioni in  DATA ",
                          " per il nominativo ",
                          "Log per ",
                          "Totale numero connessioni per ",
                          " nel PMS :",
                          "Visualizzazione di tutto il LOG.",
                          "Totale :",
                          " connessione(i).",
                          " connessioni precedenti non mostrate)"};

// Date alone and date with call begin with the same English words, unlike in Italian, but they
// stay separate members because the shared lambdas name them separately.
const LogTexts englishLog{"Connection this day for call ",
                          "Connection this day : ",
                          "Log for DATE ",
                          " :",
                          "Log for DATE ",
                          " and CALL equal ",
                          "Log for ",
                          "Count for ",
                          ":",
                          "Log for ALL",
                          "Total :",
                          " cnx.",
                          " earlier lines not shown)"};

// The count is of the log lines the query would write without a limit, not of those shown: TODAY
// on baseLog ends with a total of 4 even when one line is listed.
std::string total(const LogTexts& t, int count) {
    return t.totalLabel + std::to_string(count) + t.totalUnit;
}

// The closing bracket belongs to leftOutUnit. The unit has one form for every count, so
// leftOut(englishLog, 1) gives "(1 earlier lines not shown)".
std::string leftOut(const LogTexts& t, int count) {
    return std::string("(") + std::to_string(count) + t.leftOutUnit;
}

// Builds one whole-run case. The expected lambda is called twice right here, once per language,
// and is not kept. The station lambda is kept and called later with the platform of the run, to
// put the configuration and the log in place.
EndToEndCase logCase(std::string name, std::vector<std::string> parameters, std::string line10,
                     Lines log, const std::function<Lines(const LogTexts&)>& expected) {
    auto station = [line10 = std::move(line10), bytes = crlfLines(log)](TestPlatform& p) {
        p.writeFile("PG\\NUMO.CFG", configWithLimit(line10));
        setHostLog(p, bytes);
    };
    return {std::move(name), std::move(parameters), std::move(station), expected(italianLog),
            expected(englishLog)};
}

// This table is built during static initialisation, and its lambdas read the logs and text tables
// at that moment. Those constants must therefore stay above it in this same source file, since
// initialisation follows the order of definition.
const std::vector<EndToEndCase> logQueryCases = {
    // TODAY writes four log lines.
    logCase("TodayAtOneShowsTheNewestLine", {"QQ1XYZ", "x", "TODAY"}, "1", baseLog,
            [](const LogTexts& t) {
                // Four of the five lines in baseLog are of today. The limit keeps the last, so 4 -
                // 1 = 3 are left out, and the note stands between the header's empty line and the
                // line shown.
                return Lines{
                    t.todayHeader + "01/03/1999", "", leftOut(t, 3), evenLaterXyz, "", total(t, 4)};
            }),
    logCase("TodayOneUnderItsLinesLeavesOneOut", {"QQ1XYZ", "x", "TODAY"}, "3", baseLog,
            [](const LogTexts& t) {
                // The smallest cut, 4 - 3 = 1: the note replaces a single line, so the answer has
                // as many lines as it would without the limit.
                return Lines{t.todayHeader + "01/03/1999",
                             "",
                             leftOut(t, 1),
                             todayDef,
                             laterXyz,
                             evenLaterXyz,
                             "",
                             total(t, 4)};
            }),
    logCase("TodayAtExactlyItsLinesIsUnchanged", {"QQ1XYZ", "x", "TODAY"}, "4", baseLog,
            [](const LogTexts& t) {
                // A count equal to the limit leaves nothing out, and then there must be no note at
                // all, not one that says 0.
                return Lines{t.todayHeader + "01/03/1999",
                             "",
                             todayXyz,
                             todayDef,
                             laterXyz,
                             evenLaterXyz,
                             "",
                             total(t, 4)};
            }),
    logCase("TodayWithoutMatchIsUnchanged", {"QQ1XYZ", "x", "TODAY"}, "1", {otherDayAbc},
            [](const LogTexts&) { return Lines{}; }),
    logCase(
        "TodayCallAtOne", {"QQ1XYZ", "x", "TODAYC", "qq1xyz"}, "1", baseLog,
        [](const LogTexts& t) {
            // The call sign matches regardless of case and of the suffix after the dash, yet the
            // header repeats the argument as it was typed.
            return Lines{
                t.todayCallHeader + "qq1xyz:", "", leftOut(t, 2), evenLaterXyz, "", total(t, 3)};
        }),
    logCase("DateAtTwo", {"QQ1XYZ", "x", "DATE", "01/03/1999"}, "2", baseLog,
            [](const LogTexts& t) {
                // DATE with today's date finds the same four lines as TODAY, and 4 - 2 = 2 are
                // left out.
                return Lines{t.dateHeader + "01/03/1999" + t.dateEnd,
                             "",
                             leftOut(t, 2),
                             laterXyz,
                             evenLaterXyz,
                             "",
                             total(t, 4)};
            }),
    // DATE heads its answer at the first line read, matching or not: here the header comes
    // before a line that is left out.
    logCase("DateHeaderAtTheFirstLineReadStaysFirst", {"QQ1XYZ", "x", "DATE", "28/02/1999"}, "1",
            {otherDayAbc, todayXyz, leadingSpace},
            [](const LogTexts& t) {
                // Two lines carry the date. The first one read, otherDayAbc, is also the one left
                // out, so the header must not be lost or moved along with it. The line of
                // 01/03/1999 between them counts neither in the note nor in the total.
                return Lines{t.dateHeader + "28/02/1999" + t.dateEnd,
                             "",
                             leftOut(t, 1),
                             leadingSpace,
                             "",
                             total(t, 2)};
            }),
    logCase("DateWithoutMatchIsUnchanged", {"QQ1XYZ", "x", "DATE", "02/02/2002"}, "1", baseLog,
            [](const LogTexts& t) {
                // Without a match DATE still gives its header and the empty line but no total,
                // whereas TODAY without a match gives nothing. The limit must not add a note to
                // either.
                return Lines{t.dateHeader + "02/02/2002" + t.dateEnd, ""};
            }),
    logCase("DateCallAtOne", {"QQ1XYZ", "x", "DATEC", "01/03/1999", "QQ1XYZ"}, "1", baseLog,
            [](const LogTexts& t) {
                // Both conditions must hold: todayDef has the date but another call, so three
                // lines match and two are left out.
                return Lines{t.dateCallHeader + "01/03/1999" + t.dateCallMiddle + "QQ1XYZ:",
                             "",
                             leftOut(t, 2),
                             evenLaterXyz,
                             "",
                             total(t, 3)};
            }),
    logCase("CallAtOne", {"QQ1XYZ", "x", "C", "QQ1XYZ"}, "1", baseLog,
            [](const LogTexts& t) {
                // QQ1XYZ-2, QQ1XYZ-7 and plain QQ1XYZ all count for the call, which makes three
                // matches. The lines of other calls between them are not in the note's count.
                return Lines{
                    t.callHeader + "QQ1XYZ:", "", leftOut(t, 2), evenLaterXyz, "", total(t, 3)};
            }),
    logCase("CallOneUnderItsLines", {"QQ1XYZ", "x", "C", "QQ1XYZ"}, "2", baseLog,
            [](const LogTexts& t) {
                return Lines{t.callHeader + "QQ1XYZ:",
                             "",
                             leftOut(t, 1),
                             laterXyz,
                             evenLaterXyz,
                             "",
                             total(t, 3)};
            }),
    // One log line, well under the limit: the ring holds it alone, and it is shown.
    logCase("CallWithItsOnlyLineUnderTheLimit", {"QQ1XYZ", "x", "C", "QQ5JKL"}, "5",
            baseLog + Lines{onlyJkl},
            [](const LogTexts& t) {
                // A single match under a limit of 5 leaves most of the ring unused. Unused places
                // must produce neither empty lines nor a note.
                return Lines{t.callHeader + "QQ5JKL:", "", onlyJkl, "", total(t, 1)};
            }),
    logCase(
        "CallAtExactlyItsLinesIsUnchanged", {"QQ1XYZ", "x", "C", "QQ1XYZ"}, "3", baseLog,
        [](const LogTexts& t) {
            return Lines{
                t.callHeader + "QQ1XYZ:", "", todayXyz, laterXyz, evenLaterXyz, "", total(t, 3)};
        }),
    // C without a call sign lists the lines with an empty call field.
    logCase("CallWithoutCallSignListsEmptyCallFields", {"QQ1XYZ", "x", "C"}, "1", quirkLog,
            [](const LogTexts& t) {
                // Two lines of quirkLog qualify, the empty one and the one beginning with a space.
                // The limit of 1 drops the empty one, and the header shows its colon with no
                // argument before it.
                return Lines{t.callHeader + ":", "", leftOut(t, 1), leadingSpace, "", total(t, 2)};
            }),
    logCase("AllAtOne", {"QQ1XYZ", "x", "ALL"}, "1", baseLog,
            [](const LogTexts& t) {
                // ALL takes all five lines of baseLog whatever their call or date, so 5 - 1 = 4
                // are left out.
                return Lines{t.allHeader, "", leftOut(t, 4), evenLaterXyz, "", total(t, 5)};
            }),
    logCase("AllAtExactlyItsLinesIsUnchanged", {"QQ1XYZ", "x", "ALL"}, "5", baseLog,
            [](const LogTexts& t) {
                // The log stands here unchanged between the header and the total, so a lost,
                // repeated or reordered line would fail the comparison.
                return Lines{t.allHeader, ""} + baseLog + Lines{"", total(t, 5)};
            }),
    // The quirk log makes six log lines: the empty line's first copy comes before the ALL
    // header, so the note that stands in its place does too.
    logCase("AllQuirkAtOne", {"QQ1XYZ", "x", "ALL"}, "1", quirkLog,
            [](const LogTexts& t) {
                // The order written is empty line, header, empty line again, todayXyz,
                // leadingSpace twice, otherDayAbc. Six of these are log lines, and 6 - 1 = 5 are
                // left out. The note takes the place of the first, which puts it ahead of the
                // header although the line shown comes after it.
                return Lines{leftOut(t, 5), t.allHeader, "", otherDayAbc, "", total(t, 6)};
            }),
    logCase("AllQuirkOneUnderItsLines", {"QQ1XYZ", "x", "ALL"}, "5", quirkLog,
            [](const LogTexts& t) {
                // Only the first copy of the empty line is left out, as 6 - 5 = 1. Of the two
                // empty strings after the header, one is the header's own empty line and the other
                // is the second copy, which is a log line and counts toward the limit.
                return Lines{leftOut(t, 1), t.allHeader,  "",          "", todayXyz,
                             leadingSpace,  leadingSpace, otherDayAbc, "", total(t, 6)};
            }),
    logCase("AllQuirkAtExactlyItsLinesIsUnchanged", {"QQ1XYZ", "x", "ALL"}, "6", quirkLog,
            [](const LogTexts& t) {
                // The first empty string is the log's empty line, written before the header. The
                // next is the header's own, and the third is the second copy of the log line.
                return Lines{"",           t.allHeader,  "",          "", todayXyz,
                             leadingSpace, leadingSpace, otherDayAbc, "", total(t, 6)};
            }),
    // ALL with a call sign writes that call's lines twice, each copy counting.
    logCase("AllWithCallSignCountsTheDoubleLinesTwice", {"QQ1XYZ", "x", "ALL", "QQ1XYZ"}, "3",
            baseLog,
            [](const LogTexts& t) {
                // The five lines of baseLog plus a second copy of the three for QQ1XYZ make eight.
                // The last three are one copy of laterXyz and both of evenLaterXyz, so the cut
                // falls between two copies of one line. The note comes first because the first
                // copy of todayXyz is written before the header.
                return Lines{leftOut(t, 5), t.allHeader,  "", laterXyz,
                             evenLaterXyz,  evenLaterXyz, "", total(t, 8)};
            }),
    logCase("AllWithCallSignFirstLineCopyBeforeTheHeader", {"QQ1XYZ", "x", "ALL", "QQ1XYZ"}, "7",
            baseLog,
            [](const LogTexts& t) {
                // With 8 - 7 = 1 left out, only the copy of todayXyz ahead of the header goes. Its
                // second copy, after the header, is the first of the seven shown.
                return Lines{leftOut(t, 1), t.allHeader,  "",       todayXyz,
                             otherDayAbc,   todayDef,     laterXyz, laterXyz,
                             evenLaterXyz,  evenLaterXyz, "",       total(t, 8)};
            }),
    // COUNT lists no log line: the limit changes nothing.
    logCase("CountIsUnchanged", {"QQ1XYZ", "x", "COUNT", "QQ1XYZ"}, "1", baseLog,
            [](const LogTexts& t) {
                // The total of 3 is above the limit of 1, but a limit acts on listed lines and
                // there are none, so no note appears.
                return Lines{t.countHeader + "QQ1XYZ" + t.countEnd, "", total(t, 3)};
            }),
    logCase("CountCountIsUnchanged", {"QQ1XYZ", "x", "COUNT", "COUNT"}, "1",
            {todayXyz, "COUNT     10:00:00    28/02/1999 10:00 00:01:00", otherDayAbc},
            [](const LogTexts& t) {
                // The log has three lines and the header is expected three times, while the total
                // counts the one line whose call is COUNT. Headers are not log lines, so a limit
                // of 1 must not drop the repeats or count them in a note.
                const std::string header = t.countHeader + "COUNT" + t.countEnd;
                return Lines{header, header, header, "", total(t, 1)};
            }),
    // COUNT ALL lists the log under the COUNT header: those lines are limited like ALL's.
    logCase("CountAllListsUnderTheLimit", {"QQ1XYZ", "x", "COUNT", "ALL"}, "2", baseLog,
            [](const LogTexts& t) {
                // Two headers come in a row, COUNT's and then ALL's with its empty line. Neither
                // counts toward the limit: of the five log lines the last two stay and three are
                // left out.
                return Lines{t.countHeader + "ALL" + t.countEnd,
                             t.allHeader,
                             "",
                             leftOut(t, 3),
                             laterXyz,
                             evenLaterXyz,
                             "",
                             total(t, 5)};
            }),
    logCase("EmptyLogIsUnchanged", {"QQ1XYZ", "x", "ALL"}, "1", {},
            [](const LogTexts&) { return Lines{}; }),
    // How line 10 is read: its leading digits, at most four of them.
    logCase(
        "LimitOfZeroIsNoLimit", {"QQ1XYZ", "x", "C", "QQ1XYZ"}, "0", baseLog,
        [](const LogTexts& t) {
            // All three matches are shown, so 0 turns the limit off and does not mean showing no
            // lines.
            return Lines{
                t.callHeader + "QQ1XYZ:", "", todayXyz, laterXyz, evenLaterXyz, "", total(t, 3)};
        }),
    logCase(
        "LimitWithoutLeadingDigitIsNoLimit", {"QQ1XYZ", "x", "C", "QQ1XYZ"}, " 1", baseLog,
        [](const LogTexts& t) {
            // The blank ahead of the digit is not skipped: no digit leads the line, so it reads as
            // no limit, not as 1.
            return Lines{
                t.callHeader + "QQ1XYZ:", "", todayXyz, laterXyz, evenLaterXyz, "", total(t, 3)};
        }),
    logCase("LimitIsItsLeadingDigits", {"QQ1XYZ", "x", "C", "QQ1XYZ"}, "2 lines", baseLog,
            [](const LogTexts& t) {
                // Reading stops at the blank after the 2 and the words behind it are ignored.
                // Three matches less two shown leave one out.
                return Lines{t.callHeader + "QQ1XYZ:",
                             "",
                             leftOut(t, 1),
                             laterXyz,
                             evenLaterXyz,
                             "",
                             total(t, 3)};
            }),
    logCase("LimitAtItsWidth", {"QQ1XYZ", "x", "ALL"}, "0004", baseLog,
            [](const LogTexts& t) {
                // Leading zeros use up the four places but do not change the value: 0004 is 4, and
                // 5 - 4 = 1 line is left out.
                return Lines{t.allHeader,  "", leftOut(t, 1), otherDayAbc, todayDef, laterXyz,
                             evenLaterXyz, "", total(t, 5)};
            }),
    // Cut to four characters, 00020 reads as 0002.
    logCase("LimitPastItsWidthIsCut", {"QQ1XYZ", "x", "ALL"}, "00020", baseLog,
            [](const LogTexts& t) {
                // A limit of 2 leaves out 5 - 2 = 3. Read in full as 20, the line would let all
                // five through without a note, so this case tells the two readings apart.
                return Lines{t.allHeader,  "", leftOut(t, 3), laterXyz,
                             evenLaterXyz, "", total(t, 5)};
            }),
};

NUMO_END_TO_END_SUITE(AnswerLimitLogQueries, logQueryCases);

// A log longer than the limit many times over: the ring goes round and round.
TEST(AnswerLimitRing, KeepsTheNewestLinesOfALongLog) {
    Lines log;
    // Each line has its own call sign, so a line kept by mistake or out of order shows up in the
    // comparison.
    for (int i = 0; i < 10000; ++i) {
        std::string call = "QQ" + std::to_string(i);
        // Pads the call to ten characters to put the time in the same column as in the logs above.
        // The longest, QQ9999, has six, so nothing is cut off.
        call.resize(10, ' ');
        log.push_back(call + "10:00:00    01/03/1999 10:00 00:00:" + std::to_string(i % 10) +
                      std::string(static_cast<std::size_t>(i % 33), '+'));
    }
    for (const NamedProfile& profile : allProfiles()) {
        // 1 is the smallest limit and 9999 the largest that four digits can give, which leaves out
        // just one line of 10000. 7 does not divide 10000, as 7 * 1428 = 9996, so the ring ends
        // part of the way round and must be read from its oldest line.
        for (const int limit : {1, 7, 9999}) {
            // A new platform for each run, so no file written for one limit or profile reaches the
            // next.
            TestPlatform platform;
            writeDefaultStation(platform);
            // Written after the default station is set up, so that this configuration is the one
            // the run reads.
            platform.writeFile("PG\\NUMO.CFG", configWithLimit(std::to_string(limit)));
            setHostLog(platform, crlfLines(log));
            const LogTexts& t =
                profile.profile->language == Language::english ? englishLog : italianLog;
            // For limit 7 the note says 9993, while the total further down stays at 10000.
            Lines expected{t.allHeader, "", leftOut(t, 10000 - limit)};
            // The newest lines are the last ones in the file. Stepping back from the end is valid
            // only while the limit is no larger than the log, so a larger limit added to the loop
            // needs a longer log.
            expected.insert(expected.end(), log.end() - limit, log.end());
            expected = expected + Lines{"", total(t, 10000)};
            const RunResult result =
                runInProcess(*profile.profile, platform, {"QQ1XYZ", "x", "ALL"});
            EXPECT_EQ(result.exitCode, 0);
            // Compares the whole output, banner included, so stray text before or after the list
            // fails too. The message names the profile and the limit, which the bytes alone would
            // not tell.
            EXPECT_BYTES_EQ(bannerOf(*profile.profile) + crlfLines(expected), result.output)
                << profile.name << " limit " << limit;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The register listing and searches.

// The answer limit reads only the short records: every surname is X, every post code 00100.
Person person(const char* call, const char* name, const char* city, const char* homeBbs,
              const char* locator) {
    // Filled by position: the fixed surname stands between name and city, and the fixed post code
    // between city and home BBS.
    return {call, name, "X", city, "00100", homeBbs, locator};
}

// The five sample people are chosen so that each searched value has three matches: MARIO is rossi,
// neri and gialli; ROMA and JN61FW are rossi, verdi and neri; QQ0BBS is rossi, bianchi and neri. A
// change to one field can alter the counts of several cases below.
const Person rossi = person("QQ1XYZ", "MARIO", "ROMA", "QQ0BBS", "JN61FW");
const Person bianchi = person("QQ2ABC", "ANNA", "MILANO", "QQ0BBS", "JN45NL");
const Person verdi = person("QQ3DEF", "LUCA", "ROMA", "QQ3BBS", "JN61FW");
const Person neri = person("QQ4GHI", "MARIO", "ROMA", "QQ0BBS", "JN61FW");
const Person gialli = person("QQ5JKL", "MARIO", "NAPOLI", "QQ3BBS", "JN70FU");
// The call sign equals the query word, which makes this record end a REG ALL listing.
const Person allRecord = person("ALL", "TUTTI", "ROMA", "QQ0BBS", "JN61FW");
// Named MARIO on purpose: in the search for that name it is a match as well as the record that
// ends the search.
const Person nameRecord = person("NAME", "MARIO", "ROMA", "QQ0BBS", "JN61FW");

// The file order of these records is the order in which the answers list them. It is defined above
// the case table because the table copies it during static initialisation.
const std::string sample = registerOf({rossi, bianchi, verdi, neri, gialli});

// The register's counterpart of logCase: it evaluates the expected lines at once for both wordings
// and keeps the station lambda, which writes the register file in place of the host log.
EndToEndCase registerCase(std::string name, std::vector<std::string> parameters, std::string line10,
                          std::string registerBytes,
                          const std::function<Lines(const RegisterWording&)>& expected) {
    auto station = [line10 = std::move(line10),
                    registerBytes = std::move(registerBytes)](TestPlatform& p) {
        p.writeFile("PG\\NUMO.CFG", configWithLimit(line10));
        p.writeFile("REGISTER\\REGISTER.DBU", registerBytes);
    };
    return {std::move(name), std::move(parameters), std::move(station), expected(italianWording),
            expected(englishWording)};
}

const std::vector<EndToEndCase> registerCases = {
    registerCase("AllAtOne", {"QQ1XYZ", "x", "REG", "ALL"}, "1", sample,
                 [](const RegisterWording& t) { return listing(t, {rossi}, 5); }),
    registerCase("AllOneUnderItsRecords", {"QQ1XYZ", "x", "REG", "ALL"}, "4", sample,
                 [](const RegisterWording& t) {
                     // The number after the list is how many records there are in all: four are
                     // shown of 5, so one is left for the note. Unlike the log queries, the
                     // register keeps the first records, not the last.
                     return listing(t, {rossi, bianchi, verdi, neri}, 5);
                 }),
    registerCase("AllAtExactlyItsRecordsIsUnchanged", {"QQ1XYZ", "x", "REG", "ALL"}, "5", sample,
                 [](const RegisterWording& t) {
                     // No total is passed here because nothing is left out and no note is
                     // expected.
                     return listing(t, {rossi, bianchi, verdi, neri, gialli});
                 }),
    // A record whose call sign is ALL ends the listing with its own short record: the note
    // comes where the listed records end, before it.
    registerCase("AllEndedByARecordCalledAll", {"QQ1XYZ", "x", "REG", "ALL"}, "1",
                 registerOf({rossi, bianchi, verdi, allRecord, neri}),
                 [](const RegisterWording& t) {
                     // Three records come before the one called ALL, and one is shown, so the note
                     // says 3 - 1 = 2. The ALL record is not in that count, and neither is neri,
                     // which stands after it and is not reached.
                     return Lines{longSeparator} + shortRecords(t, {rossi}) +
                            Lines{notShown(t, 2)} + framed(t, allRecord);
                 }),
    registerCase(
        "AllEndedEarlyWithinTheLimit", {"QQ1XYZ", "x", "REG", "ALL"}, "3",
        registerOf({rossi, bianchi, allRecord, neri}),
        [](const RegisterWording& t) {
            // The listing ends after two short records, under the limit of 3, so the closing
            // record follows them with no note between.
            return Lines{longSeparator} + shortRecords(t, {rossi, bianchi}) + framed(t, allRecord);
        }),
    registerCase("NameAtOne", {"QQ1XYZ", "x", "REG", "NAME", "MARIO"}, "1", sample,
                 [](const RegisterWording& t) {
                     // The pointer to member picks the heading of this search from whichever
                     // wording is passed in. One of three matches is shown.
                     return search(t, &RegisterWording::nameHeading, "MARIO", {rossi}, 3);
                 }),
    registerCase("NameOneUnderItsMatches", {"QQ1XYZ", "x", "REG", "NAME", "MARIO"}, "2", sample,
                 [](const RegisterWording& t) {
                     // neri is the fourth record of the register but the second match. The limit
                     // counts matches, not records read, or neri would be missing here.
                     return search(t, &RegisterWording::nameHeading, "MARIO", {rossi, neri}, 3);
                 }),
    registerCase(
        "NameAtExactlyItsMatchesIsUnchanged", {"QQ1XYZ", "x", "REG", "NAME", "MARIO"}, "3", sample,
        [](const RegisterWording& t) {
            return search(t, &RegisterWording::nameHeading, "MARIO", {rossi, neri, gialli}, 3);
        }),
    registerCase("NameWithoutMatchIsUnchanged", {"QQ1XYZ", "x", "REG", "NAME", "UGO"}, "1", sample,
                 [](const RegisterWording& t) {
                     // A search without a match still has an answer, with an empty list and a
                     // count of 0, and gets no note.
                     return search(t, &RegisterWording::nameHeading, "UGO", {}, 0);
                 }),
    registerCase("BbsAtOne", {"QQ1XYZ", "x", "REG", "BBS", "QQ0BBS"}, "1", sample,
                 [](const RegisterWording& t) {
                     // The three matches are rossi, bianchi and neri, of which the first in file
                     // order is shown.
                     return search(t, &RegisterWording::bbsHeading, "QQ0BBS", {rossi}, 3);
                 }),
    registerCase("CityAtTwo", {"QQ1XYZ", "x", "REG", "CITY", "ROMA"}, "2", sample,
                 [](const RegisterWording& t) {
                     // Shows rossi and verdi, the first two of ROMA in file order, and leaves neri
                     // for the note.
                     return search(t, &RegisterWording::cityHeading, "ROMA", {rossi, verdi}, 3);
                 }),
    registerCase("LocatorAtOne", {"QQ1XYZ", "x", "REG", "LOC", "JN61FW"}, "1", sample,
                 [](const RegisterWording& t) {
                     return search(t, &RegisterWording::locatorHeading, "JN61FW", {rossi}, 3);
                 }),
    // A search ended by a record whose call sign is the search's word.
    registerCase("SearchEndedByARecordCalledName", {"QQ1XYZ", "x", "REG", "NAME", "MARIO"}, "1",
                 registerOf({rossi, neri, nameRecord}),
                 [](const RegisterWording& t) {
                     // Here the record that ends the search counts: rossi, neri and nameRecord are
                     // all called MARIO, so 3 - 1 = 2 are not shown. It still appears in full
                     // after the note, as its framed form is not held back by the limit.
                     return Lines{t.nameHeading + std::string("MARIO:"), "", shortSeparator} +
                            shortRecords(t, {rossi}) + Lines{notShown(t, 2)} +
                            framed(t, nameRecord);
                 }),
    // The lookups answer with one record: the limit does not touch them.
    registerCase("CallSignLookupIsUnchanged", {"QQ1XYZ", "x", "REG", "QQ2ABC"}, "1", sample,
                 [](const RegisterWording& t) { return framed(t, bianchi); }),
    registerCase("EmptyRegisterIsUnchanged", {"QQ1XYZ", "x", "REG", "ALL"}, "1", "",
                 [](const RegisterWording&) { return Lines{}; }),
};

NUMO_END_TO_END_SUITE(AnswerLimitRegister, registerCases);

}  // namespace
}  // namespace numo::testing
