// Whole runs of the connection-log queries TODAYC, TODAY, DATE, DATEC, C, COUNT and ALL over
// small host logs, for every deliverable: headers, listed lines, totals, the one-shot quirks of
// COUNT and ALL, lines of odd shapes, a count above 32767 and read errors on the log.
#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "support/end_to_end.h"

namespace numo::testing {
namespace {

using Lines = std::vector<std::string>;

// Columns 1-22 hold the call sign and the host's time; the date starts at column 23.
const std::string todayXyz = "QQ1XYZ-2  14:02:11    01/03/1999 09:01 00:05:12";
// The runs take 01/03/1999 as today, so this line and februaryXyz are ones that TODAY and TODAYC
// must leave out.
const std::string otherDayAbc = "QQ2ABC    10:00:00    28/02/1999 10:00 00:01:00";
const std::string februaryXyz = "QQ1XYZ    08:00:00    05/02/1999 08:00 00:02:00";
const std::string todayDef = "QQ3DEF-15 09:00:00    01/03/1999 09:00 00:00:30";
// The argument is matched in upper case but the log's call field is taken as it stands, so neither
// QQ1XYZ nor qq1xyz finds this line.
const std::string todayLowerXyz = "qq1xyz    07:00:00    01/03/1999 07:00 00:00:10";
const std::string laterXyz = "QQ1XYZ-7  11:00:00    01/03/1999 11:00 00:03:00";
// The ten date columns hold 5/2/1999, a space and the 1 of the time, so the line matches neither
// 05/02/1999 nor 5/2/1999.
const std::string noZerosAbc = "QQ2ABC    10:00:00    5/2/1999 10:00 00:01:00";
// The line begins with a space, so its call field is empty and a query without a call finds it.
const std::string leadingSpaceToday = " QQ4GHI   12:00:00    01/03/1999 12:00 00:00:05";
// Here the call field is QQ1XYZABCD, ten characters once -1 is gone, and equals an argument of
// twelve that is cut to ten for the comparison. The next line keeps all twelve in its field and so
// cannot match.
const std::string tenCharactersToday = "QQ1XYZABCD-1 14:02:11 01/03/1999 09:01 00:05:12";
const std::string twelveCharactersToday = "QQ1XYZABCDEF 14:02:11 01/03/1999 09:01 00:05:12";
const std::string line100 = todayXyz + std::string(53, '+');

// The totals below rest on this mix: six lines, four of them today's; three have the call field
// QQ1XYZ, and two of those are today's. Adding a line shifts the totals of the cases that use it.
const Lines baseLog = {todayXyz, otherDayAbc, februaryXyz, todayDef, todayLowerXyz, laterXyz};

// The file bytes are built once and captured by value, so the setup does not depend on the life of
// the argument and can be applied to more than one platform.
auto withLog(const Lines& lines) {
    return [bytes = crlfLines(lines)](TestPlatform& p) { setHostLog(p, bytes); };
}

// Serves logs that are not a plain row of ended lines: an empty file, a Ctrl-Z, a lone carriage
// return or line feed, a last line without an end.
auto withLogBytes(std::string bytes) {
    return [bytes = std::move(bytes)](TestPlatform& p) { setHostLog(p, bytes); };
}

std::string italianTotal(int count) {
    return "Totale :" + std::to_string(count) + " connessione(i).";
}

std::string englishTotal(int count) {
    return "Total :" + std::to_string(count) + " cnx.";
}

// Appends the parts in order and keeps repeats and empty strings, since an empty string stands for
// a blank line of output.
Lines joined(std::initializer_list<Lines> parts) {
    Lines all;
    for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

const char italianAll[] = "Visualizzazione di tutto il LOG.";
const char englishAll[] = "Log for ALL";

// Each row gives the name, the command line, the log, then the Italian and the English lines.
// TODAYC and TODAY print nothing until a line matches; DATE and DATEC print their header as soon
// as the log has a line at all, so an empty log silences them. The closing blank line and the
// total appear only when the count is above zero. An empty date equals an empty date field: in
// DateWithoutDateMatchesLinesShorterThan23 the lines of 0, 12 and 22 characters match and those of
// 23 or more do not, which gives 3.
const std::vector<EndToEndCase> datedCases = {
    {"TodayCallListsTodaysLinesOfTheCall",
     {"QQ1XYZ-2", "x", "TODAYC", "QQ1XYZ"},
     withLog(baseLog),
     {"Connessioni odierne al PMS di QQ1XYZ:", "", todayXyz, laterXyz, "", italianTotal(2)},
     {"Connection this day for call QQ1XYZ:", "", todayXyz, laterXyz, "", englishTotal(2)}},
    {"TodayCallHeaderShowsTheArgumentAsTyped",
     {"QQ1XYZ", "x", "todayc", "qq1xyz"},
     withLog(baseLog),
     {"Connessioni odierne al PMS di qq1xyz:", "", todayXyz, laterXyz, "", italianTotal(2)},
     {"Connection this day for call qq1xyz:", "", todayXyz, laterXyz, "", englishTotal(2)}},
    {"TodayCallMatchesTenCharactersAndShowsTwelve",
     {"QQ1XYZ", "x", "TODAYC", "qq1xyzabcdEF"},
     withLog({twelveCharactersToday, tenCharactersToday}),
     {"Connessioni odierne al PMS di qq1xyzabcdEF:", "", tenCharactersToday, "", italianTotal(1)},
     {"Connection this day for call qq1xyzabcdEF:", "", tenCharactersToday, "", englishTotal(1)}},
    {"TodayCallWithSsidMatchesNothing",
     {"QQ1XYZ", "x", "TODAYC", "QQ1XYZ-2"},
     withLog(baseLog),
     {},
     {}},
    {"TodayCallWithoutCallMatchesEmptyCallFields",
     {"QQ1XYZ", "x", "TODAYC"},
     withLog(joined({baseLog, {leadingSpaceToday, ""}})),
     {"Connessioni odierne al PMS di :", "", leadingSpaceToday, "", italianTotal(1)},
     {"Connection this day for call :", "", leadingSpaceToday, "", englishTotal(1)}},
    {"TodayListsTodaysLines",
     {"QQ1XYZ", "x", "TODAY"},
     withLog(baseLog),
     {"Connessioni odierne al PMS : 01/03/1999", "", todayXyz, todayDef, todayLowerXyz, laterXyz,
      "", italianTotal(4)},
     {"Connection this day : 01/03/1999", "", todayXyz, todayDef, todayLowerXyz, laterXyz, "",
      englishTotal(4)}},
    {"TodayWithoutTodaysLinesPrintsNothing",
     {"QQ1XYZ", "x", "TODAY"},
     withLog({otherDayAbc, februaryXyz, ""}),
     {},
     {}},
    {"DateListsThatDate",
     {"QQ1XYZ", "x", "DATE", "05/02/1999"},
     withLog(joined({baseLog, {noZerosAbc}})),
     {"Connessioni effettuate in DATA 05/02/1999 al PMS :", "", februaryXyz, "", italianTotal(1)},
     {"Log for DATE 05/02/1999 :", "", februaryXyz, "", englishTotal(1)}},
    {"DateWithoutLeadingZerosMatchesNothing",
     {"QQ1XYZ", "x", "DATE", "5/2/1999"},
     withLog(joined({baseLog, {noZerosAbc}})),
     {"Connessioni effettuate in DATA 5/2/1999 al PMS :", ""},
     {"Log for DATE 5/2/1999 :", ""}},
    {"DateWithoutMatchStillPrintsItsHeader",
     {"QQ1XYZ", "x", "DATE", "02/02/2002"},
     withLog({todayXyz, otherDayAbc, februaryXyz}),
     {"Connessioni effettuate in DATA 02/02/2002 al PMS :", ""},
     {"Log for DATE 02/02/2002 :", ""}},
    {"DateAfterAnEmptyFirstLine",
     {"QQ1XYZ", "x", "DATE", "28/02/1999"},
     withLog({"", otherDayAbc}),
     {"Connessioni effettuate in DATA 28/02/1999 al PMS :", "", otherDayAbc, "", italianTotal(1)},
     {"Log for DATE 28/02/1999 :", "", otherDayAbc, "", englishTotal(1)}},
    {"DateWithoutDateMatchesLinesShorterThan23",
     {"QQ1XYZ", "x", "DATE"},
     withLog({"", todayXyz, "QQ1XYZ short", todayXyz.substr(0, 22), todayXyz.substr(0, 23)}),
     {"Connessioni effettuate in DATA  al PMS :", "", "", "QQ1XYZ short", todayXyz.substr(0, 22),
      "", italianTotal(3)},
     {"Log for DATE  :", "", "", "QQ1XYZ short", todayXyz.substr(0, 22), "", englishTotal(3)}},
    {"DateArgumentCutToTen",
     {"QQ1XYZ", "x", "DATE", "05/02/1999xy"},
     withLog(baseLog),
     {"Connessioni effettuate in DATA 05/02/1999 al PMS :", "", februaryXyz, "", italianTotal(1)},
     {"Log for DATE 05/02/1999 :", "", februaryXyz, "", englishTotal(1)}},
    {"DateCallListsTheCallOnThatDate",
     {"QQ1XYZ", "x", "datec", "01/03/1999", "qq1xyz"},
     withLog(baseLog),
     {"Connessioni in  DATA 01/03/1999 per il nominativo QQ1XYZ:", "", todayXyz, laterXyz, "",
      italianTotal(2)},
     {"Log for DATE 01/03/1999 and CALL equal QQ1XYZ:", "", todayXyz, laterXyz, "",
      englishTotal(2)}},
    {"DateCallWithTheWordsSwapped",
     {"QQ1XYZ", "x", "DATEC", "QQ1XYZ", "01/03/1999"},
     withLog(baseLog),
     {"Connessioni in  DATA QQ1XYZ per il nominativo 01/03/1999:", ""},
     {"Log for DATE QQ1XYZ and CALL equal 01/03/1999:", ""}},
    {"TodayCallOnAnEmptyLog", {"QQ1XYZ", "x", "TODAYC", "QQ1XYZ"}, withLogBytes(""), {}, {}},
    {"TodayOnAnEmptyLog", {"QQ1XYZ", "x", "TODAY"}, withLogBytes(""), {}, {}},
    {"DateOnAnEmptyLog", {"QQ1XYZ", "x", "DATE", "01/03/1999"}, withLogBytes(""), {}, {}},
    {"DateCallOnALogThatBeginsWithCtrlZ",
     {"QQ1XYZ", "x", "DATEC", "01/03/1999", "QQ1XYZ"},
     withLogBytes("\x1A" + crlfLines(baseLog)),
     {},
     {}},
};

NUMO_END_TO_END_SUITE(DatedQueries, datedCases);

// Under COUNT COUNT the header comes once for each line of the log, three times in all, but only
// this line is counted.
const std::string countLine = "COUNT-1   10:00:00    01/03/1999 10:00 00:01:00";
// COUNT ALL counts this line twice, once because its call field is ALL and once in the full
// listing, so a log of three lines gives a total of 4.
const std::string allLine = "ALL-1     10:00:00    01/03/1999 10:00 00:01:00";
// The call field is C, which is also the name of a query. COUNT C counts both copies of the line
// but neither lists them nor prints the header of C.
const std::string callCLine = "C         10:00:00    01/03/1999 10:00 00:01:00";
// With no space, the whole text is the word; without the dash and the seven characters CDEFGHI it
// gives ABJ. Listings still show the line in full.
const std::string splitCallLine = "AB-CDEFGHIJ";
// Three lines of 47 characters, each with a line feed, make 144 bytes. Without a carriage return
// they are one line, shown up to character 79 and counted once.
const std::string lfOnlyLog = todayXyz + "\n" + otherDayAbc + "\n" + februaryXyz + "\n";

// An ALL run also compares each call field with the argument, or with the empty text when there is
// none. A match is printed and counted before the line's own ALL listing, so it comes out twice,
// and on the first line it even stands above the ALL header. ALL QQ1XYZ over three lines with two
// matches gives 3 + 2 = 5. C and COUNT differ when nothing matches: C prints nothing, COUNT prints
// its header without a total. Both are silent when the log has no line.
const std::vector<EndToEndCase> callHistoryCases = {
    {"CallListsEveryLineOfTheCall",
     {"QQ1XYZ", "x", "C", "QQ1XYZ"},
     withLog(baseLog),
     {"Log per QQ1XYZ:", "", todayXyz, februaryXyz, laterXyz, "", italianTotal(3)},
     {"Log for QQ1XYZ:", "", todayXyz, februaryXyz, laterXyz, "", englishTotal(3)}},
    {"CallHeaderShowsTheArgumentAsTyped",
     {"QQ1XYZ", "x", "c", "qq1xyz"},
     withLog(baseLog),
     {"Log per qq1xyz:", "", todayXyz, februaryXyz, laterXyz, "", italianTotal(3)},
     {"Log for qq1xyz:", "", todayXyz, februaryXyz, laterXyz, "", englishTotal(3)}},
    {"CallWithSsidMatchesNothing", {"QQ1XYZ", "x", "C", "QQ1XYZ-2"}, withLog(baseLog), {}, {}},
    {"CallWithoutArgumentMatchesEmptyCallFields",
     {"QQ1XYZ", "x", "C"},
     withLog({todayXyz, "", leadingSpaceToday}),
     {"Log per :", "", "", leadingSpaceToday, "", italianTotal(2)},
     {"Log for :", "", "", leadingSpaceToday, "", englishTotal(2)}},
    {"CallOfAFieldSplitByItsSsid",
     {"QQ1XYZ", "x", "C", "ABJ"},
     withLog({todayXyz, splitCallLine}),
     {"Log per ABJ:", "", splitCallLine, "", italianTotal(1)},
     {"Log for ABJ:", "", splitCallLine, "", englishTotal(1)}},
    {"CallMatchesTenCharactersAndShowsTwelve",
     {"QQ1XYZ", "x", "C", "qq1xyzabcdEF"},
     withLog({twelveCharactersToday, tenCharactersToday}),
     {"Log per qq1xyzabcdEF:", "", tenCharactersToday, "", italianTotal(1)},
     {"Log for qq1xyzabcdEF:", "", tenCharactersToday, "", englishTotal(1)}},
    {"CountCountsWithoutListing",
     {"QQ1XYZ", "x", "count", "qq1xyz"},
     withLog(baseLog),
     {"Totale numero connessioni per qq1xyz nel PMS :", "", italianTotal(3)},
     {"Count for qq1xyz:", "", englishTotal(3)}},
    {"CountWithoutMatchPrintsItsHeader",
     {"QQ1XYZ", "x", "COUNT", "QQ9NON"},
     withLog(baseLog),
     {"Totale numero connessioni per QQ9NON nel PMS :"},
     {"Count for QQ9NON:"}},
    {"CountCountHeadsEveryLine",
     {"QQ1XYZ", "x", "COUNT", "COUNT"},
     withLog({todayXyz, countLine, otherDayAbc}),
     {"Totale numero connessioni per COUNT nel PMS :",
      "Totale numero connessioni per COUNT nel PMS :",
      "Totale numero connessioni per COUNT nel PMS :", "", italianTotal(1)},
     {"Count for COUNT:", "Count for COUNT:", "Count for COUNT:", "", englishTotal(1)}},
    {"CountAllListsTheLogUnderTheCountHeader",
     {"QQ1XYZ", "x", "COUNT", "ALL"},
     withLog({todayXyz, allLine, otherDayAbc}),
     {"Totale numero connessioni per ALL nel PMS :", italianAll, "", todayXyz, allLine, otherDayAbc,
      "", italianTotal(4)},
     {"Count for ALL:", englishAll, "", todayXyz, allLine, otherDayAbc, "", englishTotal(4)}},
    {"CountCKeepsTheCallHeaderOff",
     {"QQ1XYZ", "x", "COUNT", "C"},
     withLog({callCLine, todayXyz, callCLine}),
     {"Totale numero connessioni per C nel PMS :", "", italianTotal(2)},
     {"Count for C:", "", englishTotal(2)}},
    {"CountRegDoesNotRunReg",
     {"QQ1XYZ", "x", "COUNT", "REG"},
     withLog(baseLog),
     {"Totale numero connessioni per REG nel PMS :"},
     {"Count for REG:"}},
    {"CountOnAnEmptyLog", {"QQ1XYZ", "x", "COUNT", "QQ1XYZ"}, withLogBytes(""), {}, {}},
    {"CallOnAnEmptyLog", {"QQ1XYZ", "x", "C", "QQ1XYZ"}, withLogBytes(""), {}, {}},
    {"AllOnAnEmptyLog", {"QQ1XYZ", "x", "ALL"}, withLogBytes("\x1A\r\n"), {}, {}},
    {"AllListsTheWholeLog",
     {"QQ1XYZ", "x", "all"},
     withLog(baseLog),
     joined({{italianAll, ""}, baseLog, {"", italianTotal(6)}}),
     joined({{englishAll, ""}, baseLog, {"", englishTotal(6)}})},
    {"AllPrintsAndCountsEmptyCallFieldsTwice",
     {"QQ1XYZ", "x", "ALL"},
     withLog({"", todayXyz, leadingSpaceToday, otherDayAbc}),
     {"", italianAll, "", "", todayXyz, leadingSpaceToday, leadingSpaceToday, otherDayAbc, "",
      italianTotal(6)},
     {"", englishAll, "", "", todayXyz, leadingSpaceToday, leadingSpaceToday, otherDayAbc, "",
      englishTotal(6)}},
    {"AllWithArgumentPrintsItsLinesTwice",
     {"QQ1XYZ", "x", "ALL", "QQ1XYZ"},
     withLog({todayXyz, otherDayAbc, februaryXyz}),
     {todayXyz, italianAll, "", todayXyz, otherDayAbc, februaryXyz, februaryXyz, "",
      italianTotal(5)},
     {todayXyz, englishAll, "", todayXyz, otherDayAbc, februaryXyz, februaryXyz, "",
      englishTotal(5)}},
    {"AllOnLinesOfEveryShape",
     {"QQ1XYZ", "x", "ALL"},
     withLogBytes(line100 + "\r\nABC\r" + todayXyz + "\n" + otherDayAbc + "\r\nQQ1XYZ x\r\n" +
                  splitCallLine),
     {italianAll, "", line100.substr(0, 79), "ABC", (todayXyz + "\n" + otherDayAbc).substr(0, 79),
      "QQ1XYZ x", splitCallLine, "", italianTotal(5)},
     {englishAll, "", line100.substr(0, 79), "ABC", (todayXyz + "\n" + otherDayAbc).substr(0, 79),
      "QQ1XYZ x", splitCallLine, "", englishTotal(5)}},
    {"AllOnALfOnlyLogSeesOneLine",
     {"QQ1XYZ", "x", "ALL"},
     withLogBytes(lfOnlyLog),
     {italianAll, "", lfOnlyLog.substr(0, 79), "", italianTotal(1)},
     {englishAll, "", lfOnlyLog.substr(0, 79), "", englishTotal(1)}},
    {"AllStopsAtACtrlZInsideTheFifthLine",
     {"QQ1XYZ", "x", "ALL"},
     withLogBytes(crlfLines({todayXyz, otherDayAbc, februaryXyz, todayDef}) + "QQ5JKL  \x1A" +
                  todayXyz + "\r\n" + laterXyz + "\r\n"),
     {italianAll, "", todayXyz, otherDayAbc, februaryXyz, todayDef, "QQ5JKL  ", "",
      italianTotal(5)},
     {englishAll, "", todayXyz, otherDayAbc, februaryXyz, todayDef, "QQ5JKL  ", "",
      englishTotal(5)}},
    {"AllSeesTheEmptyLineAfterAnExtraLineEnd",
     {"QQ1XYZ", "x", "ALL"},
     withLogBytes(crlfLines({todayXyz, otherDayAbc, ""})),
     {italianAll, "", todayXyz, otherDayAbc, "", "", "", italianTotal(4)},
     {englishAll, "", todayXyz, otherDayAbc, "", "", "", englishTotal(4)}},
    {"AllSeesNoLineAfterACtrlZThatFollowsTheLastLineEnd",
     {"QQ1XYZ", "x", "ALL"},
     withLogBytes(crlfLines({todayXyz, otherDayAbc}) + "\x1A"),
     {italianAll, "", todayXyz, otherDayAbc, "", italianTotal(2)},
     {englishAll, "", todayXyz, otherDayAbc, "", englishTotal(2)}},
};

NUMO_END_TO_END_SUITE(CallHistory, callHistoryCases);

// A total above the 16-bit range prints the true count.
constexpr int manyLines = 40000;

// The log holds 40000 of today's lines and one of another day, which must not be counted, so the
// total is 40000 and not 40001. A signed 16-bit counter would wrap to 40000 - 65536 = -25536.
std::vector<EndToEndCase> manyLineCases() {
    const Lines log(manyLines, todayXyz);
    const auto station = withLog(joined({log, {otherDayAbc}}));
    return {
        {"CountOf40000",
         {"QQ1XYZ", "x", "COUNT", "QQ1XYZ"},
         station,
         {"Totale numero connessioni per QQ1XYZ nel PMS :", "", italianTotal(manyLines)},
         {"Count for QQ1XYZ:", "", englishTotal(manyLines)}},
        {"TodayOf40000",
         {"QQ1XYZ", "x", "TODAY"},
         station,
         joined(
             {{"Connessioni odierne al PMS : 01/03/1999", ""}, log, {"", italianTotal(manyLines)}}),
         joined({{"Connection this day : 01/03/1999", ""}, log, {"", englishTotal(manyLines)}})},
    };
}

NUMO_END_TO_END_SUITE(ManyLines, manyLineCases());

// A read error on the host log: what was printed stays, then the runtime error report ends the
// run with no total.
struct ReadErrorCase {
    std::string name;
    std::vector<std::string> parameters;
    std::string log;
    std::size_t readableBytes;  // the log reads this far, then the system reports an error
    // The lines expected between the banner and the error report, without the closing blank line
    // and total.
    Lines italian;
    Lines english;
};
void PrintTo(const ReadErrorCase& c, std::ostream* os) {
    *os << c.name;
}

// An over-long line that reaches past the readable bytes: the reader is inside it, looking for
// its end, when the error comes, so the lines before it have all been handed over.
const std::string unfinishedLine(300, 'Z');

const Lines longListing(2000, todayXyz);  // more than the output buffer holds

// Each limit but the last is the size of the complete lines plus 200, which falls inside the 300
// Zs, before any line end. For baseLog that is six lines of 49 bytes with their CRLF, 294 + 200 =
// 494. What follows the long line is not reached: februaryXyz would match the DATE query, yet only
// the header is expected, printed once otherDayAbc was read. With 0 readable bytes not even a
// header appears.
const std::vector<ReadErrorCase> readErrorCases = {
    {"CallHistoryKeepsWhatItPrinted",
     {"QQ1XYZ", "x", "C", "QQ1XYZ"},
     crlfLines(joined({baseLog, {unfinishedLine, todayXyz}})),
     crlfLines(baseLog).size() + 200,
     {"Log per QQ1XYZ:", "", todayXyz, februaryXyz, laterXyz},
     {"Log for QQ1XYZ:", "", todayXyz, februaryXyz, laterXyz}},
    {"DateHeaderIsPrintedBeforeTheError",
     {"QQ1XYZ", "x", "DATE", "05/02/1999"},
     crlfLines({otherDayAbc, unfinishedLine, februaryXyz}),
     crlfLines({otherDayAbc}).size() + 200,
     {"Connessioni effettuate in DATA 05/02/1999 al PMS :", ""},
     {"Log for DATE 05/02/1999 :", ""}},
    {"ListingLargerThanTheOutputBuffer",
     {"QQ1XYZ", "x", "ALL"},
     crlfLines(joined({longListing, {unfinishedLine}})),
     crlfLines(longListing).size() + 200,
     joined({{italianAll, ""}, longListing}),
     joined({{englishAll, ""}, longListing})},
    {"ErrorOnTheFirstRead", {"QQ1XYZ", "x", "TODAY"}, crlfLines(baseLog), 0, {}, {}},
};

class HostLogReadError : public ::testing::TestWithParam<std::tuple<ReadErrorCase, NamedProfile>> {
};

TEST_P(HostLogReadError, RuntimeErrorAfterWhatWasPrinted) {
    const auto& [c, named] = GetParam();
    const BuildProfile& profile = *named.profile;
    // The path depends on the deliverable and serves twice, as the key that makes the read fail
    // and as text of the error report. A profile without an entry here makes at() throw, which
    // fails the test instead of running it with a wrong path.
    const std::map<std::string, std::string> logPaths = {{"itWin", "SYSTEM\\TSTHWIN.LOG"},
                                                         {"itDos", "TSTHOST.LOG"},
                                                         {"enWin", "SYSTEM\\TSTHWIN.LOG"}};
    const std::string& logPath = logPaths.at(named.name);
    TestPlatform platform;
    writeDefaultStation(platform);
    setHostLog(platform, c.log);
    // Must be set before the run and under the very path the program opens; otherwise the log
    // would read to its end and the exit code check would fail.
    platform.readFailsAfter[logPath] = c.readableBytes;
    const RunResult result = runInProcess(profile, platform, c.parameters);
    EXPECT_EQ(result.exitCode, 100);
    // The language chooses the list, so both Italian deliverables share one.
    const Lines& lines = profile.language == Language::english ? c.english : c.italian;
    // The whole output is compared, so lines still held in the output buffer when the error comes
    // must be written out, and written before the report.
    EXPECT_BYTES_EQ(
        bannerOf(profile) + crlfLines(lines) + "Runtime error 100 at " + logPath + ".\r\n",
        result.output);
}

INSTANTIATE_TEST_SUITE_P(AllDeliverables, HostLogReadError,
                         ::testing::Combine(::testing::ValuesIn(readErrorCases),
                                            ::testing::ValuesIn(allProfiles())),
                         [](const auto& info) {
                             // Each case runs once per profile, so its name alone would repeat.
                             // GoogleTest needs unique names, hence forms like
                             // ErrorOnTheFirstRead_itDos.
                             return std::get<0>(info.param).name + "_" +
                                    std::get<1>(info.param).name;
                         });

// Standard output breaking in the middle of a long listing ends the run with 101, and what had
// been accepted is exactly the start of the answer.
TEST(HostLogOutputFailure, ListingCutByABrokenOutput) {
    TestPlatform platform;
    writeDefaultStation(platform);
    setHostLog(platform, crlfLines(longListing));
    const std::string whole =
        bannerOf(numoItWinProfile) +
        crlfLines(joined({{italianAll, ""}, longListing, {"", italianTotal(2000)}}));
    // The break has to fall inside the listing: 2000 lines of 47 characters with CRLF are 98000
    // bytes. ASSERT stops the test here, since with a shorter answer the output would not break
    // and the checks below would mean nothing.
    ASSERT_GT(whole.size(), std::size_t{70000});
    platform.output.failAfter = 70000;
    const RunResult result = runInProcess(numoItWinProfile, platform, {"QQ1XYZ", "x", "ALL"});
    EXPECT_EQ(result.exitCode, 101);
    // A byte lost or written twice before the break, or an error report added to the same output,
    // would show here.
    EXPECT_BYTES_EQ(whole.substr(0, 70000), result.output);
}

}  // namespace
}  // namespace numo::testing
