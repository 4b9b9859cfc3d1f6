// Calendar dates of the usage report: dd/mm/yyyy texts as the host and NUMO write them, held in
// the standard library's calendar (std::chrono), so that days can be counted, compared and
// walked.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace numo::report {

// A day of the proleptic Gregorian calendar, counted from 1 January 1970.
using Day = std::chrono::sys_days;

// A date text of exactly ten characters, two-digit day and month, four-digit year, "/" between
// them, naming a day that exists (29/02 only in a leap year; year 0000 is not a date). Anything
// else, a space or a missing zero included, is no date.
std::optional<std::chrono::year_month_day> dateOfText(std::string_view text);

// The day of such a text.
std::optional<Day> dayOfText(std::string_view ddmmyyyy);

// dd/mm/yyyy, and mm/yyyy for a month.
std::string dateText(Day day);
std::string monthText(std::chrono::year_month month);

}  // namespace numo::report
