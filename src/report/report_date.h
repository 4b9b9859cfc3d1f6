// Calendar dates of the usage report: dd/mm/yyyy texts as the host and NUMO write them, held as
// day numbers (days since 1 January 1970) so that days can be counted, compared and walked.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace numo::report {

struct CivilDate {
    int year = 1970;
    int month = 1;  // 1 to 12
    int day = 1;    // 1 to 31
};

// The day number of a civil date; any proleptic Gregorian date.
int dayNumberOf(const CivilDate& date);
CivilDate civilDateOf(int dayNumber);

// 0 = Sunday ... 6 = Saturday.
int weekdayOf(int dayNumber);

// A date text of exactly ten characters, two-digit day and month, four-digit year, "/" between
// them, naming a day that exists (29/02 only in a leap year; year 0000 is not a date). Anything
// else, a space or a missing zero included, is no date.
std::optional<int> dayNumberOfText(std::string_view ddmmyyyy);

// dd/mm/yyyy, and mm/yyyy for a month.
std::string dateText(int dayNumber);
std::string monthText(const CivilDate& date);

}  // namespace numo::report
