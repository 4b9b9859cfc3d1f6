// numo-report in-process: its dates, the figures gathered from both logs over stations whose
// counts are known by construction, the escaping of every text that comes from a file, the
// whole page of the sample station, and the command line's options and exit codes.
#include <gtest/gtest.h>
#include <array>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "platform/forwarding_platform.h"
#include "report/report_data.h"
#include "report/report_date.h"
#include "report/report_html.h"
#include "report/report_run.h"
#include "support/memory_io.h"
#include "support/source_file.h"
#include "support/test_platform.h"

namespace numo::testing {
namespace {

using report::ActivityLogFigures;
using report::HostLogFigures;
using report::ReportPeriod;

using Lines = std::vector<std::string>;
using Counts = std::map<std::string, std::int64_t>;

// A text that is no date makes value() throw std::bad_optional_access, so a mistyped date in a
// test ends that test instead of comparing a wrong day.
report::Day day(const char* text) {
    return report::dayOfText(text).value();
}

// 0 = Sunday ... 6 = Saturday.
unsigned weekdayOf(report::Day day) {
    // c_encoding() numbers the days as the figures do: perWeekday, compared further down, has its
    // Sundays at index 0 and its Mondays at index 1.
    return std::chrono::weekday{day}.c_encoding();
}

// A host log line as the host writes it: the call sign, padding to column 22, the date in
// columns 23-32, then "hh:mm" and the host's own columns.
std::string hostLine(const std::string& call, const std::string& date, const std::string& time) {
    std::string line = call;
    // The larger of the two sizes keeps a call of more than 22 characters whole; resize alone
    // would cut it. "QQ1XYZ" gets 16 blanks, so its date starts at index 22, which is column 23.
    line.resize(std::max<std::size_t>(line.size(), 22), ' ');
    // The date goes in as given, with no padding. "5/3/1999" is two characters short, so columns
    // 23-32 then hold "5/3/1999 1", which is how a test makes a line without a valid date.
    return line + date + " " + time + "  00:04:10 1200 baud";
}

// The keys counted apart and their counts.
Counts countsOf(const report::KeyCounts& counts) {
    // The map sorts by key, so a comparison does not hang on the order in which forEach visits the
    // table. Counts kept for the others together are asked for apart, through hasOthers() and
    // othersCount().
    Counts byKey;
    counts.forEach([&byKey](std::string_view key, std::uint32_t, std::int64_t count) {
        // Each key is set, not added to: a key visited twice would show its last count alone, and
        // the comparison with the expected map would fail.
        byKey[std::string(key)] = count;
    });
    return byKey;
}

// Each entry of the list becomes one line ended by CR LF, so an entry's place in the list, counted
// from 1, is the line number that the figures report for it.
TextReader readerOf(const Lines& lines) {
    // Three bytes per read: lines fall across the reader's refills.
    return TextReader(std::make_unique<MemoryInputFile>(crlfLines(lines), 3), "LOG");
}

struct ReportRun {
    // No test expects -1, so a result that was never filled in cannot pass for one of the exit
    // codes 0 to 3.
    int exitCode = -1;
    std::string page;      // standard output
    std::string messages;  // what the program tells the SysOp besides the page
};

// A station path as the system writes it: "PG/NUMO.LOG" on POSIX.
std::string nativeName(std::string stationPath) {
#ifndef _WIN32
    // What goes to standard error names files this way, while the page keeps the station's own
    // backslashes on every system: the tests expect "PG\NUMO.LOG not found" in the page without a
    // conversion.
    std::replace(stationPath.begin(), stationPath.end(), '\\', '/');
#endif
    return stationPath;
}

// The test platform with standard error captured, a terminal with CR LF line ends, one reason
// for every failure (the test platform's own failures leave the system's last reason stale), and
// a failure planted where the report opens a station file.
class ReportPlatform final : public ForwardingPlatform {
  public:
    // Keeps hold of the test's own platform, so its files, clock and planted read failures apply
    // to the report as well. What is overridden here is what the tests need to watch or disturb.
    explicit ReportPlatform(TestPlatform& inner) : ForwardingPlatform(inner) {}

    // Pieces are appended in the order they come, so a test compares the whole of what was said in
    // one string, however many calls it took.
    void writeStandardError(std::string_view text) override { messages += text; }
    // The expected pages and messages have bare LFs. A text sent through here on its way to either
    // of them would arrive with CR LF and fail the comparison.
    std::string terminalText(std::string_view text) override {
        std::string lines;
        // Both branches have to give a std::string: the literal is converted to the type of the
        // other operand, and a character other than LF becomes a string of length one.
        for (const char c : text) lines += c == '\n' ? "\r\n" : std::string(1, c);
        return lines;
    }
    std::unique_ptr<InputFile> openForReading(const std::string& stationPath,
                                              std::string& reason) override {
        // The failure comes before the file is touched, as an exception and not as a null result
        // with a reason. An empty function tests as false, so ordinary runs go straight on to the
        // inner platform.
        if (throwAtOpen) throwAtOpen();
        return ForwardingPlatform::openForReading(stationPath, reason);
    }

