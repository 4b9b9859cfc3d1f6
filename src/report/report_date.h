// Calendar dates of the usage report: dd/mm/yyyy texts as the host and NUMO write them, held in
// the standard library's calendar (std::chrono), so that days can be counted, compared and
// walked.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace numo::report {

// A day of the proleptic Gregorian calendar, counted from 1 January 1970.
using Day = std::chrono::sys_days;

// A date text of exactly ten characters, two-digit day and month, four-digit year, "/" between
// them, naming a day that exists (29/02 only in a leap year; year 0000 is not a date). Anything
// else, a space or a missing zero included, is no date. Inline: the report takes apart the date
// of every line of a log with it.
inline std::optional<std::chrono::year_month_day> dateOfText(std::string_view text) {
    if (text.size() != 10 || text[2] != '/' || text[5] != '/') return std::nullopt;
    unsigned digits[8];
    constexpr std::size_t positions[] = {0, 1, 3, 4, 6, 7, 8, 9};
    for (std::size_t i = 0; i < 8; ++i) {
        digits[i] = static_cast<unsigned char>(text[positions[i]]) - unsigned{'0'};
        if (digits[i] > 9) return std::nullopt;
    }
    const unsigned year = ((digits[4] * 10 + digits[5]) * 10 + digits[6]) * 10 + digits[7];
    const std::chrono::year_month_day date{std::chrono::year{static_cast<int>(year)},
                                           std::chrono::month{digits[2] * 10 + digits[3]},
                                           std::chrono::day{digits[0] * 10 + digits[1]}};
    if (year == 0 || !date.ok()) return std::nullopt;
    return date;
}

// The day of such a text.
std::optional<Day> dayOfText(std::string_view ddmmyyyy);

// dd/mm/yyyy, and mm/yyyy for a month.
std::string dateText(Day day);
std::string monthText(std::chrono::year_month month);

}  // namespace numo::report
