// The figures of the usage report, gathered in one pass over each log. Only counts are kept,
// keyed by day, hour, weekday, call sign and command word: the memory grows with the number of
// distinct days and callers, never with the length of a log, and no line is stored.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "common/text_reader.h"

namespace numo::report {

// Hash and equality that let a map keyed by std::string be searched with a string_view, so a
// line's call sign is looked up without building a string first.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
        return std::hash<std::string_view>()(text);
    }
};
using TextCounts = std::unordered_map<std::string, std::int64_t, TextHash, std::equal_to<>>;
using TextSet = std::unordered_set<std::string, TextHash, std::equal_to<>>;

// The days a report covers, both ends included; an open end takes every day on that side.
struct ReportPeriod {
    std::optional<int> firstDay;
    std::optional<int> lastDay;

    bool contains(int day) const {
        return (!firstDay || day >= *firstDay) && (!lastDay || day <= *lastDay);
    }
};

// Lines of one kind that could not be counted: how many, and the numbers of the first few.
struct SkippedLines {
    static constexpr std::size_t namedLines = 5;

    std::int64_t count = 0;
    std::vector<std::int64_t> firstLineNumbers;  // counted from 1, at most namedLines of them

    void add(std::int64_t lineNumber) {
        ++count;
        if (firstLineNumbers.size() < namedLines) firstLineNumbers.push_back(lineNumber);
    }
};

// The host's connection log: one connection per line whose date lies in the period.
struct HostLogFigures {
    std::int64_t linesRead = 0;
    std::int64_t connections = 0;
    std::int64_t outsidePeriod = 0;  // dated lines left out by the period
    SkippedLines tooShort;           // shorter than the date's columns
    SkippedLines withoutDate;        // long enough, but no valid date in the date's columns
    std::map<int, std::int64_t> perDay;
    std::array<std::int64_t, 24> perHour{};
    std::int64_t withoutHour = 0;              // no hh: after the date
    std::array<std::int64_t, 7> perWeekday{};  // 0 = Sunday
    TextCounts perCaller;                      // call field: the call sign without its SSID, CP437
};

struct CommandUse {
    std::int64_t uses = 0;
    TextSet callers;
};

// NUMO's own activity log, PG\NUMO.LOG: one run per line after the header.
struct ActivityLogFigures {
    bool present = false;  // the file exists (NUMO has run at least once)
    std::int64_t linesRead = 0;
    std::int64_t runs = 0;
    std::int64_t outsidePeriod = 0;
    SkippedLines withoutDate;     // no valid date at the start of the line
    SkippedLines withoutCommand;  // dated, but no " comando: " / " command: " after the time
    std::map<int, std::int64_t> runsPerDay;
    std::map<std::string, CommandUse, std::less<>> perCommand;  // command word, CP437
    TextSet callers;
};

// Reads the host log to its end (lines cut to the log queries' limit: the columns used are
// within it).
HostLogFigures gatherHostLog(TextReader& hostLog, const ReportPeriod& period);

// Reads NUMO.LOG to its end. Its header line and empty lines are not runs and not faults.
ActivityLogFigures gatherActivityLog(TextReader& activityLog, const ReportPeriod& period);

}  // namespace numo::report