    // Belongs to one ReportPlatform, and runReportOn makes a new one for each run, so messages of
    // an earlier run do not mix in.
    std::string messages;
    // Called at each opening for reading while it is set; it is expected to throw, and if it
    // returned the opening would go on as usual.
    std::function<void()> throwAtOpen;
};

// Runs the program once on the given platform and gathers its exit code, page and messages. Files,
// clock and planted failures stay on the platform between runs, so a test can change one thing and
// run again on the same station.
ReportRun runReportOn(TestPlatform& platform, const std::vector<std::string>& arguments,
                      std::function<void()> throwAtOpen = nullptr) {
    // The output belongs to the test's platform and outlives a run. Without this, a second run on
    // the same platform would return the first page followed by its own.
    platform.output.bytes.clear();
    ReportPlatform reportPlatform(platform);
    // Set before the run starts, since the first station file is opened inside runReport.
    reportPlatform.throwAtOpen = std::move(throwAtOpen);
    ReportRun run;
    // Exceptions are runReport's to handle: the tests that plant one expect exit code 3 here, and
    // one that escaped would skip the three lines that fill the result.
    run.exitCode = report::runReport(reportPlatform, arguments);
    run.page = platform.output.bytes;
    run.messages = reportPlatform.messages;
    return run;
}

// ---------------------------------------------------------------------------------------------
// Dates

TEST(ReportDate, TextsThatAreDatesAndTextsThatAreNot) {
    // The leap year rule is covered from each side: 2000 divides by 400 and has a 29 February,
    // 1900 divides by 100 alone and has none. The form is strict too: two digits, two digits, four
    // digits, slashes between, nothing before or after.
    const struct {
        const char* text;
        bool isDate;
    } cases[] = {
        {"01/03/1999", true},  {"29/02/2024", true},  {"29/02/2000", true},  {"31/12/9999", true},
        {"29/02/2023", false}, {"29/02/1900", false}, {"31/04/2026", false}, {"00/01/2026", false},
        {"01/00/2026", false}, {"01/13/2026", false}, {"01/01/0000", false}, {"5/2/1999", false},
        {" 5/02/1999", false}, {"05-02-1999", false}, {"05/02/199", false},  {"05/02/19999", false},
        {"", false},           {"aa/bb/cccc", false},
    };
    for (const auto& c : cases) {
        // Asks just whether the text is a date. Which day it stands for is the matter of the next
        // test.
        EXPECT_EQ(report::dayOfText(c.text).has_value(), c.isDate) << c.text;
    }
}

TEST(ReportDate, DayNumbersWeekdaysAndTextsAgree) {
    // Days are counted from 1 January 1970, the epoch of the system clock, so that date has the
    // number 0 and earlier ones are negative.
    EXPECT_EQ(day("01/01/1970").time_since_epoch().count(), 0);
    EXPECT_EQ(weekdayOf(day("01/03/1999")), 1u);  // a Monday
    EXPECT_EQ(weekdayOf(day("24/12/2026")), 4u);  // a Thursday
    // Day -1: a weekday taken as a plain remainder of the day number would go wrong for negative
    // numbers, so one date before the epoch is checked as well.
    EXPECT_EQ(weekdayOf(day("31/12/1969")), 3u);  // a Wednesday, before day 0
    // 2024 is a leap year, so 29 February lies between the two dates and the difference is 2, not
    // 1.
    EXPECT_EQ((day("01/03/2024") - day("28/02/2024")).count(), 2);
    for (const char* text : {"01/01/0001", "28/02/1900", "29/02/2000", "31/12/2026"}) {
        // There and back must give the same text, with leading zeros in the day, month and year.
        // Year 1 proves the padding to four digits, and 1900 a date before the epoch.
        EXPECT_EQ(report::dateText(day(text)), text);
    }
    // The slash is the calendar operator of std::chrono that joins a year and a month into a
    // year_month; nothing is divided.
    EXPECT_EQ(report::monthText(std::chrono::year{2026} / 7), "07/2026");
    EXPECT_EQ(report::monthText(std::chrono::year{1} / 1), "01/0001");
}

// ---------------------------------------------------------------------------------------------
// Figures of the host log, over a log whose counts are known line by line

const Lines constructedHostLog = {
    hostLine("QQ1XYZ-2", "01/03/1999", "08:15"),     // 1  Monday
    hostLine("QQ2ABC", "01/03/1999", "09:40"),       // 2
    "",                                              // 3  too short
    hostLine("QQ1XYZ-15", "02/03/1999", "08:01"),    // 4  Tuesday
    hostLine("QQ1XYZ", "02/03/1999", "21:30"),       // 5
    "QQ3DEF    Port 1",                              // 6  too short
    hostLine("QQ2ABC-3", "02/03/1999", "12:00"),     // 7
    hostLine("qq1xyz", "07/03/1999", "08:59"),       // 8  Sunday; lower case is another call
    hostLine("QQ1XYZ", "5/3/1999", "10:00"),         // 9  no valid date
    hostLine("AB-CDEFGHIJ", "07/03/1999", "23:00"),  // 10 the call field rule gives ABJ
    hostLine("QQ2ABC", "31/02/1999", "10:00"),       // 11 no valid date
    hostLine("QQ1XYZ", "07/03/1999", "ab:cd"),       // 12 no hour
    hostLine("QQ1XYZ-2", "08/03/1999", "21:05"),     // 13 Monday
    hostLine(" QQ4GHI", "08/03/1999", "00:10"),      // 14 an empty call field
};

// The 14 lines of the log are split with no line left over: 10 connections, 2 too short and 2
// without a valid date, with none outside the period because the period given is empty.
TEST(ReportHostLog, EveryLineCountedOnceWhereItBelongs) {
    TextReader log = readerOf(constructedHostLog);
    // An empty period has neither a first nor a last day, so the dates of the lines set no limit.
    const HostLogFigures f = report::gatherHostLog(log, {}, day("08/03/1999"));
    EXPECT_EQ(f.linesRead, 14);
    EXPECT_EQ(f.connections, 10);
    EXPECT_EQ(f.outsidePeriod, 0);
    EXPECT_EQ(f.tooShort.count, 2);
    EXPECT_EQ(f.tooShort.firstLineNumbers, (std::vector<std::int64_t>{3, 6}));
    EXPECT_EQ(f.withoutDate.count, 2);
    EXPECT_EQ(f.withoutDate.firstLineNumbers, (std::vector<std::int64_t>{9, 11}));
    EXPECT_EQ(f.perDay.byDay(), (std::map<report::Day, std::int64_t>{{day("01/03/1999"), 2},
                                                                     {day("02/03/1999"), 3},
                                                                     {day("07/03/1999"), 3},
                                                                     {day("08/03/1999"), 2}}));
    // First and last day come from the lines that were counted; the two lines without a valid date
    // have no part in them.
    EXPECT_EQ(f.firstDay, day("01/03/1999"));
    EXPECT_EQ(f.lastDay, day("08/03/1999"));
    // Counts by month are found under an index made from year and month. All ten connections fall
    // in March 1999.
    EXPECT_EQ(f.perMonth.of(report::MonthCounts::indexOf(std::chrono::year{1999} / 3)), 10);
    std::array<std::int64_t, 24> hours{};
    hours[0] = 1;
    hours[8] = 3;
    hours[9] = 1;
    hours[12] = 1;
    hours[21] = 2;
    hours[23] = 1;
    EXPECT_EQ(f.perHour, hours);
    EXPECT_EQ(f.withoutHour, 1);
    EXPECT_EQ(f.perWeekday, (std::array<std::int64_t, 7>{3, 4, 3, 0, 0, 0, 0}));
    EXPECT_EQ(countsOf(f.perCaller),
              (Counts{{"QQ1XYZ", 5}, {"QQ2ABC", 2}, {"qq1xyz", 1}, {"ABJ", 1}, {"", 1}}));
    EXPECT_FALSE(f.perCaller.hasOthers());
}

TEST(ReportHostLog, ThePeriodLeavesOutTheDaysBeforeAndAfterIt) {
    TextReader log = readerOf(constructedHostLog);
    const HostLogFigures f = report::gatherHostLog(
        log, ReportPeriod{day("02/03/1999"), day("07/03/1999")}, day("07/03/1999"));
    EXPECT_EQ(f.linesRead, 14);
    EXPECT_EQ(f.connections, 6);
    EXPECT_EQ(f.outsidePeriod, 4);
    // A line without a date can be placed neither inside nor outside, so the four skipped lines
    // are reported whatever the period is: 6 + 4 + 4 = 14.
    EXPECT_EQ(f.tooShort.count + f.withoutDate.count, 4);
    // 2 and 7 March alone: the days between them have no connections and no entry of their own.
    EXPECT_EQ(f.perDay.byDay().size(), 2u);
    EXPECT_EQ(countsOf(f.perCaller),
              (Counts{{"QQ1XYZ", 3}, {"QQ2ABC", 1}, {"qq1xyz", 1}, {"ABJ", 1}}));
}

// The calls run from 1 to 19 characters, some with an SSID and some without, so that a key's
// length cannot change how it is counted.
TEST(ReportHostLog, CallFieldsOfEveryLengthAreCountedApart) {
    // The length is given because a plain literal would end at the NUL and make this the same call
    // as "A".
    const std::string nulCall("A\0", 2);
    TextReader log = readerOf({
        hostLine("A", "01/03/1999", "08:00"),
        hostLine(nulCall, "01/03/1999", "08:00"),
        hostLine("QQ1XYZAB", "01/03/1999", "08:00"),
        hostLine("QQ1XYZAB-1", "01/03/1999", "08:00"),
        hostLine("QQ1XYZABC", "01/03/1999", "08:00"),
        hostLine("QQ1XYZABC-12", "01/03/1999", "08:00"),
        hostLine("QQ1XYZABCDEFGHIJKLM", "01/03/1999", "08:00"),
        hostLine("Q-12345678", "01/03/1999", "08:00"),          // the SSID cut leaves "Q8"
        hostLine("QQ-1234567ABCDEFGH", "01/03/1999", "08:00"),  // ... and "QQABCDEFGH"
        hostLine("A", "01/03/1999", "08:00"),
    });
    const HostLogFigures f = report::gatherHostLog(log, {}, day("01/03/1999"));
    EXPECT_EQ(f.connections, 10);
    // "A" comes first and last and gets 2, apart from "A" with a NUL. In the two odd calls the
    // hyphen and the seven characters after it go, so "Q-12345678" leaves "Q8". The counts add up
    // to the 10 lines.
    EXPECT_EQ(countsOf(f.perCaller), (Counts{{"A", 2},
                                             {nulCall, 1},
                                             {"QQ1XYZAB", 2},
                                             {"QQ1XYZABC", 2},
                                             {"QQ1XYZABCDEFGHIJKLM", 1},
                                             {"Q8", 1},
                                             {"QQABCDEFGH", 1}}));
}

// The count covers all twelve lines, while the list of their numbers stops at five, so a log full
// of bad lines cannot make that list grow.
TEST(ReportHostLog, OnlyTheFirstFewSkippedLinesAreNamed) {
    Lines log(12, "too short");
    TextReader reader = readerOf(log);
    const HostLogFigures f = report::gatherHostLog(reader, {}, day("01/03/1999"));
    EXPECT_EQ(f.tooShort.count, 12);
    EXPECT_EQ(f.tooShort.firstLineNumbers, (std::vector<std::int64_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(f.connections, 0);
}

// A call sign of its own for each number: "Q" and five base-36 digits.
std::string callNumber(std::size_t n) {
    // Filled in from the right, a digit at a time: 36 gives "Q00010" and 37 gives "Q00011". The
    // first place stays "Q". Numbers below 36 to the fifth power, some 60 million, get different
    // calls of six characters each.
    std::string call = "Q00000";
    for (std::size_t at = call.size() - 1; at > 0; --at, n /= 36) {
        // Digits stand before letters here as they do in ASCII, so calls in byte order are in the
        // order of their numbers too.
        call[at] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"[n % 36];
    }
    return call;
}

// The caller table grows as call signs come: around each size where a table of its kind grows
// (32 of 64 slots once crashed), every count stays exact.
TEST(ReportHostLog, EveryCallerCountedExactlyAsTheTableGrows) {
    // One below, at and one above the powers of two 32 and 64, then sizes by which the table has
    // grown several times over.
    for (const std::size_t callers : {1u, 31u, 32u, 33u, 63u, 64u, 65u, 129u, 1000u}) {
        Lines log;
        Counts expected;
        for (std::size_t i = 0; i < callers; ++i) {
            // Callers get 1, 2 and 3 lines in turn, so counts swapped between neighbours would not
            // go unseen. With 1,000 callers this makes 1,999 lines.
            for (std::size_t n = 0; n <= i % 3; ++n) {
                // The "-1" must be cut again on reading: the expected keys are the bare calls.
                log.push_back(hostLine(callNumber(i) + "-1", "01/03/1999", "08:00"));
            }
            expected[callNumber(i)] = static_cast<std::int64_t>(i % 3 + 1);
        }
        // Large reads in place of the three bytes of readerOf: the table is under test here, not
        // the reader, and the log is long.
        TextReader reader(std::make_unique<MemoryInputFile>(crlfLines(log), 4096), "LOG");
        const HostLogFigures f = report::gatherHostLog(reader, {}, day("01/03/1999"));
        // Compares whole maps, so a caller lost, doubled or made up fails as surely as a wrong
        // count.
        EXPECT_EQ(countsOf(f.perCaller), expected) << callers << " callers";
        // Even 1,000 callers are far below the bound, so none may be thrown in with the others.
        EXPECT_FALSE(f.perCaller.hasOthers()) << callers << " callers";
    }
}

// A key is told apart from every key of its length that differs from it in one byte, at any
// place, and from the keys one byte shorter and longer: of every length around the bytes a
// slot holds of a key, the bytes read as words and those compared afterwards.
TEST(ReportKeyCounts, KeysDifferingInOneByteAreCountedApart) {
    // A new table for each length, starting from the empty key. At length 26 it holds 81 keys: the
    // base, one longer, one shorter and three variants for each of the 26 places.
    for (std::size_t length = 0; length <= 26; ++length) {
        report::KeyCounts counts;
        Counts expected;
        // Every addition goes to the table and to a plain map at once, so the expected counts need
        // no arithmetic by hand.
        const auto count = [&](const std::string& key, std::int64_t amount) {
            counts.add(key, amount);
            expected[key] += amount;
        };
        const std::string base =
            std::string("IK1XYZ-15 ABCDEFGHIJKLMNOPQRSTUVWXYZ").substr(0, length);
        count(base, 1);
        // A comparison that filled shorter keys up with zero bytes and left out the length would
        // take this key for the base.
        count(base + '\0', 2);
        // The empty key has no shorter neighbour, and length - 1 would wrap around at 0.
        if (length > 0) count(base.substr(0, length - 1), 3);
        for (std::size_t at = 0; at < length; ++at) {
            // None of the three bytes occurs in the base, so each variant really differs from it.
            // They are the lowest value, one in between and the highest, which is negative where
            // char is signed.
            for (const char other : {'\0', '#', '\xFF'}) {
                std::string key = base;
                key[at] = other;
                count(key, 4);
                // The first call puts the key in, the second has to find it again: the expected 5
                // is reached in one entry, not in two.
                count(key, 1);
            }
        }
        // The base was the first key in. Finding it after all the others are in, for 1 + 10 = 11,
        // shows that it is still reachable in a table that has filled up since.
        count(base, 10);
        ASSERT_EQ(countsOf(counts), expected) << "length " << length;
    }
}

// Keys counted apart up to the bound of their number and of their bytes; the others together.
TEST(ReportKeyCounts, KeysBeyondTheBoundsAreCountedTogether) {
    // Six-byte keys run into the bound on the number of keys, 200-byte keys into the bound on
    // their bytes; each case gives how many keys fit before that.
    const struct {
        std::size_t keyLength;
        std::size_t keptApart;
    } cases[] = {
        {6, report::KeyCounts::keyLimit},
        {200, report::KeyCounts::keyBytesLimit / 200},
    };
    for (const auto& c : cases) {
        report::KeyCounts counts;
        const auto keyOf = [&c](std::size_t n) {
            std::string key = callNumber(n);
            // callNumber gives six characters, so the first case keeps them as they are and the
            // second gets 194 "#" behind them. The keys of a case all have the same length, which
            // makes the bytes used easy to work out.
            key.resize(c.keyLength, '#');
            return key;
        };
        // Ten keys more than fit, so that the first key refused and several after it are seen.
        for (std::size_t i = 0; i < c.keptApart + 10; ++i) {
            // add returns the key's index, or nothing for a key that went to the others.
            const std::optional<std::uint32_t> index = counts.add(keyOf(i), 2);
            EXPECT_EQ(index.has_value(), i < c.keptApart) << i;
            if (index) {
                // Indices are given out in the order in which keys first come, without gaps. The
                // figures per command lean on this: an index finds the callers of its word.
                EXPECT_EQ(*index, i);
            }
        }
        // Keys counted apart go on counting; a key of the others stays with them.
        EXPECT_EQ(counts.add(keyOf(0)), 0u);
        EXPECT_EQ(counts.add(keyOf(c.keptApart - 1)), c.keptApart - 1);
        EXPECT_EQ(counts.add(keyOf(c.keptApart)), std::nullopt);
        // A new key comes too late however short it is: once the bound is reached it joins the
        // others.
        EXPECT_EQ(counts.add("Q"), std::nullopt);
        // None of the four additions above made a new entry. An ASSERT, since the lookups below
        // need these keys to be there.
        ASSERT_EQ(counts.size(), c.keptApart) << c.keyLength;
        const Counts counted = countsOf(counts);
        for (std::size_t i = 0; i < c.keptApart; ++i) {
            // Each key got 2 at first; the first and the last one kept got 1 more just above.
            const std::int64_t expected = i == 0 || i == c.keptApart - 1 ? 3 : 2;
            ASSERT_EQ(counted.at(keyOf(i)), expected) << i;
        }
        EXPECT_TRUE(counts.hasOthers());
        // The ten refused keys with 2 each, then 1 for a refused key that came again and 1 for
        // "Q": 22 in all.
        EXPECT_EQ(counts.othersCount(), 10 * 2 + 2);
    }
}

// ---------------------------------------------------------------------------------------------
// Figures of NUMO.LOG

// The lines of `bytes` read to the physical end: each ends at a CR (an LF right after it belongs
// to the line end), cut to `limit`; a Ctrl-Z is a byte like any other.
Lines physicalLines(const std::string& bytes, std::size_t limit) {
    // A plain second way to split a file, against which the reader is checked. Empty bytes give no
    // line, and a line end at the very end of the file opens no further, empty line.
    Lines lines;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t cr = bytes.find('\r', at);
        const std::size_t end = cr == std::string::npos ? bytes.size() : cr;
        // What lies beyond the limit is dropped: the search goes on after the CR, so the rest of a
        // long line does not come back as a line of its own.
        lines.push_back(bytes.substr(at, std::min(end - at, limit)));
        // Bytes after the last CR are a line too, even though no line end closes it.
        if (cr == std::string::npos) break;
        // The bound is tested before the byte is read, as a CR may be the last byte. In "a", CR,
        // Ctrl-Z, LF, "b" the LF does not follow the CR directly, so the second line is Ctrl-Z,
        // LF, "b".
        at = cr + 1 + (cr + 1 < bytes.size() && bytes[cr + 1] == '\n' ? 1 : 0);
    }
    return lines;
}

// The reader set to read to the physical end, whole lines and the scan of a whole file alike,
// with Ctrl-Zs anywhere: at a line's start and end, in place of a line end, between CR and LF, in
// runs, at the edges of the reader's pieces and reads, and in lines longer than the limit.
TEST(ReportReader, ReadToThePhysicalEndACtrlZIsAByteOfItsLine) {
    // Some of the literals are cut in two after "\x1A" because a hex escape takes in every hex
    // digit that follows it, and "0" or "b" would become part of the escape.
    std::vector<std::string> files = {
        "",
        "\x1A",
        "\x1A\x1A\r\n",
        "a\r\n\x1A",
        "a\r\n\x1A"
        "01/03/1999 b\r\n",
        "a\x1A"
        "b\r\nc",
        "a\r\x1A\nb\r\n",
        "\r\n\x1A\r\n\x1A",
    };
    // Lines of every length around the reader's limit and pieces, a Ctrl-Z at and around each
    // edge of a piece (4 KiB) and of the first read (16 KiB).
    std::string large;
    // Line lengths jump about between 0 and 299 (0, 37, 74 and so on), each line has a letter of
    // its own, and every fifth ends in a bare CR, so line ends fall at ever different distances
    // from the edges.
    for (std::size_t i = 0; large.size() < 40000; ++i) {
        large += std::string(i * 37 % 300, static_cast<char>('A' + i % 26));
        large += i % 5 == 0 ? "\r" : "\r\n";
    }
    // Planted after the file is built, straight over whatever stands there, a CR or LF included.
    // The file has at least 40,000 bytes, so the last place, 32,769, is still inside it.
    for (const std::size_t edge : {4096u, 8192u, 16384u, 32768u}) {
        for (const std::size_t at : {edge - 2, edge - 1, edge, edge + 1}) large[at] = '\x1A';
    }
    files.push_back(large);
    for (const std::string& bytes : files) {
        // The size of the reads must not show in the lines. Small pieces put a refill between any
        // two bytes, such as a CR and its LF.
        for (const std::size_t piece :
             {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{7}, std::size_t{4096},
              MemoryInputFile::noFailure}) {
            // The limit of 10 cuts most lines of the large file, the other is the largest the
            // reader takes.
            for (const std::size_t limit : {std::size_t{10}, TextReader::maxLimit}) {
                if (bytes.size() > 1000 && piece < 7) continue;  // the small ones cover it
                TextReader byLines(std::make_unique<MemoryInputFile>(bytes, piece), "LOG");
                // Set before anything is read, so that a Ctrl-Z in the first bytes is already
                // taken as an ordinary byte.
                byLines.readToPhysicalEnd();
                Lines read;
                while (!byLines.atEnd()) read.emplace_back(byLines.readLine(limit));
                // escapedBytes and the first 40 bytes keep a failure readable: the files are full
                // of control bytes and one of them is 40,000 bytes long.
                EXPECT_EQ(read, physicalLines(bytes, limit))
                    << escapedBytes(bytes.substr(0, 40)) << " piece " << piece << " limit "
                    << limit;

                // A fresh reader on the same bytes, since the first one stands at its end.
                TextReader scanned(std::make_unique<MemoryInputFile>(bytes, piece), "LOG");
                scanned.readToPhysicalEnd();
                Lines visited;
                scanned.forEachLine(limit,
                                    [&](std::string_view text) { visited.emplace_back(text); });
                // The lines read one by one have just been checked, so they serve as the measure
                // for the scan of the whole file.
                EXPECT_EQ(visited, read) << "piece " << piece << " limit " << limit;
            }
        }
    }
}

// Lines are counted as they stand in the file, but runs are found in the pieces between Ctrl-Zs.
// In the second case one line holds two runs with a Ctrl-Z between them, which gives 1 line and 2
// runs.
TEST(ReportActivityLog, RunsAfterACtrlZAreCountedTheHostLogEndsAtIt) {
    // Ends in two blanks and has no line end, so that a case can put a Ctrl-Z straight after it.
    const std::string run = "01/03/1999  09:07:30 QQ1XYZ comando: VER  ";
    const struct {
        const char* name;
        std::string bytes;
        std::int64_t lines;
        std::int64_t runs;
        std::vector<std::int64_t> withoutDate;
    } cases[] = {
        {"after the last line end", crlfLines({run}) + "\x1A" + crlfLines({run, run}), 3, 3, {}},
        {"in place of a line end", run + "\x1A" + crlfLines({run}), 1, 2, {}},
        {"at the very end", crlfLines({run}) + "\x1A", 2, 1, {}},
        {"Ctrl-Zs in a row and text", "\x1A\x1A" + crlfLines({run}) + "x\x1A" + run, 2, 2, {2}},
    };
    for (const auto& c : cases) {
        // Five bytes per read, so that dates, labels and Ctrl-Zs are spread over several refills.
        TextReader log(std::make_unique<MemoryInputFile>(c.bytes, 5), "PG\\NUMO.LOG");
        const ActivityLogFigures f = report::gatherActivityLog(log, {}, day("01/03/1999"));
        // In the third case the lone Ctrl-Z at the end makes a second line, yet it is neither a
        // run nor a line without a date.
        EXPECT_EQ(f.linesRead, c.lines) << c.name;
        EXPECT_EQ(f.runs, c.runs) << c.name;
        EXPECT_EQ(f.withoutDate.firstLineNumbers, c.withoutDate) << c.name;
        // The label is found in each dated piece, so a Ctrl-Z beside a run costs it neither its
        // date nor its command.
        EXPECT_EQ(f.withoutCommand.count, 0) << c.name;
    }

    // The host log ends at its first Ctrl-Z, as for the log queries.
    TextReader hostLog(std::make_unique<MemoryInputFile>(
                           crlfLines({hostLine("QQ1XYZ", "01/03/1999", "08:15")}) + "\x1A" +
                               crlfLines({hostLine("QQ2ABC", "01/03/1999", "08:16")}),
                           5),
                       "LOG");
    // The same bytes in the host log mean its end, so the second caller, after the Ctrl-Z, must
    // not appear anywhere in the figures.
    const HostLogFigures host = report::gatherHostLog(hostLog, {}, day("01/03/1999"));
    EXPECT_EQ(host.linesRead, 1);
    EXPECT_EQ(countsOf(host.perCaller), (Counts{{"QQ1XYZ", 1}}));
}

// Ten lines: six runs, one without a date, one without a command, and the two lines of the header,
// which are reported as neither.
TEST(ReportActivityLog, RunsCommandsAndTheirCallers) {
    TextReader log = readerOf({
        "FILE LOG - NUMO v.1.6.1w - Febbraio",                     // 1 header
        "",                                                        // 2
        "01/03/1999  09:07:30 QQ1XYZ comando: TODAYC QQ1XYZ ",     // 3
        "01/03/1999  09:08:00 QQ2ABC comando: TODAY  ",            // 4
        "02/03/1999  10:00:00 QQ1XYZ command: TODAY  ",            // 5 the English build
        "garbage",                                                 // 6 no date
        "02/03/1999  10:01:00 QQ1XYZ said: TODAY",                 // 7 no command
        "02/03/1999  10:02:00  comando: VER  ",                    // 8 an empty caller
        "07/03/1999  11:00:00 QQ2ABC comando: REG P QQ1XYZ  <--",  // 9
        "07/03/1999  11:00:00 QQ2ABC comando:   ",                 // 10 an empty word
    });
    const ActivityLogFigures f = report::gatherActivityLog(log, {}, day("07/03/1999"));
    // Tells a log that was read from a station that has none; in the page, a station without this
    // log gets a note in place of the sections on commands.
    EXPECT_TRUE(f.present);
    EXPECT_EQ(f.linesRead, 10);
    EXPECT_EQ(f.runs, 6);
    EXPECT_EQ(f.withoutDate.firstLineNumbers, (std::vector<std::int64_t>{6}));
    EXPECT_EQ(f.withoutCommand.firstLineNumbers, (std::vector<std::int64_t>{7}));
    EXPECT_EQ(f.runsPerDay.byDay(),
              (std::map<report::Day, std::int64_t>{
                  {day("01/03/1999"), 2}, {day("02/03/1999"), 2}, {day("07/03/1999"), 2}}));
    // Uses and distinct callers of each word.
    const std::map<std::string, std::pair<std::int64_t, std::int64_t>> expected = {
        {"TODAYC", {1, 1}}, {"TODAY", {2, 2}}, {"VER", {1, 1}}, {"REG P", {1, 1}}, {"", {1, 1}},
    };
    std::map<std::string, std::pair<std::int64_t, std::int64_t>> counted;
    // The index that forEach hands out with a word is the word's place in callersPerCommand. at()
    // throws if the two have come apart.
    f.perCommand.forEach([&](std::string_view word, std::uint32_t index, std::int64_t uses) {
        counted[std::string(word)] = {uses, f.callersPerCommand.at(index)};
    });
    // TODAY was used twice by two callers, once under each label, so it has {2, 2}. Runs with an
    // empty word or an empty caller are counted like the rest.
    EXPECT_EQ(counted, expected);
    // True as long as each pair of word and caller could be remembered. When it is false the page
    // calls these figures a minimum.
    EXPECT_TRUE(f.callersPerCommandExact);
    EXPECT_EQ(countsOf(f.callers), (Counts{{"QQ1XYZ", 2}, {"QQ2ABC", 3}, {"", 1}}));

    // A period without a first day: all is taken up to and including the last day, so the run of
    // the 1st counts and the run of the 2nd is outside.
    TextReader again = readerOf({"01/03/1999  09:07:30 QQ1XYZ comando: VER  ",
                                 "02/03/1999  09:07:30 QQ1XYZ comando: VER  "});
    const ActivityLogFigures period = report::gatherActivityLog(
        again, ReportPeriod{std::nullopt, day("01/03/1999")}, day("01/03/1999"));
    EXPECT_EQ(period.runs, 1);
    EXPECT_EQ(period.outsidePeriod, 1);
}

// The key of a run and whether NUMO answers it: the command word, REG by its form, any other
// word (letter case included) no command.
TEST(ReportActivityLog, CommandKeysAndWhetherNumoKnowsThem) {
    // For REG the key keeps the form and drops the argument: any call sign gives "REG call" and
    // any name "REG NAME". Otherwise each station looked up would make a word of its own in the
    // table.
    const struct {
        const char* afterLabel;
        const char* key;
        bool isCommand;
    } cases[] = {
        {"VER  ", "VER", true},
        {"TODAYC QQ1XYZ ", "TODAYC", true},
        {"COUNT QQ1XYZ ", "COUNT", true},
        {"? ", "?", true},
        {"REG P QQ2ABC  <--", "REG P", true},
        {"REG NAME MARIO", "REG NAME", true},
        {"REG MY ", "REG MY", true},
        {"REG QQ2ABC ", "REG call", true},
        {"REG  ", "REG", true},
        {"ver  ", "ver", false},
        {"HELP  ", "HELP", false},
        {"  ", "", false},
    };
    for (const auto& c : cases) {
        // Declared before the key and alive as long as it is, because the key is a view that may
        // point into this buffer.
        std::string buffer;
        const std::string_view key = report::commandKeyOf(c.afterLabel, buffer);
        // A word NUMO does not know is kept as it was typed, so "ver" stays apart from "VER" and
        // can be shown as it is.
        EXPECT_EQ(key, c.key) << c.afterLabel;
        // The question is put to the finished key, not to the line, so "REG call" has to be known
        // as a key though nobody types it.
        EXPECT_EQ(report::isCommandKey(key), c.isCommand) << c.afterLabel;
    }
}

// ---------------------------------------------------------------------------------------------
// Escaping

TEST(ReportEscaping, EveryByteBecomesHarmlessUtf8) {
    // Both columns are strings, not character pointers, because one input starts with a NUL and
    // needs its length given. Control bytes become visible signs: byte 0x1B turns into U+241B, the
    // picture for ESC, and 0x7F into U+2421.
    const struct {
        std::string cp437;
        std::string html;
    } cases[] = {
        {"QQ1XYZ", "QQ1XYZ"},
        {"<script>alert(\"x\")</script>", "&lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt;"},
        {"A&B'C", "A&amp;B&#39;C"},
        {"Citt\x85", "Citt\xC3\xA0"},
        {"\xC4\xC4", "\xE2\x94\x80\xE2\x94\x80"},
        {"\xFF\xE1", "\xC2\xA0\xC3\x9F"},
        {std::string("\x00\x01\x1B\n\t\x7F", 6),
         "\xE2\x90\x80\xE2\x90\x81\xE2\x90\x9B\xE2\x90\x8A\xE2\x90\x89\xE2\x90\xA1"},
    };
    for (const auto& c : cases) {
        // The function appends, so each case starts from an empty string.
        std::string html;
        report::appendHtmlOfCp437(c.cp437, html);
        // Quotes of both kinds are escaped as well as the angle brackets and the ampersand, so the
        // result can stand inside an attribute as well as between tags.
        EXPECT_BYTES_EQ(c.html, html);
    }
}

// Every "<" of the page opens or closes one of the page's own elements.
void expectOnlyOwnMarkup(const std::string& page) {
    // The names of the elements that the page may use. A new element in the page has to be added
    // here, or each test that calls this check fails.
    const std::vector<std::string> own = {
        "!DOCTYPE", "html", "head",  "meta",  "title", "style", "body",   "h1",  "h2",
        "h3",       "p",    "div",   "ul",    "li",    "em",    "strong", "svg", "line",
        "text",     "rect", "table", "thead", "tbody", "tr",    "th",     "td"};
    for (std::size_t at = page.find('<'); at != std::string::npos; at = page.find('<', at + 1)) {
        // Steps over the slash of a closing tag, so that "</td>" is looked up as "td". Reading one
        // place past a "<" at the very end is allowed: a std::string gives a NUL there.
        std::size_t name = at + 1 + (page[at + 1] == '/' ? 1 : 0);
        // The name ends at a blank, a ">" or a "/", whichever comes first. If none follows, the
        // rest of the page is taken as the name and is not found in the list.
        std::size_t end = page.find_first_of(" >/", name);
        const std::string tag = page.substr(name, end - name);
        // The comparison is exact, letter case included, so "SCRIPT" out of a log would be foreign
        // just as "script" would.
        EXPECT_NE(std::find(own.begin(), own.end(), tag), own.end())
            << "foreign markup <" << tag << " at " << at;
    }
    for (const char c : page) {
        // Where char is signed, the bytes of UTF-8 from 0x80 up are negative and would fail the
        // comparison with 0x20 without this.
        const auto byte = static_cast<unsigned char>(c);
        EXPECT_TRUE(byte >= 0x20 || c == '\n') << "raw control byte " << int(byte);
    }
}

// Sends such texts the whole way from the two log files through the figures to the finished page,
// where the test before this one checks the escaping function alone.
TEST(ReportEscaping, HostileCallSignsAndCommandWordsLandEscaped) {
    TestPlatform platform;
    platform.writeFile(
        "SYSTEM\\TSTHWIN.LOG",
        crlfLines({
            hostLine("<script>x</script>", "20/12/2026", "08:15"),
            hostLine("\"onload=x", "20/12/2026", "08:16"),
            hostLine("&amp;&", "20/12/2026", "08:17"),
            hostLine(std::string("QQ\x85\xC4\x01\x1B\x7F", 7), "20/12/2026", "08:18"),
        }));
    platform.writeFile("PG\\NUMO.LOG",
                       crlfLines({
                           "20/12/2026  08:15:00 <b>QQ</b> comando: <SCRIPT> ",
                           "20/12/2026  08:16:00 QQ1XYZ comando: \"'& ",
                           std::string("20/12/2026  08:17:00 QQ1XYZ comando: \x8A\x1B\x07  "),
                       }));
    // No language is given, so this is the Italian page; the rows looked for hold nothing that
    // depends on the language.
    const ReportRun run = runReportOn(platform, {"--to", "24/12/2026"});
    ASSERT_EQ(run.exitCode, 0) << run.messages;
    // Looks over the whole page, the charts and their titles included, while the rows below prove
    // that the texts were escaped and not left out.
    expectOnlyOwnMarkup(run.page);
    // Rows of callers have one figure, rows of words two: uses and call signs. "&amp;&" must come
    // out as "&amp;amp;&amp;", since an entity that stands in a log is text like any other and is
    // escaped once more.
    for (const char* row : {
             "<tr><td>&lt;script&gt;x&lt;/script&gt;</td><td class=\"n\">1</td></tr>",
             "<tr><td>&quot;onload=x</td><td class=\"n\">1</td></tr>",
             "<tr><td>&amp;amp;&amp;</td><td class=\"n\">1</td></tr>",
             "<tr><td>QQ\xC3\xA0\xE2\x94\x80\xE2\x90\x81\xE2\x90\x9B\xE2\x90\xA1</td>"
             "<td class=\"n\">1</td></tr>",
             "<tr><td>&lt;SCRIPT&gt;</td><td class=\"n\">1</td><td class=\"n\">1</td></tr>",
             "<tr><td>&quot;&#39;&amp;</td><td class=\"n\">1</td><td class=\"n\">1</td></tr>",
             "<tr><td>\xC3\xA8\xE2\x90\x9B\xE2\x90\x87</td><td class=\"n\">1</td>"
             "<td class=\"n\">1</td></tr>",
         }) {
        EXPECT_NE(run.page.find(row), std::string::npos) << row;
    }
}

// ---------------------------------------------------------------------------------------------
// The whole page of the sample station, with a NUMO.LOG of its days

void writeSampleStation(TestPlatform& platform) {
    // Both hosts' logs are written, so one station serves runs with either value of --host.
    for (const char* path : {"SYSTEM/TSTHWIN.LOG", "TSTHOST.LOG"}) {
        std::string stationPath = path;
        // The source tree is addressed with slashes, the station with backslashes, so the one path
        // is used in two spellings.
        std::replace(stationPath.begin(), stationPath.end(), '/', '\\');
        platform.writeFile(stationPath, sourceFile(std::string("examples/station/") + path));
    }
    platform.writeFile("PG\\NUMO.LOG", sourceFile("tests/report/NUMO.LOG"));
    platform.writeFile("PG\\NUMO.CFG", sourceFile("examples/station/PG/NUMO.CFG"));
    // Makes 24/12/2026 today, the same day that the tests name with --to, so a run without --to
    // ends its charts on the day of the committed pages.
    platform.clock = {2026, 12, 24, 4, 10, 0, 0, 0};
}

// A committed page of the sample station, made at the clock of writeSampleStation. The version
// stands there as @NUMO_VERSION@: the page names the version it was made by.
std::string samplePage(const std::string& relative) {
    std::string page = sourceFile(relative);
    const std::string mark = "@NUMO_VERSION@";
    // A page without the mark is returned as it stands. The first mark alone is replaced.
    if (const std::size_t at = page.find(mark); at != std::string::npos) {
        page.replace(at, mark.size(), NUMO_VERSION);
    }
    return page;
}

// Compares every byte, so any change to the page's text, style or figures calls for new sample
// files. The second case also covers the form --to=DATE and the DOS host's log.
TEST(ReportPage, TheSampleStationsWholePageInEachLanguage) {
    const struct {
        std::vector<std::string> arguments;
        const char* expectedFile;
    } cases[] = {
        {{"--to", "24/12/2026"}, "tests/report/sample-it.html"},
        {{"--lang", "en", "--to=24/12/2026", "--host", "dos"}, "tests/report/sample-en.html"},
    };
    for (const auto& c : cases) {
        TestPlatform platform;
        writeSampleStation(platform);
        const ReportRun run = runReportOn(platform, c.arguments);
        EXPECT_EQ(run.exitCode, 0) << run.messages;
        // A run that succeeds says nothing on standard error.
        EXPECT_EQ(run.messages, "");
        const std::string expected = samplePage(c.expectedFile);
        EXPECT_EQ(expected, run.page) << c.expectedFile;
    }
}

// Italian is the language when none is given, which is why Italian sentences are looked for here.
TEST(ReportPage, TheDailyChartsEndTodayUnlessThePeriodEndsThem) {
    TestPlatform platform;
    writeSampleStation(platform);
    // The same clock that writeSampleStation sets, written out again because this test is about
    // the clock.
    platform.clock = {2026, 12, 24, 4, 10, 0, 0, 0};
    const std::string today = runReportOn(platform, {}).page;
    const std::string toDate = runReportOn(platform, {"--to", "24/12/2026"}).page;
    EXPECT_NE(today.find("<p>Periodo scelto: tutto il log</p>"), std::string::npos);
    EXPECT_NE(toDate.find("<p>Periodo scelto: al 24/12/2026</p>"), std::string::npos);
    // Apart from the chosen period, the same page.
    EXPECT_EQ(today.size() - std::string("tutto il log").size(),
              toDate.size() - std::string("al 24/12/2026").size());

    // Three days earlier, with the same logs. The heading must follow the clock, so the last day
    // does not come from the sample log's dates.
    platform.clock = {2026, 12, 21, 1, 10, 0, 0, 0};
    const std::string earlier = runReportOn(platform, {}).page;
    EXPECT_NE(earlier.find("<h2>Connessioni al giorno, ultimi 90 giorni fino al 21/12/2026</h2>"),
              std::string::npos);
}

// Beyond the bound of distinct call signs and command words the page says what it counted.
TEST(ReportPage, CallSignsAndWordsBeyondTheBoundAreNamedAsCountedTogether) {
    // The expected notes show this bound as 100,000, so they have to change along with it.
    constexpr std::size_t limit = report::KeyCounts::keyLimit;
    Lines hostLog;
    Lines activityLog = {"FILE LOG - NUMO v.1.6.1w - Febbraio", ""};
    // Three callers and three words more than fit. Each caller connects once and uses one word of
    // its own, so the three too many make 3 connections and 3 uses.
    for (std::size_t i = 0; i < limit + 3; ++i) {
        hostLog.push_back(hostLine(callNumber(i), "20/12/2026", "08:15"));
        activityLog.push_back("20/12/2026  08:15:00 " + callNumber(i) + " comando: W" +
                              callNumber(i) + "  ");
    }
    // Further runs of a word and a caller counted apart, by a caller of the others.
    activityLog.push_back("21/12/2026  08:15:00 " + callNumber(limit) + " comando: W" +
                          callNumber(0) + "  ");
    // Gives a second word its second use. The two words with 2 uses are among the 40 shown, so the
    // 99,960 left over have exactly one use each.
    activityLog.push_back("21/12/2026  08:15:00 " + callNumber(0) + " comando: W" + callNumber(1) +
                          "  ");
    for (const auto& [language, expectedNotes] : std::vector<std::pair<std::string, Lines>>{
             {"it",
              {"Nominativi diversi: pi\xC3\xB9 di 100.000",
               "Sono contati uno per uno i primi 100.000 nominativi diversi; gli altri insieme: 3 "
               "connessioni.",
               "Sono mostrate le 40 parole pi\xC3\xB9 usate; le altre: 99.960, 99.960 usi",
               "Sono contate una per una le prime 100.000 parole diverse; le altre insieme: 3 usi.",
               "Nominativi diversi che hanno usato NUMO: pi\xC3\xB9 di 100.000",
               "Sono contati uno per uno i primi 100.000 nominativi diversi; gli altri insieme: 4 "
               "esecuzioni.",
               "I nominativi per comando sono un minimo: non ogni coppia di comando e nominativo "
               "ha potuto essere contata a parte."}},
             {"en",
              {"Distinct call signs: more than 100,000",
               "The first 100,000 distinct call signs are counted one by one; the others together: "
               "3 connections.",
               "The 40 words used most are shown; the others: 99,960, 99,960 uses",
               "The first 100,000 distinct words are counted one by one; the others together: 3 "
               "uses.",
               "Distinct call signs that used NUMO: more than 100,000",
               "The first 100,000 distinct call signs are counted one by one; the others together: "
               "4 runs.",
               "The call signs per command are a minimum: not every pair of command and call sign "
               "could be counted apart."}},
         }) {
        // A station of its own for each language, written from the same two lists of lines.
        TestPlatform platform;
        platform.writeFile("SYSTEM\\TSTHWIN.LOG", crlfLines(hostLog));
        platform.writeFile("PG\\NUMO.LOG", crlfLines(activityLog));
        const ReportRun run = runReportOn(platform, {"--lang", language, "--to", "24/12/2026"});
        ASSERT_EQ(run.exitCode, 0) << run.messages;
        for (const std::string& text : expectedNotes) {
            // Looked for with its tags around it, so a note that merely contains the expected text
            // does not count.
            EXPECT_NE(run.page.find("<p class=\"note\">" + text + "</p>\n"), std::string::npos)
                << text;
        }
        expectOnlyOwnMarkup(run.page);
    }
}

// The commands' tables: NUMO's commands by their uses, then a row that sums the words that are
// none, which a table of their own names; a caller counted once for each command it used.
TEST(ReportPage, WordsThatAreNoCommandStandApartFromTheCommands) {
    TestPlatform platform;
    platform.writeFile("SYSTEM\\TSTHWIN.LOG",
                       crlfLines({hostLine("QQ1XYZ", "20/12/2026", "08:15")}));
    // VER has three uses by two callers. HELP twice and "<b>" once are no commands and make up the
    // 3 in the summing row, whose cell for call signs stays empty.
    platform.writeFile("PG\\NUMO.LOG",
                       crlfLines({"FILE LOG - NUMO v.1.6.1w - Febbraio", "",
                                  "20/12/2026  08:15:00 QQ1XYZ comando: VER  ",
                                  "20/12/2026  08:16:00 QQ2ABC comando: VER  ",
                                  "20/12/2026  08:17:00 QQ1XYZ comando: VER  ",
                                  "20/12/2026  08:18:00 QQ2ABC comando: REG QQ1XYZ ",
                                  "20/12/2026  08:19:00 QQ1XYZ comando: HELP  ",
                                  "20/12/2026  08:20:00 QQ1XYZ comando: HELP  ",
                                  "20/12/2026  08:21:00 QQ2ABC comando: <b>  "}));
    // Cuts out the list tables of the section with the given heading. A page without that heading
    // gives an empty string, which then fails the comparison.
    const auto tablesOf = [](const std::string& page, const std::string& heading) {
        std::string tables;
        const std::size_t section = page.find("<h2>" + heading + "</h2>");
        if (section == std::string::npos) return tables;
        const std::size_t sectionEnd = page.find("<h2>", section + 1);
        // When the section is the last one, sectionEnd is npos. The loop still stops, as a search
        // that finds nothing gives npos too, and that is not less than itself.
        for (std::size_t at = page.find("<div class=\"box list\">", section); at < sectionEnd;
             at = page.find("<div class=\"box list\">", at + 1)) {
            // Seven is the length of "</div>" and the LF after it. The first "</div>" is the right
            // one because these boxes hold no other div.
            tables += page.substr(at, page.find("</div>", at) + 7 - at);
        }
        return tables;
    };
    const struct {
        const char* language;
        const char* heading;
        const char* tables;
    } cases[] = {
        {"en", "NUMO commands",
         "<div class=\"box list\"><table><thead><tr><th>command</th><th class=\"n\">uses</th>"
         "<th class=\"n\">call signs</th></tr></thead><tbody>\n"
         "<tr><td>VER</td><td class=\"n\">3</td><td class=\"n\">2</td></tr>\n"
         "<tr><td>REG call</td><td class=\"n\">1</td><td class=\"n\">1</td></tr>\n"
         "<tr><td><em>not a command</em></td><td class=\"n\">3</td><td></td></tr>\n"
         "</tbody></table></div>\n"
         "<div class=\"box list\"><table><thead><tr><th>word</th><th class=\"n\">uses</th>"
         "<th class=\"n\">call signs</th></tr></thead><tbody>\n"
         "<tr><td>HELP</td><td class=\"n\">2</td><td class=\"n\">1</td></tr>\n"
         "<tr><td>&lt;b&gt;</td><td class=\"n\">1</td><td class=\"n\">1</td></tr>\n"
         "</tbody></table></div>\n"},
        {"it", "Comandi di NUMO",
         "<div class=\"box list\"><table><thead><tr><th>comando</th><th class=\"n\">usi</th>"
         "<th class=\"n\">nominativi</th></tr></thead><tbody>\n"
         "<tr><td>VER</td><td class=\"n\">3</td><td class=\"n\">2</td></tr>\n"
         "<tr><td>REG nominativo</td><td class=\"n\">1</td><td class=\"n\">1</td></tr>\n"
         "<tr><td><em>parole sconosciute</em></td><td class=\"n\">3</td><td></td></tr>\n"
         "</tbody></table></div>\n"
         "<div class=\"box list\"><table><thead><tr><th>parola</th><th class=\"n\">usi</th>"
         "<th class=\"n\">nominativi</th></tr></thead><tbody>\n"
         "<tr><td>HELP</td><td class=\"n\">2</td><td class=\"n\">1</td></tr>\n"
         "<tr><td>&lt;b&gt;</td><td class=\"n\">1</td><td class=\"n\">1</td></tr>\n"
         "</tbody></table></div>\n"},
    };
    // The same station serves both languages: a run changes no file of it, and runReportOn empties
    // the output before each run.
    for (const auto& c : cases) {
        const ReportRun run = runReportOn(platform, {"--lang", c.language, "--to", "24/12/2026"});
        ASSERT_EQ(run.exitCode, 0) << run.messages;
        EXPECT_EQ(tablesOf(run.page, c.heading), c.tables) << c.language;
    }
}

TEST(ReportPage, AStationWhereNumoNeverRanHasNoActivitySections) {
    TestPlatform platform;
    writeSampleStation(platform);
    platform.removeFile("PG\\NUMO.LOG");
    const ReportRun run = runReportOn(platform, {"--lang", "en", "--to", "24/12/2026"});
    // A station without NUMO.LOG is no error, unlike one without its host log, which ends with
    // exit code 1.
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.page.find("<p class=\"note\">PG\\NUMO.LOG not found: NUMO has not run yet.</p>"),
              std::string::npos);
    // The name must not appear anywhere, so neither the heading nor an empty table under it is
    // left in the page.
    EXPECT_EQ(run.page.find("NUMO commands"), std::string::npos);
    expectOnlyOwnMarkup(run.page);
}

// Thirty days of 2 to 4 connections and one of 1,200: the daily scale stops above the others, the
// towering day reaches the top of the chart with its figure written above it.
TEST(ReportPage, AToweringDayIsDrawnToTheTopOfACappedScale) {
    Lines log;
    for (int day = 1; day <= 30; ++day) {
        const std::string date = (day < 10 ? "0" : "") + std::to_string(day) + "/11/2026";
        // Days other than the 15th have 2, 3 or 4 connections. Of the 30 days with data the 29th
        // in rising order is at the 95th percentile, and that is a 4, so the scale stops there and
        // leaves out the 1,200.
        const int connections = day == 15 ? 1200 : 2 + day % 3;
        for (int i = 0; i < connections; ++i) log.push_back(hostLine("QQ1XYZ", date, "10:00"));
    }
    for (const auto& [language, figure, noteText] : std::vector<std::array<std::string, 3>>{
             {"it", "1.200",
              "La scala si ferma a 4, un valore tondo sopra il 95\xC2\xBA percentile dei giorni "
              "con dati: i giorni oltre sono disegnati fino in cima, con il loro numero scritto "
              "sopra."},
             {"en", "1,200",
              "The scale stops at 4, a round value above the 95th percentile of the days with "
              "data: the days above it are drawn to the top, their figure written above them."},
         }) {
        TestPlatform platform;
        platform.writeFile("SYSTEM\\TSTHWIN.LOG", crlfLines(log));
        const ReportRun run = runReportOn(platform, {"--lang", language, "--to", "30/11/2026"});
        ASSERT_EQ(run.exitCode, 0) << run.messages;
        // The 15th of November is the 75th day of the 90: its slot from 74/90 of the plot, its bar
        // from a tenth of the slot on, its figure at the slot's middle.
        const std::string bar =
            "<rect class=\"bar\" x=\"82.33%\" y=\"50\" width=\"0.89%\" height=\"150\">"
            "<title>15/11/2026: " +
            figure +
            "</title></rect>\n"
            "<text x=\"82.78%\" y=\"46\" text-anchor=\"middle\">" +
            figure + "</text>\n";
        // The bar goes from 50 to 200, the whole height of the plot, and its figure stands at 46,
        // just above its top. A failure prints the start of the page, where the daily chart can be
        // looked at.
        EXPECT_NE(run.page.find(bar), std::string::npos) << run.page.substr(0, 6000);
        EXPECT_NE(run.page.find("<p class=\"note\">" + noteText + "</p>\n"), std::string::npos)
            << noteText;
        // The other days' bars stand on the scale of 4: a day of 3 is 112 pixels high.
        EXPECT_NE(run.page.find("<rect class=\"bar\" x=\"66.78%\" y=\"88\" width=\"0.89%\" "
                                "height=\"112\"><title>01/11/2026: 3</title>"),
                  std::string::npos);
    }
}

TEST(ReportPage, SkippedLinesAreNamedByTheirNumbers) {
    TestPlatform platform;
    Lines log = constructedHostLog;
    platform.writeFile("SYSTEM\\TSTHWIN.LOG", crlfLines(log));
    platform.writeFile("PG\\NUMO.LOG", crlfLines({"x", "y", "01/03/1999  09:07:30 Q no label"}));
    const ReportRun run = runReportOn(platform, {"--lang", "en", "--to", "08/03/1999"});
    EXPECT_EQ(run.exitCode, 0);
    const std::string expected =
        "<h2>Lines not counted</h2>\n<div class=\"box\"><table><tbody>\n"
        "<tr><td>SYSTEM\\TSTHWIN.LOG</td><td>too short for the date</td>"
        "<td>2 (first lines: 3, 6)</td></tr>\n"
        "<tr><td>SYSTEM\\TSTHWIN.LOG</td><td>without a valid date</td>"
        "<td>2 (first lines: 9, 11)</td></tr>\n"
        "<tr><td>PG\\NUMO.LOG</td><td>without a valid date</td><td>2 (first lines: 1, "
        "2)</td></tr>\n"
        "<tr><td>PG\\NUMO.LOG</td><td>without a command</td><td>1 (first line: 3)</td></tr>\n"
        "</tbody></table></div>\n</body>\n</html>\n";
    // Makes sure that the subtraction below cannot wrap around; a page shorter than the expected
    // end stops the test here.
    ASSERT_GE(run.page.size(), expected.size());
    // The section is the last of the page, so the comparison runs on to the closing html tag and
    // shows that nothing comes after it.
    EXPECT_EQ(run.page.substr(run.page.size() - expected.size()), expected);
}

// ---------------------------------------------------------------------------------------------
// Whole sections of a page

// A host log of `lines` lines, all of one caller, and the page made of it up to `lastDay`.
std::string pageOf(const Lines& hostLog, const std::string& language, const std::string& lastDay,
                   const Lines* activityLog = nullptr) {
    // The lines are written as given, whoever their callers are. Without an activity log the
    // station has no NUMO.LOG, and the page gets no sections on commands.
    TestPlatform platform;
    platform.writeFile("SYSTEM\\TSTHWIN.LOG", crlfLines(hostLog));
    if (activityLog != nullptr) platform.writeFile("PG\\NUMO.LOG", crlfLines(*activityLog));
    const ReportRun run = runReportOn(platform, {"--lang", language, "--to", lastDay});
    // An EXPECT, because googletest's ASSERT macros return without a value and cannot stand in a
    // function that returns a string. The caller then fails on its own comparison as well.
    EXPECT_EQ(run.exitCode, 0) << run.messages;
    return run.page;
}

// The section under the heading, up to the next one; "" when the page has none.
std::string sectionOf(const std::string& page, const std::string& heading) {
    // The heading has to match from tag to tag, so part of a heading finds nothing and the test
    // then shows an empty section.
    const std::size_t at = page.find("<h2>" + heading + "</h2>\n");
    if (at == std::string::npos) return "";
    std::size_t end = page.find("<h2>", at + 1);
    // The last section has no heading after it and ends where the body does.
    if (end == std::string::npos) end = page.find("</body>", at);
    return page.substr(at, end - at);
}

// The first chart of a section, whole.
std::string chartOf(const std::string& section) {
    // The quote after "chart" is left out on purpose: the attribute may go on, as in "chart rows"
    // for the charts with horizontal bars.
    const std::size_t at = section.find("<div class=\"chart");
    if (at == std::string::npos) return "";
    const std::string end = "</svg></div>\n";
    // The LF after the closing tags belongs to the chart, so a chart and the notes after it can be
    // joined as they stand in the page.
    return section.substr(at, section.find(end, at) + end.size() - at);
}

Lines repeated(const std::string& line, int times) {
    // The round brackets matter: they choose the constructor that takes a number and a value to
    // repeat.
    return Lines(static_cast<std::size_t>(times), line);
}

// One connection, one caller, one day, one run, one line not counted: each figure of one with
// the singular of its word, in the summary, the period, the files read and the lines not counted.
TEST(ReportPage, AFigureOfOneTakesTheSingular) {
    // The second line is too short for a date and makes the one line not counted. NUMO.LOG has
    // three lines but none is reported as not counted, since two of them are its header.
    const Lines hostLog = {hostLine("QQ1XYZ", "20/12/2026", "08:15"), "short"};
    const Lines activityLog = {"FILE LOG - NUMO v.1.6.1w - Febbraio", "",
                               "20/12/2026  08:15:00 QQ1XYZ comando: VER  "};
    const struct {
        const char* language;
        std::vector<std::string> headings;
        const char* sections;
    } cases[] = {
        {"it",
         {"Periodo", "File letti", "Righe non contate"},
         "<div class=\"summary\">\n"
         "<h2>In breve</h2>\n"
         "<ul>\n"
         "<li>Connessioni: 1</li>\n"
         "<li>Nominativi diversi: 1</li>\n"
         "<li>Giorno pi\xC3\xB9"
         " attivo degli ultimi 90 giorni: 20/12/2026 (1)</li>\n"
         "<li>Ora pi\xC3\xB9"
         " attiva: 08:00-08:59 (1)</li>\n"
         "<li>Esecuzioni di NUMO: 1</li>\n"
         "<li>Il nominativo pi\xC3\xB9"
         " attivo: 100,0% delle connessioni</li>\n"
         "</ul>\n"
         "</div>\n"
         "<h2>Periodo</h2>\n"
         "<p>dal 20/12/2026 al 20/12/2026 (1 giorno)</p>\n"
         "<p>Periodo scelto: al 24/12/2026</p>\n"
         "<h2>File letti</h2>\n"
         "<div class=\"box files\"><table><thead><tr><th></th><th class=\"n\">righe lette</th><th "
         "class=\"n\">contate</th><th class=\"n\">fuori dal periodo</th><th class=\"n\">righe non "
         "contate</th></tr></thead><tbody>\n"
         "<tr><td>SYSTEM\\TSTHWIN.LOG</td><td class=\"n\">2</td><td class=\"n\">1 "
         "connessione</td><td class=\"n\">0</td><td class=\"n\">1</td></tr>\n"
         "<tr><td>PG\\NUMO.LOG</td><td class=\"n\">3</td><td class=\"n\">1 esecuzione</td><td "
         "class=\"n\">0</td><td class=\"n\">0</td></tr>\n"
         "</tbody></table></div>\n"
         "<h2>Righe non contate</h2>\n"
         "<div class=\"box\"><table><tbody>\n"
         "<tr><td>SYSTEM\\TSTHWIN.LOG</td><td>troppo corte per la data</td><td>1 (prima riga: "
         "2)</td></tr>\n"
         "</tbody></table></div>\n"},
        {"en",
         {"Period", "Files read", "Lines not counted"},
         "<div class=\"summary\">\n"
         "<h2>Summary</h2>\n"
         "<ul>\n"
         "<li>Connections: 1</li>\n"
         "<li>Distinct call signs: 1</li>\n"
         "<li>Busiest day of the last 90 days: 20/12/2026 (1)</li>\n"
         "<li>Busiest hour: 08:00-08:59 (1)</li>\n"
         "<li>NUMO runs: 1</li>\n"
         "<li>The busiest call sign: 100.0% of the connections</li>\n"
         "</ul>\n"
         "</div>\n"
         "<h2>Period</h2>\n"
         "<p>from 20/12/2026 to 20/12/2026 (1 day)</p>\n"
         "<p>Chosen period: to 24/12/2026</p>\n"
         "<h2>Files read</h2>\n"
         "<div class=\"box files\"><table><thead><tr><th></th><th class=\"n\">lines read</th><th "
         "class=\"n\">counted</th><th class=\"n\">outside the period</th><th class=\"n\">lines not "
         "counted</th></tr></thead><tbody>\n"
         "<tr><td>SYSTEM\\TSTHWIN.LOG</td><td class=\"n\">2</td><td class=\"n\">1 "
         "connection</td><td class=\"n\">0</td><td class=\"n\">1</td></tr>\n"
         "<tr><td>PG\\NUMO.LOG</td><td class=\"n\">3</td><td class=\"n\">1 run</td><td "
         "class=\"n\">0</td><td class=\"n\">0</td></tr>\n"
         "</tbody></table></div>\n"
         "<h2>Lines not counted</h2>\n"
         "<div class=\"box\"><table><tbody>\n"
         "<tr><td>SYSTEM\\TSTHWIN.LOG</td><td>too short for the date</td><td>1 (first line: "
         "2)</td></tr>\n"
         "</tbody></table></div>\n"},
    };
    for (const auto& c : cases) {
        const std::string page = pageOf(hostLog, c.language, "24/12/2026", &activityLog);
        const std::size_t summary = page.find("<div class=\"summary\">");
        ASSERT_NE(summary, std::string::npos);
        // The summary has a div of its own and ends at the first closing tag, 7 characters with
        // the LF. It is no section under an h2 of the outer page, so sectionOf would not cut it
        // out whole.
        std::string sections = page.substr(summary, page.find("</div>\n", summary) + 7 - summary);
        // Joined in the order of the list, so one comparison covers the summary and the three
        // sections, and a failure shows them all together.
        for (const std::string& heading : c.headings) sections += sectionOf(page, heading);
        EXPECT_EQ(sections, c.sections) << c.language;
    }
}

// A station of a single connection: the weekday chart has its bar, not "no data".
TEST(ReportPage, ASingleConnectionHasItsWeekdayBar) {
    // 20/12/2026 is a Sunday. The chart's rows start with Monday, 18 pixels apart, so Sunday is
    // the seventh, its bar at 25 + 6 * 18 = 133. The scale ends at 1, which makes the bar the full
    // width, and days without connections have a 0 and no bar.
    const struct {
        const char* language;
        const char* heading;
        const char* chart;
    } cases[] = {
        {"it", "Giorni della settimana",
         "<div class=\"chart rows\"><svg xmlns=\"http://www.w3.org/2000/svg\" role=\"img\" "
         "width=\"100%\" height=\"168\" style=\"padding:0 19px 0 73px\">\n"
         "<text class=\"caption\" x=\"-69\" y=\"14\" text-anchor=\"start\">connessioni per giorno "
         "della settimana</text>\n"
         "<line x1=\"0%\" y1=\"22\" x2=\"0%\" y2=\"148\" stroke=\"#888\"/><text x=\"0%\" y=\"162\" "
         "text-anchor=\"middle\">0</text>\n"
         "<line x1=\"100%\" y1=\"22\" x2=\"100%\" y2=\"148\" stroke=\"#ddd\"/><text x=\"100%\" "
         "y=\"162\" text-anchor=\"middle\">1</text>\n"
         "<text x=\"0%\" dx=\"-6\" y=\"35\" text-anchor=\"end\">luned\xC3\xAC"
         "</text><text x=\"0%\" dx=\"5\" y=\"35\" text-anchor=\"start\">0</text>\n"
         "<text x=\"0%\" dx=\"-6\" y=\"53\" text-anchor=\"end\">marted\xC3\xAC"
         "</text><text x=\"0%\" dx=\"5\" y=\"53\" text-anchor=\"start\">0</text>\n"
         "<text x=\"0%\" dx=\"-6\" y=\"71\" text-anchor=\"end\">mercoled\xC3\xAC"
         "</text><text x=\"0%\" dx=\"5\" y=\"71\" text-anchor=\"start\">0</text>\n"
         "<text x=\"0%\" dx=\"-6\" y=\"89\" text-anchor=\"end\">gioved\xC3\xAC"
         "</text><text x=\"0%\" dx=\"5\" y=\"89\" text-anchor=\"start\">0</text>\n"
         "<text x=\"0%\" dx=\"-6\" y=\"107\" text-anchor=\"end\">venerd\xC3\xAC"
         "</text><text x=\"0%\" dx=\"5\" y=\"107\" text-anchor=\"start\">0</text>\n"
         "<text x=\"0%\" dx=\"-6\" y=\"125\" text-anchor=\"end\">sabato</text><text x=\"0%\" "
         "dx=\"5\" y=\"125\" text-anchor=\"start\">0</text>\n"
         "<text x=\"0%\" dx=\"-6\" y=\"143\" text-anchor=\"end\">domenica</text><rect "
         "class=\"bar\" x=\"0%\" y=\"133\" width=\"100%\" height=\"13\"><title>domenica: "
         "1</title></rect><text x=\"100%\" dx=\"5\" y=\"143\" text-anchor=\"start\">1</text>\n"
         "</svg></div>\n"},
        {"en", "Days of the week",
         "<div class=\"chart rows\"><svg xmlns=\"http://www.w3.org/2000/svg\" role=\"img\" "
         "width=\"100%\" height=\"168\" style=\"padding:0 19px 0 73px\">\n"
         "<text class=\"caption\" x=\"-69\" y=\"14\" text-anchor=\"start\">connections per day of "
         "the week</text>\n"
         "<line x1=\"0%\" y1=\"22\" x2=\"0%\" y2=\"148\" stroke=\"#888\"/><text x=\"0%\" y=\"162\" "
         "text-anchor=\"middle\">0</text>\n"
         "<line x1=\"100%\" y1=\"22\" x2=\"100%\" y2=\"148\" stroke=\"#ddd\"/><text x=\"100%\" "
         "y=\"162\" text-anchor=\"middle\">1</text>\n"
         "<text x=\"0%\" dx=\"-6\" y=\"35\" text-anchor=\"end\">Monday</text><text x=\"0%\" "
         "dx=\"5\" y=\"35\" text-anchor=\"start\">0</text>\n"
         "<text x=\"0%\" dx=\"-6\" y=\"53\" text-anchor=\"end\">Tuesday</text><text x=\"0%\" "
         "dx=\"5\" y=\"53\" text-anchor=\"start\">0</text>\n"
         "<text x=\"0%\" dx=\"-6\" y=\"71\" text-anchor=\"end\">Wednesday</text><text x=\"0%\" "
         "dx=\"5\" y=\"71\" text-anchor=\"start\">0</text>\n"
         "<text x=\"0%\" dx=\"-6\" y=\"89\" text-anchor=\"end\">Thursday</text><text x=\"0%\" "
         "dx=\"5\" y=\"89\" text-anchor=\"start\">0</text>\n"
         "<text x=\"0%\" dx=\"-6\" y=\"107\" text-anchor=\"end\">Friday</text><text x=\"0%\" "
         "dx=\"5\" y=\"107\" text-anchor=\"start\">0</text>\n"
         "<text x=\"0%\" dx=\"-6\" y=\"125\" text-anchor=\"end\">Saturday</text><text x=\"0%\" "
         "dx=\"5\" y=\"125\" text-anchor=\"start\">0</text>\n"
         "<text x=\"0%\" dx=\"-6\" y=\"143\" text-anchor=\"end\">Sunday</text><rect class=\"bar\" "
         "x=\"0%\" y=\"133\" width=\"100%\" height=\"13\"><title>Sunday: 1</title></rect><text "
         "x=\"100%\" dx=\"5\" y=\"143\" text-anchor=\"start\">1</text>\n"
         "</svg></div>\n"},
    };
    for (const auto& c : cases) {
        const std::string page =
            pageOf({hostLine("QQ1XYZ", "20/12/2026", "08:15")}, c.language, "24/12/2026");
        EXPECT_EQ(chartOf(sectionOf(page, c.heading)), c.chart) << c.language;
    }
}

// Twenty-one callers of one connection each: the twenty first in byte order are listed, in the
// chart and the table; the note counts all of them.
TEST(ReportPage, OnlyTheTwentyBusiestCallersAreListed) {
    // All callers are equal in connections, so the order of their bytes decides. The leading zero
    // makes that the order of the numbers, and QQ21 is the one left out.
    Lines hostLog;
    for (int i = 1; i <= 21; ++i) {
        hostLog.push_back(
            hostLine((i < 10 ? "QQ0" : "QQ") + std::to_string(i), "20/12/2026", "08:15"));
    }
    const std::string page = pageOf(hostLog, "en", "24/12/2026");
    // The height follows from the rows: 22 pixels above the plot and 20 rows of 18 end it at 382.
    // The 21st caller appears in no row, yet the note under the table says 21.
    EXPECT_EQ(sectionOf(page, "The 20 call signs with the most connections"),
              "<h2>The 20 call signs with the most connections</h2>\n"
              "<div class=\"pair\">\n"
              "<div class=\"chart rows\"><svg xmlns=\"http://www.w3.org/2000/svg\" role=\"img\" "
              "width=\"100%\" height=\"402\" style=\"padding:0 19px 0 38px\">\n"
              "<text class=\"caption\" x=\"-34\" y=\"14\" text-anchor=\"start\">connections per "
              "call sign</text>\n"
              "<line x1=\"0%\" y1=\"22\" x2=\"0%\" y2=\"382\" stroke=\"#888\"/><text x=\"0%\" "
              "y=\"396\" text-anchor=\"middle\">0</text>\n"
              "<line x1=\"100%\" y1=\"22\" x2=\"100%\" y2=\"382\" stroke=\"#ddd\"/><text "
              "x=\"100%\" y=\"396\" text-anchor=\"middle\">1</text>\n"
              "<text x=\"0%\" dx=\"-6\" y=\"35\" text-anchor=\"end\">QQ01</text><rect "
              "class=\"bar\" x=\"0%\" y=\"25\" width=\"100%\" height=\"13\"><title>QQ01: "
              "1</title></rect><text x=\"100%\" dx=\"5\" y=\"35\" text-anchor=\"start\">1</text>\n"
              "<text x=\"0%\" dx=\"-6\" y=\"53\" text-anchor=\"end\">QQ02</text><rect "
              "class=\"bar\" x=\"0%\" y=\"43\" width=\"100%\" height=\"13\"><title>QQ02: "
              "1</title></rect><text x=\"100%\" dx=\"5\" y=\"53\" text-anchor=\"start\">1</text>\n"
              "<text x=\"0%\" dx=\"-6\" y=\"71\" text-anchor=\"end\">QQ03</text><rect "
              "class=\"bar\" x=\"0%\" y=\"61\" width=\"100%\" height=\"13\"><title>QQ03: "
              "1</title></rect><text x=\"100%\" dx=\"5\" y=\"71\" text-anchor=\"start\">1</text>\n"
              "<text x=\"0%\" dx=\"-6\" y=\"89\" text-anchor=\"end\">QQ04</text><rect "
              "class=\"bar\" x=\"0%\" y=\"79\" width=\"100%\" height=\"13\"><title>QQ04: "
              "1</title></rect><text x=\"100%\" dx=\"5\" y=\"89\" text-anchor=\"start\">1</text>\n"
              "<text x=\"0%\" dx=\"-6\" y=\"107\" text-anchor=\"end\">QQ05</text><rect "
              "class=\"bar\" x=\"0%\" y=\"97\" width=\"100%\" height=\"13\"><title>QQ05: "
              "1</title></rect><text x=\"100%\" dx=\"5\" y=\"107\" text-anchor=\"start\">1</text>\n"
              "<text x=\"0%\" dx=\"-6\" y=\"125\" text-anchor=\"end\">QQ06</text><rect "
              "class=\"bar\" x=\"0%\" y=\"115\" width=\"100%\" height=\"13\"><title>QQ06: "
              "1</title></rect><text x=\"100%\" dx=\"5\" y=\"125\" text-anchor=\"start\">1</text>\n"
              "<text x=\"0%\" dx=\"-6\" y=\"143\" text-anchor=\"end\">QQ07</text><rect "
              "class=\"bar\" x=\"0%\" y=\"133\" width=\"100%\" height=\"13\"><title>QQ07: "
              "1</title></rect><text x=\"100%\" dx=\"5\" y=\"143\" text-anchor=\"start\">1</text>\n"
              "<text x=\"0%\" dx=\"-6\" y=\"161\" text-anchor=\"end\">QQ08</text><rect "
              "class=\"bar\" x=\"0%\" y=\"151\" width=\"100%\" height=\"13\"><title>QQ08: "
              "1</title></rect><text x=\"100%\" dx=\"5\" y=\"161\" text-anchor=\"start\">1</text>\n"
              "<text x=\"0%\" dx=\"-6\" y=\"179\" text-anchor=\"end\">QQ09</text><rect "
              "class=\"bar\" x=\"0%\" y=\"169\" width=\"100%\" height=\"13\"><title>QQ09: "
              "1</title></rect><text x=\"100%\" dx=\"5\" y=\"179\" text-anchor=\"start\">1</text>\n"
              "<text x=\"0%\" dx=\"-6\" y=\"197\" text-anchor=\"end\">QQ10</text><rect "
              "class=\"bar\" x=\"0%\" y=\"187\" width=\"100%\" height=\"13\"><title>QQ10: "
              "1</title></rect><text x=\"100%\" dx=\"5\" y=\"197\" text-anchor=\"start\">1</text>\n"
              "<text x=\"0%\" dx=\"-6\" y=\"215\" text-anchor=\"end\">QQ11</text><rect "
              "class=\"bar\" x=\"0%\" y=\"205\" width=\"100%\" height=\"13\"><title>QQ11: "
              "1</title></rect><text x=\"100%\" dx=\"5\" y=\"215\" text-anchor=\"start\">1</text>\n"
              "<text x=\"0%\" dx=\"-6\" y=\"233\" text-anchor=\"end\">QQ12</text><rect "
              "class=\"bar\" x=\"0%\" y=\"223\" width=\"100%\" height=\"13\"><title>QQ12: "
              "1</title></rect><text x=\"100%\" dx=\"5\" y=\"233\" text-anchor=\"start\">1</text>\n"
              "<text x=\"0%\" dx=\"-6\" y=\"251\" text-anchor=\"end\">QQ13</text><rect "
              "class=\"bar\" x=\"0%\" y=\"241\" width=\"100%\" height=\"13\"><title>QQ13: "
              "1</title></rect><text x=\"100%\" dx=\"5\" y=\"251\" text-anchor=\"start\">1</text>\n"
              "<text x=\"0%\" dx=\"-6\" y=\"269\" text-anchor=\"end\">QQ14</text><rect "
              "class=\"bar\" x=\"0%\" y=\"259\" width=\"100%\" height=\"13\"><title>QQ14: "
              "1</title></rect><text x=\"100%\" dx=\"5\" y=\"269\" text-anchor=\"start\">1</text>\n"
              "<text x=\"0%\" dx=\"-6\" y=\"287\" text-anchor=\"end\">QQ15</text><rect "
              "class=\"bar\" x=\"0%\" y=\"277\" width=\"100%\" height=\"13\"><title>QQ15: "
              "1</title></rect><text x=\"100%\" dx=\"5\" y=\"287\" text-anchor=\"start\">1</text>\n"
              "<text x=\"0%\" dx=\"-6\" y=\"305\" text-anchor=\"end\">QQ16</text><rect "
              "class=\"bar\" x=\"0%\" y=\"295\" width=\"100%\" height=\"13\"><title>QQ16: "
              "1</title></rect><text x=\"100%\" dx=\"5\" y=\"305\" text-anchor=\"start\">1</text>\n"
              "<text x=\"0%\" dx=\"-6\" y=\"323\" text-anchor=\"end\">QQ17</text><rect "
              "class=\"bar\" x=\"0%\" y=\"313\" width=\"100%\" height=\"13\"><title>QQ17: "
              "1</title></rect><text x=\"100%\" dx=\"5\" y=\"323\" text-anchor=\"start\">1</text>\n"
              "<text x=\"0%\" dx=\"-6\" y=\"341\" text-anchor=\"end\">QQ18</text><rect "
              "class=\"bar\" x=\"0%\" y=\"331\" width=\"100%\" height=\"13\"><title>QQ18: "
              "1</title></rect><text x=\"100%\" dx=\"5\" y=\"341\" text-anchor=\"start\">1</text>\n"
              "<text x=\"0%\" dx=\"-6\" y=\"359\" text-anchor=\"end\">QQ19</text><rect "
              "class=\"bar\" x=\"0%\" y=\"349\" width=\"100%\" height=\"13\"><title>QQ19: "
              "1</title></rect><text x=\"100%\" dx=\"5\" y=\"359\" text-anchor=\"start\">1</text>\n"
              "<text x=\"0%\" dx=\"-6\" y=\"377\" text-anchor=\"end\">QQ20</text><rect "
              "class=\"bar\" x=\"0%\" y=\"367\" width=\"100%\" height=\"13\"><title>QQ20: "
              "1</title></rect><text x=\"100%\" dx=\"5\" y=\"377\" text-anchor=\"start\">1</text>\n"
              "</svg></div>\n"
              "<div class=\"box list\"><table><thead><tr><th>call sign</th><th "
              "class=\"n\">connections</th></tr></thead><tbody>\n"
              "<tr><td>QQ01</td><td class=\"n\">1</td></tr>\n"
              "<tr><td>QQ02</td><td class=\"n\">1</td></tr>\n"
              "<tr><td>QQ03</td><td class=\"n\">1</td></tr>\n"
              "<tr><td>QQ04</td><td class=\"n\">1</td></tr>\n"
              "<tr><td>QQ05</td><td class=\"n\">1</td></tr>\n"
              "<tr><td>QQ06</td><td class=\"n\">1</td></tr>\n"
              "<tr><td>QQ07</td><td class=\"n\">1</td></tr>\n"
              "<tr><td>QQ08</td><td class=\"n\">1</td></tr>\n"
              "<tr><td>QQ09</td><td class=\"n\">1</td></tr>\n"
              "<tr><td>QQ10</td><td class=\"n\">1</td></tr>\n"
              "<tr><td>QQ11</td><td class=\"n\">1</td></tr>\n"
              "<tr><td>QQ12</td><td class=\"n\">1</td></tr>\n"
              "<tr><td>QQ13</td><td class=\"n\">1</td></tr>\n"
              "<tr><td>QQ14</td><td class=\"n\">1</td></tr>\n"
              "<tr><td>QQ15</td><td class=\"n\">1</td></tr>\n"
              "<tr><td>QQ16</td><td class=\"n\">1</td></tr>\n"
              "<tr><td>QQ17</td><td class=\"n\">1</td></tr>\n"
              "<tr><td>QQ18</td><td class=\"n\">1</td></tr>\n"
              "<tr><td>QQ19</td><td class=\"n\">1</td></tr>\n"
              "<tr><td>QQ20</td><td class=\"n\">1</td></tr>\n"
              "</tbody></table></div>\n"
              "</div>\n"
              "<p class=\"note\">Distinct call signs: 21</p>\n");
}

// A largest count of 625 gives a scale of round steps of 200 up to 800.
TEST(ReportPage, TheScaleRisesInRoundSteps) {
    // All 625 connections are in hour 10. Its bar is 625 / 800 of 150 pixels, 117, and starts at
    // 178 - 117 = 61. Across, it starts a tenth into the eleventh of 24 slots: 10.1 / 24 is 42.08
    // percent.
    const std::string page =
        pageOf(repeated(hostLine("QQ1XYZ", "20/12/2026", "10:15"), 625), "en", "24/12/2026");
    EXPECT_EQ(
        chartOf(sectionOf(page, "Hours of the day")),
        "<div class=\"chart\" style=\"max-width:1001px\"><svg xmlns=\"http://www.w3.org/2000/svg\" "
        "role=\"img\" width=\"100%\" height=\"203\" style=\"padding:0 10px 0 29px\">\n"
        "<text class=\"caption\" x=\"-25\" y=\"14\" text-anchor=\"start\">connections per "
        "hour</text>\n"
        "<line x1=\"0%\" y1=\"178\" x2=\"100%\" y2=\"178\" stroke=\"#888\"/><text x=\"0%\" "
        "dx=\"-5\" y=\"182\" text-anchor=\"end\">0</text>\n"
        "<line x1=\"0%\" y1=\"141\" x2=\"100%\" y2=\"141\" stroke=\"#ddd\"/><text x=\"0%\" "
        "dx=\"-5\" y=\"145\" text-anchor=\"end\">200</text>\n"
        "<line x1=\"0%\" y1=\"103\" x2=\"100%\" y2=\"103\" stroke=\"#ddd\"/><text x=\"0%\" "
        "dx=\"-5\" y=\"107\" text-anchor=\"end\">400</text>\n"
        "<line x1=\"0%\" y1=\"66\" x2=\"100%\" y2=\"66\" stroke=\"#ddd\"/><text x=\"0%\" dx=\"-5\" "
        "y=\"70\" text-anchor=\"end\">600</text>\n"
        "<line x1=\"0%\" y1=\"28\" x2=\"100%\" y2=\"28\" stroke=\"#ddd\"/><text x=\"0%\" dx=\"-5\" "
        "y=\"32\" text-anchor=\"end\">800</text>\n"
        "<text x=\"2.08%\" y=\"196\" text-anchor=\"middle\">00</text>\n"
        "<text x=\"14.58%\" y=\"196\" text-anchor=\"middle\">03</text>\n"
        "<text x=\"27.08%\" y=\"196\" text-anchor=\"middle\">06</text>\n"
        "<text x=\"39.58%\" y=\"196\" text-anchor=\"middle\">09</text>\n"
        "<rect class=\"bar\" x=\"42.08%\" y=\"61\" width=\"3.33%\" height=\"117\"><title>10: "
        "625</title></rect>\n"
        "<text x=\"52.08%\" y=\"196\" text-anchor=\"middle\">12</text>\n"
        "<text x=\"64.58%\" y=\"196\" text-anchor=\"middle\">15</text>\n"
        "<text x=\"77.08%\" y=\"196\" text-anchor=\"middle\">18</text>\n"
        "<text x=\"89.58%\" y=\"196\" text-anchor=\"middle\">21</text>\n"
        "</svg></div>\n");
}

// Twenty days with data, one of 1,000 among days of 2: the 95th percentile is the next highest
// day, and the daily scale stops above it. With nineteen days the percentile is the highest day
// itself, and the scale runs to it.
TEST(ReportPage, TheDailyScaleStopsAboveThe95thPercentileFromTwentyDays) {
    // The two cases differ by one day of 2 connections. With 20 days the 19th in rising order is
    // at the percentile, a 2; with 19 days 0.95 * 19 = 18.05 goes up to the 19th, which is the
    // 1,000.
    const struct {
        int days;
        const char* chartAndNotes;
    } cases[] = {
        {20,
         "<div class=\"chart\" style=\"max-width:3640px\"><svg "
         "xmlns=\"http://www.w3.org/2000/svg\" role=\"img\" width=\"100%\" height=\"238\" "
         "style=\"padding:0 19px 0 19px\">\n"
         "<text class=\"caption\" x=\"-15\" y=\"14\" text-anchor=\"start\">connections per "
         "day</text>\n"
         "<line x1=\"0%\" y1=\"200\" x2=\"100%\" y2=\"200\" stroke=\"#888\"/><text x=\"0%\" "
         "dx=\"-5\" y=\"204\" text-anchor=\"end\">0</text>\n"
         "<line x1=\"0%\" y1=\"125\" x2=\"100%\" y2=\"125\" stroke=\"#ddd\"/><text x=\"0%\" "
         "dx=\"-5\" y=\"129\" text-anchor=\"end\">1</text>\n"
         "<line x1=\"0%\" y1=\"50\" x2=\"100%\" y2=\"50\" stroke=\"#ddd\"/><text x=\"0%\" "
         "dx=\"-5\" y=\"54\" text-anchor=\"end\">2</text>\n"
         "<text x=\"0.56%\" y=\"218\" text-anchor=\"middle\">02/09</text>\n"
         "<text x=\"0.56%\" y=\"231\" text-anchor=\"middle\">2026</text>\n"
         "<text x=\"17.22%\" y=\"218\" text-anchor=\"middle\">17/09</text>\n"
         "<text x=\"33.89%\" y=\"218\" text-anchor=\"middle\">02/10</text>\n"
         "<text x=\"50.56%\" y=\"218\" text-anchor=\"middle\">17/10</text>\n"
         "<rect class=\"bar\" x=\"66.78%\" y=\"50\" width=\"0.89%\" "
         "height=\"150\"><title>01/11/2026: 2</title></rect>\n"
         "<text x=\"67.22%\" y=\"218\" text-anchor=\"middle\">01/11</text>\n"
         "<rect class=\"bar\" x=\"67.89%\" y=\"50\" width=\"0.89%\" "
         "height=\"150\"><title>02/11/2026: 2</title></rect>\n"
         "<rect class=\"bar\" x=\"69%\" y=\"50\" width=\"0.89%\" height=\"150\"><title>03/11/2026: "
         "2</title></rect>\n"
         "<rect class=\"bar\" x=\"70.11%\" y=\"50\" width=\"0.89%\" "
         "height=\"150\"><title>04/11/2026: 2</title></rect>\n"
         "<rect class=\"bar\" x=\"71.22%\" y=\"50\" width=\"0.89%\" "
         "height=\"150\"><title>05/11/2026: 2</title></rect>\n"
         "<rect class=\"bar\" x=\"72.33%\" y=\"50\" width=\"0.89%\" "
         "height=\"150\"><title>06/11/2026: 2</title></rect>\n"
         "<rect class=\"bar\" x=\"73.44%\" y=\"50\" width=\"0.89%\" "
         "height=\"150\"><title>07/11/2026: 2</title></rect>\n"
         "<rect class=\"bar\" x=\"74.56%\" y=\"50\" width=\"0.89%\" "
         "height=\"150\"><title>08/11/2026: 2</title></rect>\n"
         "<rect class=\"bar\" x=\"75.67%\" y=\"50\" width=\"0.89%\" "
         "height=\"150\"><title>09/11/2026: 2</title></rect>\n"
         "<rect class=\"bar\" x=\"76.78%\" y=\"50\" width=\"0.89%\" "
         "height=\"150\"><title>10/11/2026: 1,000</title></rect>\n"
         "<text x=\"77.22%\" y=\"46\" text-anchor=\"middle\">1,000</text>\n"
         "<rect class=\"bar\" x=\"77.89%\" y=\"50\" width=\"0.89%\" "
         "height=\"150\"><title>11/11/2026: 2</title></rect>\n"
         "<rect class=\"bar\" x=\"79%\" y=\"50\" width=\"0.89%\" height=\"150\"><title>12/11/2026: "
         "2</title></rect>\n"
         "<rect class=\"bar\" x=\"80.11%\" y=\"50\" width=\"0.89%\" "
         "height=\"150\"><title>13/11/2026: 2</title></rect>\n"
         "<rect class=\"bar\" x=\"81.22%\" y=\"50\" width=\"0.89%\" "
         "height=\"150\"><title>14/11/2026: 2</title></rect>\n"
         "<rect class=\"bar\" x=\"82.33%\" y=\"50\" width=\"0.89%\" "
         "height=\"150\"><title>15/11/2026: 2</title></rect>\n"
         "<rect class=\"bar\" x=\"83.44%\" y=\"50\" width=\"0.89%\" "
         "height=\"150\"><title>16/11/2026: 2</title></rect>\n"
         "<text x=\"83.89%\" y=\"218\" text-anchor=\"middle\">16/11</text>\n"
         "<rect class=\"bar\" x=\"84.56%\" y=\"50\" width=\"0.89%\" "
         "height=\"150\"><title>17/11/2026: 2</title></rect>\n"
         "<rect class=\"bar\" x=\"85.67%\" y=\"50\" width=\"0.89%\" "
         "height=\"150\"><title>18/11/2026: 2</title></rect>\n"
         "<rect class=\"bar\" x=\"86.78%\" y=\"50\" width=\"0.89%\" "
         "height=\"150\"><title>19/11/2026: 2</title></rect>\n"
         "<rect class=\"bar\" x=\"87.89%\" y=\"50\" width=\"0.89%\" "
         "height=\"150\"><title>20/11/2026: 2</title></rect>\n"
         "</svg></div>\n"
         "<p class=\"note\">The scale stops at 2, a round value above the 95th percentile of the "
         "days with data: the days above it are drawn to the top, their figure written above "
         "them.</p>\n"
         "<p class=\"note\">The table lists the days with at least one connection.</p>\n"},
        {19,
         "<div class=\"chart\" style=\"max-width:3664px\"><svg "
         "xmlns=\"http://www.w3.org/2000/svg\" role=\"img\" width=\"100%\" height=\"216\" "
         "style=\"padding:0 19px 0 43px\">\n"
         "<text class=\"caption\" x=\"-39\" y=\"14\" text-anchor=\"start\">connections per "
         "day</text>\n"
         "<line x1=\"0%\" y1=\"178\" x2=\"100%\" y2=\"178\" stroke=\"#888\"/><text x=\"0%\" "
         "dx=\"-5\" y=\"182\" text-anchor=\"end\">0</text>\n"
         "<line x1=\"0%\" y1=\"148\" x2=\"100%\" y2=\"148\" stroke=\"#ddd\"/><text x=\"0%\" "
         "dx=\"-5\" y=\"152\" text-anchor=\"end\">200</text>\n"
         "<line x1=\"0%\" y1=\"118\" x2=\"100%\" y2=\"118\" stroke=\"#ddd\"/><text x=\"0%\" "
         "dx=\"-5\" y=\"122\" text-anchor=\"end\">400</text>\n"
         "<line x1=\"0%\" y1=\"88\" x2=\"100%\" y2=\"88\" stroke=\"#ddd\"/><text x=\"0%\" "
         "dx=\"-5\" y=\"92\" text-anchor=\"end\">600</text>\n"
         "<line x1=\"0%\" y1=\"58\" x2=\"100%\" y2=\"58\" stroke=\"#ddd\"/><text x=\"0%\" "
         "dx=\"-5\" y=\"62\" text-anchor=\"end\">800</text>\n"
         "<line x1=\"0%\" y1=\"28\" x2=\"100%\" y2=\"28\" stroke=\"#ddd\"/><text x=\"0%\" "
         "dx=\"-5\" y=\"32\" text-anchor=\"end\">1,000</text>\n"
         "<text x=\"0.56%\" y=\"196\" text-anchor=\"middle\">02/09</text>\n"
         "<text x=\"0.56%\" y=\"209\" text-anchor=\"middle\">2026</text>\n"
         "<text x=\"17.22%\" y=\"196\" text-anchor=\"middle\">17/09</text>\n"
         "<text x=\"33.89%\" y=\"196\" text-anchor=\"middle\">02/10</text>\n"
         "<text x=\"50.56%\" y=\"196\" text-anchor=\"middle\">17/10</text>\n"
         "<rect class=\"bar\" x=\"66.78%\" y=\"177\" width=\"0.89%\" "
         "height=\"1\"><title>01/11/2026: 2</title></rect>\n"
         "<text x=\"67.22%\" y=\"196\" text-anchor=\"middle\">01/11</text>\n"
         "<rect class=\"bar\" x=\"67.89%\" y=\"177\" width=\"0.89%\" "
         "height=\"1\"><title>02/11/2026: 2</title></rect>\n"
         "<rect class=\"bar\" x=\"69%\" y=\"177\" width=\"0.89%\" height=\"1\"><title>03/11/2026: "
         "2</title></rect>\n"
         "<rect class=\"bar\" x=\"70.11%\" y=\"177\" width=\"0.89%\" "
         "height=\"1\"><title>04/11/2026: 2</title></rect>\n"
         "<rect class=\"bar\" x=\"71.22%\" y=\"177\" width=\"0.89%\" "
         "height=\"1\"><title>05/11/2026: 2</title></rect>\n"
         "<rect class=\"bar\" x=\"72.33%\" y=\"177\" width=\"0.89%\" "
         "height=\"1\"><title>06/11/2026: 2</title></rect>\n"
         "<rect class=\"bar\" x=\"73.44%\" y=\"177\" width=\"0.89%\" "
         "height=\"1\"><title>07/11/2026: 2</title></rect>\n"
         "<rect class=\"bar\" x=\"74.56%\" y=\"177\" width=\"0.89%\" "
         "height=\"1\"><title>08/11/2026: 2</title></rect>\n"
         "<rect class=\"bar\" x=\"75.67%\" y=\"177\" width=\"0.89%\" "
         "height=\"1\"><title>09/11/2026: 2</title></rect>\n"
         "<rect class=\"bar\" x=\"76.78%\" y=\"28\" width=\"0.89%\" "
         "height=\"150\"><title>10/11/2026: 1,000</title></rect>\n"
         "<rect class=\"bar\" x=\"77.89%\" y=\"177\" width=\"0.89%\" "
         "height=\"1\"><title>11/11/2026: 2</title></rect>\n"
         "<rect class=\"bar\" x=\"79%\" y=\"177\" width=\"0.89%\" height=\"1\"><title>12/11/2026: "
         "2</title></rect>\n"
         "<rect class=\"bar\" x=\"80.11%\" y=\"177\" width=\"0.89%\" "
         "height=\"1\"><title>13/11/2026: 2</title></rect>\n"
         "<rect class=\"bar\" x=\"81.22%\" y=\"177\" width=\"0.89%\" "
         "height=\"1\"><title>14/11/2026: 2</title></rect>\n"
         "<rect class=\"bar\" x=\"82.33%\" y=\"177\" width=\"0.89%\" "
         "height=\"1\"><title>15/11/2026: 2</title></rect>\n"
         "<rect class=\"bar\" x=\"83.44%\" y=\"177\" width=\"0.89%\" "
         "height=\"1\"><title>16/11/2026: 2</title></rect>\n"
         "<text x=\"83.89%\" y=\"196\" text-anchor=\"middle\">16/11</text>\n"
         "<rect class=\"bar\" x=\"84.56%\" y=\"177\" width=\"0.89%\" "
         "height=\"1\"><title>17/11/2026: 2</title></rect>\n"
         "<rect class=\"bar\" x=\"85.67%\" y=\"177\" width=\"0.89%\" "
         "height=\"1\"><title>18/11/2026: 2</title></rect>\n"
         "<rect class=\"bar\" x=\"86.78%\" y=\"177\" width=\"0.89%\" "
         "height=\"1\"><title>19/11/2026: 2</title></rect>\n"
         "</svg></div>\n"
         "<p class=\"note\">The table lists the days with at least one connection.</p>\n"},
    };
    for (const auto& c : cases) {
        Lines hostLog;
        // The days with data are the first ones of November, while the chart runs for 90 days up
        // to the 30th, so the rest of it has no bars.
        for (int day = 1; day <= c.days; ++day) {
            const std::string date = (day < 10 ? "0" : "") + std::to_string(day) + "/11/2026";
            // The 10th is the towering day in both cases, in the midst of the others, so its place
            // in the log has no part in the result.
            const Lines lines = repeated(hostLine("QQ1XYZ", date, "10:00"), day == 10 ? 1000 : 2);
            hostLog.insert(hostLog.end(), lines.begin(), lines.end());
        }
        const std::string section = sectionOf(pageOf(hostLog, "en", "30/11/2026"),
                                              "Connections per day, last 90 days up to 30/11/2026");
        std::string notes;
        // Each note is taken from its opening tag through the LF that ends it. The case of 19 days
        // must have one note, without the sentence about the scale.
        for (std::size_t at = section.find("<p class=\"note\">"); at != std::string::npos;
             at = section.find("<p class=\"note\">", at + 1)) {
            notes += section.substr(at, section.find('\n', at) + 1 - at);
        }
        // The capped chart is 22 pixels higher, 238 against 216, and its plot begins at 50 instead
        // of 28: that is the room for the figure above the towering bar.
        EXPECT_EQ(chartOf(section) + notes, c.chartAndNotes) << c.days << " days";
    }
}

// A day of 1 beside a day of 1,000 keeps a bar of one pixel.
TEST(ReportPage, ADayOfOneBesideThousandsKeepsAPixel) {
    // Two days with data are too few for the scale to be capped, so it runs to 1,000. The day of 1
    // would be 0.15 pixels high; it is drawn with 1, from 177 to the base line at 178, and so
    // stays visible.
    Lines hostLog = repeated(hostLine("QQ1XYZ", "20/11/2026", "10:00"), 1000);
    hostLog.push_back(hostLine("QQ2ABC", "21/11/2026", "10:00"));
    const std::string page = pageOf(hostLog, "en", "30/11/2026");
    EXPECT_EQ(
        chartOf(sectionOf(page, "Connections per day, last 90 days up to 30/11/2026")),
        "<div class=\"chart\" style=\"max-width:3664px\"><svg xmlns=\"http://www.w3.org/2000/svg\" "
        "role=\"img\" width=\"100%\" height=\"216\" style=\"padding:0 19px 0 43px\">\n"
        "<text class=\"caption\" x=\"-39\" y=\"14\" text-anchor=\"start\">connections per "
        "day</text>\n"
        "<line x1=\"0%\" y1=\"178\" x2=\"100%\" y2=\"178\" stroke=\"#888\"/><text x=\"0%\" "
        "dx=\"-5\" y=\"182\" text-anchor=\"end\">0</text>\n"
        "<line x1=\"0%\" y1=\"148\" x2=\"100%\" y2=\"148\" stroke=\"#ddd\"/><text x=\"0%\" "
        "dx=\"-5\" y=\"152\" text-anchor=\"end\">200</text>\n"
        "<line x1=\"0%\" y1=\"118\" x2=\"100%\" y2=\"118\" stroke=\"#ddd\"/><text x=\"0%\" "
        "dx=\"-5\" y=\"122\" text-anchor=\"end\">400</text>\n"
        "<line x1=\"0%\" y1=\"88\" x2=\"100%\" y2=\"88\" stroke=\"#ddd\"/><text x=\"0%\" dx=\"-5\" "
        "y=\"92\" text-anchor=\"end\">600</text>\n"
        "<line x1=\"0%\" y1=\"58\" x2=\"100%\" y2=\"58\" stroke=\"#ddd\"/><text x=\"0%\" dx=\"-5\" "
        "y=\"62\" text-anchor=\"end\">800</text>\n"
        "<line x1=\"0%\" y1=\"28\" x2=\"100%\" y2=\"28\" stroke=\"#ddd\"/><text x=\"0%\" dx=\"-5\" "
        "y=\"32\" text-anchor=\"end\">1,000</text>\n"
        "<text x=\"0.56%\" y=\"196\" text-anchor=\"middle\">02/09</text>\n"
        "<text x=\"0.56%\" y=\"209\" text-anchor=\"middle\">2026</text>\n"
        "<text x=\"17.22%\" y=\"196\" text-anchor=\"middle\">17/09</text>\n"
        "<text x=\"33.89%\" y=\"196\" text-anchor=\"middle\">02/10</text>\n"
        "<text x=\"50.56%\" y=\"196\" text-anchor=\"middle\">17/10</text>\n"
        "<text x=\"67.22%\" y=\"196\" text-anchor=\"middle\">01/11</text>\n"
        "<text x=\"83.89%\" y=\"196\" text-anchor=\"middle\">16/11</text>\n"
        "<rect class=\"bar\" x=\"87.89%\" y=\"28\" width=\"0.89%\" "
        "height=\"150\"><title>20/11/2026: 1,000</title></rect>\n"
        "<rect class=\"bar\" x=\"89%\" y=\"177\" width=\"0.89%\" height=\"1\"><title>21/11/2026: "
        "1</title></rect>\n"
        "</svg></div>\n");
}

// The daily chart's first tick has its year under it, and so has the first tick of a new year.
TEST(ReportPage, TheDailyTicksShowTheYearWhereItChanges) {
    // The 90 days up to 15/01/2027 begin on 18/10/2026, and a tick comes every 15 days: the sixth
    // falls on 1 January. It carries the new year, while the four between it and the first tick
    // show just day and month.
    const std::string page =
        pageOf({hostLine("QQ1XYZ", "01/01/2027", "10:00")}, "en", "15/01/2027");
    EXPECT_EQ(
        chartOf(sectionOf(page, "Connections per day, last 90 days up to 15/01/2027")),
        "<div class=\"chart\" style=\"max-width:3640px\"><svg xmlns=\"http://www.w3.org/2000/svg\" "
        "role=\"img\" width=\"100%\" height=\"216\" style=\"padding:0 19px 0 19px\">\n"
        "<text class=\"caption\" x=\"-15\" y=\"14\" text-anchor=\"start\">connections per "
        "day</text>\n"
        "<line x1=\"0%\" y1=\"178\" x2=\"100%\" y2=\"178\" stroke=\"#888\"/><text x=\"0%\" "
        "dx=\"-5\" y=\"182\" text-anchor=\"end\">0</text>\n"
        "<line x1=\"0%\" y1=\"28\" x2=\"100%\" y2=\"28\" stroke=\"#ddd\"/><text x=\"0%\" dx=\"-5\" "
        "y=\"32\" text-anchor=\"end\">1</text>\n"
        "<text x=\"0.56%\" y=\"196\" text-anchor=\"middle\">18/10</text>\n"
        "<text x=\"0.56%\" y=\"209\" text-anchor=\"middle\">2026</text>\n"
        "<text x=\"17.22%\" y=\"196\" text-anchor=\"middle\">02/11</text>\n"
        "<text x=\"33.89%\" y=\"196\" text-anchor=\"middle\">17/11</text>\n"
        "<text x=\"50.56%\" y=\"196\" text-anchor=\"middle\">02/12</text>\n"
        "<text x=\"67.22%\" y=\"196\" text-anchor=\"middle\">17/12</text>\n"
        "<rect class=\"bar\" x=\"83.44%\" y=\"28\" width=\"0.89%\" "
        "height=\"150\"><title>01/01/2027: 1</title></rect>\n"
        "<text x=\"83.89%\" y=\"196\" text-anchor=\"middle\">01/01</text>\n"
        "<text x=\"83.89%\" y=\"209\" text-anchor=\"middle\">2027</text>\n"
        "</svg></div>\n");
}

// ---------------------------------------------------------------------------------------------
// The command line

TEST(ReportCommandLine, BadUsageIsRefusedWithExitCodeTwo) {
    // Either the argument is unknown, or its value is absent or not allowed, or, as with --from
    // after --to, two good values do not fit together. --help takes no value, so with one it is an
    // unknown argument.
    const struct {
        std::vector<std::string> arguments;
        const char* message;
    } cases[] = {
        {{"--bogus"}, "unknown argument '--bogus'"},
        {{"station"}, "unknown argument 'station'"},
        {{"--host", "os2"}, "--host is windows or dos, not 'os2'"},
        {{"--lang"}, "--lang needs a value"},
        {{"--lang=de"}, "--lang is it or en, not 'de'"},
        {{"--from", "31/02/2026"}, "--from: not a date dd/mm/yyyy: '31/02/2026'"},
        {{"--to", "1/1/2026"}, "--to: not a date dd/mm/yyyy: '1/1/2026'"},
        {{"--from", "02/01/2026", "--to", "01/01/2026"}, "--from is after --to"},
        {{"-o", ""}, "-o needs a file name"},
        {{"--help=yes"}, "unknown argument '--help=yes'"},
    };
    for (const auto& c : cases) {
        TestPlatform platform;
        // The station is complete, so nothing but the arguments can be the cause of the failure.
        writeSampleStation(platform);
        const ReportRun run = runReportOn(platform, c.arguments);
        EXPECT_EQ(run.exitCode, 2) << c.message;
        // Two lines: what is wrong, with the text as it was given, and where to find help.
        EXPECT_EQ(run.messages,
                  std::string("numo-report: ") + c.message + "\nTry 'numo-report --help'.\n");
        // No part of the page may have gone out before the arguments were refused, as it would end
        // up in the file that standard output is sent to.
        EXPECT_EQ(run.page, "");
    }
}

TEST(ReportCommandLine, AMissingOrUnreadableLogIsNamed) {
    TestPlatform platform;
    platform.writeFile("SYSTEM\\TSTHWIN.LOG", crlfLines(constructedHostLog));
    // The station has the Windows host's log alone. The message names the file that was looked for
    // and the option that would choose the other host.
    const ReportRun dos = runReportOn(platform, {"--host", "dos"});
    EXPECT_EQ(dos.exitCode, 1);
    EXPECT_EQ(dos.messages,
              "numo-report: TSTHOST.LOG not found: start numo-report in the station directory "
              "(--host windows for " +
                  nativeName("SYSTEM\\TSTHWIN.LOG") + ").\n");
    EXPECT_EQ(dos.page, "");

    platform.removeFile("SYSTEM\\TSTHWIN.LOG");
    // Without --host the Windows host's log is meant, so with that file removed the advice is
    // turned round and names --host dos.
    const ReportRun windows = runReportOn(platform, {});
    EXPECT_EQ(windows.messages,
              "numo-report: " + nativeName("SYSTEM\\TSTHWIN.LOG") +
                  " not found: start numo-report in the station directory (--host dos for a DOS "
                  "host's TSTHOST.LOG).\n");

    platform.writeFile("SYSTEM\\TSTHWIN.LOG", crlfLines(constructedHostLog));
    // The file opens and then fails in the middle, after 100 bytes. The path is the station's own
    // spelling with a backslash, on every system.
    platform.readFailsAfter["SYSTEM\\TSTHWIN.LOG"] = 100;
    const ReportRun failing = runReportOn(platform, {});
    EXPECT_EQ(failing.exitCode, 1);
    EXPECT_EQ(failing.messages, "numo-report: cannot read " + nativeName("SYSTEM\\TSTHWIN.LOG") +
                                    ": the test's reason.\n");
    // Lines had been read before the failure, but no page of half a log is written.
    EXPECT_EQ(failing.page, "");
}

TEST(ReportCommandLine, FailuresItDoesNotTestForEndInAMessageAndExitCodeThree) {
    const struct {
        const char* name;
        std::function<void()> failure;
        const char* message;
    } cases[] = {
        {"memory", [] { throw std::bad_alloc(); }, "numo-report: out of memory.\n"},
        {"other", [] { throw 42; }, "numo-report: unexpected failure.\n"},
    };
    for (const auto& c : cases) {
        TestPlatform platform;
        writeSampleStation(platform);
        // Thrown when the first station file is opened, so the exception crosses the report's own
        // code on its way out.
        const ReportRun run = runReportOn(platform, {}, c.failure);
        EXPECT_EQ(run.exitCode, 3) << c.name;
        EXPECT_EQ(run.messages, c.message) << c.name;
        // Nothing has been written at that point; the exit code and one line of message are all
        // that is left of the run.
        EXPECT_EQ(run.page, "") << c.name;
    }
}

TEST(ReportCommandLine, AClosedStandardOutputIsAFailure) {
    TestPlatform platform;
    writeSampleStation(platform);
    // The output takes ten bytes and then refuses, as a pipe does whose reader has gone. The page
    // itself is not compared, because its beginning may have been written.
    platform.output.failAfter = 10;
    const ReportRun run = runReportOn(platform, {});
    // The page was made without trouble, but a page that did not arrive must not end in exit code
    // 0.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.messages, "numo-report: cannot write standard output: the test's reason.\n");
}

// ---------------------------------------------------------------------------------------------
// The page in a file (-o FILE)

// The names a folder holds, in order: what a write left behind.
std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    // Looks at the folder itself and not into its subfolders. A temporary file left by a write
    // would show up as one name too many.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // The order in which a directory iterator gives its entries is not specified, so the names are
    // sorted before they are compared.
    std::sort(names.begin(), names.end());
    return names;
}

// Sorted, as namesIn returns them. writeSampleStation puts nothing in REGISTER: that folder comes
// with the test platform.
const std::vector<std::string> sampleStationNames = {"PG", "REGISTER", "SYSTEM", "TSTHOST.LOG"};

// Takes the list by value, so the constant above stays as it is, and sorts again because the new
// name may belong anywhere in it.
std::vector<std::string> withName(std::vector<std::string> names, const std::string& name) {
    names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ReportOutputFile, ThePageReplacesTheFileGivenWhole) {
    TestPlatform platform;
    writeSampleStation(platform);
    const std::string path = platform.nativePath("report.html");
    // Once with no file at the target and once with an older page there, which is written over the
    // page made by the first round.
    for (const char* before : {"", "an older page\r\n"}) {
        if (*before != '\0') platform.writeFile("report.html", before);
        const ReportRun run = runReportOn(platform, {"-o", path, "--to", "24/12/2026"});
        EXPECT_EQ(run.exitCode, 0) << run.messages;
        EXPECT_EQ(run.messages, "");
        // With -o the page goes to the file and not to standard output as well.
        EXPECT_EQ(run.page, "");
        // The file has the same bytes that the other tests get on standard output: no line ends
        // converted and nothing left of the older page.
        EXPECT_EQ(platform.readFile("report.html"), samplePage("tests/report/sample-it.html"));
        EXPECT_EQ(namesIn(platform.root()), withName(sampleStationNames, "report.html"));
    }
}

// The message names the path as given and the system's reason (the reasons are POSIX's; under
// Windows the message is checked up to the reason).
void expectCannotWrite(const std::string& messages, const std::string& path,
                       const std::string& posixReason) {
    const std::string start = "numo-report: cannot write " + path + ": ";
#ifdef _WIN32
    // The reason is not compared under Windows; the cast keeps the compiler from warning about a
    // parameter without use.
    static_cast<void>(posixReason);
    EXPECT_EQ(messages.substr(0, start.size()), start);
    // Longer than the start and the closing full stop with its LF, so some reason stands between
    // them.
    EXPECT_GT(messages.size(), start.size() + 2);
    EXPECT_EQ(messages.substr(messages.size() - 2), ".\n");
    // One LF in all: the system's reason must not bring a line end of its own into the message.
    EXPECT_EQ(std::count(messages.begin(), messages.end(), '\n'), 1);
#else
    EXPECT_EQ(messages, start + posixReason + ".\n");
#endif
}

TEST(ReportOutputFile, AFailedWriteLeavesTheOldPageWholeAndGivesTheReason) {
    // One failure is planted in the test platform, the other two come from the system itself: a
    // target that is a folder, and a folder that does not exist.
    const struct {
        const char* name;
        const char* path;  // in the station directory
        std::optional<std::string> injected;
        const char* reason;
    } cases[] = {
        {"the disk full", "report.html", "No space left on device", "No space left on device"},
        {"a folder there", "SYSTEM", std::nullopt, "Is a directory"},
        {"no such folder", "nowhere/report.html", std::nullopt, "No such file or directory"},
    };
    for (const auto& c : cases) {
        TestPlatform platform;
        writeSampleStation(platform);
        // Written in every case, also where the target is another path, so the checks on the old
        // page and on the names are the same for all three.
        platform.writeFile("report.html", "an older page\r\n");
        if (c.injected) {
            // The replace fails at its first step, by either way.
            platform.injectedReason = *c.injected;
            // A fault for each way of writing, a new file put in place of the old one or the old
            // one opened in place, so that neither can succeed where the other fails.
            platform.replaceFaults = {{ReplaceStep::create}, {ReplaceStep::openInPlace}};
        }
        const std::string path = platform.nativePath(c.path);
        const ReportRun run = runReportOn(platform, {"-o", path});
        EXPECT_EQ(run.exitCode, 1) << c.name;
        expectCannotWrite(run.messages, path, c.reason);
        EXPECT_EQ(run.page, "") << c.name;
        // A failed write must cost the user nothing: the older page is there byte for byte,
        // neither emptied nor begun anew.
        EXPECT_EQ(platform.readFile("report.html"), "an older page\r\n") << c.name;
        EXPECT_EQ(namesIn(platform.root()), withName(sampleStationNames, "report.html")) << c.name;
        // SYSTEM is itself the target in one of the cases, so its contents are checked too:
        // nothing was put into it.
        EXPECT_EQ(namesIn(platform.nativePath("SYSTEM")), std::vector<std::string>{"TSTHWIN.LOG"})
            << c.name;
    }
}

TEST(ReportOutputFile, ALinkAtTheTargetIsReplacedNotFollowed) {
    TestPlatform platform;
    writeSampleStation(platform);
    platform.writeFile("elsewhere.html", "the link's target\r\n");
    const std::string link = platform.nativePath("report.html");
    try {
        // Some systems or users may not make symbolic links; that raises filesystem_error, and the
        // test is then skipped and not failed.
        std::filesystem::create_symlink(platform.nativePath("elsewhere.html"), link);
    } catch (const std::filesystem::filesystem_error&) {
        GTEST_SKIP() << "this system makes no symbolic link here";
    }
    const ReportRun run = runReportOn(platform, {"-o", link, "--to", "24/12/2026"});
    EXPECT_EQ(run.exitCode, 0) << run.messages;
    // is_symlink looks at the link itself and does not follow it, so this proves that a plain file
    // now stands in its place.
    EXPECT_FALSE(std::filesystem::is_symlink(link));
    EXPECT_EQ(platform.readFile("report.html"), samplePage("tests/report/sample-it.html"));
    // Had the link been followed, the page would be here and the file outside the path given would
    // be lost.
    EXPECT_EQ(platform.readFile("elsewhere.html"), "the link's target\r\n");
}

// Every station file of both hosts' layouts, by its own name, by another spelling, by another
// name of the same file, and by its name while it is missing.
TEST(ReportOutputFile, NoStationFileIsWrittenOver) {
    const std::vector<std::string> stationFiles = {
        "PG\\NUMO.LOG",        "SYSTEM\\TSTHWIN.LOG", "TSTHOST.LOG",
        "SYSTEM\\TSTHWIN.PGS", "TSTHOST.PGS",         "PG\\NUMO.CFG",
        "PG\\INFO.TXT",        "PG\\NUMO.SRV",        "REGISTER\\REGISTER.DBU",
    };
    TestPlatform platform;
    writeSampleStation(platform);
    for (const std::string& file : stationFiles) {
        // The two host logs keep their sample contents, so the report has a log it could read. The
        // other files, NUMO.LOG and NUMO.CFG among them, get a short text that is easy to compare
        // afterwards.
        if (file != "SYSTEM\\TSTHWIN.LOG" && file != "TSTHOST.LOG") {
            platform.writeFile(file, "station file\r\n");
        }
    }
    // Runs the report with the given path as its target and checks the refusal: exit code 1, a
    // message with the path as typed and the station file it stands for, no page, and the file as
    // it was before.
    const auto expectRefused = [&](const std::string& path, const std::string& file,
                                   const std::string& how) {
        // A file that is not there counts as an empty text, so the same comparison serves for the
        // case in which it is missing.
        const std::string before = platform.exists(file) ? platform.readFile(file) : "";
        // No --host is given, so the files of the DOS host are refused as well while the Windows
        // host's log is the one reported on.
        const ReportRun run = runReportOn(platform, {"-o", path});
        EXPECT_EQ(run.exitCode, 1) << how << " " << file;
        EXPECT_EQ(run.messages, "numo-report: " + path + " is the station's " + nativeName(file) +
                                    ": the page is not written over it.\n")
            << how;
        EXPECT_EQ(run.page, "") << how;
        EXPECT_EQ(platform.exists(file) ? platform.readFile(file) : "", before) << how << file;
    };
    for (const std::string& file : stationFiles) {
        expectRefused(platform.nativePath(file), file, "its name");
    }
    // The same file by a path with ".." and "." in it: a comparison of the two texts alone would
    // let it through.
    expectRefused(platform.root() + "/PG/../PG/./NUMO.LOG", "PG\\NUMO.LOG", "another spelling");
    try {
        // A hard link is a full second name of the file, and no tidying of the path leads from one
        // to the other. The refusal has to come from the two being the same file.
        std::filesystem::create_hard_link(platform.nativePath("PG\\NUMO.LOG"),
                                          platform.nativePath("log-by-another-name"));
        expectRefused(platform.nativePath("log-by-another-name"), "PG\\NUMO.LOG", "another name");
    } catch (const std::filesystem::filesystem_error&) {
        // No hard links on this file system: nothing to prove.
    }
    platform.removeFile("PG\\NUMO.LOG");
    // With the file gone there is nothing on the disk to compare with, so the name alone must be
    // enough for the refusal.
    expectRefused(platform.nativePath("PG\\NUMO.LOG"), "PG\\NUMO.LOG", "missing");
    // Needed besides the check in expectRefused, which cannot tell an absent file from an empty
    // one.
    EXPECT_FALSE(platform.exists("PG\\NUMO.LOG"));
}

}  // namespace
}  // namespace numo::testing
