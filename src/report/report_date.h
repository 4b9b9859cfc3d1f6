// Calendar dates of the usage report: dd/mm/yyyy texts as the host and NUMO write them, held as
// day numbers (days since 1 January 1970) so that days can be counted, compared and walked.
#pragma once

#include <cstddef>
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

// yyyymmdd: orders dates as their day numbers do, without the day-number arithmetic.
inline int orderedDate(const CivilDate& date) {
    return (date.year * 100 + date.month) * 100 + date.day;
}

// A date text of exactly ten characters, two-digit day and month, four-digit year, "/" between
// them, naming a day that exists (29/02 only in a leap year; year 0000 is not a date). Anything
// else, a space or a missing zero included, is no date: false, and `date` is left unspecified.
// Inline: the report takes apart the date of every line of a log with it.
inline bool civilDateOfText(std::string_view text, CivilDate& date) {
    if (text.size() != 10 || text[2] != '/' || text[5] != '/') return false;
    unsigned digits[8];
    constexpr std::size_t positions[] = {0, 1, 3, 4, 6, 7, 8, 9};
    for (std::size_t i = 0; i < 8; ++i) {
        digits[i] = static_cast<unsigned char>(text[positions[i]]) - unsigned{'0'};
        if (digits[i] > 9) return false;
    }
    date.day = static_cast<int>(digits[0] * 10 + digits[1]);
    date.month = static_cast<int>(digits[2] * 10 + digits[3]);
    date.year = static_cast<int>(((digits[4] * 10 + digits[5]) * 10 + digits[6]) * 10 + digits[7]);
    constexpr int monthDays[] = {0, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (date.year == 0 || date.month < 1 || date.month > 12 || date.day < 1 ||
        date.day > monthDays[date.month]) {
        return false;
    }
    if (date.month == 2 && date.day == 29) {
        return (date.year % 4 == 0 && date.year % 100 != 0) || date.year % 400 == 0;
    }
    return true;
}

// The day number of such a text.
std::optional<int> dayNumberOfText(std::string_view ddmmyyyy);

// dd/mm/yyyy, and mm/yyyy for a month.
std::string dateText(int dayNumber);
std::string monthText(const CivilDate& date);

}  // namespace numo::report
